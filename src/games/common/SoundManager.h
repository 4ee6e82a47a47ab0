#pragma once
// The game's music and effect sounds, played through the program's sound output (eng::Audio()).
// Survives screen changes once per game; the duplicate created by a reopened screen hands its
// screen's clips over before it goes, so each screen plays the clips it names.

#include <string>

#include "games/common/PerGame.h"

namespace eng {
class Props;
}

namespace Common {

class SoundManager : public PerGameSurvivor {
public:
    /// The sound player of the game whose screen is in use, or nullptr.
    static SoundManager* Instance();

    void Read(const eng::Props& props);

    void PlayButtonClickSound() { PlaySound(m_ButtonClickSound); }
    void PlayWheelRotateSound() { PlaySound(m_WheelRotateSound); }
    void PlayLooseSound() { PlaySound(m_LoseSound); }
    void PlayNoMoreSound() { PlaySound(m_NoMoreSound); }
    void PlayTimerSound() { PlaySound(m_TimerSound); }
    void PlayWinSound() { PlaySound(m_WinSound); }
    /// Stops the effects source, which ends every effect still sounding.
    void StopWheelRotateSound();
    /// Nothing when the music source already holds `clip`; else sets it, loops and plays.
    void PlayMusic(const std::string& clip);
    void PauseMusic();
    void UnPauseMusic();
    void MuteSound(bool mute);
    /// Plays any clip once on the effects source (nothing for an empty clip).
    void PlaySound(const std::string& clip);

    std::string backgroundMusic;
    std::string m_WheelRotateSound;
    std::string m_ButtonClickSound;
    std::string m_TimerSound;
    std::string m_NoMoreSound;
    std::string m_WinSound;
    std::string m_LoseSound;

protected:
    SoundManager() = default;

private:
    void OnDuplicate(PerGameSurvivor& survivor) override;
    const std::type_info& Family() const override { return typeid(SoundManager); }
};

}  // namespace Common
