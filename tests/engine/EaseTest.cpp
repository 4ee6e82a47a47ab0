/*
 * Checks the easing curves through Evaluate, first against exact values and then against rules
 * that hold for whole families of curves. The point table pins single values; the later tests loop
 * over lists of curves and check the end points, the clamping outside 0..1, the symmetry of the
 * InOut curves and the In/Out mirror. The last test covers the conversion between a curve and its
 * name. The tests share only constants, so their order does not matter.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace eng {
namespace {

constexpr float kTol = 1e-5f;

// Values worked out by hand from each curve's closed form.
struct Point {
    Ease ease;
    float t;
    float expected;
};

// An InOut value at 0.25 is mostly half the In value at 0.5, as 0.25 / 2 = 0.125 for Quad. Back
// and Elastic break that rule: half of -0.0876975 is not -0.0996818, so their rows cannot be
// derived from the In rows.
constexpr Point kPoints[] = {
    {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},         {Ease::InQuad, 0.25f, 0.0625f},
    {Ease::OutQuad, 0.5f, 0.75f},        {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::OutSine, 1.0f / 3.0f, 0.5f},
    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f}, {Ease::InOutElastic, 0.75f, 0.9880306f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBounce, 0.75f, 0.8828125f},
};

TEST(Ease, MatchesClosedFormAtChosenPoints)
{
    for (const auto& p : kPoints) {
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, kTol)
            << EaseName(p.ease) << " at t=" << p.t;
    }
}

// Written out by hand, so a new curve has to be added here before the end point and name tests
// cover it.
constexpr std::array kAll{
    Ease::Linear,
    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InSine, Ease::OutSine, Ease::InOutSine,
    Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside)
{
    for (const Ease e : kAll) {
        // The tolerance is tight enough to catch an Expo curve left at its raw formula, where
        // 2^-10 gives about 0.00098 at t=0 instead of 0.
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, kTol) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, kTol) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, -0.5f), 0.0f, kTol) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 2.0f), 1.0f, kTol) << EaseName(e);
    }
}

// Every InOut curve is point-symmetric about its middle, so it passes through 0.5 at t=0.5.
TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle)
{
    const Ease inOut[] = {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutSine,
                          Ease::InOutExpo, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    for (const Ease e : inOut) {
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, kTol) << EaseName(e);
        for (const float t : {0.1f, 0.2f, 0.37f}) {
            // Wider than kTol because the rounding errors of two evaluations add up here.
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f) << EaseName(e) << " t=" << t;
        }
    }
}

// Out is In played backwards: Out(t) = 1 - In(1 - t).
TEST(Ease, OutMirrorsIn)
{
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart},     {Ease::InSine, Ease::OutSine},
        {Ease::InExpo, Ease::OutExpo},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        for (const float t : {0.1f, 0.33f, 0.6f, 0.85f}) {
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-4f) << EaseName(out) << " t=" << t;
        }
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected)
{
    for (const Ease e : kAll) {
        // The lookup returns an optional, so a name that is not found fails this comparison too.
        EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    }
    EXPECT_FALSE(EaseFromName("outquad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace eng
