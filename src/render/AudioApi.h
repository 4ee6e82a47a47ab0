#pragma once
// Sound as the rest of the program sees it: one music channel and one effects channel, clips named
// by their file. This header has no SDL in it, so game and shell code may include it freely (target
// `render_api`, header only); src/render installs the SDL_mixer backend at start-up.
//
// A clip is a path relative to the assets folder ("sounds/click.wav") or an absolute path.
// Until the program installs a backend, Audio() answers with a silent one that keeps the same state,
// so code and tests behave the same with and without a sound device.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class AudioChannel { Music, Effects };

class IAudio {
public:
    virtual ~IAudio() = default;

    /// Starts the clip on the music channel (looping unless told otherwise), replacing what played.
    virtual void PlayMusic(std::string_view clip, bool loop = true) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    /// The clip last started on the music channel ("" after StopMusic or before any).
    virtual std::string MusicClip() const = 0;
    /// True while music is started and not paused (a muted channel still counts as playing).
    virtual bool IsMusicPlaying() const = 0;

    /// Plays the clip once on the effects channel; effects may overlap.
    virtual void PlayEffect(std::string_view clip) = 0;
    virtual void PauseEffects() = 0;
    virtual void ResumeEffects() = 0;
    /// Ends every effect still sounding.
    virtual void StopEffects() = 0;
    /// True while some effect is sounding and the channel is not paused.
    virtual bool IsEffectPlaying() const = 0;

    /// A muted channel keeps playing at zero volume; unmuting brings the sound back where it is.
    virtual void SetMuted(AudioChannel channel, bool muted) = 0;
    virtual bool IsMuted(AudioChannel channel) const = 0;
};

/// Keeps the channel state of IAudio without making a sound, and records each call as one line
/// ("PlayEffect sounds/click.wav") so tests of sound-playing code can check what was asked.
/// An effect counts as sounding from PlayEffect until StopEffects.
class SilentAudio final : public IAudio {
public:
    void PlayMusic(std::string_view clip, bool loop = true) override
    {
        m_music = std::string(clip);
        m_musicPlaying = true;
        m_musicPaused = false;
        Record(std::string("PlayMusic ") + m_music + (loop ? "" : " once"));
    }
    void PauseMusic() override { m_musicPaused = true; Record("PauseMusic"); }
    void ResumeMusic() override { m_musicPaused = false; Record("ResumeMusic"); }
    void StopMusic() override
    {
        m_music.clear();
        m_musicPlaying = false;
        m_musicPaused = false;
        Record("StopMusic");
    }
    std::string MusicClip() const override { return m_music; }
    bool IsMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }

    void PlayEffect(std::string_view clip) override
    {
        m_effectSounding = true;
        Record(std::string("PlayEffect ") + std::string(clip));
    }
    void PauseEffects() override { m_effectsPaused = true; Record("PauseEffects"); }
    void ResumeEffects() override { m_effectsPaused = false; Record("ResumeEffects"); }
    void StopEffects() override { m_effectSounding = false; Record("StopEffects"); }
    bool IsEffectPlaying() const override { return m_effectSounding && !m_effectsPaused; }

    void SetMuted(AudioChannel channel, bool muted) override
    {
        (channel == AudioChannel::Music ? m_musicMuted : m_effectsMuted) = muted;
        Record(std::string(muted ? "Mute " : "Unmute ") + (channel == AudioChannel::Music ? "music" : "effects"));
    }
    bool IsMuted(AudioChannel channel) const override
    {
        return channel == AudioChannel::Music ? m_musicMuted : m_effectsMuted;
    }

    /// Every call so far, one line each, oldest first.
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    void Record(std::string line) { m_calls.push_back(std::move(line)); }

    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_effectSounding = false;
    bool m_effectsPaused = false;
    bool m_musicMuted = false;
    bool m_effectsMuted = false;
    std::vector<std::string> m_calls;
};

namespace detail {
inline IAudio* g_audio = nullptr;
inline SilentAudio& FallbackAudio()
{
    static SilentAudio silent;
    return silent;
}
}  // namespace detail

/// The program's sound; a SilentAudio until SetAudio installs another. Frame-loop thread only.
inline IAudio& Audio() { return detail::g_audio ? *detail::g_audio : detail::FallbackAudio(); }

/// Installs `audio` (not owned; nullptr goes back to the silent one). The caller keeps it alive
/// until it installs something else.
inline void SetAudio(IAudio* audio) { detail::g_audio = audio; }

}  // namespace eng
