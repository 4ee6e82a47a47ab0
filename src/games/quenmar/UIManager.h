#pragma once
// The Quenmar screen controller: the common controller plus the game's message lines (the bottom
// message and the demo label), the timer blink, the message of a refused chip over 5000 and the
// texts the close and the reveal show.

#include <optional>
#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Bindings.h"
#include "games/common/UIManager.h"

namespace eng {
class Props;
}

namespace Quenmar {

const Common::GameProfile& Profile();

class UIManager : public Common::UIManager {
public:
    UIManager() : Common::UIManager(Quenmar::Profile()) {}
    static UIManager* Instance() { return dynamic_cast<UIManager*>(Common::UIManager::Instance()); }

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The one-line message under the table.
    void SetBottomMessage(const std::string& text);
    /// The message in `colour` (none: the colour is left as it was).
    void SetBottomMessage(const std::string& text, std::optional<eng::Color> colour);
    std::string BottomMessage() const;
    /// The "Demo Game" / "Real Game" label (printer mode).
    void SetDemoGameMessage(const std::string& text);
    /// "Maximum Bet Limit is 5000.", then 2 s later the greeting; a later message keeps its own time.
    void ShowMaxBetReached();
    /// "Score Insufficient." on the message line (it stays until another message replaces it).
    void ShowScoreInsufficient();
    /// The server accepted the bet.
    void OnBetAccepted();
    /// The bets of this draw closed: the message line and the demo label say so.
    void OnBetsClosed();
    /// At the start of a reveal: the demo label and the message line by mode and paid draw.
    void BlackMessageBoxCheck();
    /// The timer glow blinks every `blinkInterval` until StopTimerBlink (which hides it).
    void StartTimerBlink();
    void StopTimerBlink();
    bool TimerBlinking() const { return m_blink.Running(); }
    /// A position was clicked (before its chip is placed): printer mode empties the demo label.
    virtual void OnPositionClicked();
    /// The win glow of the position of `number` (the screen's reveal lights it).
    virtual void SetWinGlow(const std::string& number);

    eng::Handle<eng::Label> m_BottomMessageBox, m_DemoGameMessage;
    eng::Handle<eng::SceneObject> TimerGlow;
    double blinkInterval = 0.5;

private:
    eng::Routine Blink();
    eng::Routine ResetMessageAfter(double seconds);

    Common::BoundPaths m_ownPaths;
    eng::RoutineHandle m_blink;
    eng::RoutineHandle m_messageReset;
};

}  // namespace Quenmar
