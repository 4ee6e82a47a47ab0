#pragma once
// The family's reveal: a light that runs over the board's tiles and stops on the tile of the drawn
// number (tile n - 1 is number n). The base walks the game's path of steps, one routine a step,
// then lands; each game says which tiles its light visits (`LightPath`), what one step does to a
// tile (`Step`) and what is shown once the light stands (`Land`).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "games/common/Reveal.h"

namespace eng {
class Props;
}

namespace Families::ChasingLight {

class LightReveal : public Common::Reveal {
public:
    /// `objectsToAnimate`: the tiles' paths in lap order.
    void Read(const eng::Props& props);
    void Awake() override;

    /// The tile of the drawn number (number n is tile n - 1), or nothing when the outcome is not
    /// a whole number from 1 to `tiles`.
    static std::optional<std::size_t> TargetTile(const std::optional<Common::DrawOutcome>& outcome, std::size_t tiles);

    /// The tiles in lap order (a missing one stays an empty handle).
    std::vector<eng::Handle<eng::SceneObject>> objectsToAnimate;
    bool isAnimating = false;

protected:
    /// This draw's whole number goes to the game's light (`StopOn`), with its two lines.
    void Stage(const Common::DrawState& draw) override;
    /// This draw's result is number `number`: the game's light stops on it.
    virtual void StopOn(long long number) = 0;
    /// The tiles the light visits, in order, for a draw landing on `target` (nothing: no tile).
    virtual std::vector<std::size_t> LightPath(std::size_t tiles, std::optional<std::size_t> target) const = 0;
    /// One step of the light on tile `index`, due at `due`; `last` is the last step of a run (the
    /// next step, if any, starts a new run from the first tile).
    virtual eng::Routine Step(std::size_t index, bool last) = 0;
    /// What the standing light shows for `outcome` (its tile `target`, when it has one).
    virtual eng::Routine Land(std::optional<Common::DrawOutcome> outcome, std::optional<std::size_t> target) = 0;

    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

    /// The game time at which the current step is due to start; a step that takes time moves it on
    /// by its own length, so the light keeps its pace however the frames fall.
    double due = 0;

private:
    std::vector<std::string> m_tilePaths;
};

}  // namespace Families::ChasingLight
