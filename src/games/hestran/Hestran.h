#pragma once
// The symbol board: a 60-second draw of one of twelve symbols, numbered 1 to 12 (Star, Moon, Sun,
// Heart, Diamond, Clover, Crown, Bell, Anchor, Flame, Leaf, Drop) in two lines of six, the four
// group buttons of the chasing-light family, a running light (WinAnimation.h) that stops on the
// drawn symbol, and a ticket of the staked symbols. It runs on the roulette family's request
// client and the common framework (docs/games.md); this folder holds its profile, its printer,
// its strip cards, its reveal and its screen controller.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Game.h"
#include "games/families/chasinglight/ChasingLight.h"
#include "games/hestran/WinAnimation.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Hestran {

/// The symbol of number n (1 to 12) is entry n - 1.
const std::array<const char*, 12>& Symbols();
/// The symbol of `number`, or nothing outside 1 to 12.
std::optional<std::string> SymbolOf(long long number);

/// The family's values with the countdown in whole seconds rounded up ("0" at zero) and chip 1.
const Common::GameProfile& Profile();
/// The info panel's values.
const Common::InfoPanelProfile& InfoProfile();

class ApiHandler final : public Common::Typed<ApiHandler, Families::ChasingLight::ApiHandler> {
public:
    ApiHandler() : Typed(Hestran::Profile()) {}
};

class BetAmount final : public Common::BetAmount {};
class BetManager final : public Common::Typed<BetManager, Families::ChasingLight::BetManager> {
public:
    BetManager() : Typed(Hestran::Profile()) {}
    /// A click on a position also takes the last winner's highlight away.
    void PlaceChip(Common::BetAmount& position) override;
};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
/// The balance as plain decimal text ("1250", "1250.5").
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {
protected:
    std::string CoinText(double value) const override { return Common::ShownNumber(value); }
};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

/// The family's controller; the group buttons take the last winner's highlight away too.
class UIManager final : public Common::Typed<UIManager, Families::ChasingLight::UIManager> {
public:
    UIManager() : Typed(Hestran::Profile()) {}
    void Start() override;
    /// The common blinks and the last winner's blink and pulse (WinAnimation::StopBlinking).
    void EndWinBlinks() override;
};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Hestran::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// The ticket printer: each staked symbol with its whole points, two to a line.
class BarcodeGenerator final : public Common::Typed<BarcodeGenerator, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator";

    /// The common keys and the optional test button `printImageButton` (a path).
    void Read(const eng::Props& props);
    void Start() override;
    /// The test print: symbol 1's ticket icon written as "TempPrint.png" in the data folder (kept)
    /// and printed into a 30 by 30 box at the page's corner.
    void TestImagePrint();
    /// Prints the PNG file `imagePath` scaled into `maxWidth` by `maxHeight` at the offset, on a
    /// page of its own; only a file in the data or the assets folder is printed. The outcome is
    /// logged once the printer reports it.
    void PrintImageFromPath(const std::filesystem::path& imagePath, int offsetX, int offsetY, int maxWidth, int maxHeight);
    /// The twelve values back to 0 ("Card points reset to zero.").
    void ResetCardPoints();
    /// The item grid of the twelve symbols: rows {1, value 1, 2, value 2} … {11, …, 12, …}.
    void UpdateTicketItems();
    /// The ticket's points per symbol: each of "1" … "12" cut to whole points; others left off.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Stake on symbol 1 … 12 of the ticket to print; a printed page takes them.
    mutable std::array<int, 12> symbolValues{};
    /// Optional test button: prints the first symbol's icon (TestImagePrint).
    eng::Handle<eng::Button> printImageButton;

protected:
    services::TicketPrinter::TicketPage TicketPage() const override;

private:
    std::string m_printImagePath;
};

/// A results card: the number as sent and the booster badge (the common card), and the symbol's
/// picture on `m_BaseIcon` (default child "Symbol") from the strip's `historySprites`.
template <class Card>
class SymbolCard : public Card {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;

    eng::Handle<eng::Image> m_BaseIcon;

private:
    std::string m_iconPath;
};

class HistoryBase final : public SymbolCard<Common::HistoryBase> {};
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    /// The common keys and the symbol pictures `historySprites` (entry k for symbol k + 1).
    void Read(const eng::Props& props);
    std::vector<std::string> historySprites;
};

/// The strip's spacing and card size, chosen once when the screen opens by the window's aspect
/// ratio: the phone range (1.7 to 1.8, a 16:9 window) takes the phone values, any other the
/// desktop ones.
class HistoryResponsive final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "HistoryResponsive";
    /// True inside the phone range 1.7 <= aspect <= 1.8.
    static bool IsMobile(float aspectRatio);
    void Read(const eng::Props& props);
    void Start() override;

    float exeSpacingX = 25;
    float phoneSpacingX = 11;
    eng::Vec2 exeCellSize{80, 80};
    eng::Vec2 phoneCellSize{75, 75};
};

/// Registers the game's classes as "Hestran.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Hestran
