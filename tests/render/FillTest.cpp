/*
 * Checks the geometry behind partly filled images and cut-out shapes, using plain lists of points.
 * Results that are triangle lists, three points each, are judged by their total area and by
 * whether chosen points are covered; clipped polygons are judged by area and bounds. The helpers
 * compute both measures independently of the code under test. Area catches missing or doubled
 * pieces, and the point checks catch pieces in the wrong place.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "render/Fill.h"

namespace render {
namespace {

// Adds up absolute areas, so winding does not matter and overlapping triangles count twice; the
// AroundHole test uses that to notice doubled pieces. For (0,0), (1,0), (0,1) the cross product is
// 1 and the area 0.5.
float Area(const std::vector<UV>& tris)
{
    float sum = 0.0F;
    // Written as i + 2 < size() because size() - 2 would wrap round to a huge value for an empty
    // list.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const UV a = tris[i], b = tris[i + 1], c = tris[i + 2];
        sum += std::abs((b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v)) * 0.5F;
    }
    return sum;
}

// A point is inside when it lies on the same side of all three edges, whichever way the triangle
// winds. A point on an edge gives 0 and counts as covered, so probes for uncovered places must
// stay off the outlines.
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

// The two probe points settle what the area cannot: a clockwise and an anticlockwise quarter both
// measure 0.25 but cover opposite sides of the image.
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
        // The helpers ignore an incomplete last triangle, so leftover points would go unnoticed
        // without this check.
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        if (c.area >= 0.0F) {
            EXPECT_NEAR(Area(tris), c.area, 1e-4F) << c.name;
        }
        EXPECT_TRUE(Covers(tris, c.inside)) << c.name;
        EXPECT_FALSE(Covers(tris, c.outside)) << c.name;
        // Texture coordinates must stay within 0 to 1; the small margin allows for rounding where
        // a wedge meets the border.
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
    // NaN is listed because comparisons with it are false, so a plain test for amount <= 0 would
    // let it through.
    for (float amount : {0.0F, -0.5F, std::nanf("")}) {
        EXPECT_TRUE(FillTriangles(FillKind::Radial, FillFrom::Top, amount).empty()) << amount;
        EXPECT_TRUE(FillTriangles(FillKind::Horizontal, FillFrom::Left, amount).empty()) << amount;
    }
}

// Goes round in steps of one hundredth and needs strict growth, so a wedge that is lost or folded
// back when the edge passes a corner shows up. The last step must fill the whole image.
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

// A polygon of `sides` corners round an ellipse (centre, radii), first corner at `turn` radians.
std::vector<UV> Ring(UV centre, float ru, float rv, int sides, float turn = 0.0F)
{
    std::vector<UV> out;
    for (int i = 0; i < sides; ++i) {
        // Corners are spaced by a full turn divided by `sides`, 15 degrees for 24. The first
        // corner is not repeated at the end, as the functions below close the outline themselves.
        const float a = turn + 6.2831853F * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({centre.u + ru * std::cos(a), centre.v + rv * std::sin(a)});
    }
    return out;
}

// Shoelace formula, with the modulo joining the last corner to the first. An empty polygon gives
// 0, which suits a shape clipped away completely.
float PolygonArea(const std::vector<UV>& p)
{
    float twice = 0.0F;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += p[i].u * p[(i + 1) % p.size()].v - p[(i + 1) % p.size()].u * p[i].v;
    return std::abs(twice) * 0.5F;
}

// The side test from Covers, extended to any number of corners. It holds for convex outlines only,
// in either winding, and points on the outline count as inside.
bool InsideConvex(const std::vector<UV>& p, UV q)
{
    bool neg = false;
    bool pos = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const UV a = p[i];
        const UV b = p[(i + 1) % p.size()];
        const float d = (b.u - a.u) * (q.v - a.v) - (b.v - a.v) * (q.u - a.u);
        neg = neg || d < 0;
        pos = pos || d > 0;
    }
    return !(neg && pos);
}

TEST(ClipToBox, KeepsThePartOfAPolygonInsideTheBox)
{
    // The expected areas follow from this box: the shape across the side spans 90 to 110 but is
    // cut at 100, leaving 10 * 20 = 200. The one over the corner keeps 10 * 10 = 100, and the one
    // around it all becomes the box, 100 * 50 = 5000.
    const Box box{0, 0, 100, 50};
    const struct {
        const char* name;
        std::vector<UV> polygon;
        float area;
    } cases[] = {
        {"inside", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, 400},
        {"across a side", {{90, 10}, {110, 10}, {110, 30}, {90, 30}}, 200},
        {"over a corner", {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 100},
        {"around it all", {{-50, -50}, {150, -50}, {150, 100}, {-50, 100}}, 5000},
        {"outside", {{200, 10}, {210, 10}, {210, 30}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clipped = ClipToBox(c.polygon, box);
        EXPECT_NEAR(PolygonArea(clipped), c.area, 0.01F);
        for (const UV& p : clipped) {
            // No margin here, unlike the fill test: clipped points must not lie beyond the box
            // even by a rounding error.
            EXPECT_GE(p.u, box.x0);
            EXPECT_LE(p.u, box.x1);
            EXPECT_GE(p.v, box.y0);
            EXPECT_LE(p.v, box.y1);
        }
    }
}

TEST(AroundHole, CoversTheBoxOnceExceptTheHole)
{
    const Box box{100, 50, 420, 290};
    // The circle at the side would reach 500 while the box ends at 420, so it is clipped first;
    // the area check below needs a hole that lies within the box. The square's corners lie in the
    // same directions from the centre as the box's corners, so both outlines turn at the same
    // angle.
    const struct {
        const char* name;
        std::vector<UV> hole;
    } cases[] = {
        {"a circle in the middle", Ring({260, 170}, 110, 110, 24)},
        {"an ellipse off the middle", Ring({200, 150}, 90, 60, 24, 0.3F)},
        {"cut by the box's side", ClipToBox(Ring({400, 170}, 100, 100, 24), box)},
        {"a square with corners on the box's diagonals", {{180, 110}, {340, 110}, {340, 230}, {180, 230}}},
        {"a tiny triangle", {{300, 200}, {302, 200}, {301, 202}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tris = AroundHole(box, c.hole);
        ASSERT_FALSE(tris.empty());
        const float boxArea = (box.x1 - box.x0) * (box.y1 - box.y0);
        // The box measures 320 * 240 = 76800, so the tolerance is 7.68. A gap and an overlap of
        // equal size would cancel out in this sum, which is why single points are checked as well.
        EXPECT_NEAR(Area(tris), boxArea - PolygonArea(c.hole), boxArea * 1e-4F) << "no piece twice, none missing";
        // Points off the outlines: inside the hole none of the triangles, elsewhere in the box one.
        for (float v = box.y0 + 0.37F; v < box.y1; v += 7.3F)
            for (float u = box.x0 + 0.41F; u < box.x1; u += 7.9F) {
                const bool inHole = InsideConvex(c.hole, {u, v});
                EXPECT_EQ(Covers(tris, {u, v}), !inHole) << u << ", " << v;
            }
    }
    EXPECT_TRUE(AroundHole(box, {{1, 1}, {2, 2}}).empty()) << "not a polygon";
}

}  // namespace
}  // namespace render
