#pragma once
// The card-wheel screens' wheel as their tests look at it (the screens written by the card games'
// asset scripts share these paths).

#include <cmath>

namespace games_test::cardwheel {

inline constexpr const char* kOut = "Canvas/Wheel/Out";
inline constexpr const char* kIn = "Canvas/Wheel/In";
inline constexpr const char* kCardName = "Canvas/Wheel/CardName";
inline constexpr const char* kCardType = "Canvas/Wheel/CardType";
inline constexpr const char* kBadge = "Canvas/Wheel/Booster";

/// An angle's remainder of a turn in [0, 360).
inline float Turn(float degrees)
{
    const float r = std::fmod(degrees, 360.0F);
    return r < 0 ? r + 360.0F : r;
}

}  // namespace games_test::cardwheel
