#include "render/Fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

void Quad(std::vector<UV>& out, float u0, float v0, float u1, float v1)
{
    out.insert(out.end(), {UV{u0, v0}, UV{u1, v0}, UV{u1, v1}, UV{u0, v0}, UV{u1, v1}, UV{u0, v1}});
}

// The point where the ray from the centre at `degrees` (0 = right, 90 = down) leaves the square.
UV Edge(double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double t = 0.5 / std::max(std::abs(c), std::abs(s));
    return {static_cast<float>(0.5 + t * c), static_cast<float>(0.5 + t * s)};
}

double StartAngle(FillFrom from)
{
    switch (from) {
    case FillFrom::Right: return 0.0;
    case FillFrom::Bottom: return 90.0;
    case FillFrom::Left: return 180.0;
    case FillFrom::Top: break;
    }
    return -90.0;
}

}  // namespace

std::vector<UV> FillTriangles(FillKind kind, FillFrom from, float amount, bool clockwise)
{
    std::vector<UV> out;
    if (!(amount > 0.0F))  // also catches NaN
        return out;
    amount = std::min(amount, 1.0F);
    if (amount >= 1.0F) {
        Quad(out, 0.0F, 0.0F, 1.0F, 1.0F);
        return out;
    }
    switch (kind) {
    case FillKind::Horizontal:
        if (from == FillFrom::Right)
            Quad(out, 1.0F - amount, 0.0F, 1.0F, 1.0F);
        else
            Quad(out, 0.0F, 0.0F, amount, 1.0F);
        return out;
    case FillKind::Vertical:
        if (from == FillFrom::Top)
            Quad(out, 0.0F, 0.0F, 1.0F, amount);
        else
            Quad(out, 0.0F, 1.0F - amount, 1.0F, 1.0F);
        return out;
    case FillKind::Radial: break;
    }

    // A fan around the centre, split at every corner it passes so each piece is a true triangle.
    const double start = StartAngle(from);
    const double sweep = 360.0 * static_cast<double>(amount) * (clockwise ? 1.0 : -1.0);
    std::vector<double> angles{start};
    const double step = clockwise ? 90.0 : -90.0;
    // Corners lie at 45 + k*90 degrees; walk them in the sweep's direction.
    double corner = 45.0 + 90.0 * (clockwise ? std::floor((start - 45.0) / 90.0) + 1.0 : std::ceil((start - 45.0) / 90.0) - 1.0);
    while (clockwise ? corner < start + sweep : corner > start + sweep) {
        angles.push_back(corner);
        corner += step;
    }
    angles.push_back(start + sweep);
    const UV centre{0.5F, 0.5F};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {centre, Edge(angles[i]), Edge(angles[i + 1])});
    return out;
}

}  // namespace render
