/*
 * Plays music and sound effects through SDL_mixer and falls back to silence when that cannot be
 * done. OpenAudio loads the library, then tries the real device, then SDL's dummy driver, and
 * finally settles for eng::SilentAudio, so callers get a usable backend in every case. MixerAudio
 * is the backend on an open device; it owns the loaded clips and gives the device back when
 * destroyed. AudioSlot forwards to its current backend and remembers whether music loops or is
 * paused, so that Replace can carry the music over to another backend.
 */
#include "render/Audio.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace render {
namespace {

// The number of effects that can sound at once; a seventeenth is dropped until a channel is free.
// IsEffectPlaying loops over the same count.
constexpr int kEffectChannels = 16;

// SDL_mixer and the codec libraries it pulls in are loaded when sound opens, after the first
// frame, rather than with the program: they would add tens of milliseconds to every start-up.
#define TERMINAL_MIXER_CALLS(X)                                                                        \
    X(Mix_OpenAudio) X(Mix_AllocateChannels) X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_FreeChunk)     \
    X(Mix_FreeMusic) X(Mix_CloseAudio) X(Mix_LoadMUS) X(Mix_PlayMusic) X(Mix_PauseMusic)             \
    X(Mix_ResumeMusic) X(Mix_PlayingMusic) X(Mix_PausedMusic) X(Mix_PlayChannel) X(Mix_Volume)    \
    X(Mix_Pause) X(Mix_Resume) X(Mix_Playing) X(Mix_Paused) X(Mix_VolumeMusic) X(Mix_LoadWAV)

// One function pointer for each name in the list above. Taking the type with decltype keeps the
// signatures equal to the header's without linking against the library, so a new call only needs
// adding to the list.
struct Mixer {
#define TERMINAL_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    TERMINAL_MIXER_CALLS(TERMINAL_MIXER_MEMBER)
#undef TERMINAL_MIXER_MEMBER
};

// The mixer's calls, loaded on the first use and kept for the program's life; null with the
// reason in `error` when the library or one of its calls is missing.
const Mixer* LoadMixer(std::string& error)
{
    // The initialiser of a static local runs once, so a failure is remembered as well: later calls
    // return the same error without trying to load again. The pointer handed out refers to this
    // static and stays valid for the rest of the program.
    static const std::pair<std::optional<Mixer>, std::string> loaded = []() -> std::pair<std::optional<Mixer>, std::string> {
        void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!library)
            return {std::nullopt, SDL_GetError()};
        Mixer m;
#define TERMINAL_MIXER_LOAD(name)                                                        \
        m.name = reinterpret_cast<decltype(m.name)>(SDL_LoadFunction(library, #name)); \
        if (!m.name)                                                                     \
            return {std::nullopt, SDL_GetError()};
        TERMINAL_MIXER_CALLS(TERMINAL_MIXER_LOAD)
#undef TERMINAL_MIXER_LOAD
        return {m, ""};
    }();
    error = loaded.second;
    return loaded.first ? &*loaded.first : nullptr;
}

// On success the caller holds one audio subsystem reference and one open mixer, which the
// destructor of MixerAudio gives back. On failure nothing stays open.
bool OpenDevice(const Mixer& mix, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (mix.Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the subsystem is shut down, as further SDL calls may
        // overwrite it.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

class MixerAudio final : public eng::IAudio {
public:
    MixerAudio(const Mixer& mix, std::filesystem::path assetsDir) : m_mix(mix), m_assets(std::move(assetsDir))
    {
        m_mix.Mix_AllocateChannels(kEffectChannels);
    }

    // The order matters: playback stops before the clips it reads are freed, and the clips are
    // freed before the mixer that decoded them is closed. The subsystem goes last, undoing
    // OpenDevice in reverse.
    ~MixerAudio() override
    {
        m_mix.Mix_HaltChannel(-1);
        m_mix.Mix_HaltMusic();
        for (auto& [path, chunk] : m_chunks)
            m_mix.Mix_FreeChunk(chunk);
        if (m_music)
            m_mix.Mix_FreeMusic(m_music);
        m_mix.Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void PlayMusic(std::string_view clip, bool loop) override
    {
        m_mix.Mix_HaltMusic();
        if (m_music) {
            m_mix.Mix_FreeMusic(m_music);
            m_music = nullptr;
        }
        // Set before loading, so MusicClip names the requested clip even when its file cannot be
        // read.
        m_musicClip = std::string(clip);
        const auto path = Resolve(clip);
        m_music = m_mix.Mix_LoadMUS(path.c_str());
        if (!m_music) {
            ReportMissing(path, SDL_GetError());
            return;
        }
        // The mixer takes -1 as endless repetition and 1 as a single pass.
        if (m_mix.Mix_PlayMusic(m_music, loop ? -1 : 1) != 0)
            Log::Warning("Music could not start: {}", SDL_GetError());
    }
    void PauseMusic() override { m_mix.Mix_PauseMusic(); }
    void ResumeMusic() override { m_mix.Mix_ResumeMusic(); }
    // Only the name is cleared; the loaded music stays in memory until the next PlayMusic or the
    // destructor frees it.
    void StopMusic() override
    {
        m_mix.Mix_HaltMusic();
        m_musicClip.clear();
    }
    std::string MusicClip() const override { return m_musicClip; }
    // The mixer counts paused music as playing, so both questions are needed.
    bool IsMusicPlaying() const override { return m_mix.Mix_PlayingMusic() != 0 && m_mix.Mix_PausedMusic() == 0; }

    void PlayEffect(std::string_view clip) override
    {
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk)
            return;
        // The first -1 picks any free channel and 0 means no repeats. Volume belongs to the
        // channel and not to the clip, so it is set again from the mute flag for whichever channel
        // was picked.
        const int channel = m_mix.Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0)
            m_mix.Mix_Volume(channel, m_effectsMuted ? 0 : MIX_MAX_VOLUME);
        // Every channel busy: the newest effect is dropped, which is what a busy mixer should do.
    }
    void PauseEffects() override { m_mix.Mix_Pause(-1); }
    void ResumeEffects() override { m_mix.Mix_Resume(-1); }
    void StopEffects() override { m_mix.Mix_HaltChannel(-1); }
    bool IsEffectPlaying() const override
    {
        for (int c = 0; c < kEffectChannels; ++c)
            if (m_mix.Mix_Playing(c) != 0 && m_mix.Mix_Paused(c) == 0)
                return true;
        return false;
    }

    // Muting only sets the volume to zero: playback goes on, and unmuting lets a clip be heard
    // from where it has got to by then.
    void SetMuted(eng::AudioChannel channel, bool muted) override
    {
        if (channel == eng::AudioChannel::Music) {
            m_musicMuted = muted;
            m_mix.Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
        } else {
            m_effectsMuted = muted;
            m_mix.Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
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

    // Returns the decoded clip, reading it from disk on first use and keeping it until the
    // destructor. The pointer belongs to m_chunks, so callers must not free it. Failures are not
    // cached: a file that appears later is picked up by the next request.
    Mix_Chunk* Chunk(std::string_view clip)
    {
        const auto path = Resolve(clip);
        if (auto it = m_chunks.find(path.string()); it != m_chunks.end())
            return it->second;
        // With an error code the check reports trouble by returning false instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            ReportMissing(path, "no such file");
            return nullptr;
        }
        Mix_Chunk* chunk = m_mix.Mix_LoadWAV(path.c_str());
        if (!chunk) {
            ReportMissing(path, SDL_GetError());
            return nullptr;
        }
        m_chunks.emplace(path.string(), chunk);
        return chunk;
    }

    // One line per unreadable clip, however often a screen asks for it.
    void ReportMissing(const std::filesystem::path& path, const char* why)
    {
        // insert tells whether the path was new. Music and effects share the set, which lives as
        // long as this backend, so a replacement backend may report the same clip again.
        if (m_reported.insert(path.string()).second)
            Log::Warning("Sound clip unavailable: {} ({})", path.string(), why);
    }

    const Mixer& m_mix;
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
    const Mixer* mix = LoadMixer(error);
    if (!mix) {
        Log::Warning("No sound library ({}): running silent", error);
        return std::make_unique<eng::SilentAudio>();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // forget a dummy chosen by an earlier open: try the device again
    // When silence is requested the real device is not touched at all, and error stays empty.
    if (!options.silent && OpenDevice(*mix, error))
        return std::make_unique<MixerAudio>(*mix, options.assetsDir);

    // Override: an SDL_AUDIODRIVER in the environment naming a driver that fails must not win.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Kept apart from error so that the warning below can still give the reason the real device
    // failed.
    std::string dummyError;
    const bool dummy = OpenDevice(*mix, dummyError);
    if (options.silent)
        Log::Info("Sound off: running silent");
    else
        Log::Warning("No sound device ({}): running silent", error);
    // With the dummy driver the mixer still runs, so clips are loaded and playing or paused states
    // are tracked although nothing is heard.
    if (dummy)
        return std::make_unique<MixerAudio>(*mix, options.assetsDir);
    Log::Warning("Silent sound driver unavailable either ({})", dummyError);
    return std::make_unique<eng::SilentAudio>();
}

void AudioSlot::Replace(std::unique_ptr<eng::IAudio> backend)
{
    // All state is read from the old backend first, because the assignment below destroys it.
    const std::string clip = m_backend->MusicClip();
    const bool musicMuted = m_backend->IsMuted(eng::AudioChannel::Music);
    const bool effectsMuted = m_backend->IsMuted(eng::AudioChannel::Effects);
    // A clip played once to its end still has its name set, but is neither playing nor paused, so
    // it is not started again.
    const bool stillOn = m_backend->IsMusicPlaying() || m_musicPaused;
    // The old backend must be gone before music starts on the new one: the mixer's state is shared
    // by the whole process, and the destructor of MixerAudio halts all music. The new backend must
    // not be null, as it is used straight away.
    m_backend = std::move(backend);
    m_backend->SetMuted(eng::AudioChannel::Music, musicMuted);
    m_backend->SetMuted(eng::AudioChannel::Effects, effectsMuted);
    // Mute flags are already in place here, so muted music makes no sound on restarting. The clip
    // begins from the start, as no position is carried over. Calling the backend directly leaves
    // m_musicPaused untouched, whereas the slot's own PlayMusic would clear it and lose the pause.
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
    // The flag is set only if something was playing; otherwise pausing after a clip had ended
    // would make Replace start it again. A second pause in a row leaves the flag set.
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
    // Without this, music stopped while paused would still count as on in Replace.
    m_musicPaused = false;
    m_backend->StopMusic();
}

}  // namespace render
