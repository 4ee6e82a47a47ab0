#pragma once
// The part of a picture that a fill amount shows, as triangles in the picture's unit square
// (u, v in 0..1, v growing down). Drawing maps each point both to the object's corners and to the
// texture, so the same triangles serve bars (horizontal, vertical) and countdown rings (radial).
// No SDL here.

#include <vector>

namespace render {

enum class FillKind { Horizontal, Vertical, Radial };

/// Where the fill starts: Left/Right for horizontal, Bottom/Top for vertical, and for radial the
/// direction from the centre where the swept wedge begins.
enum class FillFrom { Left, Right, Top, Bottom };

struct UV {
    float u = 0.0F;
    float v = 0.0F;
};

/// Triangles (three points each) covering `amount` (clamped to 0..1) of the unit square; none for
/// 0, the whole square for 1. A radial fill sweeps clockwise on screen unless told otherwise.
std::vector<UV> FillTriangles(FillKind kind, FillFrom from, float amount, bool clockwise = true);

/// An axis-aligned box: x0 <= x1, y0 <= y1.
struct Box {
    float x0 = 0.0F;
    float y0 = 0.0F;
    float x1 = 0.0F;
    float y1 = 0.0F;
};

/// The part of the convex polygon `points` (in either turning order) inside `box`: a convex
/// polygon again, empty when they do not overlap.
std::vector<UV> ClipToBox(const std::vector<UV>& points, const Box& box);

/// Triangles covering `box` except the convex polygon `hole`, which must lie inside it and have
/// an area: what remains to be drawn around an opaque thing that will cover the hole. Adjacent
/// triangles share their points exactly, so together they leave no seam.
std::vector<UV> AroundHole(const Box& box, const std::vector<UV>& hole);

/// The same between the convex polygon `outer` and the convex `hole` inside it; when `inside` is
/// given, it receives triangles covering the hole that share the ring's points (no seam between).
std::vector<UV> Between(const std::vector<UV>& outer, const std::vector<UV>& hole, std::vector<UV>* inside = nullptr);

}  // namespace render
