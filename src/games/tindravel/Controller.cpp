/*
 * Takes the player from the lottery screen to the lobby or the number lottery, widens the side
 * tables and computes the marquee's position. In both behaviours Read only stores values and
 * paths, and Start looks the objects up, so Read must run first. Both buttons end in
 * LoadGameScene, which checks the name before it loads. MarqueeTrack only does arithmetic: its
 * owner calls Advance and draws `x`.
 */
#include "games/tindravel/Controller.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace Tindravel {

std::string OmbrelScreenFor(const std::string& screen)
{
    if (screen == "Tindravel_T") return "Ombrel_T";
    if (screen == "Tindravel_M") return "Ombrel_M";
    return {};
}

void TindravelController::Read(const eng::Props& props)
{
    // The current member values serve as defaults, so a screen without `m_MainMenuSceneName` keeps
    // "MainMenu".
    isExe = props.Get<bool>("isExe", isExe);
    m_closePath = props.Get<std::string>("closeButton", "");
    m_ombrelPath = props.Get<std::string>("ombrelGameButton", "");
    m_MainMenuSceneName = props.Get<std::string>("m_MainMenuSceneName", m_MainMenuSceneName);
    ombrelSceneName = props.Get<std::string>("ombrelSceneName", ombrelSceneName);
}

void TindravelController::Start()
{
    // An empty path leaves the handle empty, and the listener below is then not added.
    if (!m_closePath.empty()) closeButton = eng::Handle<eng::Button>(Find<eng::Button>(m_closePath));
    if (!m_ombrelPath.empty()) ombrelGameButton = eng::Handle<eng::Button>(Find<eng::Button>(m_ombrelPath));
    // The listeners belong to this controller and go with it.
    if (eng::Button* b = closeButton.Get()) b->onClick.AddListener(*this, [this] { OnCloseButtonClicked(); });
    if (eng::Button* b = ombrelGameButton.Get()) b->onClick.AddListener(*this, [this] { OnOmbrelGameClicked(); });
}

void TindravelController::OnCloseButtonClicked() { LoadGameScene(m_MainMenuSceneName); }

void TindravelController::OnOmbrelGameClicked()
{
    if (isExe) {
        LoadGameScene(ombrelSceneName);
        return;
    }
    const std::string current = Eng().ActiveScreenName();
    Log::Info("Current Scene: {}", current);
    // A screen without a partner gives an empty name; the click then does nothing and never
    // reaches the warning in LoadGameScene.
    if (const std::string target = OmbrelScreenFor(current); !target.empty()) LoadGameScene(target);
}

void TindravelController::LoadGameScene(const std::string& sceneName)
{
    if (sceneName.empty()) {
        Log::Warning("Scene name is empty or null!");
        return;
    }
    // As the lobby does: a screen this build does not have leaves the player where they are.
    if (!Eng().ScreenExists(sceneName)) {
        Log::Error("❌ Screen \"{}\" does not exist; the screen stays open.", sceneName);
        return;
    }
    Eng().LoadScreen(sceneName);
}

void MobileUI::Read(const eng::Props& props)
{
    isMobile = props.Get<bool>("isMobile", isMobile);
    m_leftPath = props.Get<std::string>("m_LeftTable", "");
    m_rightPath = props.Get<std::string>("m_RightTable", "");
}

void MobileUI::Start()
{
    if (!m_leftPath.empty()) m_LeftTable = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_leftPath));
    if (!m_rightPath.empty()) m_RightTable = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_rightPath));
    if (isMobile) TableStretch();
}

void MobileUI::TableStretch()
{
    // The scale is set to 1.2, not multiplied by it, so a second call does not widen the tables
    // further.
    for (eng::Handle<eng::SceneObject>* table : {&m_LeftTable, &m_RightTable})
        if (eng::SceneObject* o = table->Get()) o->Rect().scale.x = 1.2F;
}

void MarqueeTrack::Advance(double seconds)
{
    // Written as !(speed > 0) so that a NaN speed is turned away too. With `start` left of `end`,
    // each step would fall below `end` and jump straight back.
    if (!(speed > 0) || start < end || !std::isfinite(seconds) || seconds <= 0) return;
    x -= static_cast<float>(static_cast<double>(speed) * seconds);
    // The overshoot is dropped: at -299 a step of 2 gives -301, which is below -300, and `x`
    // becomes exactly 300, not 299.
    if (x < end) x = start;
}

}  // namespace Tindravel
