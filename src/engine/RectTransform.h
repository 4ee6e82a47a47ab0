#pragma once
// Layout of a scene object: anchors, position, size, pivot, rotation and scale.
//
// Coordinates are those of the logical canvas, 1920 x 1080 units, origin at the TOP-LEFT corner,
// x growing right and y growing DOWN. Anchors and pivots use the same orientation: (0,0) is the
// top-left of the parent's rect (or of the own rect for the pivot), (1,1) the bottom-right.
// Rotation is in degrees; positive turns clockwise on screen (the plain rotation matrix in a
// y-down space). The canvas itself is the parent rect of every top-level object.
//
// Layout follows the usual anchor model:
//   size          = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot (local) = anchor reference point + anchoredPosition, where the reference point is the
//                   anchors' box (in the parent rect) interpolated by the own pivot.
// With equal anchors sizeDelta is simply the size.

#include <array>
#include <cmath>

namespace eng {

class SceneObject;

struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    /// Component-wise product.
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
    Vec2& operator-=(Vec2 b) { x -= b.x; y -= b.y; return *this; }
};

/// Distance between two points.
inline float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// An axis-aligned rectangle: x, y of the top-left corner, then width and height.
struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5F, y + height * 0.5F}; }
    /// True when p lies inside (edges on the top-left inclusive, bottom-right exclusive).
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1.0F, b = 0.0F, c = 0.0F, d = 1.0F, tx = 0.0F, ty = 0.0F;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map applied after `inner`.
    Affine operator*(const Affine& inner) const;
    /// The inverse map; a degenerate map (zero scale) inverts to the identity.
    Affine Inverse() const;
    static Affine Trs(Vec2 translation, float rotationDegrees, Vec2 scale);
};

/// The logical canvas every screen is laid out on.
inline constexpr Vec2 kCanvasSize{1920.0F, 1080.0F};

/// Where an object lies: its map from local to canvas coordinates and its own local rect. A walk
/// down the tree computes each object's from its parent's once (RectTransform::PoseIn), where
/// LocalToWorldMatrix() and LocalRect() climb the parent chain again for every object.
struct Pose {
    Affine toWorld;
    Rect local;

    /// The pose top-level objects are laid out in: the canvas itself.
    static Pose Canvas() { return {Affine{}, Rect{0.0F, 0.0F, kCanvasSize.x, kCanvasSize.y}}; }
};

class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : m_owner(&owner) {}

    // The pose itself, as a screen file writes it. Defaults: centred anchors and pivot,
    // 100 x 100, no rotation, unit scale.
    Vec2 anchorMin{0.5F, 0.5F};
    Vec2 anchorMax{0.5F, 0.5F};
    Vec2 anchoredPosition{0.0F, 0.0F};
    Vec2 sizeDelta{100.0F, 100.0F};
    Vec2 pivot{0.5F, 0.5F};
    float rotation = 0.0F;
    Vec2 scale{1.0F, 1.0F};

    /// Width and height of the own rect (after anchors stretch it), in local units.
    Vec2 Size() const;
    /// Sets sizeDelta so that Size() becomes `size` under the current anchors.
    void SetSize(Vec2 size);
    /// The own rect in local coordinates (origin at the pivot).
    Rect LocalRect() const;
    /// The pivot's position in the parent's local coordinates (origin at the parent's pivot;
    /// for a top-level object, the canvas's top-left corner).
    Vec2 LocalPosition() const;

    /// Maps local coordinates to canvas coordinates (parent chain included).
    Affine LocalToWorldMatrix() const;
    Vec2 LocalToWorld(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return LocalToWorldMatrix().Inverse().Apply(world); }

    /// The pivot in canvas coordinates.
    Vec2 WorldPosition() const { return LocalToWorld({0.0F, 0.0F}); }
    /// Moves the object (through anchoredPosition) so that its pivot lands on `world`.
    void SetWorldPosition(Vec2 world);
    /// Sum of the rotations up the parent chain, in degrees.
    float WorldRotation() const;
    /// Product of the scales up the parent chain.
    Vec2 WorldScale() const;

    /// The four corners in canvas coordinates: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> WorldCorners() const;
    /// The object's rect in canvas coordinates (the bounding box of WorldCorners(); exact when
    /// nothing up the chain is rotated).
    Rect WorldRect() const;
    /// True when the canvas point lies inside the (possibly rotated) own rect; for hit tests.
    bool ContainsWorldPoint(Vec2 world) const;

    /// This object's pose given its parent's (Pose::Canvas() for a top-level object): the same
    /// values as LocalToWorldMatrix() and LocalRect(), without climbing the parent chain.
    Pose PoseIn(const Pose& parent) const;

    SceneObject& Object() const { return *m_owner; }

private:
    friend class SceneObject;
    /// The rect children are laid out in: the parent's LocalRect(), or the canvas.
    Rect ParentRect() const;
    Affine ParentToWorld() const;
    // The size, local rect and pivot position within a parent whose local rect is `parent`.
    Vec2 SizeIn(const Rect& parent) const;
    Rect LocalRectIn(const Rect& parent) const;
    Vec2 PositionIn(const Rect& parent) const;
    SceneObject* m_owner;
};

}  // namespace eng
