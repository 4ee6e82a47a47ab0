/*
 * Maps clip names to sound files and turns each request into a call on eng::Audio(), which holds
 * the playing, paused and muted state. Read fills the name table from the screen's properties, and
 * the named Play calls go through ClipOf and PlaySound, where a name without a file ends quietly.
 * When a reopened screen builds a second instance, OnDuplicate copies that one's table into the
 * survivor. WavSeconds stands apart: it works out a clip's length from the chunk headers without
 * reading the samples.
 */
#include "games/common/SoundManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "engine/Engine.h"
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
        // Entries are judged one by one: a value that is not a string is logged and skipped, and
        // the other clips still load.
        if (it.value().is_string()) clips.insert_or_assign(it.key(), it.value().get<std::string>());
        else Log::Warning("SoundManager: clip '{}' needs a sound file name ({})", it.key(), props.Context());
    }
}

void SoundManager::OnDuplicate(PerGameSurvivor& survivor)
{
    auto& keeper = static_cast<SoundManager&>(survivor);
    // Both fields are replaced whole, not merged, so a name the new screen leaves out falls silent
    // even if the previous screen had it.
    keeper.backgroundMusic = backgroundMusic;
    keeper.clips = clips;
}

const std::string& SoundManager::ClipOf(std::string_view name) const
{
    // The result is a reference, so the empty answer needs a string that outlives the call.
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
    // Asking for the clip already held returns before the call that would start it again.
    if (eng::Audio().MusicClip() == clip) return;
    eng::Audio().PlayMusic(clip, true);
}

void SoundManager::PauseMusic() { eng::Audio().PauseMusic(); }

void SoundManager::UnPauseMusic() { eng::Audio().ResumeMusic(); }

void SoundManager::MuteSound(bool mute) { eng::Audio().SetMuted(eng::AudioChannel::Effects, mute); }

void SoundManager::ApplySoundState(bool isOn)
{
    eng::Audio().SetMuted(eng::AudioChannel::Music, !isOn);
    eng::Audio().SetMuted(eng::AudioChannel::Effects, !isOn);
}

double SoundManager::ButtonClickLength() const
{
    const std::string& clip = ClipOf(kButtonClick);
    if (clip.empty()) return 0;
    const std::filesystem::path path(clip);
    return WavSeconds(path.is_absolute() ? path : Eng().AssetsDir() / path);
}

double SoundManager::WavSeconds(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const auto u32 = [](const std::array<unsigned char, 8>& b, std::size_t at) {
        return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8U |
               static_cast<std::uint32_t>(b[at + 2]) << 16U | static_cast<std::uint32_t>(b[at + 3]) << 24U;
    };
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    // Chunks follow one another (each padded to an even size) until the samples.
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
        const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
        const std::uint32_t size = u32(head, 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) return 0;
            std::array<unsigned char, 8> rate{};
            std::copy(format.begin() + 8, format.begin() + 12, rate.begin());
            byteRate = u32(rate, 0);
            // Sixteen bytes are already read, so a chunk of 18 leaves 2 to skip; an odd size adds
            // its pad byte.
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1U)), std::ios::cur);
        } else if (id == "data") {
            // Length is sample bytes over bytes per second: 88200 bytes at 176400 a second give
            // 0.5. A data chunk met before the format chunk has no rate and gives 0.
            return byteRate == 0 ? 0.0 : static_cast<double>(size) / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1U)), std::ios::cur);
        }
        if (!in) return 0;
    }
    return 0;
}

void SoundManager::PlaySound(const std::string& clip)
{
    if (!clip.empty()) eng::Audio().PlayEffect(clip);
}

}  // namespace Common
