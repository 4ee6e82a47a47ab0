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

std::vector<UV> ClipToBox(const std::vector<UV>& points, const Box& box)
{
    // One side of the box at a time: keep what lies inside it, cutting the edges that cross it.
    std::vector<UV> in = points;
    const auto side = [&in](auto inside, auto cross) {
        std::vector<UV> out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const UV& a = in[i];
            const UV& b = in[(i + 1) % in.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b))
                out.push_back(cross(a, b));
        }
        in = std::move(out);
    };
    const auto atU = [](float u) {
        return [u](const UV& a, const UV& b) { return UV{u, a.v + (b.v - a.v) * (u - a.u) / (b.u - a.u)}; };
    };
    const auto atV = [](float v) {
        return [v](const UV& a, const UV& b) { return UV{a.u + (b.u - a.u) * (v - a.v) / (b.v - a.v), v}; };
    };
    side([&](const UV& p) { return p.u >= box.x0; }, atU(box.x0));
    side([&](const UV& p) { return p.u <= box.x1; }, atU(box.x1));
    side([&](const UV& p) { return p.v >= box.y0; }, atV(box.y0));
    side([&](const UV& p) { return p.v <= box.y1; }, atV(box.y1));
    return in.size() >= 3 ? in : std::vector<UV>{};
}

std::vector<UV> Between(const std::vector<UV>& outer, const std::vector<UV>& hole, std::vector<UV>* inside)
{
    if (hole.size() < 3 || outer.size() < 3)
        return {};
    // Rays from a point inside the hole through each corner of both polygons cut the ring
    // between them into pieces bounded by one edge of each: each piece is convex, two triangles.
    // (Worked in doubles; each ray's two points are found once, so neighbours share them.)
    struct Point {
        double u;
        double v;
    };
    const auto point = [](const UV& p) { return Point{static_cast<double>(p.u), static_cast<double>(p.v)}; };
    Point c{0.0, 0.0};
    for (const UV& p : hole) {
        c.u += static_cast<double>(p.u);
        c.v += static_cast<double>(p.v);
    }
    c.u /= static_cast<double>(hole.size());
    c.v /= static_cast<double>(hole.size());
    struct Ray {
        double angle;
        Point inner;
        Point outer;
        bool hasInner;
        bool hasOuter;
    };
    const auto angleOf = [&c](const Point& p) { return std::atan2(p.v - c.v, p.u - c.u); };
    std::vector<Ray> rays;
    for (const UV& h : hole) {
        const Point p = point(h);
        rays.push_back({angleOf(p), p, {}, true, false});
    }
    for (const UV& o : outer) {
        const Point p = point(o);
        rays.push_back({angleOf(p), {}, p, false, true});
    }
    std::sort(rays.begin(), rays.end(), [](const Ray& a, const Ray& b) { return a.angle < b.angle; });
    // A corner of the hole on the ray to a corner of the outline: one ray.
    std::vector<Ray> merged;
    for (const Ray& r : rays) {
        if (!merged.empty() && r.angle - merged.back().angle < 1e-9) {
            Ray& m = merged.back();
            if (r.hasInner) {
                m.inner = r.inner;
                m.hasInner = true;
            }
            if (r.hasOuter) {
                m.outer = r.outer;
                m.hasOuter = true;
            }
            continue;
        }
        merged.push_back(r);
    }
    // Where the ray from the centre at (du, dv) leaves the convex polygon: the edge it crosses.
    const auto exit = [&](const std::vector<UV>& polygon, double du, double dv) {
        double best = 0.0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point a = point(polygon[i]);
            const Point b = point(polygon[(i + 1) % polygon.size()]);
            const double eu = b.u - a.u;
            const double ev = b.v - a.v;
            const double det = eu * dv - du * ev;
            if (std::abs(det) < 1e-12)
                continue;
            const double au = a.u - c.u;
            const double av = a.v - c.v;
            const double t = (eu * av - au * ev) / det;
            const double s = (du * av - dv * au) / det;
            if (t > 0.0 && s >= -1e-9 && s <= 1.0 + 1e-9)
                best = std::max(best, t);
        }
        return Point{c.u + best * du, c.v + best * dv};
    };
    for (Ray& r : merged) {
        const double du = std::cos(r.angle);
        const double dv = std::sin(r.angle);
        if (!r.hasOuter)
            r.outer = exit(outer, du, dv);
        if (!r.hasInner)
            r.inner = exit(hole, du, dv);
    }
    const auto uv = [](const Point& p) { return UV{static_cast<float>(p.u), static_cast<float>(p.v)}; };
    std::vector<UV> out;
    out.reserve(merged.size() * 6);
    if (inside) {
        inside->clear();
        inside->reserve(merged.size() * 3);
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const Ray& a = merged[i];
        const Ray& b = merged[(i + 1) % merged.size()];
        out.insert(out.end(), {uv(a.inner), uv(a.outer), uv(b.outer), uv(a.inner), uv(b.outer), uv(b.inner)});
        if (inside)
            inside->insert(inside->end(), {uv(c), uv(a.inner), uv(b.inner)});
    }
    return out;
}

std::vector<UV> AroundHole(const Box& box, const std::vector<UV>& hole)
{
    return Between({{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}}, hole);
}

}  // namespace render
