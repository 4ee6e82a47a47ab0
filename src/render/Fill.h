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

}  // namespace render
