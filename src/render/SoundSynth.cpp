#include "render/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace render {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A float buffer we mix into, then scale to 16 bits once.
class Buffer {
public:
    explicit Buffer(double seconds) : m_samples(static_cast<std::size_t>(seconds * kSynthRate), 0.0) {}

    std::size_t Size() const { return m_samples.size(); }
    double& operator[](std::size_t i) { return m_samples[i]; }

    // Adds `gen(t)` for t in [start, start+length) seconds; samples past the end are dropped.
    template <class Gen>
    void Add(double start, double length, Gen&& gen)
    {
        const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSynthRate);
        const auto count = static_cast<std::size_t>(length * kSynthRate);
        for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i)
            m_samples[first + i] += gen(static_cast<double>(i) / kSynthRate);
    }

    // Scales the peak to `peak` of full scale and fades both ends so no sound starts with a pop.
    std::vector<std::int16_t> Finish(double peak) const
    {
        double max = 0.0;
        for (double s : m_samples)
            max = std::max(max, std::abs(s));
        const double gain = max > 0.0 ? peak / max : 0.0;
        const std::size_t fade = std::min<std::size_t>(m_samples.size() / 4, kSynthRate / 500);  // 2 ms
        std::vector<std::int16_t> out(m_samples.size());
        for (std::size_t i = 0; i < m_samples.size(); ++i) {
            double env = 1.0;
            if (i < fade)
                env = static_cast<double>(i) / static_cast<double>(fade);
            else if (m_samples.size() - i <= fade)
                env = static_cast<double>(m_samples.size() - i - 1) / static_cast<double>(fade);
            const double v = std::clamp(m_samples[i] * gain * env, -1.0, 1.0);
            out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
        }
        return out;
    }

private:
    std::vector<double> m_samples;
};

// Deterministic white noise in [-1, 1] (xorshift32), so the files never change between builds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t m_state;
};

double Decay(double t, double tau) { return std::exp(-t / tau); }
double Sine(double t, double hz) { return std::sin(kTwoPi * hz * t); }
double Triangle(double t, double hz)
{
    const double phase = std::fmod(t * hz, 1.0);
    return 4.0 * std::abs(phase - 0.5) - 1.0;
}

// A short bright transient: a decaying partial pair plus a breath of filtered noise.
void AddStrike(Buffer& b, Noise& noise, double at, double hz, double tau, double level)
{
    double low = 0.0;
    b.Add(at, tau * 8.0, [&](double t) {
        low += 0.35 * (noise.Next() - low);  // one-pole low-pass softens the noise
        const double tone = Sine(t, hz) + 0.45 * Sine(t, hz * 2.76);
        return level * Decay(t, tau) * (0.8 * tone + 0.5 * low * Decay(t, tau * 0.4));
    });
}

std::vector<std::int16_t> Click()
{
    Buffer b(0.05);
    Noise n(0x1234u);
    AddStrike(b, n, 0.0, 1900.0, 0.004, 1.0);
    return b.Finish(0.70);
}

std::vector<std::int16_t> Tick()
{
    Buffer b(0.06);
    b.Add(0.0, 0.06, [](double t) { return Decay(t, 0.007) * (Sine(t, 1150.0) + 0.3 * Sine(t, 2300.0)); });
    return b.Finish(0.60);
}

std::vector<std::int16_t> ChipDrop()
{
    // Two chips meeting, then a small settle: three clacks, each softer than the one before.
    Buffer b(0.22);
    Noise n(0xC41Bu);
    AddStrike(b, n, 0.000, 3300.0, 0.006, 1.0);
    AddStrike(b, n, 0.055, 3000.0, 0.005, 0.55);
    AddStrike(b, n, 0.090, 3450.0, 0.004, 0.25);
    return b.Finish(0.75);
}

std::vector<std::int16_t> WheelSpin()
{
    // Pointer ticks over the pegs, slowing from 18 to 6 a second, over a low rumble.
    constexpr double kLength = 3.0;
    Buffer b(kLength);
    Noise n(0x5E1Fu);
    double t = 0.0;
    while (t < kLength - 0.05) {
        AddStrike(b, n, t, 2500.0, 0.003, 0.8);
        const double rate = 18.0 - 12.0 * (t / kLength);
        t += 1.0 / rate;
    }
    double low = 0.0;
    b.Add(0.0, kLength, [&](double s) {
        low += 0.02 * (n.Next() - low);
        return 1.6 * low * (0.6 + 0.4 * Sine(s, 1.5)) * (1.0 - s / kLength);
    });
    return b.Finish(0.70);
}

std::vector<std::int16_t> Win()
{
    // A rising major arpeggio that rings into a held chord.
    constexpr std::array<double, 4> kNotes{523.25, 659.25, 783.99, 1046.50};
    Buffer b(1.4);
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const double hz = kNotes[i];
        const double at = 0.11 * static_cast<double>(i);
        const double tau = i + 1 == kNotes.size() ? 0.45 : 0.30;
        b.Add(at, 1.4 - at, [=](double t) {
            const double attack = std::min(1.0, t / 0.008);
            return attack * Decay(t, tau) * (Sine(t, hz) + 0.25 * Sine(t, hz * 2.0) + 0.12 * Sine(t, hz * 3.0));
        });
    }
    return b.Finish(0.70);
}

std::vector<std::int16_t> Lose()
{
    // Two falling notes with a soft droop in pitch.
    Buffer b(0.95);
    const auto note = [&](double at, double hz, double len) {
        double phase = 0.0;
        b.Add(at, len, [=](double t) mutable {
            phase += (hz * (1.0 - 0.04 * t / len)) / kSynthRate;
            const double attack = std::min(1.0, t / 0.01);
            return attack * Decay(t, 0.22) * Triangle(phase, 1.0);
        });
    };
    note(0.00, 392.00, 0.40);
    note(0.30, 311.13, 0.65);
    return b.Finish(0.65);
}

std::vector<std::int16_t> CardWheel()
{
    // Two rings of sixteen pegs turning past their clickers in opposite directions: two seconds
    // at a steady pace, then one second easing to a stop (the card wheel's reveal). Each ring
    // clicks at its own pitch whenever a peg passes, so the two trains drift apart as they slow.
    constexpr double kSpin = 2.0;
    constexpr double kEase = 1.0;
    constexpr double kLength = kSpin + kEase + 0.15;
    constexpr double kPegDegrees = 22.5;
    Buffer b(kLength);
    Noise n(0xCA4Du);
    const auto ring = [&](double degreesPerSecond, double easeDegrees, double hz, double level) {
        const auto angleAt = [=](double t) {
            if (t < kSpin) return degreesPerSecond * t;
            const double u = std::min(1.0, (t - kSpin) / kEase);
            return degreesPerSecond * kSpin + easeDegrees * (1.0 - std::pow(1.0 - u, 3.0));
        };
        double pegs = 0.0;
        for (double t = 0.0; t < kSpin + kEase; t += 1.0 / kSynthRate) {
            const double passed = std::floor(angleAt(t) / kPegDegrees);
            if (passed > pegs) {
                AddStrike(b, n, t, hz, 0.0025, level);
                pegs = passed;
            }
        }
    };
    ring(600.0, 250.0, 2900.0, 0.7);
    ring(600.0, 330.0, 1900.0, 0.6);
    double low = 0.0;
    b.Add(0.0, kSpin + kEase, [&](double s) {
        low += 0.03 * (n.Next() - low);
        const double fade = s < kSpin ? 1.0 : 1.0 - (s - kSpin) / kEase;
        return 1.2 * low * fade;
    });
    return b.Finish(0.70);
}

// A hoof on turf: a dull thud of low-passed noise with a short low tone under it.
void AddHoof(Buffer& b, Noise& noise, double at, double level)
{
    double low = 0.0;
    b.Add(at, 0.09, [&](double t) {
        low += 0.18 * (noise.Next() - low);
        return level * Decay(t, 0.018) * (1.4 * low + 0.5 * Sine(t, 95.0 - 200.0 * t));
    });
}

// A horse's whinny: a bright nasal tone that wavers fast and falls, then a breathy snort.
void AddWhinny(Buffer& b, Noise& noise, double at, double length, double level)
{
    double phase = 0.0;
    b.Add(at, length, [&, length](double t) {
        const double u = t / length;
        const double hz = 980.0 - 420.0 * u + 60.0 * std::sin(kTwoPi * 11.0 * t);
        phase += hz / kSynthRate;
        const double env = std::min(1.0, t / 0.04) * (1.0 - u) * (0.7 + 0.3 * std::sin(kTwoPi * 7.0 * t));
        return level * env * (Triangle(phase, 1.0) * 0.6 + 0.4 * std::sin(kTwoPi * phase * 2.0));
    });
    double breath = 0.0;
    b.Add(at + length, 0.25, [&](double t) {
        breath += 0.3 * (noise.Next() - breath);
        return 0.5 * level * Decay(t, 0.07) * breath;
    });
}

std::vector<std::int16_t> HorseStand()
{
    // The horses in the stalls: a few restless hooves and one whinny.
    Buffer b(1.7);
    Noise n(0x57A1u);
    for (const double at : {0.02, 0.19, 0.31, 0.62, 0.74, 1.32})
        AddHoof(b, n, at, 0.5);
    AddWhinny(b, n, 0.42, 0.85, 0.55);
    return b.Finish(0.70);
}

std::vector<std::int16_t> HorseRun()
{
    // The field at full gallop: twelve horses' four-beat strides drifting in and out of step over
    // a crowd that swells towards the finish.
    constexpr double kLength = 6.5;
    Buffer b(kLength);
    Noise n(0x6A11u);
    for (int horse = 0; horse < 12; ++horse) {
        const double stride = 0.42 + 0.006 * horse;
        for (double t = 0.013 * horse; t < kLength - 0.3; t += stride) {
            const double level = 0.25 + 0.05 * (horse % 3);
            for (const double beat : {0.0, 0.07, 0.15, 0.23}) AddHoof(b, n, t + beat, level);
        }
    }
    double crowd = 0.0;
    b.Add(0.0, kLength, [&](double t) {
        crowd += 0.05 * (n.Next() - crowd);
        const double swell = 0.25 + 0.75 * (t / kLength) * (t / kLength);
        return 2.2 * crowd * swell * std::min(1.0, (kLength - t) / 0.4);
    });
    return b.Finish(0.72);
}

std::vector<std::int16_t> BoosterWin()
{
    // A bonus: a fast rising run of bell tones, then a shimmering held chord with sparkles.
    constexpr std::array<double, 8> kRun{523.25, 659.25, 783.99, 1046.50, 1318.51, 1567.98, 2093.00, 2637.02};
    Buffer b(1.8);
    Noise n(0xB005u);
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        const double hz = kRun[i];
        b.Add(0.06 * static_cast<double>(i), 0.6, [=](double t) {
            return std::min(1.0, t / 0.004) * Decay(t, 0.16) * (Sine(t, hz) + 0.3 * Sine(t, hz * 2.01));
        });
    }
    for (const double hz : {1046.50, 1318.51, 1567.98}) {
        b.Add(0.5, 1.3, [=](double t) {
            const double shimmer = 0.75 + 0.25 * std::sin(kTwoPi * 9.0 * t);
            return 0.45 * std::min(1.0, t / 0.02) * Decay(t, 0.5) * shimmer * Sine(t, hz);
        });
    }
    for (int k = 0; k < 14; ++k)
        AddStrike(b, n, 0.55 + 0.08 * k, 3200.0 + 180.0 * (k % 5), 0.004, 0.35);
    return b.Finish(0.70);
}

std::vector<std::int16_t> ReelSpin()
{
    // Three reels of symbols passing their detents, each slowing by a quartic ease-out and coming to
    // rest with a soft thud: the fruit reel after 2 s, the number reel after 2.5 s, the booster reel
    // after 3 s (the fruit reveal). Each reel clicks at its own pitch once per symbol.
    constexpr double kSymbols = 42.0;
    constexpr std::array<double, 3> kEnds{2.0, 2.5, 3.0};
    constexpr std::array<double, 3> kPitch{2600.0, 2150.0, 1750.0};
    Buffer b(kEnds.back() + 0.3);
    Noise n(0x5EE1u);
    for (std::size_t r = 0; r < kEnds.size(); ++r) {
        const double end = kEnds[r];
        double passed = 0.0;
        for (double t = 0.0; t < end; t += 1.0 / kSynthRate) {
            const double symbols = std::floor(kSymbols * (1.0 - std::pow(1.0 - t / end, 4.0)));
            if (symbols > passed) {
                AddStrike(b, n, t, kPitch[r], 0.002, 0.45);
                passed = symbols;
            }
        }
        const double thud = 150.0 - 20.0 * static_cast<double>(r);
        b.Add(end, 0.15, [thud](double s) { return 0.9 * Decay(s, 0.035) * Sine(s, thud); });
        AddStrike(b, n, end, 900.0, 0.006, 0.7);
    }
    return b.Finish(0.70);
}

std::vector<std::int16_t> DigitWheels()
{
    // Three numbered wheels turning against each other, each ticking once per segment (ten a turn)
    // at its own pitch: a steady spin, then a cubic ease-out onto its digit and a clunk. The wheels
    // stop left to right after 3, 3.7 and 4.4 s (the triple-digit reveal), over a soft whirr that
    // thins out as they stop.
    constexpr std::array<double, 3> kSpin{1.6, 2.3, 3.0};
    constexpr std::array<double, 3> kDegreesPerSecond{540.0, 500.0, 460.0};
    constexpr std::array<double, 3> kPitch{2900.0, 2350.0, 3300.0};
    constexpr double kEase = 1.4;
    constexpr double kSegment = 36.0;
    Buffer b(kSpin.back() + kEase + 0.35);
    Noise n(0xD01Fu);
    for (std::size_t w = 0; w < kSpin.size(); ++w) {
        const double spin = kSpin[w];
        const double rate = kDegreesPerSecond[w];
        const double end = spin + kEase;
        double passed = 0.0;
        for (double t = 0.0; t < end; t += 1.0 / kSynthRate) {
            const double u = std::max(0.0, (t - spin) / kEase);
            const double angle = rate * std::min(t, spin) + rate * kEase / 3.0 * (1.0 - std::pow(1.0 - u, 3.0));
            const double segments = std::floor(angle / kSegment);
            if (segments > passed) {
                AddStrike(b, n, t, kPitch[w], 0.0025, 0.5);
                passed = segments;
            }
        }
        b.Add(end, 0.2, [w](double s) {
            return 0.85 * Decay(s, 0.045) * (Sine(s, 120.0 + 25.0 * static_cast<double>(w)) + 0.3 * Sine(s, 310.0));
        });
        AddStrike(b, n, end, 1100.0, 0.007, 0.75);
    }
    double low = 0.0;
    b.Add(0.0, kSpin.back() + kEase, [&](double s) {
        low += 0.03 * (n.Next() - low);
        double turning = 0.0;
        for (std::size_t w = 0; w < kSpin.size(); ++w)
            if (s < kSpin[w] + kEase) turning += 1.0;
        return 0.5 * low * turning * std::min(1.0, s / 0.2);
    });
    return b.Finish(0.70);
}

// One animal call: `syllables` voiced syllables whose pitch glides from `start` to `peak` over the
// first 40 % of each and on to `end`, with vibrato, a harmonic series whose partial k has the level
// bright^(k-1), and a breath of low-passed noise.
struct Call {
    double start, peak, end;
    int syllables;
    double syllable, gap;
    double bright, noise;
    double vibratoHz, vibratoDepth;
    std::uint32_t seed;
};

std::vector<std::int16_t> AnimalCall(const Call& c)
{
    const double length = c.syllables * c.syllable + (c.syllables - 1) * c.gap + 0.05;
    Buffer b(length);
    Noise n(c.seed);
    for (int i = 0; i < c.syllables; ++i) {
        double phase = 0.0;
        double low = 0.0;
        b.Add(i * (c.syllable + c.gap), c.syllable, [&](double t) {
            const double u = t / c.syllable;
            const double glide = u < 0.4 ? c.start + (c.peak - c.start) * (u / 0.4)
                                         : c.peak + (c.end - c.peak) * ((u - 0.4) / 0.6);
            const double hz = glide * (1.0 + c.vibratoDepth * Sine(t, c.vibratoHz));
            phase += hz / kSynthRate;
            double voice = 0.0;
            double level = 1.0;
            for (int k = 1; k <= 8; ++k, level *= c.bright) voice += level * std::sin(kTwoPi * k * phase);
            low += 0.25 * (n.Next() - low);
            const double env = std::sin(std::numbers::pi * std::min(1.0, u)) * std::min(1.0, t / 0.01);
            return env * (voice + c.noise * 3.0 * low);
        });
    }
    return b.Finish(0.70);
}

const Call& CallOf(Sound sound)
{
    static const Call kLion{120, 105, 70, 1, 1.2, 0, 0.8, 1.4, 6, 0.05, 0x11u};
    static const Call kSparrow{3600, 4400, 3200, 4, 0.07, 0.06, 0.25, 0.05, 30, 0.02, 0x12u};
    static const Call kCat{420, 760, 430, 1, 0.8, 0, 0.6, 0.05, 5, 0.01, 0x13u};
    static const Call kSparrow2{2800, 3400, 4200, 3, 0.11, 0.07, 0.3, 0.05, 25, 0.03, 0x14u};
    static const Call kCrow{760, 700, 560, 3, 0.26, 0.12, 0.85, 0.7, 0, 0, 0x15u};
    static const Call kGoat{340, 380, 320, 1, 0.9, 0, 0.7, 0.2, 9, 0.07, 0x16u};
    static const Call kChicken{560, 640, 480, 5, 0.08, 0.07, 0.7, 0.2, 0, 0, 0x17u};
    static const Call kHorse{700, 1000, 420, 1, 1.1, 0, 0.6, 0.25, 13, 0.08, 0x18u};
    static const Call kDog{330, 380, 220, 2, 0.18, 0.16, 0.7, 0.5, 0, 0, 0x19u};
    static const Call kCow{150, 165, 115, 1, 1.4, 0, 0.8, 0.15, 3, 0.02, 0x1Au};
    static const Call kMonkey{600, 1100, 800, 4, 0.15, 0.08, 0.5, 0.1, 8, 0.03, 0x1Bu};
    static const Call kElephant{480, 760, 620, 1, 1.0, 0, 0.92, 0.3, 7, 0.04, 0x1Cu};
    switch (sound) {
    case Sound::AnimalLion: return kLion;
    case Sound::AnimalSparrow: return kSparrow;
    case Sound::AnimalCat: return kCat;
    case Sound::AnimalSparrow2: return kSparrow2;
    case Sound::AnimalCrow: return kCrow;
    case Sound::AnimalGoat: return kGoat;
    case Sound::AnimalChicken: return kChicken;
    case Sound::AnimalHorse: return kHorse;
    case Sound::AnimalDog: return kDog;
    case Sound::AnimalCow: return kCow;
    case Sound::AnimalMonkey: return kMonkey;
    default: return kElephant;
    }
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::span<const SoundFile> AllSounds()
{
    static constexpr std::array<SoundFile, 24> kAll{{
        {Sound::Click, "click.wav"},
        {Sound::ChipDrop, "chip_drop.wav"},
        {Sound::WheelSpin, "wheel_spin.wav"},
        {Sound::Win, "win.wav"},
        {Sound::Lose, "lose.wav"},
        {Sound::Tick, "tick.wav"},
        {Sound::CardWheel, "card_wheel.wav"},
        {Sound::HorseStand, "horse_stand.wav"},
        {Sound::HorseRun, "horse_run.wav"},
        {Sound::BoosterWin, "booster_win.wav"},
        {Sound::ReelSpin, "reel_spin.wav"},
        {Sound::DigitWheels, "digit_wheels.wav"},
        {Sound::AnimalLion, "animal_lion.wav"},
        {Sound::AnimalSparrow, "animal_sparrow.wav"},
        {Sound::AnimalCat, "animal_cat.wav"},
        {Sound::AnimalSparrow2, "animal_sparrow2.wav"},
        {Sound::AnimalCrow, "animal_crow.wav"},
        {Sound::AnimalGoat, "animal_goat.wav"},
        {Sound::AnimalChicken, "animal_chicken.wav"},
        {Sound::AnimalHorse, "animal_horse.wav"},
        {Sound::AnimalDog, "animal_dog.wav"},
        {Sound::AnimalCow, "animal_cow.wav"},
        {Sound::AnimalMonkey, "animal_monkey.wav"},
        {Sound::AnimalElephant, "animal_elephant.wav"},
    }};
    return kAll;
}

std::vector<std::int16_t> Synthesize(Sound sound)
{
    switch (sound) {
    case Sound::Click: return Click();
    case Sound::ChipDrop: return ChipDrop();
    case Sound::WheelSpin: return WheelSpin();
    case Sound::Win: return Win();
    case Sound::Lose: return Lose();
    case Sound::Tick: return Tick();
    case Sound::CardWheel: return CardWheel();
    case Sound::HorseStand: return HorseStand();
    case Sound::HorseRun: return HorseRun();
    case Sound::BoosterWin: return BoosterWin();
    case Sound::ReelSpin: return ReelSpin();
    case Sound::DigitWheels: return DigitWheels();
    case Sound::AnimalLion:
    case Sound::AnimalSparrow:
    case Sound::AnimalCat:
    case Sound::AnimalSparrow2:
    case Sound::AnimalCrow:
    case Sound::AnimalGoat:
    case Sound::AnimalChicken:
    case Sound::AnimalHorse:
    case Sound::AnimalDog:
    case Sound::AnimalCow:
    case Sound::AnimalMonkey:
    case Sound::AnimalElephant: return AnimalCall(CallOf(sound));
    }
    return {};
}

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    const auto tag = [&](std::string_view name) {
        for (char c : name)
            out.push_back(static_cast<std::uint8_t>(c));
    };
    tag("RIFF");
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);        // fmt chunk size
    PutLe(out, 1, 2);         // PCM
    PutLe(out, 1, 2);         // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);         // block align
    PutLe(out, 16, 2);        // bits per sample
    tag("data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace render
