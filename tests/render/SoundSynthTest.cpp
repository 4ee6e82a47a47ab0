/*
 * Checks the generated sounds in two ways. The first test synthesizes each listed sound, encodes
 * it as WAV, has SDL decode the result, and judges length, loudness and both ends on the raw
 * samples. The second encodes the same way and compares the bytes with the files in the assets
 * folder, so a change in the synthesis or the encoder that alters the output calls for rebuilding
 * those files.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <gtest/gtest.h>

#include "render/SoundSynth.h"

namespace render {
namespace {

struct Expect {
    Sound sound;
    double minSeconds;
    double maxSeconds;
};

TEST(SoundSynth, EverySoundIsAWellFormedAudibleClip)
{
    const Expect cases[] = {
        {Sound::Click, 0.02, 0.1}, {Sound::Tick, 0.02, 0.1},     {Sound::ChipDrop, 0.1, 0.4},
        {Sound::WheelSpin, 2.0, 6.0}, {Sound::Win, 0.8, 2.0}, {Sound::Lose, 0.5, 1.5},
        {Sound::CardWheel, 3.0, 3.5}, {Sound::HorseStand, 1.0, 2.5}, {Sound::HorseRun, 5.0, 8.0},
        {Sound::BoosterWin, 1.0, 2.5}, {Sound::ReelSpin, 3.0, 3.5},
        {Sound::DigitWheels, 4.4, 5.0},
        // The animal calls: short chirps to a long moo.
        {Sound::AnimalLion, 0.5, 2.0}, {Sound::AnimalSparrow, 0.3, 1.5}, {Sound::AnimalCat, 0.5, 2.0},
        {Sound::AnimalSparrow2, 0.3, 1.5}, {Sound::AnimalCrow, 0.5, 2.0}, {Sound::AnimalGoat, 0.5, 2.0},
        {Sound::AnimalChicken, 0.5, 2.0}, {Sound::AnimalHorse, 0.5, 2.0}, {Sound::AnimalDog, 0.3, 2.0},
        {Sound::AnimalCow, 0.5, 2.0}, {Sound::AnimalMonkey, 0.5, 2.0}, {Sound::AnimalElephant, 0.5, 2.0},
    };
    // Compares counts, so each sound belongs in the table exactly once.
    ASSERT_EQ(std::size(cases), AllSounds().size()) << "a new sound needs its expectations here";
    for (const auto& c : cases) {
        const auto samples = Synthesize(c.sound);
        const auto wav = EncodeWav(samples, kSynthRate);

        // SDL reads the file back as the mixer will.
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // The 1 makes SDL close the RWops itself; the decoded buffer is SDL's allocation and goes
        // back through SDL_FreeWAV.
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &buffer, &length),
                  nullptr)
            << SDL_GetError();
        EXPECT_EQ(spec.freq, kSynthRate);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        // length is in bytes: one channel of 16-bit samples takes two per sample.
        EXPECT_EQ(length, samples.size() * 2);
        SDL_FreeWAV(buffer);

        const double seconds = static_cast<double>(samples.size()) / kSynthRate;
        EXPECT_GE(seconds, c.minSeconds) << static_cast<int>(c.sound);
        EXPECT_LE(seconds, c.maxSeconds) << static_cast<int>(c.sound);
        int peak = 0;
        double energy = 0.0;
        for (std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        // Together the two limits keep the peak above 9830 and below 31128, out of a possible
        // 32767.
        EXPECT_GT(peak, 32767 * 3 / 10) << "too quiet: " << static_cast<int>(c.sound);
        EXPECT_LT(peak, 32767 * 95 / 100) << "clips: " << static_cast<int>(c.sound);
        // Root mean square over the whole clip, because a lone spike can pass the peak check: one
        // sample of 10000 among 44100 zeros gives only about 48.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 300.0) << static_cast<int>(c.sound);
        // No click at either end.
        EXPECT_LT(std::abs(static_cast<int>(samples.front())), 100);
        EXPECT_LT(std::abs(static_cast<int>(samples.back())), 100);
    }
}

TEST(SoundSynth, CommittedFilesAreWhatTheGeneratorMakes)
{
    const std::filesystem::path dir = std::filesystem::path(TERMINAL_ASSETS_DIR) / "sounds";
    for (const auto& s : AllSounds()) {
        std::ifstream in(dir / s.file, std::ios::binary);
        ASSERT_TRUE(in) << (dir / s.file) << " is missing: build the `sounds` target";
        const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
        // The match is byte for byte, header included, so Synthesize must give the same samples on
        // every run.
        EXPECT_TRUE(committed == EncodeWav(Synthesize(s.sound), kSynthRate))
            << s.file << " differs from the generator's output: build the `sounds` target";
    }
}

}  // namespace
}  // namespace render
