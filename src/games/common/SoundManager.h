#pragma once
// The game's music and effect sounds, played through the program's sound output (eng::Audio()).
// Survives screen changes once per game; the duplicate created by a reopened screen hands its
// screen's clips over before it goes, so each screen plays the clips it names.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "games/common/PerGame.h"

namespace eng {
class Props;
}

namespace Common {

class SoundManager : public PerGameSurvivor {
public:
    static constexpr const char* kTypeName = "SoundManager";
    // The clip names the common classes play; a game's screen adds its own in "clips".
    static constexpr const char* kButtonClick = "ButtonClick";
    static constexpr const char* kWheelRotate = "WheelRotate";
    static constexpr const char* kLose = "Lose";
    static constexpr const char* kNoMore = "NoMore";
    static constexpr const char* kTimer = "Timer";
    static constexpr const char* kWin = "Win";

    /// The sound player of the game whose screen is in use, or nullptr.
    static SoundManager* Instance();

    /// `backgroundMusic` and the clip table `clips` {name: sound file}.
    void Read(const eng::Props& props);

    /// Plays the clip named `name` once on the effects source; nothing for a name the screen
    /// does not give (a game without that sound).
    void Play(std::string_view name);
    /// The sound file of `name`, empty when there is none.
    const std::string& ClipOf(std::string_view name) const;

    void PlayButtonClickSound() { Play(kButtonClick); }
    void PlayWheelRotateSound() { Play(kWheelRotate); }
    void PlayLooseSound() { Play(kLose); }
    void PlayNoMoreSound() { Play(kNoMore); }
    void PlayTimerSound() { Play(kTimer); }
    void PlayWinSound() { Play(kWin); }
    /// Stops the effects source, which ends every effect still sounding.
    void StopWheelRotateSound();
    /// Nothing when the music source already holds `clip`; else sets it, loops and plays.
    void PlayMusic(const std::string& clip);
    void PauseMusic();
    void UnPauseMusic();
    void MuteSound(bool mute);
    /// Sound on or off: music and effects are both unmuted, or both muted.
    void ApplySoundState(bool isOn);
    /// How long the button click lasts, in seconds; 0 without a readable clip.
    double ButtonClickLength() const;
    /// The length in seconds of the PCM WAV file at `path`; 0 when it is missing or not one.
    static double WavSeconds(const std::filesystem::path& path);
    /// Plays any clip once on the effects source (nothing for an empty clip).
    void PlaySound(const std::string& clip);

    std::string backgroundMusic;
    std::map<std::string, std::string, std::less<>> clips;

protected:
    SoundManager() = default;

private:
    void OnDuplicate(PerGameSurvivor& survivor) override;
    const std::type_info& Family() const override { return typeid(SoundManager); }
};

}  // namespace Common
