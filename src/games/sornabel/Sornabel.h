#pragma once
// The fruit game: a 90-second draw of a number from 1 to 12 and a booster, shown on three reels
// (fruit, number, booster), twelve number positions and twelve side bets, tickets printed with a
// fruit icon per staked number. It runs on the wheel family (games/families/pellisk) and the
// common framework (docs/games.md); this folder holds its profile, its board, its reels, its
// printer and its results cards.

#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Game.h"
#include "games/families/pellisk/WheelFamily.h"
#include "games/sornabel/Board.h"
#include "games/sornabel/Printer.h"
#include "games/sornabel/Reels.h"
#include "games/sornabel/Strip.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Sornabel {

/// The family's draw (close at 11 s, result in (3, 4], re-arm at 89 s), results read as integers,
/// chip 10, no take popup and betting reopened at the reveal's end in both modes, and a settle
/// that asks only for the timer and the last results.
const Common::GameProfile& Profile();

/// The index a reel stops on for the integer `value` less `offset`, kept inside int (a value
/// beyond it stops no reel, as any index outside the stop lists).
int StopIndex(long long value, long long offset);

class ApiHandler final : public Common::Typed<ApiHandler, Families::Pellisk::ApiHandler> {
public:
    ApiHandler() : Typed(Sornabel::Profile()) {}

    /// The common keys and the top bar's labels `m_NextDrawTimeText_Top`, `m_CurrentDate_Top`,
    /// `m_GameIdTextTop` and `m_UserName`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// The top bar shows today ("dd-MM-yyyy"), the user's name and the game id; then the common start.
    void Start() override;

    /// The reply is logged once it reads as a timer record, then handled as the common one.
    void ProcessTimeResponse(std::string_view body) override;
    /// The next draw goes to the top bar's label as well.
    void ProcessNextDrawTime(std::string_view body) override;
    /// The strip as the common one; the first reply holding a result poses the reels on its newest
    /// number and booster (never again on this screen).
    void ProcessGameHistory(std::string_view body) override;
    /// The drawn number and booster become the reels' stops; what cannot be read keeps its stop.
    void ProcessWinResult(std::string_view body) override;

    eng::Handle<eng::Label> m_NextDrawTimeText_Top, m_CurrentDate_Top, m_GameIdTextTop, m_UserName;
    /// The first results reply with a result was used to pose the reels.
    bool hasProcessedFirstDraw = false;

protected:
    /// A reprinted line of a draw number other than "1" to "12" is logged.
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;

private:
    Common::BoundPaths m_topPaths;
};

class UIManager final : public Common::Typed<UIManager, Families::Pellisk::UIManager> {
public:
    UIManager() : Typed(Sornabel::Profile()) {}

    /// No key bets or presses Bet on this screen.
    void Update() override {}
    bool HasWinGlow() const override { return false; }

protected:
    /// A win plays the win sound and a loss with stakes the lose sound; nothing else happens in
    /// that step (no draw balance, no stakes dropped).
    void Settle(Common::SettleStep step) override;
};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Families::Pellisk::WheelInfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Sornabel.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Sornabel
