#pragma once
// The running light of the symbol board: one highlight at a time steps over the twelve symbols at
// a fixed pace, `loop` / 2 laps and then on to the drawn symbol, whose highlight then pulses (its
// picture fading to 0.3 and back, 1.4 s a cycle) and blinks (its "Ring" child 1 and 0.2 every 0.3 s).

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Typed.h"
#include "games/families/chasinglight/LightReveal.h"

namespace eng {
class Props;
}

namespace Hestran {

/// The items the light shows, one a step, for `items` items, `loop` planned laps and stop index
/// `stop` (1 to items; any other value runs on to item (stop - 1) mod items): half the planned
/// steps, then on until the stop's item has been shown.
std::vector<std::size_t> RunningPath(std::size_t items, int loop, long long stop);

class WinAnimation final : public Common::Typed<WinAnimation, Families::ChasingLight::LightReveal> {
public:
    static constexpr const char* kTypeName = "WinAnimation";

    /// The highlights (`objectsToAnimate`, item k lights symbol k + 1), `loop`, `delay`, `StartButton`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// Every highlight hidden; the hand-start button plays the reveal unless one plays.
    void Start() override;

    /// The reveal of the current draw's result.
    void StartBetAnimation();
    /// Hides every highlight (the first stake of a draw takes the last winner's away).
    void ClearAllData();
    /// Stops the winner's blink and pulse: its ring and picture back to 1 and its highlight hidden.
    void StopBlinking();
    int GetWinNumber() const { return static_cast<int>(targetIndex); }
    /// True while the last winner's ring blinks.
    bool Blinking() const { return m_blink.Running(); }

    eng::Handle<eng::Button> StartButton;
    int loop = 8;
    double delay = 0.2;
    /// The symbol the light stops on, from the last readable win result (kept from draw to draw).
    long long StopIndex = 0;
    /// The stop index the last run read.
    long long targetIndex = 0;

protected:
    /// The light's `StopIndex`.
    void StopOn(long long number) override { StopIndex = number; }
    /// The board shut and the light's sound on, then the run.
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;
    std::vector<std::size_t> LightPath(std::size_t tiles, std::optional<std::size_t> target) const override;
    eng::Routine Step(std::size_t index, bool last) override;
    eng::Routine Land(std::optional<Common::DrawOutcome> outcome, std::optional<std::size_t> target) override;

private:
    void ShowOnly(std::optional<std::size_t> index);
    eng::Routine Pulse(eng::Handle<eng::Image> image);
    eng::Routine Blink(eng::Handle<eng::Image> ring);

    std::string m_startPath;
    eng::RoutineHandle m_pulse, m_blink;
    std::size_t m_step = 0, m_halfway = 0;  ///< steps of the run so far; the step that reads the stop
    long long m_read = 0;                   ///< the stop index of the running reveal
};

}  // namespace Hestran
