#include "games/pellisk/Wheel.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/ClipData.h"
#include "games/common/SoundManager.h"
#include "games/common/UIManager.h"
#include "games/pellisk/Pellisk.h"

namespace Pellisk {

void TorveskWheelController::Read(const eng::Props& props)
{
    m_wheelPath = props.Get<std::string>("torveskAnimation", "");
    m_clipFile = props.Get<std::string>("clips", "");
}

void TorveskWheelController::Awake()
{
    RegisterInvokable("Test", [this] { Test(); });
    eng::SceneObject* wheel = m_wheelPath.empty() ? nullptr : Find(m_wheelPath);
    if (wheel) torveskAnimation = eng::Handle<eng::ClipPlayer>(&Common::ClipPlayerWithFile(*wheel, Eng().AssetsDir(), m_clipFile));
}

void TorveskWheelController::Pose(const Common::DrawOutcome& outcome) { SetInitialAnim(outcome.drawno); }

void TorveskWheelController::SetInitialAnim(const std::string& digit)
{
    eng::ClipPlayer* player = torveskAnimation.Get();
    if (!player) {
        Log::Warning("Torvesk animation not assigned.");
        return;
    }
    const std::string clip = "D" + digit;
    Log::Error("Setting initial animation to: {}", clip);
    player->Play(clip);
}


void TorveskWheelController::Test()
{
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
}

eng::Routine TorveskWheelController::Play(std::optional<Common::DrawOutcome> outcome)
{
    Invoke("Test", kWheelSoundDelay);
    // However the reveal ends (its clip over, no clip to play, the screen closing under it), the
    // wheel sound goes with it: a sound still due is dropped and one already playing stops.
    struct SoundGuard {
        TorveskWheelController* wheel;
        ~SoundGuard()
        {
            wheel->CancelInvoke("Test");
            if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->StopWheelRotateSound();
        }
    } guard{this};
    if (Common::UIManager* ui = Common::UIManager::Instance()) ui->SetButtonInteractable(false);

    eng::ClipPlayer* player = torveskAnimation.Get();
    if (!player) {
        Log::Warning("Torvesk animation not assigned.");
        co_return;
    }
    if (!outcome) {
        Log::Error("❌ No result for this draw: the wheel stays where it stands.");
        co_return;
    }
    // The win result that gave this draw its outcome named the clip (the booster read as text).
    const ApiHandler* api = ApiHandler::Instance();
    const std::string clip = api ? api->targetAnimation : ClipNameFor(outcome->drawno, outcome->booster);
    if (clip.empty()) {
        Log::Error("Target animation name is empty.");
        co_return;
    }
    m_clipDone = false;
    const eng::Handle<TorveskWheelController> self(this);
    if (!player->Play(clip, [self] {
            if (self) self->m_clipDone = true;
        }))
        co_return;  // the player logged the unknown name
    co_await eng::WaitUntil([this] { return m_clipDone; });
    Log::Error("Animation finished: {}", clip);
}

}  // namespace Pellisk
