/*
 * Turns linear progress into eased progress and translates curves to and from their text names.
 * Evaluate pins both ends, sends the two curves that break the general rule to formulas of their
 * own, and passes the rest through Split, which breaks a curve into a family and a shape. The
 * family's In curve is then used as it is, mirrored, or fitted into each half. Both name lookups
 * scan one constant table, and no call leaves state behind for the next.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {
namespace {

using std::numbers::pi;

// Every family is written once as its "In" curve; Out and InOut are derived from it, so the
// three members of a family can never disagree.
double In(Ease family, double t)
{
    switch (family) {
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InSine: return 1.0 - std::cos(t * pi / 2.0);
    // The formula alone gives 2^-10, about 0.001, at t = 0, so zero is returned outright to let
    // the curve begin at rest.
    case Ease::InExpo: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
    case Ease::InBack: {
        constexpr double c1 = 1.70158;
        // The negative square term wins while t is below c1 / (c1 + 1), about 0.63, so the curve
        // dips under zero first. At t = 1 the terms leave exactly (c1 + 1) - c1 = 1.
        return (c1 + 1.0) * t * t * t - c1 * t * t;
    }
    case Ease::InElastic: {
        // At t = 0 the formula would give about -0.0005 instead of 0, so both ends are answered
        // before it.
        if (t <= 0.0 || t >= 1.0) {
            return t <= 0.0 ? 0.0 : 1.0;
        }
        constexpr double c4 = 2.0 * pi / 3.0;
        return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * c4);
    }
    case Ease::InBounce: {
        // The bounce is naturally described from its landing side.
        const double u = 1.0 - t;
        constexpr double n1 = 7.5625;
        constexpr double d1 = 2.75;
        double out = 0.0;
        // Four parabolas share the steepness n1, which is d1 squared, so each arc meets its
        // neighbour at exactly 1. For t = 0.5, u = 0.5 falls in the second arc: v is about -0.045,
        // out is 0.765625 and the result 0.234375.
        if (u < 1.0 / d1) {
            out = n1 * u * u;
        } else if (u < 2.0 / d1) {
            const double v = u - 1.5 / d1;
            out = n1 * v * v + 0.75;
        } else if (u < 2.5 / d1) {
            const double v = u - 2.25 / d1;
            out = n1 * v * v + 0.9375;
        } else {
            const double v = u - 2.625 / d1;
            out = n1 * v * v + 0.984375;
        }
        return 1.0 - out;
    }
    // Linear ends here, but so would an Out or InOut value, which is why callers pass the family
    // that Split returns.
    default: return t;
    }
}

enum class Shape { In, Out, InOut };

// Back's InOut uses a larger overshoot than its In curve; every other family's InOut is the
// In curve squeezed into each half.
double InOutBack(double t)
{
    constexpr double c2 = 1.70158 * 1.525;
    if (t < 0.5) {
        const double u = 2.0 * t;
        return u * u * ((c2 + 1.0) * u - c2) / 2.0;
    }
    // Here u runs from -1 to 0. At t = 0.5 both halves give 0.5, so the curve has no jump in the
    // middle.
    const double u = 2.0 * t - 2.0;
    return (u * u * ((c2 + 1.0) * u + c2) + 2.0) / 2.0;
}

double InOutElastic(double t)
{
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    constexpr double c5 = 2.0 * pi / 4.5;
    const double s = std::sin((20.0 * t - 11.125) * c5);
    if (t < 0.5) {
        return -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0;
    }
    return std::pow(2.0, -20.0 * t + 10.0) * s / 2.0 + 1.0;
}

// A new curve needs a case here and a row in kNames; without the case it would silently run as
// Linear.
std::pair<Ease, Shape> Split(Ease ease)
{
    switch (ease) {
    case Ease::InQuad: return {Ease::InQuad, Shape::In};
    case Ease::OutQuad: return {Ease::InQuad, Shape::Out};
    case Ease::InOutQuad: return {Ease::InQuad, Shape::InOut};
    case Ease::InCubic: return {Ease::InCubic, Shape::In};
    case Ease::OutCubic: return {Ease::InCubic, Shape::Out};
    case Ease::InOutCubic: return {Ease::InCubic, Shape::InOut};
    case Ease::InQuart: return {Ease::InQuart, Shape::In};
    case Ease::OutQuart: return {Ease::InQuart, Shape::Out};
    case Ease::InOutQuart: return {Ease::InQuart, Shape::InOut};
    case Ease::InSine: return {Ease::InSine, Shape::In};
    case Ease::OutSine: return {Ease::InSine, Shape::Out};
    case Ease::InOutSine: return {Ease::InSine, Shape::InOut};
    case Ease::InExpo: return {Ease::InExpo, Shape::In};
    case Ease::OutExpo: return {Ease::InExpo, Shape::Out};
    case Ease::InOutExpo: return {Ease::InExpo, Shape::InOut};
    case Ease::InBack: return {Ease::InBack, Shape::In};
    case Ease::OutBack: return {Ease::InBack, Shape::Out};
    case Ease::InOutBack: return {Ease::InBack, Shape::InOut};
    case Ease::InElastic: return {Ease::InElastic, Shape::In};
    case Ease::OutElastic: return {Ease::InElastic, Shape::Out};
    case Ease::InOutElastic: return {Ease::InElastic, Shape::InOut};
    case Ease::InBounce: return {Ease::InBounce, Shape::In};
    case Ease::OutBounce: return {Ease::InBounce, Shape::Out};
    case Ease::InOutBounce: return {Ease::InBounce, Shape::InOut};
    case Ease::Linear: break;
    }
    return {Ease::Linear, Shape::In};
}

// The size must match the rows. A spare slot would be filled with Linear and an empty name, and
// EaseFromName would then accept an empty text.
constexpr std::array<std::pair<Ease, std::string_view>, 25> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t)
{
    // The ends are exact for every curve, so a finished tween lands exactly on its target.
    if (!(t > 0.0F)) {
        // The negated test also catches NaN, which fails every comparison and so yields 0 here.
        return 0.0F;
    }
    if (t >= 1.0F) {
        return 1.0F;
    }
    const auto x = static_cast<double>(t);
    // These two are taken out before Split, whose InOut answer would squeeze the In curve and give
    // a different shape.
    if (ease == Ease::InOutBack) {
        return static_cast<float>(InOutBack(x));
    }
    if (ease == Ease::InOutElastic) {
        return static_cast<float>(InOutElastic(x));
    }
    const auto [family, shape] = Split(ease);
    double y = x;
    // Out is the In curve turned by half a circle: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    // InOut plays In at double speed, then Out: InOutQuad at 0.75 is 1 - 0.25 / 2 = 0.875.
    switch (shape) {
    case Shape::In: y = In(family, x); break;
    case Shape::Out: y = 1.0 - In(family, 1.0 - x); break;
    case Shape::InOut:
        y = x < 0.5 ? In(family, 2.0 * x) / 2.0 : 1.0 - In(family, 2.0 - 2.0 * x) / 2.0;
        break;
    }
    return static_cast<float>(y);
}

// The view points at a string literal in kNames, so it stays valid for the whole run.
std::string_view EaseName(Ease ease)
{
    for (const auto& [e, name] : kNames) {
        if (e == ease) {
            return name;
        }
    }
    return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name)
{
    for (const auto& [e, n] : kNames) {
        if (n == name) {
            return e;
        }
    }
    return std::nullopt;
}

}  // namespace eng
