#pragma once
// The start-up splash and the shell's small animations: the staged pop-in that ends on "Login",
// a start button that opens a named screen, the spinning loader of the loading overlays, the
// frame-by-frame logo, the lobby's picture cycles, a short glow on a pressed button, and a close
// button back to the lobby. They work only on screen objects named by screen data.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

/// Pops its pieces in one after another, then opens "Login".
class SplashScreen final : public eng::Behaviour {
public:
    /// Paths of the pieces, in order; an empty path keeps its position and pops nothing.
    std::vector<std::string> objectsToScale;
    double scaleDuration = 1.0;
    double delayBetweenObjects = 0.1;
    bool hasScaled = false;

    void Read(const eng::Props& props);
    void Start() override;
    /// Once per opening: each piece grows from 0 to 1.1 and settles at 1; "Login" opens 0.8 s
    /// after the last piece has reached 1.1.
    void ObjectScale();

private:
    eng::Routine LoadLoginAfterPause();
};

/// A button that opens the screen named `scenceName`.
class SplashController final : public eng::Behaviour {
public:
    std::string startButton;  ///< path of the button
    std::string scenceName;   ///< the field is spelled so

    void Read(const eng::Props& props);
    void Start() override;
};

/// Calls OnShown / OnHidden as its object's visibility changes (first OnShown at Start, since
/// Start runs on the first frame the object is visible).
class VisibilityBehaviour : public eng::Behaviour {
public:
    void Start() override;

protected:
    virtual void OnShown() = 0;
    virtual void OnHidden() = 0;

private:
    eng::Routine Watch();
};

/// Spins its object endlessly while it is visible: -360 degrees a second, linear.
class Loader final : public VisibilityBehaviour {
public:
    eng::TweenHandle rotationTween;

protected:
    void OnShown() override;
    void OnHidden() override;
};

/// Shows the pictures of `m_BackgroundFrames` on an image one after another for its whole life.
class HalvrethLogoAnim final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> m_BackgroundAnim;
    std::vector<std::string> m_BackgroundFrames;
    double frameDelay = 0.05;
    int currentIndexFrame = 0;

    void Read(const eng::Props& props);
    void Start() override;
    eng::Routine CycleBackgroundSprites();

private:
    std::string m_imagePath;
};

/// Up to three picture cycles in the lobby, running while the object is visible and starting
/// again from the first picture each time it is shown.
class MainMenuAnim final : public VisibilityBehaviour {
public:
    eng::Handle<eng::Image> targetImage1, targetImage2, targetImage3;
    std::vector<std::string> sprites1, sprites2, sprites3;
    double interval = 0.2;

    void Read(const eng::Props& props);
    void Start() override;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    eng::Routine Cycle(eng::Handle<eng::Image> image, std::vector<std::string> sprites);
    std::string m_paths[3];
    std::vector<eng::RoutineHandle> m_cycles;
};

/// A short glow on the pressed button: the glow at the button's position shows for 0.1 s.
class ButtonHighlight final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Button>> buttons;
    /// The glow of the button at the same position; an empty entry has none.
    std::vector<eng::Handle<eng::SceneObject>> glows;

    void Read(const eng::Props& props);
    void Start() override;
    /// For screen bindings: the same as a click on the button at `index`.
    void OnButtonClicked(int index);
    /// Hides every glow, shows the one at `index` for 0.1 s; a later press cuts it short.
    void GlowTemporarily(int index);

private:
    eng::Routine Glow(int index);
    void HideAll() const;
    std::vector<std::string> m_buttonPaths, m_glowPaths;
    eng::RoutineHandle m_glow;
};

/// A close button that returns to the lobby.
class TestClose final : public eng::Behaviour {
public:
    eng::Handle<eng::Button> m_CloseButton;

    void Read(const eng::Props& props);
    void Start() override;
    /// Loads `sceneName`; an empty name does nothing.
    void LoadScene(const std::string& sceneName);

private:
    std::string m_path;
};
