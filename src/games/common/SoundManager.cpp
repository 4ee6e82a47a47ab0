#include "games/common/SoundManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "render/AudioApi.h"

namespace Common {

SoundManager* SoundManager::Instance() { return static_cast<SoundManager*>(CurrentOf(typeid(SoundManager))); }

void SoundManager::Read(const eng::Props& props)
{
    backgroundMusic = props.Get<std::string>("backgroundMusic", "");
    const nlohmann::json& table = props.Raw("clips");
    if (!table.is_object()) return;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.value().is_string()) clips.insert_or_assign(it.key(), it.value().get<std::string>());
        else Log::Warning("SoundManager: clip '{}' needs a sound file name ({})", it.key(), props.Context());
    }
}

void SoundManager::OnDuplicate(PerGameSurvivor& survivor)
{
    auto& keeper = static_cast<SoundManager&>(survivor);
    keeper.backgroundMusic = backgroundMusic;
    keeper.clips = clips;
}

const std::string& SoundManager::ClipOf(std::string_view name) const
{
    static const std::string none;
    const auto it = clips.find(name);
    return it == clips.end() ? none : it->second;
}

void SoundManager::Play(std::string_view name) { PlaySound(ClipOf(name)); }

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
