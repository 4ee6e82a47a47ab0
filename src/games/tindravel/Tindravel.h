#pragma once
// The card lottery: a draw of one item of twelve (Jack, Queen and King of each suit) every 90
// seconds on the lottery server's clock, sold through the current draw's time id; twelve item
// cells and thirteen group buttons; a "Draw Closed" overlay before the draw; a reveal that cycles
// the item pictures and slows onto the drawn one; a strip of the results grid; tickets of twelve
// values. It runs on the common framework and the lottery family (docs/games.md).

#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Game.h"
#include "games/families/lottery/LotteryFamily.h"
#include "games/families/lottery/Panels.h"
#include "games/tindravel/Board.h"
#include "games/tindravel/Controller.h"
#include "games/tindravel/Items.h"
#include "games/tindravel/Printer.h"
#include "games/tindravel/WinAnimation.h"

namespace eng {
class Registry;
}

namespace Tindravel {

/// The game's values: the lottery family's, items "1" … "12", chip 10, 10,000 an item, the
/// reveal's end asking the timer and the grid again, Bet labelled "Buy(F6)" in printer mode.
const Common::GameProfile& Profile();
/// The info panel's values: each row names its own game id.
const Common::InfoPanelProfile& InfoProfile();

class ApiHandler final : public Common::Typed<ApiHandler, Families::Lottery::ApiHandler> {
public:
    ApiHandler() : Typed(Tindravel::Profile()) {}

    /// The common close, and the line totals emptied.
    void CloseBets() override;
};

class UIManager final : public Common::Typed<UIManager, Families::Lottery::UIManager> {
public:
    UIManager() : Typed(Tindravel::Profile()) {}

    /// The family's keys and the marquee's: `marqueeBox` (the moving box), `marqueeText` (its
    /// text, below the box), `m_ScrollSpeed`, `m_StartOffset`, `m_EndOffset`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// The marquee at its start, then the family's start.
    void Start() override;
    /// The marquee slides on; F6 sells in printer mode (Enter does not).
    void Update() override;

    /// The common sale, then the line totals emptied.
    void OnBetButtonClicked() override;
    /// The line totals emptied, then the common clear.
    void OnClearButtonClicked() override;

    /// The marquee back at its start offset.
    void ResetPosition();
    /// The marquee's text.
    void SetMessage(const std::string& message);
    /// The layout without the claim field: Claim All shown, the claim field and button hidden.
    void MobileBuild();
    /// The layout with the claim field: Claim All hidden, the claim field and button shown.
    void DesktopBuild();

    /// The marquee is drawn anew at most this often a second: each move redraws its band, and a
    /// screen that only ticks its clock should not be drawn every frame for it.
    static constexpr float kMarqueeMovesPerSecond = 15;

    eng::Handle<eng::SceneObject> marqueeBox;
    eng::Handle<eng::Label> marqueeText;
    MarqueeTrack marquee;

private:
    /// Places the box where the track stands.
    void PlaceMarquee();
    /// The claim field and its button shown and usable, Claim All hidden; or the reverse.
    void ShowClaimField(bool shown);
    std::string m_marqueeBoxPath, m_marqueeTextPath;
};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};
class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Tindravel::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Families::Lottery::GameHistoryHandler> {};
class HistoryBase final : public Families::Lottery::HistoryBase {};
class Loading final : public Families::Lottery::Loading {};
class AdvanceDraw final : public Families::Lottery::AdvanceDraw {};
class AdvanceDrawItem final : public Families::Lottery::AdvanceDrawItem {};
class CancelTicket final : public Families::Lottery::CancelTicket {};
class CancelTicketData final : public Families::Lottery::CancelTicketData {};
class ReprintTicket final : public Families::Lottery::ReprintTicket {};
class ReprintTicketData final : public Families::Lottery::ReprintTicketData {};
class ViewBetRow final : public Families::Lottery::ViewBetRow {};
class AccountPanel final : public Families::Lottery::AccountPanel {};
class AccountData final : public Families::Lottery::AccountData {};
class GameResult final : public Families::Lottery::GameResult {};
class GameResultItem final : public Families::Lottery::GameResultItem {};

/// Registers the game's classes as "Tindravel.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Tindravel
