/*
 * Turns anchors, offsets, pivot, rotation and scale into rects and affine maps in canvas space.
 * The helpers ending in "In" compute from a parent rect they are given; the public queries feed
 * them ParentRect() and ParentToWorld(), which climb the parent chain, while PoseIn() takes both
 * from its caller. Nothing is cached, so a changed field shows in the next query.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <numbers>

#include "engine/SceneObject.h"

namespace eng {

Affine Affine::operator*(const Affine& in) const
{
    Affine r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    // The inner offset goes through the outer map too: outer scale 2 and tx 10 with inner tx 5
    // gives 2 * 5 + 10 = 20.
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

Affine Affine::Inverse() const
{
    const float det = a * d - b * c;
    // Tests the determinant, for a Trs() map the product of both scales: 0.001 by 0.001 gives 1e-6
    // and still inverts, 1e-7 by 1e-7 gives 1e-14 and does not.
    if (std::abs(det) < 1e-12F)
        return {};
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted r.a to r.d, so those come first. Scale 2 with tx 10 gives r.a 0.5 and r.tx
    // -5, which takes 20 back to 5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine Affine::Trs(Vec2 translation, float rotationDegrees, Vec2 scale)
{
    // Most objects are not turned: cos 0 and sin 0 are exactly 1 and 0, without the calls.
    const float rad = rotationDegrees * (std::numbers::pi_v<float> / 180.0F);
    const float cs = rotationDegrees == 0.0F ? 1.0F : std::cos(rad);
    const float sn = rotationDegrees == 0.0F ? 0.0F : std::sin(rad);
    Affine r;
    // Scale applies before rotation, along the object's own axes: at 90 degrees with scale (2, 1),
    // local (1, 0) lands at about (0, 2).
    r.a = cs * scale.x;
    r.b = sn * scale.x;
    r.c = -sn * scale.y;
    r.d = cs * scale.y;
    r.tx = translation.x;
    r.ty = translation.y;
    return r;
}

Rect RectTransform::ParentRect() const
{
    const SceneObject* parent = m_owner->m_parent;
    // The root's own rect is not consulted; this also ends the recursion through LocalRect().
    if (!parent || parent->IsRoot())
        return {0.0F, 0.0F, kCanvasSize.x, kCanvasSize.y};
    return parent->m_rect.LocalRect();
}

Affine RectTransform::ParentToWorld() const
{
    const SceneObject* parent = m_owner->m_parent;
    if (!parent || parent->IsRoot())
        return {};
    return parent->m_rect.LocalToWorldMatrix();
}

Vec2 RectTransform::SizeIn(const Rect& parent) const
{
    // Anchors 0 to 1 in a 1920 wide parent with sizeDelta -40 give 1920 - 40 = 1880.
    return (anchorMax - anchorMin) * Vec2{parent.width, parent.height} + sizeDelta;
}

Rect RectTransform::LocalRectIn(const Rect& parent) const
{
    const Vec2 s = SizeIn(parent);
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::PositionIn(const Rect& parent) const
{
    const Vec2 psize{parent.width, parent.height};
    // Parent coordinates start at the parent's pivot, hence Min(): in a 200 wide parent with a
    // centred pivot, anchor 0 lies at -100 and anchor 1 at 100.
    const Vec2 lo = parent.Min() + anchorMin * psize;
    const Vec2 hi = parent.Min() + anchorMax * psize;
    return lo + (hi - lo) * pivot + anchoredPosition;
}

Vec2 RectTransform::Size() const { return SizeIn(ParentRect()); }

void RectTransform::SetSize(Vec2 size)
{
    const Rect pr = ParentRect();
    // Solves SizeIn() for sizeDelta. PositionIn() does not read sizeDelta, so the pivot stays put
    // and the rect grows around it.
    sizeDelta = size - (anchorMax - anchorMin) * Vec2{pr.width, pr.height};
}

Rect RectTransform::LocalRect() const { return LocalRectIn(ParentRect()); }

Vec2 RectTransform::LocalPosition() const { return PositionIn(ParentRect()); }

Affine RectTransform::LocalToWorldMatrix() const
{
    return ParentToWorld() * Affine::Trs(LocalPosition(), rotation, scale);
}

Pose RectTransform::PoseIn(const Pose& parent) const
{
    return {parent.toWorld * Affine::Trs(PositionIn(parent.local), rotation, scale), LocalRectIn(parent.local)};
}

void RectTransform::SetWorldPosition(Vec2 world)
{
    const Vec2 wanted = ParentToWorld().Inverse().Apply(world);
    // anchoredPosition is a plain addend of LocalPosition(), so adding the difference lands
    // exactly there without working out the anchor point.
    anchoredPosition += wanted - LocalPosition();
}

float RectTransform::WorldRotation() const
{
    float sum = 0.0F;
    for (const SceneObject* o = m_owner; o && !o->IsRoot(); o = o->m_parent)
        sum += o->m_rect.rotation;
    // Not wrapped to one turn: 270 under 180 gives 450.
    return sum;
}

Vec2 RectTransform::WorldScale() const
{
    Vec2 product{1.0F, 1.0F};
    for (const SceneObject* o = m_owner; o && !o->IsRoot(); o = o->m_parent)
        product = product * o->m_rect.scale;
    return product;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const
{
    const Affine m = LocalToWorldMatrix();
    const Rect r = LocalRect();
    return {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()), m.Apply({r.x, r.y + r.height})};
}

Rect RectTransform::WorldRect() const
{
    const auto corners = WorldCorners();
    // Starts from a real corner; starting from zero would stretch the box to the canvas origin.
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return LocalRect().Contains(WorldToLocal(world)); }

}  // namespace eng
