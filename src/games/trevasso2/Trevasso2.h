#pragma once
// The twelve-animal game: a 60-second draw of one animal, numbered 1 to 12 (Lion, Sparrow, Cat,
// Sparrow2, Crow, Goat, Chicken, Horse, Dog, Cow, Monkey, Elephant), twelve positions and the four
// group buttons of the chasing-light family, a light that pulses once round the board and on to
// the drawn animal, and a ticket of twelve numbered items. It runs on the roulette family's
// request client and the common framework (docs/games.md); this folder holds its profile, its
// printer, its strip cards, its reveal (WinAnimation.h) and its screen controller (UIManager.h).

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Game.h"
#include "games/families/chasinglight/ChasingLight.h"
#include "games/families/roulette/RouletteFamily.h"
#include "games/trevasso2/UIManager.h"
#include "games/trevasso2/WinAnimation.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Trevasso2 {

/// The animal of number n (1 to 12) is entry n - 1.
const std::array<const char*, 12>& Animals();
/// The animal of `number`, or nothing outside 1 to 12.
std::optional<std::string> AnimalOf(long long number);

/// The family's values with the countdown as mm:ss ("0" at zero) and chip 10.
const Common::GameProfile& Profile();
/// The info panel's values: the family's, each row naming its own game id, draw times as sent.
const Common::InfoPanelProfile& InfoProfile();

class ApiHandler final : public Common::Typed<ApiHandler, Families::ChasingLight::ApiHandler> {
public:
    ApiHandler() : Typed(Trevasso2::Profile()) {}

protected:
    /// Printer mode, and the screen's print toggle on.
    bool PrintsTickets() const override;
};

class BetAmount final : public Common::BetAmount {};
/// The family's bet book; the chosen chip is tinted gold ("#FED700") rather than grown.
class BetManager final : public Common::Typed<BetManager, Families::ChasingLight::BetManager> {
public:
    BetManager() : Typed(Trevasso2::Profile()) { selectedChipTint = eng::Color::FromHex("#FED700"); }
};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};

/// The common sound player; `PlayTicSound` is the light's step, and each animal has its clip
/// under its name ("Lion" … "Elephant").
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {
public:
    static constexpr const char* kTic = "Tic";
    void PlayTicSound() { Play(kTic); }
    /// The clip of animal `number`; false (nothing played) outside 1 to 12.
    bool PlayAnimalSound(long long number);
};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Trevasso2::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// The ticket printer: the digit games' ticket page with the twelve animal numbers as its items,
/// each staked number with its whole points, two to a line.
class BarcodeGenerator final : public Common::Typed<BarcodeGenerator, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator";

    void Start() override;
    /// Num1 … Num12 back to 0 ("Numbers reset to zero.").
    void ResetNumbers();
    /// The item grid of the twelve numbers: rows {1, Num1, 2, Num2} … {11, Num11, 12, Num12}.
    void UpdateTicketItems();
    /// The ticket's points per number: each of "1" … "12" cut to whole points; others left off.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Stake on animal 1 … 12 (Num1 … Num12) of the ticket to print; a printed page takes them.
    mutable std::array<int, 12> Num{};

protected:
    /// The page of the numbers now held (two staked numbers a line, in number order); they are
    /// zeroed once the page has them.
    services::TicketPrinter::TicketPage TicketPage() const override;
};

/// A results card of either kind: the number as sent, the booster as text ("0x" up to 1, else
/// "x" and the booster) on `m_BoosterValue` (default child "BoosterText"), and the animal's picture
/// on `m_AnimalImage` (default child "Animal") from the reveal's pictures.
template <class Card>
class AnimalCard : public Card {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    void SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                 const std::optional<std::string>& picture) override;

    eng::Handle<eng::Label> m_BoosterValue;
    eng::Handle<eng::Image> m_AnimalImage;

private:
    std::string m_boosterPath, m_animalPath;
};

/// The booster text of a results card.
std::string BoosterText(int booster);

class HistoryBase final : public AnimalCard<Common::HistoryBase> {};
class HistoryBase_Special final : public AnimalCard<Common::HistoryBase_Special> {};
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {};

/// Registers the game's classes as "Trevasso2.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Trevasso2
