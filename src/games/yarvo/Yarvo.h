#pragma once
// The twelve-picture game: a 60-second draw of one picture 1 … 12 shown by turning the next card
// of a row of twelve face-down cards, a board of single pictures and special positions that show
// their chip spread over the pictures they cover, chip labels dragged onto a tray to take a stake
// back, and a local countdown while the network is gone. It runs on the roulette family's request
// client and the common framework (docs/games.md); this folder holds its profile, its board, its
// card row, its day results and its printer.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "games/common/Game.h"
#include "games/families/roulette/PointsPrinter.h"
#include "games/families/roulette/RouletteFamily.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Yarvo {

class BetAmount;

/// The game's values: close at 10 s by sending the board, result in (0, 2], re-arm at 59 s, the
/// row synchronised in (29, 30], a shrinking fill, `time` as seconds or mm:ss, every GET tried
/// three times, split lines by label, chip 5 without cap or hold, results "1" … "12".
const Common::GameProfile& Profile();
/// The info panel's values: the family's with the rows named "Yarvo" and the draw time as sent.
const Common::InfoPanelProfile& InfoProfile();

class ApiHandler final : public Common::Typed<ApiHandler, Families::Roulette::ApiHandler> {
public:
    ApiHandler() : Typed(Yarvo::Profile()) {}

    void Start() override;
    /// A resume restarts the start-up fetches, at most once in 2 s; a pause keeps the board.
    void OnApplicationPause(bool paused) override;
    /// Regaining the focus restarts as a resume does (the same 2-s guard); losing it only logs.
    void OnApplicationFocus(bool focused) override;

    /// Ignored while the local countdown is in charge; a draw length of 0 is the screen's 60 s.
    void ProcessTimeResponse(std::string_view body) override;
    /// The strip, then the newest result kept under `LatestHistoryDrawNoYarvo`.
    void ProcessGameHistory(std::string_view body) override;
    /// Either shape of the getBetDataNew reply: the labels go back onto the positions covering
    /// their numbers, the board is locked, and the stakes are mirrored on the card row's overlay.
    void ProcessPreviousBets(std::string_view body) override;
    /// The row is synchronised once per draw, 30 s before it.
    void OnMoment(const std::string& name) override;
    /// Stakes not yet sent are sent for the player, then the board locks.
    void CloseBets() override;
    /// The card row's reveal, unless a points-mode win waits to be taken (then the timer and the
    /// results 3 s later).
    void Zero() override;

    /// Asks how many cards of the row show a result; `isCross` also redraws the row.
    void GetResultCount(bool isCross);
    /// The stakes per picture of `draws` on the overlay (added to what this draw shows already).
    void MirrorOnOverlay(const std::vector<Common::SimpleDraw>& draws);

    /// At the reveal's start: the overlay's positions show the draw's stakes (none without a stake).
    void RefreshWinAnimBetInfo();
    /// The restored stake of picture `number`, or `fallback`.
    float GetPrevBetNumberTotal(const std::string& number, float fallback) const;

    double lastResumeTime = -10;  ///< real time of the last accepted restart
    bool isUsingLocalTimer = false;
    double localTimer = 0;
    std::map<std::string, float> prevBetNumberTotals;

protected:
    /// An accepted sale is mirrored on the overlay.
    void OnBetAccepted(const Common::CreateBetBody& sent) override;

private:
    void ResumeGame();
    void StartLocalTimer(double start);
    void StopLocalTimer();
    eng::Routine InternetMonitor();
    eng::Routine LocalCountdown();

    eng::RoutineHandle m_monitor;
    eng::RoutineHandle m_local;
};

/// The screen controller: the common one with the chip selector (plus, minus and its label), the
/// results panel, the menu panel (back to the game, or leave the table), the back key and the lobby
/// on a lost network. While the owner holds the board for the server no chip is dragged.
class UIManager final : public Common::Typed<UIManager, Common::UIManager> {
public:
    UIManager() : Typed(Yarvo::Profile()) {}

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Sends the board (when it holds a stake and the network is there) and marks the draw's
    /// stakes as the server's.
    void OnBetButtonClicked() override;
    /// Leaves for the lobby (with `NoInternet` set) when the network is gone; true when it did.
    bool LeaveWhenOffline();
    /// The chip selector's label shows the chip.
    void SetCurrentBetAmountUI();
    /// The picture of result `number` (1 … 12), "" for any other.
    std::string PictureOf(int number) const;
    /// The chip-label picture of a stake (by its size).
    std::string ChipPictureFor(float stake) const;
    /// At the reveal's start: the win line ("Win : 120", "Loss", or empty without a stake), the
    /// overlay's amount, and in points mode the take popup's amount and button.
    void ShowDrawWin();
    /// A sale the server refused: its reason, or "Bet failed", in the message box. In points
    /// mode the whole board was sent, so the draw holds none of the player's stakes any more:
    /// what is staked next can be dragged back and is sent at the close.
    void ShowSaleRefused(const std::string& serverMessage) override;
    /// `message` in the refused bet's box, whose showing starts again from its beginning.
    void SetBetMessage(const std::string& message);
    /// The not-enough-coins popup grows in, stays 2 s and shrinks away; a later call starts it
    /// again (an earlier showing must not take the later one down).
    void ShowNotEnoughCoins() override;
    /// The common lock or unlock of the bet buttons, logged as "Button interactable to: True".
    void SetButtonInteractable(bool value) override;
    /// Leaves for the lobby when the network is gone; else the take of the waiting win.
    void OnTakeButtonClicked() override;
    /// Points mode only: a win left from before waits for Take, its line reading "Win : 120".
    void CheckPreviousWinnValue() override;

    eng::Handle<eng::Label> m_CurrentBetAmount, UserName, m_TotalWinAmount_AnimUI, m_BetMessage;
    eng::Handle<eng::Button> m_PlusCurrentBetButton, m_MinusCurrentBetButton, m_ResultButton, m_CloseResultPanel,
        m_MenuButton, m_MenuPanelCloseButton, m_LeaveTableButton;
    eng::Handle<eng::SceneObject> m_ResultPanel, m_MenuPanel, m_BetMessagePanel;
    /// The message box's step in progress (fade and scale in, or out), if any.
    std::optional<eng::Timeline> betMessageTween;
    /// The reveal overlay's copies of the board positions (`m_BetDataWinAnimButton`).
    std::vector<eng::Handle<BetAmount>> m_BetDataWinAnimButton;
    std::vector<std::string> pictures;      ///< m_Icon1 … m_Icon12
    std::vector<std::string> chipPictures;  ///< chip5Sprite, chip10Sprite … chip10LSprite

protected:
    /// The settle of the board: every stake leaves it without refund (the server holds them), the
    /// overlay empties, and the board reopens unless a win waits to be taken.
    void Settle(Common::SettleStep step) override;

private:
    /// Shows the box at opacity 0 and scale 0.7, brings it to full over 0.25 s, keeps it 2 s,
    /// then fades it to 0 and scale 0.8 over 0.2 s and hides it.
    eng::Routine ShowAndHideBetMessage();
    eng::Routine ShowAndHideNotEnoughCoins();
    /// The box's fade and scale to `opacity` and `scale` together, as `betMessageTween`.
    eng::Timeline& BetMessageStep(float opacity, float scale, double seconds, eng::Ease ease);
    /// Every picture and text of the box at `opacity` times its own alpha.
    void SetBetMessageOpacity(float opacity);

    std::vector<std::pair<std::string, std::string>> m_extraPaths;
    std::vector<std::string> m_overlayPaths;
    std::vector<std::pair<eng::Handle<eng::Graphic>, float>> m_betMessageAlphas;
    float m_betMessageOpacity = 1;
    eng::RoutineHandle m_betMessage, m_notEnoughCoins;
};

class ChipsGrand final : public Common::ChipsGrand {
public:
    void Read(const eng::Props& props);
    void Awake() override;
    eng::Handle<eng::Image> chipBackground;

private:
    std::string m_backgroundPath;
};
class ClaimInputManager final : public Common::ClaimInputManager {};
/// The balance mirror, without a log line per balance reply.
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {
public:
    PlayerData() { logsBalance = false; }
};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Yarvo::InfoProfile()) {}
};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// The ticket printer: the roulette family's page of points per picture, game name "Yarvo".
class BarcodeGenerator_Yarvo final : public Common::Typed<BarcodeGenerator_Yarvo, Families::Roulette::PointsTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Yarvo";
};

/// Registers the game's classes as "Yarvo.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Yarvo
