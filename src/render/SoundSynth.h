#pragma once
// The terminal's sound effects, synthesised from oscillators and noise so that every sound is our
// own. The output is deterministic: the same build writes the same bytes, which lets a test check
// that the committed files under assets/sounds are what this code makes. No SDL here.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace render {

enum class Sound {
    Click, ChipDrop, WheelSpin, Win, Lose, Tick, CardWheel, HorseStand, HorseRun, BoosterWin,
    // The twelve animal calls of the animal board, in its draw-number order.
    AnimalLion, AnimalSparrow, AnimalCat, AnimalSparrow2, AnimalCrow, AnimalGoat,
    AnimalChicken, AnimalHorse, AnimalDog, AnimalCow, AnimalMonkey, AnimalElephant,
    // The three reels of the fruit reveal coming to rest.
    ReelSpin,
    // The three digit wheels of the triple-digit reveal, stopping one after another.
    DigitWheels,
};

struct SoundFile {
    Sound sound;
    std::string_view file;  ///< name under assets/sounds, e.g. "click.wav"
};

/// Every sound with its file name, in a fixed order.
std::span<const SoundFile> AllSounds();

inline constexpr int kSynthRate = 44100;

/// Mono 16-bit samples at kSynthRate; peaks stay below full scale and both ends fade to zero.
std::vector<std::int16_t> Synthesize(Sound sound);

/// A complete RIFF/WAVE file (PCM, 16-bit, mono) holding the samples.
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace render
