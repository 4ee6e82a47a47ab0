#pragma once
// The Trevasso1 animal board: twelve animals on a 60-second draw, shown as mm:ss, on the wheel
// family's request client and bet book (games/families/pellisk). Beyond the family it holds its
// profile, the board's group bets, cancel-last and print toggle, the twelve-animal ticket, a
// strip of plain cards, and the fly-to-centre reveal (WinAnimation.h). See docs/games.md.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "games/common/Game.h"
#include "games/families/pellisk/WheelFamily.h"
#include "games/trevasso1/WinAnimation.h"

namespace eng {
class Registry;
}

namespace Trevasso1 {

/// The game's values: the wheel family's with a 60-second draw (close at 11, result in (2, 3],
/// re-arm at 59), the countdown as mm:ss, animal numbers as integers, chip 10, a cap of 5000,
/// cancel of the newest entry once per stake.
const Common::GameProfile& Profile();

/// The animal number a position name stands for: the integer after its one "_" with leading
/// zeros dropped ("Bet_07" is 7); nothing for any other name ("Bet_0", "Bet_x", "Bet").
std::optional<int> PositionNumber(const std::string& name);

class ApiHandler final : public Common::Typed<ApiHandler, Families::Pellisk::ApiHandler> {
public:
    ApiHandler() : Typed(Trevasso1::Profile()) {}

protected:
    /// A reprinted line names an animal 1 to 12.
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;
    /// In printer mode a sale prints while the screen's print toggle is on.
    bool PrintsTickets() const override;
};

/// One animal position; `isSpecialBet` marks a special position (charged and sent, not counted,
/// refunded, re-charged by Rebet or restored).
class BetAmount final : public Families::Pellisk::BetAmount {
public:
    void Read(const eng::Props& props);
    Common::PositionKind Kind() const override;

    bool isSpecialBet = false;
};

class BetManager final : public Common::Typed<BetManager, Families::Pellisk::BetManager> {
public:
    BetManager() : Typed(Trevasso1::Profile()) {}
    /// The chosen chip grows by tween; the one chosen before shrinks back.
    void SetBetGlow(eng::SceneObject& button) override;
    /// The animal number without leading zeros; a name without one is logged and not sent.
    std::optional<std::string> DrawNumberOf(const Common::BetSpot& spot) const override;
    /// A restored entry goes onto the first ordinary position whose name ends in "_" + drawno.
    bool RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const override;
};

/// The screen controller: four group bets, cancel-last and the print toggle.
class UIManager final : public Common::Typed<UIManager, Families::Pellisk::UIManager> {
public:
    UIManager() : Typed(Trevasso1::Profile()) {}
    bool HasWinGlow() const override { return false; }

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    void OnUpperLineClicked();  ///< animals 1 to 6
    void OnLowerLineClicked();  ///< animals 7 to 12
    void OnOddClicked();
    void OnEvenClicked();
    /// One chip on every open position whose animal number passes `filter`, each with its own checks.
    void PlaceBetOnButtons(const std::function<bool(int)>& filter);
    /// Click sound, then the book's cancel of its newest entry.
    void OnPreviousCancelClicked();
    void TogglePrintState();
    /// "Print ON" or "Print OFF" on the toggle's label.
    void UpdatePrintButtonUI();

    eng::Handle<eng::Button> m_UpperLineButton, m_LowerLineButton, m_OddButton, m_EvenButton,
        m_PreviousCancelButton, m_PrintButton;
    eng::Handle<eng::Label> m_PrintButtonText;
    bool isPrintON = true;

private:
    Common::BoundPaths m_ownPaths;
};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};

/// The game's sounds: the common clips and one clip per animal ("Lion" ... "Elephant").
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {
public:
    /// Plays the clip of animal `number` (1 to 12); any other number logs a warning.
    void PlayAnimalSound(int number);
};

/// The ticket and report printer: the digit ticket page with twelve animal numbers in six rows.
class BarcodeGenerator_Trevasso1 final : public Common::Typed<BarcodeGenerator_Trevasso1, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Trevasso1";

    /// Row r holds 2r + 1 and its stake, then 2r + 2 and its stake.
    void UpdateTicketItems() override;
    /// Zeroes the twelve stakes, adds each animal's points (truncated), rewrites the grid; other
    /// draw numbers are passed over.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Entry n - 1: the stake on animal n of the ticket being printed (m_BetValue1 ... m_BetValue12).
    std::array<int, 12> m_AnimalBetValue{};

protected:
    void BeforePrint() override { m_AnimalBetValue = {}; }
};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel();
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// The results strip: one plain card per result, in reply order, the newest too, and a card also
/// for a result without a number.
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    bool ShowResults(const Common::DrawResultResponse& reply) override;
};
class HistoryBase final : public Common::HistoryBase {};

/// Registers the game's classes as "Trevasso1.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Trevasso1
