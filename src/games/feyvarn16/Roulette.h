#pragma once
// The Feyvarn16 wheel: the card-wheel family's two rings, the outer one carrying the four ranks,
// the inner one the four suits, each four times round, on this game's stop angles; badge
// picture n - 1 for booster n.

#include <optional>
#include <string_view>

#include "games/common/Typed.h"
#include "games/families/cardwheel/CardWheel.h"

namespace Feyvarn16 {

using Families::CardWheel::RestAngle;
using Families::CardWheel::RingPlan;
using Families::CardWheel::WheelBadge;

/// The outer ring's angle with `rank` ("A", "J", "Q", "K") under the pointer.
std::optional<float> OuterStopAngle(std::string_view rank);
/// The inner ring's angle with `suit` ("S", "H", "D", "C") under the pointer.
std::optional<float> InnerStopAngle(std::string_view suit);
/// The game's rings: their stop angles and badge numbering.
const Families::CardWheel::WheelRings& Rings();

class Roulette final : public Common::Typed<Roulette, Families::CardWheel::Roulette> {
public:
    Roulette() : Typed(Feyvarn16::Rings()) {}
};

}  // namespace Feyvarn16
