#pragma once
// The SDL_mixer backend of eng::IAudio: the music channel is SDL_mixer's music stream, effects
// share a pool of mixing channels. Where the machine has no sound device the backend opens SDL's
// dummy driver (every call works, nothing is heard) and logs that once.

#include <filesystem>
#include <memory>
#include <string>

#include "render/AudioApi.h"

namespace render {

struct AudioOptions {
    std::filesystem::path assetsDir;  ///< clips are resolved against this folder
    /// Skips the real device and opens the dummy driver at once (headless runs, tests).
    bool silent = false;
};

/// Opens sound output. Never fails: without any usable driver it returns a SilentAudio.
/// Call once per program, on the frame-loop thread; the result must outlive every Audio() user.
std::unique_ptr<eng::IAudio> OpenAudio(const AudioOptions& options);

/// Sound that can be installed before the device is open: it starts on a SilentAudio and later
/// moves to the real backend (Replace), carrying over the music channel (clip, paused or not)
/// and both mutes. Effects sounding at that moment are not carried over. The program installs
/// this at once and opens the device after its first frame, so opening sound does not delay
/// the first picture.
class AudioSlot final : public eng::IAudio {
public:
    AudioSlot() : m_backend(std::make_unique<eng::SilentAudio>()) {}

    /// Moves to `backend`, replaying the music state and mutes on it.
    void Replace(std::unique_ptr<eng::IAudio> backend);
    eng::IAudio& Backend() { return *m_backend; }

    void PlayMusic(std::string_view clip, bool loop = true) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    std::string MusicClip() const override { return m_backend->MusicClip(); }
    bool IsMusicPlaying() const override { return m_backend->IsMusicPlaying(); }
    void PlayEffect(std::string_view clip) override { m_backend->PlayEffect(clip); }
    void PauseEffects() override { m_backend->PauseEffects(); }
    void ResumeEffects() override { m_backend->ResumeEffects(); }
    void StopEffects() override { m_backend->StopEffects(); }
    bool IsEffectPlaying() const override { return m_backend->IsEffectPlaying(); }
    void SetMuted(eng::AudioChannel channel, bool muted) override { m_backend->SetMuted(channel, muted); }
    bool IsMuted(eng::AudioChannel channel) const override { return m_backend->IsMuted(channel); }

private:
    std::unique_ptr<eng::IAudio> m_backend;
    bool m_musicLoops = true;
    bool m_musicPaused = false;
};

}  // namespace render
