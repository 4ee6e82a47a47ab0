#pragma once
// What the lottery games share: the request client of the lottery server (the time id of the
// current draw before every sale, the current and next draw times, the results grid in date
// order, the timer written "mm:ss", the temporary win asked for with the result only in points
// mode), the "Draw Closed" overlay of the screen controller and the results strip of item cards.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetManager.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/UIManager.h"
#include "games/families/lottery/Rules.h"

namespace eng {
class Props;
}
namespace platform {
struct HttpResponse;
}

namespace Families::Lottery {

/// The lottery's request paths beyond the common ones.
inline constexpr const char* kTimeIdPath = "/api/app/nextdrawnew?gameId={0}&adminId={1}";
inline constexpr const char* kCurrentDrawPath = "/api/app/gamecurrentdraw?gameId={0}&adminId={1}";
inline constexpr const char* kNextDrawPath = "/api/app/gamenextdraw?gameId={0}&adminId={1}";

/// The names of the two once-per-draw moments of the overlay (the profile's `moments`).
inline constexpr const char* kDrawClosedShown = "DrawClosedShown";
inline constexpr const char* kDrawClosedHidden = "DrawClosedHidden";

/// The family's values on a profile: the lottery paths, "mm:ss" timer replies, the countdown as
/// "hh:mm:ss", the overlay's moments (shown in (4, 10], hidden at 4 and below), the zero step at
/// 2 s, the re-arm at 89 s, a current-draw sale with its time id and a ticket array, the board
/// emptied after every sale in both modes.
void ApplyLotteryValues(Common::GameProfile& p);

class ApiHandler : public Common::ApiHandler {
public:
    using Common::ApiHandler::ApiHandler;

    /// The common keys and `m_CurrentDrawTimeText`, `m_CurrentDate_Top`, `m_GameIdTextTop`, `m_UserName`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// Today's date ("dd-MM-yyyy"), "Terminal ID - " and the user name, the game id on the top
    /// bar; then the common start.
    void Start() override;

    /// `time` must read "mm:ss"; `maxTime` follows `totalTimer` even when it does not.
    void ProcessTimeResponse(std::string_view body) override;
    /// The current draw's times, then the next draw's.
    void FetchNextDrawTime() override;
    void ProcessCurrentGameTime(std::string_view body);
    void ProcessNextGameTime(std::string_view body);
    /// The results grid: the strip refilled oldest first, the reveal's rest pose from the newest
    /// cell once per screen.
    void ProcessGameHistory(std::string_view body) override;
    /// The time id of the current draw first; the sale goes out only with one.
    void CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws) override;
    /// One sale of the board's lines for each advance draw picked (`advanceDraws`, their ids):
    /// a ticket per draw, each printed in printer mode, and the picks cleared once one came.
    void CreateAdvanceBet(const std::vector<Common::SimpleDraw>& draws, const std::vector<std::string>& advanceDraws);
    void OnAdvanceBetAnswer(const platform::HttpResponse& reply);
    /// The win result; the temporary win as well only in points mode.
    void RequestResult() override;
    void OnMoment(const std::string& name) override;

    eng::Handle<eng::Label> m_CurrentDrawTimeText, m_CurrentDate_Top, m_GameIdTextTop, m_UserName;
    bool isPrevValuseSet = false;  ///< the reveal's rest pose came from a grid reply

    /// Screen value: every fetched ticket's lines are shown in the view-bet panel.
    bool ViewBet = false;
    /// The view-bet panel (hidden at start, hidden again by its close button), its rows' parent
    /// and the row template that carries a ViewBetRow; each optional.
    eng::Handle<eng::SceneObject> viewBetPanel, viewBetParent, viewBetRowTemplate;
    eng::Handle<eng::Button> m_CloseViewBUtton;

protected:
    /// With `ViewBet` set and a panel: the panel shown with one row per line of the ticket.
    void OnTicketFetched(const Common::PrintTicketReply& reply) override;
    /// A screen that shows a ticket's bets fetches a reprint in points mode too.
    bool ReprintsWithoutPrinting() const override { return ViewBet; }

private:
    Common::BoundPaths m_ownPaths;
};

/// A result card of the strip: the drawn item's picture (`m_WinNumber`, default child "WinNumber"),
/// the draw's times (`m_TimeText`) and the booster as "2x" (`m_Booster`, default child "Booster").
class HistoryBase : public Common::HistoryBase {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    /// The picture when there is one (else the picture hidden), the time text, and the booster
    /// label shown only for a booster above 1.
    void SetItemCard(const std::optional<std::string>& picture, const std::string& timeText, int booster);

    eng::Handle<eng::Image> m_WinNumber;
    eng::Handle<eng::Label> m_Booster;

private:
    std::string m_winPath, m_boosterPath;
};

/// The strip of the results grid: every cell on an ordinary card, oldest first; only the newest
/// cards that fit (`visibleCards`, 0: all) are kept, so the strip always ends on the newest draw.
class GameHistoryHandler : public Common::GameHistoryHandler {
public:
    /// The common keys, `defaultSprite`, `itemSprites` (item n is entry n - 1), `visibleCards`.
    void Read(const eng::Props& props);
    /// Item 1 … n's picture for a draw number that reads as that integer, else `defaultSprite`.
    std::string GetMappedCardSprite(const std::string& drawno) const;
    std::string GetSpriteByIndex(long long index) const;
    /// The strip rebuilt from the ordered cells.
    void ShowGrid(const std::vector<GridCell>& cells);

    std::string defaultSprite;
    std::vector<std::string> itemSprites;
    int visibleCards = 0;
};

/// The bet book of a lottery board: while advance draws are picked, every stake is sold once
/// for each of them, so each coin movement on the balance mirror (and each check of it) counts
/// the stake that many times; the lines sent keep the one-draw amounts.
class BetManager : public Common::BetManager {
public:
    using Common::BetManager::BetManager;

    /// max(1, the screen's advance-draw count).
    static float Multiplier();
    /// The mirror in one-draw amounts: what the book may still stake on every picked draw.
    float TotalCoins() const override;
    void AddCoins(float amount) override;
    bool SubtractCoins(float amount) override;
    /// The screen's total, multiplied by the advance-draw count.
    void SetTotalBetPlacedValue(float total) override;
    /// The chips and their highlight; choosing a chip ends the remove mode.
    void Start() override;
    /// In remove mode a click on a staked position takes its stake back (true: the click is spent).
    bool TakesBackInRemoveMode(Common::BetAmount& position);
    /// An advance sale while draws are picked in the screen's panel, else the current draw's.
    void CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws) override;
    /// The stakes on the board were charged `from` times and now stand for `to` draws: the
    /// mirror moves by the difference (a rise it cannot cover shows the short-coins banner and
    /// leaves the mirror for the server's balance to put right).
    void ChargeForDraws(int from, int to);
};

/// The screen controller with the "Draw Closed" overlay (`LoadingObject`) and the count of advance
/// draws picked (`advanceDrawTotal`), which multiplies the total shown.
class UIManager : public Common::UIManager {
public:
    using Common::UIManager::UIManager;

    /// The board total, times the advance-draw count when that is above 0 (the board's book
    /// calls it through BetManager::SetTotalBetPlacedValue).
    void SetTotalBetPlacedValue();
    /// The advance-draw panel's count changed: the board's stakes charged for it, the total shown again.
    void SetAdvanceDrawTotal(int count);
    /// Remove mode on or off; `m_RemoveButton` (optional) shows it by its label.
    void ToggleRemoveMode();
    void SetRemoveMode(bool on);
    int advanceDrawTotal = 0;
    bool isRemoveMode = false;
    eng::Handle<eng::Button> m_RemoveButton;

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void ShowDrawClosed(bool shown);

    eng::Handle<eng::SceneObject> LoadingObject;
    /// The panels the screen opens and closes by its buttons: the cancel, reprint, day-results,
    /// account and advance-draw panels (each optional), with an open button and up to two close
    /// buttons (a null key: none).
    struct PanelButtons {
        const char* panelKey;
        const char* openKey;
        const char* closeKeys[2];
    };
    static const PanelButtons kPanels[5];

protected:
    /// The screen keys of the panels and their buttons (by default `kPanels`); read in Read.
    virtual std::span<const PanelButtons> PanelKeys() const { return kPanels; }

private:
    std::string m_loadingPath, m_removePath;
    std::vector<std::pair<std::string, std::string>> m_panelPaths;  // key, path
};

}  // namespace Families::Lottery
