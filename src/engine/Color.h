#pragma once
// An RGBA colour with channels in 0..1, as controls store and screens write it.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
    static constexpr Color Clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }

    /// Reads "#RRGGBB" or "#RRGGBBAA" (either case, "#" optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    /// "#RRGGBBAA" in upper case, each channel rounded to 0..255.
    std::string ToHex() const;
};

/// Channel-wise blend: a at t = 0, b at t = 1 (t is not clamped, so eases may overshoot).
constexpr Color Lerp(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
