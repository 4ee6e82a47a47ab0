#pragma once
// The roulette screen's controller: the Bet, Rebet, Take, Double, Clear, cancel-last, close and
// info controls with Enter, Space and Escape, the message line and the demo/real label, the timer
// blink, the Bet and Rebet glows, the pulse on the drawn number's box, the turning diamond, the
// title loop, the lock of every betting control from Bet to the end of the reveal, and the
// decision at zero whether the wheel turns.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Bindings.h"
#include "games/common/Typed.h"
#include "games/common/UIManager.h"

namespace eng {
class Props;
}

namespace Quenmar {

const Common::GameProfile& Profile();

class UIManager : public Common::Typed<UIManager, Common::UIManager> {
public:
    UIManager() : Typed(Quenmar::Profile()) {}

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    /// Enter: Bet, or Rebet when Bet is not usable; Space: Take; Escape: close. Each only while its
    /// control is shown and interactable and no text field has the focus.
    void Update() override;

    // Controls.
    void OnBetButtonClicked() override;
    void OnRebetButtonClicked() override;
    void OnClearButtonClicked() override;
    void OnCancelLastBetClicked() override;
    void OnTakeButtonClicked() override;

    /// Bet, Double, Rebet, Clear, cancel-last, the table-scale button, every position and every chip.
    void SetButtonInteractable(bool value) override;
    /// No turn of the wheel while a win waits to be taken; else the table returns, the wheel zooms
    /// in and the reveal plays.
    void RotateWheel() override;
    /// "Score Insufficient." on the message line (it stays until another message replaces it).
    void ShowNotEnoughCoins() override { ShowScoreInsufficient(); }
    void ShowScoreInsufficient();
    /// "Maximum Bet Limit is 5000.", then 2 s later the greeting; a later message keeps its own time.
    void ShowMaxBetReached();
    /// The sale the server accepted.
    void OnBetAccepted();
    /// What the close of the bets shows: the demo label emptied (printer mode), the table back,
    /// "Bet Time Over.", and Bet in place of an unusable Rebet.
    void OnBetsClosed();
    /// At the start of a reveal: the demo label and the message line by mode and paid draw.
    void BlackMessageBoxCheck();
    /// A position was clicked (before its chip is placed): the demo label (printer mode), the
    /// glows and Bet in place of Rebet.
    virtual void OnPositionClicked();

    // Message line.
    /// The one-line message; a newer message is never taken down by an older one's timer.
    /// With `colour`, the line takes that colour too (the tooltips); without, it keeps its colour.
    void SetBottomMessage(const std::string& text, std::optional<eng::Color> colour = std::nullopt);
    std::string BottomMessage() const;
    /// The "Demo Game" / "Real Game" label (printer mode).
    void SetDemoGameMessage(const std::string& text);

    // Glows.
    void GlowBetOk(bool on);
    void GlowPrev(bool on);
    /// The Rebet button replaces the Bet button, with its glow.
    void ActiveReBet();
    void DeActiveReBet();
    /// The box of `number` ("MBet_" or "LBet_" + number) pulses until the glows are reset.
    void SetWinGlow(const std::string& number);
    void ResetGlow(const std::string& number);
    void ResetAllWinGlows();
    bool WinGlowing(const std::string& positionName) const { return m_winGlows.count(positionName) != 0; }

    /// The timer glow blinks every `blinkInterval` until StopTimerBlink (which hides it).
    void StartTimerBlink();
    void StopTimerBlink();
    bool TimerBlinking() const { return m_blink.Running(); }
    void StartDiamondAnimation();
    void StopDiamondAnimation();
    /// The table's fold scale on screens 900 to 950 pixels high.
    void SetBackTableScale();
    bool TakeUsable() const;

    eng::Handle<eng::Label> m_BottomMessageBox, m_DemoGameMessage;
    eng::Handle<eng::SceneObject> TimerGlow, PrevGlow, Table;
    eng::Handle<eng::Image> Diamond, Title;
    std::vector<eng::Handle<eng::Button>> m_TableGlowButtons, m_CoinsButtons;
    std::vector<std::string> DiamondSprites, TitleSprites;
    std::string DefaultDiamond;
    bool isNoRotation = false;
    bool isZoomedOn = true;
    bool isTableScaled = false;
    bool hasScaledTable = false;
    bool isDeviceFold = false;
    /// The pixel height of the device screen the fold rule looks at; unknown (no fold) on the desktop.
    std::optional<int> screenHeight;
    const std::vector<std::string> buttonPrefixes{"MBet_", "LBet_"};
    double blinkInterval = 0.3;
    double animationSpeed = 0.2;
    double m_TitleChangeInterval = 0.2;

protected:
    void Settle(Common::SettleStep step) override;

private:
    void HandleGlow(const eng::Handle<eng::SceneObject>& object, bool on);
    eng::Routine LoopGlow(eng::Handle<eng::Image> image);
    eng::Routine PulseGlow(std::vector<eng::Handle<eng::Image>> images);
    eng::Routine TimerBlink();
    eng::Routine DiamondLoop();
    eng::Routine TitleLoop();
    eng::Routine ResetMessageAfter(double seconds);
    /// The win sounds and message of the settle, and the take popup 1.8 s later for a win.
    void HandleWinSounds();
    void CheckForInternet();
    std::vector<eng::Handle<eng::Image>> HighlightsOf(const eng::Button& position) const;

    Common::BoundPaths m_ownPaths;
    std::vector<std::string> m_glowButtonPaths, m_coinPaths;
    std::map<const eng::Image*, eng::RoutineHandle> m_activeGlows;
    std::map<std::string, std::pair<eng::RoutineHandle, std::vector<eng::Handle<eng::Image>>>> m_winGlows;
    eng::RoutineHandle m_blink, m_diamond, m_title, m_messageReset;
    std::size_t m_diamondIndex = 0;
    std::size_t m_titleIndex = 0;
};

}  // namespace Quenmar
