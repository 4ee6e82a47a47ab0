/*
 * Turns a draw's outcome into a walk over the tiles. Stage hands the number to StopOn; Play asks
 * LightPath for the order, awaits one Step at a time and then Land.
 */
#include "games/families/chasinglight/LightReveal.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "games/common/DrawState.h"

namespace Families::ChasingLight {

void LightReveal::Read(const eng::Props& props)
{
    m_tilePaths = props.Get<std::vector<std::string>>("objectsToAnimate", {});
}

void LightReveal::Awake()
{
    for (const std::string& path : m_tilePaths) objectsToAnimate.emplace_back(Find<eng::SceneObject>(path));
}

void LightReveal::Stage(const Common::DrawState& draw)
{
    const auto& outcome = draw.Outcome();
    // The numbers must match, so an outcome from another draw is not staged.
    if (!outcome || !outcome->number || !draw.Written() || draw.Written()->drawno != outcome->drawno) return;
    Log::Info("✅ Draw Number (string): {}", outcome->drawno);
    StopOn(*outcome->number);
    Log::Info("🎯 Assigned Draw Number to objectIndex: {}", *outcome->number);
}

std::optional<std::size_t> LightReveal::TargetTile(const std::optional<Common::DrawOutcome>& outcome, std::size_t tiles)
{
    if (!outcome || !outcome->number || *outcome->number < 1) return std::nullopt;
    // Zero is already refused, so n - 1 cannot wrap; with 12 tiles, 12 gives index 11.
    const auto n = static_cast<unsigned long long>(*outcome->number);
    if (n > tiles) return std::nullopt;
    return static_cast<std::size_t>(n - 1);
}

eng::Routine LightReveal::Play(std::optional<Common::DrawOutcome> outcome)
{
    isAnimating = true;
    // Also runs when the coroutine is destroyed midway, so isAnimating cannot stay true.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isAnimating};
    const std::optional<std::size_t> target = TargetTile(outcome, objectsToAnimate.size());
    const std::vector<std::size_t> path = LightPath(objectsToAnimate.size(), target);
    due = Time().GameTime();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // In 0, 1, 2, 0, 1 the 2 and the final 1 are last.
        const bool last = i + 1 == path.size() || path[i + 1] <= path[i];
        eng::Routine step = Step(path[i], last);
        co_await step;
    }
    eng::Routine land = Land(std::move(outcome), target);
    co_await land;
}

}  // namespace Families::ChasingLight
