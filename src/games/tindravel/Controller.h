#pragma once
// The lottery screen's own small pieces: the controller of its close button and of the button
// that opens the number lottery's screen, the widening of its side tables in the mobile layout,
// and the message marquee that slides along its band.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"

namespace eng {
class Props;
}

namespace Tindravel {

/// The number lottery's screen that belongs with the lottery screen `screen` ("Tindravel_T" and
/// "Tindravel_M" have one each), or "" for any other screen.
std::string OmbrelScreenFor(const std::string& screen);

class TindravelController final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "TindravelController";

    /// `isExe`, `closeButton`, `ombrelGameButton`, `m_MainMenuSceneName`, `ombrelSceneName`.
    void Read(const eng::Props& props);
    void Start() override;

    /// Leaves for the lobby (`m_MainMenuSceneName`); stakes not sent go with the screen.
    void OnCloseButtonClicked();
    /// Opens the number lottery: `ombrelSceneName` on a desktop screen, else the screen paired
    /// with this one by name.
    void OnOmbrelGameClicked();
    /// Loads `sceneName` as the only screen; an empty name, or one this build has no screen
    /// for, leaves the screen open.
    void LoadGameScene(const std::string& sceneName);

    bool isExe = false;
    eng::Handle<eng::Button> closeButton, ombrelGameButton;
    std::string m_MainMenuSceneName = "MainMenu";
    std::string ombrelSceneName = "Ombrel";

private:
    std::string m_closePath, m_ombrelPath;
};

/// In the mobile layout the two side tables of the board are drawn 1.2 times as wide.
class MobileUI final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "MobileUI";

    /// `isMobile`, `m_LeftTable`, `m_RightTable`.
    void Read(const eng::Props& props);
    void Start() override;
    /// Both tables 1.2 wide, their height kept.
    void TableStretch();

    bool isMobile = false;
    eng::Handle<eng::SceneObject> m_LeftTable, m_RightTable;

private:
    std::string m_leftPath, m_rightPath;
};

/// Where a marquee stands: it slides left at `speed` units a second from `start` and goes back
/// to `start` once it is left of `end`.
struct MarqueeTrack {
    float speed = 100;
    float start = 300;
    float end = -300;
    float x = 300;

    void Reset() { x = start; }
    /// Moves on by `seconds`; a track that cannot move (no speed, or start left of end) stays.
    void Advance(double seconds);
};

}  // namespace Tindravel
