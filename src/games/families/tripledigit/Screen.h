#pragma once
// The triple-digit screen controller and request client, on the common ones: the message line
// at the bottom, Return for Bet or else Rebet, Space for Take and Escape for Close, the Bet and
// Rebet buttons swapped after a reveal, glows that fade in and out, a blinking timer before the
// close, the winning triple, its last two and its last digit pulsing green; the results read as
// X-Y-Z records into three strip columns, earlier stakes restored from getBetData, the stakes
// kept over a pause and a return to the lobby when the screen resumes in a draw's last seconds.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/ApiHandler.h"
#include "games/common/InfoPanel.h"
#include "games/common/UIManager.h"
#include "games/families/tripledigit/TripleDigit.h"

namespace Families::TripleDigit {

class TriplesTableController;
class GameHistoryHandler;
class DolvantiAnim;

/// The values the triple-digit games share: close at 12 s, result in [2, 3], re-arm 5 s below the
/// draw length, three countdown labels "00:59" with "0:00" at zero, the timer blink as the moment
/// "TimerBlink" in (12, 15], the timer read as "m:ss", five results, the getBetData restore, printer
/// mode from the screen, whole lines with a `timeid`, cap 5000, chip 1, cancel of the last touched
/// position once per chip. A game adds its name, its outcome codec and its create-bet form.
void ApplyTripleDigitValues(Common::GameProfile& p);
/// The info panel's values of a triple-digit game: its default game id, the name on every row, and
/// the report refused without the game's own printer (`BarcodeGenerator_<rowGameName>`).
Common::InfoPanelProfile InfoProfile(std::string defaultGameId, std::string rowGameName);

/// The screen's fixed message texts.
inline constexpr const char* kStartMessage = "Please Bet to Start Game . Minimum Bet=1";
inline constexpr const char* kResetMessage = "Please Bet to Start Game . Minimum Bet -1";

class UIManager : public Common::UIManager {
public:
    using Common::UIManager::UIManager;

    /// The common keys and `m_MessageText`, `PrevGlow`, `TakeGlow`, `TitleStart`, `CenterRedStar`,
    /// `Timer`, `TimerDefault`, `TimerPink`, `triplesTableController`, `m_ClearButtons`,
    /// `m_CancelButtons` (paths; the cancel buttons take back the last touched position), `centerBallTitle` (picture).
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    /// Return: Bet, else Rebet; Space: Take; Escape: Close (each only while its button can be pressed).
    void Update() override;

    void OnBetButtonClicked() override;
    /// The message line says how the sale ended: "accepted" only after the server's yes.
    void OnSaleEnded(Common::SaleEnd end) override;
    void OnRebetButtonClicked() override;
    void OnCancelLastBetClicked() override;
    void OnClearButtonClicked() override;
    void SetButtonInteractable(bool value) override;
    /// "Score Insufficient." on the message line (it stays until another message).
    void ShowNotEnoughCoins() override;
    /// "Maximum Bet Limit is 5000." on the message line, back to the start text 2 s later.
    void ShowMaxBetReached();
    void RotateWheel() override;
    void StopSpriteChange() override;
    /// The pulses end; Bet or Rebet stays as the last settle left it.
    void EndWinBlinks() override;

    /// The message line at the bottom of the screen.
    void SetMessage(const std::string& text);
    std::string Message() const;
    /// A chip reached a position: Bet instead of Rebet, pulses off, the reveal's centre animation
    /// hidden, the wheel centre on its title picture, Bet-ok glow on.
    void OnPositionClicked();
    /// The wheel centre image (`CenterBall` of the zoom animator) shows `centerBallTitle`.
    void ClearRoulleteValue();
    /// Rebet shown with its glow, Bet hidden / the reverse.
    void ActiveReBet();
    void DeActiveReBet();
    /// The fade loop of `object`'s image on (object shown) or off (hidden, alpha 0).
    void HandleGlow(const eng::Handle<eng::SceneObject>& object, bool value);
    void GlowBetOk(bool value) { HandleGlow(m_BetOkGlow, value); }
    void StartTimerEffect();
    void StopTimerEffect();
    bool TimerEffectRunning() const { return static_cast<bool>(m_timerBlink); }
    /// Opens hundred block x, then the positions xyz, yz and z pulse green.
    void SetWinValueGlow(int x, int y, int z);
    /// The winning positions of result `drawno` pulse: after a reveal, or for the result of
    /// restored bets (`restored`). By default SetWinValueGlow of its three digits.
    virtual void GlowResult(const std::string& drawno, bool restored);
    /// Pulses the position named `name` (letter case ignored); a warning when there is none.
    void StartSpriteChangeByName(const std::string& name);
    /// The close button (and Escape) is off while 0 < t < 5.
    void SetCloseInteractable(bool value);
    /// The hundred-block switch, or nullptr.
    TriplesTableController* Tables() const;
    /// The table and wheel zoom, or nullptr.
    DolvantiAnim* Anim() const;
    /// The zoom setting on / off: the pressed button goes out of reach, the other comes back.
    void ZoomOnClicked();
    void ZoomOffClicked();
    /// The winning positions stop pulsing (a table zoom).
    void StopBetWinGlow();
    /// The reveal's centre animation goes (a chip placed, Rebet, a table zoomed).
    void HideRevealCentre();
    /// The wheel back from its reveal zoom, with the zoom setting on (the reveal calls it 1 s after its end).
    void RestoreWheelZoom();
    /// The screen's wheel back from its reveal zoom a second from now (a reveal calls it when it ends,
    /// also when nothing turned); the wait goes with `owner`.
    static void RestoreWheelZoomLater(const eng::Component& owner);

    eng::Handle<eng::Label> m_MessageText;
    eng::Handle<eng::SceneObject> PrevGlow, TakeGlow, TitleStart, CenterRedStar;
    eng::Handle<eng::Image> Timer;
    std::string TimerDefault, TimerPink;
    std::string centerBallTitle;  ///< the wheel centre's picture after a position click
    /// The tables' own Clear and Cancel buttons: left, right, middle (shown while their table is zoomed).
    std::vector<eng::Handle<eng::Button>> m_ClearButtons, m_CancelButtons;
    /// The side tables' countdowns (shown while their table is zoomed).
    eng::Handle<eng::SceneObject> m_TimerText_LeftObject, m_TimerText_RightObject;
    eng::Handle<eng::Button> ZoomOn, ZoomOff;
    bool isZoomedOn = true;
    bool spaceTakesWin = true;  ///< Space presses Take (a game whose Take is the pointer's only sets it false)
    bool showRebet = false;   ///< the reveal started with stakes on the board
    double lastTickSoundTime = -1;

protected:
    void Settle(Common::SettleStep step) override;
    void OnTempWinClaimed(bool taken) override;
    void OnWinCountValue(long long value, long long previous) override;

private:
    eng::Routine GlowLoop(eng::Handle<eng::Image> image, double period);
    eng::Routine TimerBlink();
    eng::Routine Pulse(eng::Handle<eng::Image> image);
    eng::Routine ResetMessageLater();

    std::vector<std::string> m_clearPaths, m_cancelPaths;
    void SetZoom(bool on);
    std::string m_messagePath, m_prevGlowPath, m_takeGlowPath, m_titlePath, m_centrePath, m_timerPath, m_tablesPath;
    std::string m_animPath, m_zoomOnPath, m_zoomOffPath, m_leftTimerPath, m_rightTimerPath;
    std::map<const eng::SceneObject*, eng::RoutineHandle> m_activeGlows;
    eng::RoutineHandle m_timerBlink, m_messageReset;
    std::vector<eng::RoutineHandle> m_pulses;
    std::vector<eng::Handle<eng::Image>> m_pulsed;
};

class ApiHandler : public Common::ApiHandler {
public:
    using Common::ApiHandler::ApiHandler;

    /// Pausing keeps the stakes; resuming in the last 6 s of a draw returns to the lobby.
    void OnApplicationPause(bool paused) override;
    void CloseBets() override;
    void OnTimerFrame(double secondsLeft) override;
    void OnMoment(const std::string& name) override;

    void ProcessWinResult(std::string_view body) override;
    /// The strip's three columns, the wheels' first pose and the stored newest result.
    void ProcessGameHistory(std::string_view body) override;
    /// The getBetData restore: the stakes of this draw back on their positions, the board locked.
    void ProcessPreviousBets(std::string_view body) override;

    bool hasSetLatestHistoryReward = false;
    bool isPrevBetDataValue = false;

protected:
    /// The result of a restore poses the wheels (the game's reveal).
    virtual void PoseFromResult(const std::array<int, 3>& digits);
    /// The win result's draw number as this draw's outcome; nothing, with the log line, when it
    /// does not hold a result of the game (by default three digits, dashes dropped).
    virtual std::optional<Common::DrawOutcome> ReadResult(const std::string& drawno);
    /// One result of the results reply on the strip (by default its triple, last two, last one).
    virtual void AddToStrip(GameHistoryHandler& strip, const std::string& drawno);
    /// The three digits a result or a stored result names (by default "5-0-7" or "507").
    virtual std::optional<std::array<int, 3>> ResultDigits(std::string_view drawno) const;
};

}  // namespace Families::TripleDigit
