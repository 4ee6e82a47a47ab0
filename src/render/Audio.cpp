#include "render/Audio.h"

#include <map>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace render {
namespace {

constexpr int kEffectChannels = 16;

bool OpenDevice(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

class MixerAudio final : public eng::IAudio {
public:
    explicit MixerAudio(std::filesystem::path assetsDir) : m_assets(std::move(assetsDir))
    {
        Mix_AllocateChannels(kEffectChannels);
    }

    ~MixerAudio() override
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : m_chunks)
            Mix_FreeChunk(chunk);
        if (m_music)
            Mix_FreeMusic(m_music);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void PlayMusic(std::string_view clip, bool loop) override
    {
        Mix_HaltMusic();
        if (m_music) {
            Mix_FreeMusic(m_music);
            m_music = nullptr;
        }
        m_musicClip = std::string(clip);
        const auto path = Resolve(clip);
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) {
            ReportMissing(path, Mix_GetError());
            return;
        }
        if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0)
            Log::Warning("Music could not start: {}", Mix_GetError());
    }
    void PauseMusic() override { Mix_PauseMusic(); }
    void ResumeMusic() override { Mix_ResumeMusic(); }
    void StopMusic() override
    {
        Mix_HaltMusic();
        m_musicClip.clear();
    }
    std::string MusicClip() const override { return m_musicClip; }
    bool IsMusicPlaying() const override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

    void PlayEffect(std::string_view clip) override
    {
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk)
            return;
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0)
            Mix_Volume(channel, m_effectsMuted ? 0 : MIX_MAX_VOLUME);
        // Every channel busy: the newest effect is dropped, which is what a busy mixer should do.
    }
    void PauseEffects() override { Mix_Pause(-1); }
    void ResumeEffects() override { Mix_Resume(-1); }
    void StopEffects() override { Mix_HaltChannel(-1); }
    bool IsEffectPlaying() const override
    {
        for (int c = 0; c < kEffectChannels; ++c)
            if (Mix_Playing(c) != 0 && Mix_Paused(c) == 0)
                return true;
        return false;
    }

    void SetMuted(eng::AudioChannel channel, bool muted) override
    {
        if (channel == eng::AudioChannel::Music) {
            m_musicMuted = muted;
            Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
        } else {
            m_effectsMuted = muted;
            Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
        }
    }
    bool IsMuted(eng::AudioChannel channel) const override
    {
        return channel == eng::AudioChannel::Music ? m_musicMuted : m_effectsMuted;
    }

private:
    std::filesystem::path Resolve(std::string_view clip) const
    {
        const std::filesystem::path p{std::string(clip)};
        return p.is_absolute() ? p : m_assets / p;
    }

    Mix_Chunk* Chunk(std::string_view clip)
    {
        const auto path = Resolve(clip);
        if (auto it = m_chunks.find(path.string()); it != m_chunks.end())
            return it->second;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            ReportMissing(path, "no such file");
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            ReportMissing(path, Mix_GetError());
            return nullptr;
        }
        m_chunks.emplace(path.string(), chunk);
        return chunk;
    }

    // One line per unreadable clip, however often a screen asks for it.
    void ReportMissing(const std::filesystem::path& path, const char* why)
    {
        if (m_reported.insert(path.string()).second)
            Log::Warning("Sound clip unavailable: {} ({})", path.string(), why);
    }

    std::filesystem::path m_assets;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::set<std::string> m_reported;
    Mix_Music* m_music = nullptr;
    std::string m_musicClip;
    bool m_musicMuted = false;
    bool m_effectsMuted = false;
};

}  // namespace

std::unique_ptr<eng::IAudio> OpenAudio(const AudioOptions& options)
{
    std::string error;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // forget a dummy chosen by an earlier open: try the device again
    if (!options.silent && OpenDevice(error))
        return std::make_unique<MixerAudio>(options.assetsDir);

    // Override: an SDL_AUDIODRIVER in the environment naming a driver that fails must not win.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    const bool dummy = OpenDevice(dummyError);
    if (options.silent)
        Log::Info("Sound off: running silent");
    else
        Log::Warning("No sound device ({}): running silent", error);
    if (dummy)
        return std::make_unique<MixerAudio>(options.assetsDir);
    Log::Warning("Silent sound driver unavailable either ({})", dummyError);
    return std::make_unique<eng::SilentAudio>();
}

void AudioSlot::Replace(std::unique_ptr<eng::IAudio> backend)
{
    const std::string clip = m_backend->MusicClip();
    const bool musicMuted = m_backend->IsMuted(eng::AudioChannel::Music);
    const bool effectsMuted = m_backend->IsMuted(eng::AudioChannel::Effects);
    const bool stillOn = m_backend->IsMusicPlaying() || m_musicPaused;
    m_backend = std::move(backend);
    m_backend->SetMuted(eng::AudioChannel::Music, musicMuted);
    m_backend->SetMuted(eng::AudioChannel::Effects, effectsMuted);
    if (!clip.empty() && stillOn) {
        m_backend->PlayMusic(clip, m_musicLoops);
        if (m_musicPaused)
            m_backend->PauseMusic();
    }
}

void AudioSlot::PlayMusic(std::string_view clip, bool loop)
{
    m_musicLoops = loop;
    m_musicPaused = false;
    m_backend->PlayMusic(clip, loop);
}

void AudioSlot::PauseMusic()
{
    if (m_backend->IsMusicPlaying())
        m_musicPaused = true;
    m_backend->PauseMusic();
}

void AudioSlot::ResumeMusic()
{
    m_musicPaused = false;
    m_backend->ResumeMusic();
}

void AudioSlot::StopMusic()
{
    m_musicPaused = false;
    m_backend->StopMusic();
}

}  // namespace render
