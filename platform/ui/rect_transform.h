#pragma once
// The rectangle of a UI element, kept beside the object's Transform. The rectangle is laid out in
// its parent's rectangle (none when the parent has no RectTransform: a zero rectangle at the
// parent's origin): the anchors pick a point or an area of the parent's rectangle (0..1 of its
// width and height), the size is the anchored area plus sizeDelta, and the pivot (0..1 of the
// own size) sits at anchoredPosition from the anchors' reference point.
//
// The Transform's local position stays the one truth of where the element is: the anchored
// position is read off it, and setting it moves the Transform. When a rectangle changes size or
// pivot, the elements inside keep their anchored positions (their Transforms move), as they
// would in the engine's layout. Re-parenting keeps whatever the Transform keeps; the anchored
// position then follows from the new parent's rectangle.

#include <array>

#include "platform/core/component.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;

    // The object's rectangle, added when it has none (UI components need one). Null for null.
    static RectTransform* GetOrAdd(GameObject* go);

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);

    // The pivot's offset from the anchors' reference point, in the parent's rectangle space.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // With the Transform's local z.
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 position);

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors;
    // setting one moves that corner only.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in its own local space: the pivot is at the origin.
    Rect GetRect() const;
    // Sets sizeDelta so that the size along the axis becomes `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` in from it and `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bottom left, top left, top right, bottom right; local to the Transform, or in the world.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's rectangle; null at a root or under a plain Transform.
    RectTransform* ParentRect() const;

private:
    // The parent's rectangle in the parent's local space (zero without one).
    Rect ParentLocalRect() const;
    // Where anchoredPosition is measured from, in the parent's local space.
    Vector2 AnchorReference() const;
    void PlaceAt(Vector2 anchoredPosition);
    // Runs change() and puts this element (at its anchored position) and every rectangle inside
    // it back at theirs.
    template <class F>
    void Reshape(F change);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
