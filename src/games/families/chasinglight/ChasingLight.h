#pragma once
// What the games of twelve numbered tiles share (docs/games.md, family `chasinglight`): the
// profile of their draw and bet book, the four group buttons that click every tile of a line or
// of a parity with the tile's own checks, the whole-number draw numbers of their positions, and
// the print toggle of their screens. The light that reveals the result is in LightReveal.h.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/BetManager.h"
#include "games/common/GameProfile.h"
#include "games/common/UIManager.h"
#include "games/families/roulette/RouletteFamily.h"
#include "services/DigitTicket.h"

namespace eng {
class Props;
}

namespace Families::ChasingLight {

/// The family's values: close at 11 s, result in (2, 3], re-arm at 59 s, the result a whole
/// number, 5000 a position with its refusal texts, cancel-last of the newest entry, one line per
/// entry, no keyboard repeat, printer mode off the mobile build, the settle that asks the timer again.
Common::GameProfile Profile(std::string name);

/// The four group buttons.
enum class NumberGroup {
    UpperLine,  ///< 1 to 6
    LowerLine,  ///< 7 to 12
    Odd,        ///< n mod 2 = 1
    Even,       ///< n mod 2 = 0 (0 included)
};

/// True when position number `n` belongs to `group`.
bool InGroup(NumberGroup group, long long n);
/// The number of a position named prefix + "_" + whole number; nothing for a name that does not
/// split into exactly two parts at "_" or whose second part is not a whole number.
std::optional<long long> PositionNumber(std::string_view name);

/// The number of a board position "1" … "12" as sent (plain decimal), or nothing.
std::optional<long long> BoardNumber(std::string_view drawno);
/// The whole points of each board number in `stakes` (entry n - 1 for number n); lines of other
/// numbers are left off.
std::array<int, 12> WholeStakes(const std::map<std::string, double>& stakes);
/// The ticket grid of the twelve numbers: rows {1, points 1, 2, points 2} … {11, …, 12, …}.
services::TicketItems TwelveItems(const std::array<int, 12>& points);

/// The family's request client: the roulette family's, with the timer's raw reply logged, a
/// whole-number result handed to the game's light, and reprinted lines of numbers off the board
/// logged (and left off the ticket by the game's printer).
class ApiHandler : public Families::Roulette::ApiHandler {
public:
    using Families::Roulette::ApiHandler::ApiHandler;

    /// Logs the raw reply first ("Timer API Raw Response: ").
    void ProcessTimeResponse(std::string_view body) override;

protected:
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;
};

/// The bet book of the family: a position's stake is sent under its number in plain decimal
/// ("Bet_07" as "7").
class BetManager : public Common::BetManager {
public:
    using Common::BetManager::BetManager;
    /// The common start; the chip selected when the screen opens shows as selected.
    void Start() override;
    std::optional<std::string> DrawNumberOf(const Common::BetSpot& spot) const override;
};

/// The screen controller of the family: the common one with the four group buttons, click sounds
/// on Rebet, Clear and Take, and the print toggle.
class UIManager : public Common::UIManager {
public:
    using Common::UIManager::UIManager;

    /// The common keys, the group buttons `m_UpperLineButton`, `m_LowerLineButton`, `m_OddButton`,
    /// `m_EvenButton`, and the print toggle `m_PrintButton`, `m_PrintButtonImage`, `m_PrintButtonText`,
    /// `m_PrintOnSprite`, `m_PrintOffSprite`.
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The common lock, and the four group buttons with it (a group click on a shut board would
    /// stake positions that cannot be sold).
    void SetButtonInteractable(bool value) override;

    /// One click of every position of `group` (in m_BetableButtons' order), each with its own checks.
    void PlaceBetOnButtons(NumberGroup group);
    /// The positions of `group`, in m_BetableButtons' order.
    std::vector<Common::BetSpot*> GroupPositions(NumberGroup group) const;

    /// Flips the print toggle and shows its state.
    void TogglePrintState();
    /// The toggle's picture (or text) for its state.
    void UpdatePrintButtonUI();

    eng::Handle<eng::Button> m_UpperLineButton, m_LowerLineButton, m_OddButton, m_EvenButton, m_PrintButton;
    eng::Handle<eng::Image> m_PrintButtonImage;
    eng::Handle<eng::Label> m_PrintButtonText;
    std::string m_PrintOnSprite, m_PrintOffSprite;
    bool isPrintON = true;  ///< tickets are printed while true (where the game's printer asks it)

private:
    std::vector<std::pair<std::string, eng::Handle<eng::Button>*>> Buttons();
    std::vector<std::pair<std::string, std::string>> m_paths;
    std::string m_printImagePath, m_printTextPath;
};

}  // namespace Families::ChasingLight
