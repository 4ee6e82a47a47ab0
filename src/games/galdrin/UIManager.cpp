/*
 * Adds the random-bet buttons and the booster popup to the common screen controller. Read and
 * Awake work on one binding table, Start attaches the button actions, and ShowBoosterPopUp starts
 * a routine that shows the popup and hides it again. m_boosterRoutine holds the latest such
 * routine so that a newer popup can replace it.
 */
#include "games/galdrin/UIManager.h"

#include <fmt/format.h>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/ApiHandler.h"
#include "games/common/Text.h"
#include "games/galdrin/Galdrin.h"

namespace Galdrin {

namespace {

// Read takes the paths for these members and Awake resolves them, so a new bound member needs an
// entry here.
const Common::Binding<UIManager> kBindings[] = {
    COMMON_BINDING(UIManager, m_2BetButton),  COMMON_BINDING(UIManager, m_4BetButton),
    COMMON_BINDING(UIManager, m_8BetButton),  COMMON_BINDING(UIManager, m_10BetButton),
    COMMON_BINDING(UIManager, m_BoosterPopUp), COMMON_BINDING(UIManager, m_BoosterPopUpText),
};

}  // namespace

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    m_ownPaths.Read<UIManager>(props, kBindings);
    m_BoosterPopUpDuration = props.Get<double>("m_BoosterPopUpDuration", m_BoosterPopUpDuration);
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    m_ownPaths.Bind<UIManager>(*this, kBindings);
}

void UIManager::Start()
{
    Typed::Start();
    if (eng::SceneObject* popup = m_BoosterPopUp.Get()) popup->SetActive(false);
    if (GaldrinTorveskAnimController* race = GaldrinTorveskAnimController::Instance()) {
        // raceView is filled by the race controller's Awake, which must have run before this for
        // the view to be hidden.
        if (eng::SceneObject* view = race->raceView.Get()) view->SetActive(false);
    }
    for (auto [handle, count] : {std::pair{&m_2BetButton, 2}, {&m_4BetButton, 4}, {&m_8BetButton, 8}, {&m_10BetButton, 10}}) {
        if (eng::Button* button = handle->Get()) {
            // The count is copied into the listener, and the bet manager is looked up at each
            // click.
            button->onClick.AddListener(*this, [count] {
                if (BetManager* bets = BetManager::Instance()) bets->PlaceRandomBets(count);
            });
        }
    }
}

std::string UIManager::BoosterText(int booster, float win)
{
    return fmt::format("BONUS\n{}X\nAmount - {}", booster, Common::ShownNumber(win));
}

void UIManager::ShowBoosterPopUp(int booster)
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    const float win = api ? api->GetWinAmountValue() : 0.0F;
    // A missing API handler counts as a win of 0 and shows nothing.
    if (booster < 2 || !m_BoosterPopUp.Get() || win <= 0) return;
    if (eng::Label* text = m_BoosterPopUpText.Get()) text->text = BoosterText(booster, win);
    // Otherwise the earlier routine would hide the new popup too soon: at 3 s each, a second popup
    // 2 s after the first would vanish after 1 s.
    StopRoutine(m_boosterRoutine);
    m_boosterRoutine = StartRoutine(BoosterPopUp(m_BoosterPopUpDuration));
}

eng::Routine UIManager::BoosterPopUp(double seconds)
{
    if (eng::SceneObject* popup = m_BoosterPopUp.Get()) popup->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBoosterWinSound();
    co_await eng::WaitSeconds(seconds);
    if (eng::SceneObject* popup = m_BoosterPopUp.Get()) popup->SetActive(false);
}

}  // namespace Galdrin
