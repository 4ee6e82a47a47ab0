#include "games/common/SoundManager.h"

#include "engine/Registry.h"
#include "render/AudioApi.h"

namespace Common {

SoundManager* SoundManager::Instance() { return static_cast<SoundManager*>(CurrentOf(typeid(SoundManager))); }

void SoundManager::Read(const eng::Props& props)
{
    backgroundMusic = props.Get<std::string>("backgroundMusic", "");
    m_WheelRotateSound = props.Get<std::string>("m_WheelRotateSound", "");
    m_ButtonClickSound = props.Get<std::string>("m_ButtonClickSound", "");
    m_TimerSound = props.Get<std::string>("m_TimerSound", "");
    m_NoMoreSound = props.Get<std::string>("m_NoMoreSound", "");
    m_WinSound = props.Get<std::string>("m_WinSound", "");
    m_LoseSound = props.Get<std::string>("m_LoseSound", "");
}

void SoundManager::OnDuplicate(PerGameSurvivor& survivor)
{
    auto& keeper = static_cast<SoundManager&>(survivor);
    keeper.backgroundMusic = backgroundMusic;
    keeper.m_WheelRotateSound = m_WheelRotateSound;
    keeper.m_ButtonClickSound = m_ButtonClickSound;
    keeper.m_TimerSound = m_TimerSound;
    keeper.m_NoMoreSound = m_NoMoreSound;
    keeper.m_WinSound = m_WinSound;
    keeper.m_LoseSound = m_LoseSound;
}

void SoundManager::StopWheelRotateSound()
{
    if (eng::Audio().IsEffectPlaying()) eng::Audio().StopEffects();
}

void SoundManager::PlayMusic(const std::string& clip)
{
    if (eng::Audio().MusicClip() == clip) return;
    eng::Audio().PlayMusic(clip, true);
}

void SoundManager::PauseMusic() { eng::Audio().PauseMusic(); }

void SoundManager::UnPauseMusic() { eng::Audio().ResumeMusic(); }

void SoundManager::MuteSound(bool mute) { eng::Audio().SetMuted(eng::AudioChannel::Effects, mute); }

void SoundManager::PlaySound(const std::string& clip)
{
    if (!clip.empty()) eng::Audio().PlayEffect(clip);
}

}  // namespace Common
