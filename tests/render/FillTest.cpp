#include <cmath>

#include <gtest/gtest.h>

#include "render/Fill.h"

namespace render {
namespace {

float Area(const std::vector<UV>& tris)
{
    float sum = 0.0F;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const UV a = tris[i], b = tris[i + 1], c = tris[i + 2];
        sum += std::abs((b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v)) * 0.5F;
    }
    return sum;
}

bool Covers(const std::vector<UV>& tris, UV p)
{
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const UV a = tris[i], b = tris[i + 1], c = tris[i + 2];
        const auto side = [&](UV s, UV e) { return (e.u - s.u) * (p.v - s.v) - (e.v - s.v) * (p.u - s.u); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    FillKind kind;
    FillFrom from;
    float amount;
    bool clockwise;
    float area;  // < 0: not checked
    UV inside;
    UV outside;
};

TEST(FillTriangles, CoverTheFilledPartOnly)
{
    // v grows down: (0.5, 0.1) is near the top edge.
    const FillCase cases[] = {
        {"bar from left", FillKind::Horizontal, FillFrom::Left, 0.3F, true, 0.3F, {0.1F, 0.5F}, {0.5F, 0.5F}},
        {"bar from right", FillKind::Horizontal, FillFrom::Right, 0.3F, true, 0.3F, {0.9F, 0.5F}, {0.5F, 0.5F}},
        {"bar from bottom", FillKind::Vertical, FillFrom::Bottom, 0.25F, true, 0.25F, {0.5F, 0.9F}, {0.5F, 0.5F}},
        {"bar from top", FillKind::Vertical, FillFrom::Top, 0.25F, true, 0.25F, {0.5F, 0.1F}, {0.5F, 0.5F}},
        {"ring quarter clockwise from top", FillKind::Radial, FillFrom::Top, 0.25F, true, 0.25F, {0.75F, 0.25F}, {0.25F, 0.25F}},
        {"ring quarter anticlockwise from top", FillKind::Radial, FillFrom::Top, 0.25F, false, 0.25F, {0.25F, 0.25F}, {0.75F, 0.25F}},
        {"ring eighth from top", FillKind::Radial, FillFrom::Top, 0.125F, true, 0.125F, {0.7F, 0.1F}, {0.9F, 0.4F}},
        {"ring half from top", FillKind::Radial, FillFrom::Top, 0.5F, true, 0.5F, {0.75F, 0.75F}, {0.25F, 0.5F}},
        {"ring quarter from right", FillKind::Radial, FillFrom::Right, 0.25F, true, 0.25F, {0.75F, 0.75F}, {0.25F, 0.75F}},
        {"ring quarter from bottom", FillKind::Radial, FillFrom::Bottom, 0.25F, true, 0.25F, {0.25F, 0.75F}, {0.75F, 0.75F}},
        {"ring quarter from left", FillKind::Radial, FillFrom::Left, 0.25F, true, 0.25F, {0.25F, 0.25F}, {0.25F, 0.75F}},
        // 90% from the top: only the last wedge before twelve o'clock is left open.
        {"ring nine tenths", FillKind::Radial, FillFrom::Top, 0.9F, true, -1.0F, {0.2F, 0.5F}, {0.45F, 0.05F}},
        {"ring third", FillKind::Radial, FillFrom::Top, 1.0F / 3.0F, true, -1.0F, {0.9F, 0.6F}, {0.5F, 0.9F}},
        {"overfull is full", FillKind::Radial, FillFrom::Top, 1.5F, true, 1.0F, {0.45F, 0.05F}, {-1.0F, -1.0F}},
    };
    for (const auto& c : cases) {
        const auto tris = FillTriangles(c.kind, c.from, c.amount, c.clockwise);
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        if (c.area >= 0.0F) {
            EXPECT_NEAR(Area(tris), c.area, 1e-4F) << c.name;
        }
        EXPECT_TRUE(Covers(tris, c.inside)) << c.name;
        EXPECT_FALSE(Covers(tris, c.outside)) << c.name;
        for (const UV& p : tris) {
            EXPECT_GE(p.u, -1e-5F) << c.name;
            EXPECT_LE(p.u, 1.0F + 1e-5F) << c.name;
            EXPECT_GE(p.v, -1e-5F) << c.name;
            EXPECT_LE(p.v, 1.0F + 1e-5F) << c.name;
        }
    }
}

TEST(FillTriangles, NothingToDrawForEmptyOrInvalidAmounts)
{
    for (float amount : {0.0F, -0.5F, std::nanf("")}) {
        EXPECT_TRUE(FillTriangles(FillKind::Radial, FillFrom::Top, amount).empty()) << amount;
        EXPECT_TRUE(FillTriangles(FillKind::Horizontal, FillFrom::Left, amount).empty()) << amount;
    }
}

TEST(FillTriangles, RadialAreaGrowsWithTheAmount)
{
    float previous = 0.0F;
    for (int i = 1; i <= 100; ++i) {
        const float area = Area(FillTriangles(FillKind::Radial, FillFrom::Top, static_cast<float>(i) / 100.0F));
        EXPECT_GT(area, previous) << i;
        previous = area;
    }
    EXPECT_NEAR(previous, 1.0F, 1e-4F);
}

}  // namespace
}  // namespace render
