/*
 * Checks the audio classes through what a caller can see: whether music or an effect is playing,
 * which clip is set, what is muted and what gets logged. One script of calls runs against both the
 * mixer and the silent backend, and both must give the same answers. Other tests cover a missing
 * sound device, a missing clip, the program-wide accessor, and a slot that passes its state to a
 * device opened later. Devices that should stay inaudible are opened with the silent option.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "render/Audio.h"

namespace render {
namespace {

const char* const kClick = "sounds/click.wav";
const char* const kSpin = "sounds/wheel_spin.wav";

// What a caller can observe after each step of a script.
struct Seen {
    bool music;
    bool effect;
    std::string clip;
};

// Takes eight snapshots, one before the first call and one after each of the seven calls, so index
// i is the state after i calls.
std::vector<Seen> RunScript(eng::IAudio& audio)
{
    std::vector<Seen> seen;
    const auto look = [&] { seen.push_back({audio.IsMusicPlaying(), audio.IsEffectPlaying(), audio.MusicClip()}); };
    look();
    audio.PlayMusic(kSpin);
    look();
    audio.PauseMusic();
    look();
    audio.ResumeMusic();
    look();
    audio.PlayEffect(kSpin);
    look();
    audio.SetMuted(eng::AudioChannel::Effects, true);  // muted sound keeps going
    look();
    audio.StopEffects();
    look();
    audio.StopMusic();
    look();
    return seen;
}

TEST(Audio, MixerAndSilentBackendsAnswerAlike)
{
    // The dummy driver plays nothing audible but runs the mixer for real.
    auto mixer = OpenAudio({.assetsDir = TERMINAL_ASSETS_DIR, .silent = true});
    eng::SilentAudio silent;
    const auto a = RunScript(*mixer);
    const auto b = RunScript(silent);
    // Pausing (index 2) stops the music but keeps its clip name, while stopping (index 7) clears
    // it. Muting (index 5) changes nothing compared with index 4.
    const std::vector<Seen> expected = {
        {false, false, ""}, {true, false, kSpin}, {false, false, kSpin}, {true, false, kSpin},
        {true, true, kSpin}, {true, true, kSpin}, {true, false, kSpin}, {false, false, ""},
    };
    // Checking one size is enough, since RunScript takes the same number of snapshots for any
    // backend.
    ASSERT_EQ(a.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a[i].music, expected[i].music) << "mixer step " << i;
        EXPECT_EQ(a[i].effect, expected[i].effect) << "mixer step " << i;
        EXPECT_EQ(a[i].clip, expected[i].clip) << "mixer step " << i;
        EXPECT_EQ(b[i].music, expected[i].music) << "silent step " << i;
        EXPECT_EQ(b[i].effect, expected[i].effect) << "silent step " << i;
        EXPECT_EQ(b[i].clip, expected[i].clip) << "silent step " << i;
    }
    // The mute set during the script outlasts StopEffects and StopMusic, and it applies to its own
    // channel only.
    EXPECT_TRUE(mixer->IsMuted(eng::AudioChannel::Effects));
    EXPECT_FALSE(mixer->IsMuted(eng::AudioChannel::Music));
}

TEST(Audio, WithoutASoundDeviceRunsSilentAndSaysSoOnce)
{
    // Must be set before OpenAudio, as SDL reads it when choosing a driver. It holds for the whole
    // process, so it is removed at the end for the tests that follow.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // stands for a machine without sound
    // Starts before the device is opened, so a message logged during opening is counted too.
    Log::Capture log;
    auto audio = OpenAudio({.assetsDir = TERMINAL_ASSETS_DIR});
    audio->PlayEffect(kClick);
    audio->PlayEffect(kClick);
    audio->PlayMusic(kSpin);
    EXPECT_EQ(log.Count("running silent"), 1u);
    EXPECT_TRUE(audio->IsMusicPlaying()) << "calls keep working on the silent driver";
    unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio, AMissingClipIsReportedOnceAndPlaysNothing)
{
    auto audio = OpenAudio({.assetsDir = TERMINAL_ASSETS_DIR, .silent = true});
    Log::Capture log;
    // Three attempts at the same absent clip must leave a single log entry, so an effect played
    // often cannot flood the log.
    for (int i = 0; i < 3; ++i)
        audio->PlayEffect("sounds/absent.wav");
    EXPECT_FALSE(audio->IsEffectPlaying());
    EXPECT_EQ(log.Count("absent.wav"), 1u);
}

TEST(Audio, TheProgramWideAccessorFallsBackToSilence)
{
    eng::SilentAudio mine;
    eng::SetAudio(&mine);
    eng::Audio().PlayEffect(kClick);
    // This also keeps the accessor from pointing at `mine` after the test has ended.
    eng::SetAudio(nullptr);
    eng::Audio().PlayEffect(kClick);  // goes to the fallback, not to `mine`
    EXPECT_EQ(mine.Calls(), std::vector<std::string>{"PlayEffect sounds/click.wav"});
}

}  // namespace
}  // namespace render

namespace render {
namespace {

TEST(AudioSlot, HandsTheMusicAndMutesToTheDeviceThatJoinsLater)
{
    struct Case {
        const char* name;
        bool pause;
        bool stop;
        bool musicPlaying;
        std::string clip;
    };
    const Case cases[] = {
        {"playing", false, false, true, kSpin},
        {"paused", true, false, false, kSpin},
        {"stopped", false, true, false, ""},
    };
    for (const auto& c : cases) {
        // A fresh slot per case, so mutes and music from one case do not reach the next.
        // Everything before Replace happens without an opened device.
        AudioSlot slot;
        slot.PlayMusic(kSpin);
        if (c.pause)
            slot.PauseMusic();
        if (c.stop)
            slot.StopMusic();
        slot.SetMuted(eng::AudioChannel::Effects, true);
        slot.PlayEffect(kClick);  // dropped with the silent start: effects are not carried over
        slot.Replace(OpenAudio({.assetsDir = TERMINAL_ASSETS_DIR, .silent = true}));
        EXPECT_EQ(slot.IsMusicPlaying(), c.musicPlaying) << c.name;
        EXPECT_EQ(slot.MusicClip(), c.clip) << c.name;
        EXPECT_TRUE(slot.IsMuted(eng::AudioChannel::Effects)) << c.name;
        EXPECT_FALSE(slot.IsMuted(eng::AudioChannel::Music)) << c.name;
        EXPECT_FALSE(slot.IsEffectPlaying()) << c.name;
        // Music that is not playing could also mean it never reached the new device. Resuming
        // without another PlayMusic shows that it did.
        if (c.pause) {
            slot.ResumeMusic();
            EXPECT_TRUE(slot.IsMusicPlaying()) << "a paused clip resumes on the new device";
        }
    }
}

}  // namespace
}  // namespace render
