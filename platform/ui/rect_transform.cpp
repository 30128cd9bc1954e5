/*
 * Works out a UI rectangle on demand from its anchors, pivot, size delta and parent's rectangle;
 * the resulting place is stored in the Transform's local position. GetRect climbs through
 * ParentLocalRect on each call, so no size is cached and a change higher up shows at once. A
 * change of shape moves the point that anchored positions are measured from, so anchors, pivot and
 * size delta are written inside Reshape: it records positions and sizes, applies the change,
 * restores the positions, then sends the size notices. The offset, size and inset setters are
 * built from the same pieces.
 */
#include "platform/ui/rect_transform.h"

#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {
namespace {

// One rectangle's state before a change: the position is put back afterwards, the size is compared
// to decide on a notice. Both derive from the parent's current shape, so they can't be recovered
// once that has changed.
struct SavedRect {
    RectTransform* rect;
    Vector2 position;
    Vector2 size;
};
using Saved = std::vector<SavedRect>;

Vector2 RectSizeOf(const RectTransform* rect) {
    const Rect r = rect->GetRect();
    return Vector2{r.width, r.height};
}

// The anchored positions and sizes of the rectangles below t, parents before their children.
void SaveInside(const Transform* t, Saved& out) {
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        Transform* child = t->GetChild(i);
        auto* rect = child->GetGameObject()->GetComponent<RectTransform>();
        if (!rect) continue;  // a plain Transform has no rectangle for its children to follow
        // Added before descending, which gives Reshape its outermost-first notices. Restoring
        // would work in any order, since a reference point depends on the parents' shapes and not
        // on where they stand.
        out.push_back(SavedRect{rect, rect->AnchoredPosition(), RectSizeOf(rect)});
        SaveInside(child, out);
    }
}

// Tells the UI components of an active object that its rectangle changed size.
void NotifyDimensionsChange(RectTransform* rect, Vector2 before) {
    const Vector2 after = RectSizeOf(rect);
    // A pivot change alone ends here, as the size does not depend on the pivot.
    if (after.x == before.x && after.y == before.y) return;
    GameObject* go = rect->GetGameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    for (UIBehaviour* behaviour : go->GetComponents<UIBehaviour>())
        behaviour->OnRectTransformDimensionsChange();
}

}  // namespace

RectTransform* RectTransform::GetOrAdd(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rect = go->GetComponent<RectTransform>()) return rect;
    return go->AddComponent<RectTransform>();
}

// The snapshot has to come before change(), because an anchored position is the local position
// minus a reference point that change() may move. Example: in a parent spanning -100 to 100, with
// pivot and both anchors at 0.5, SetAnchorMin(0) moves the reference from 0 to -50; an element at
// anchored 10 goes from local 10 to local -40 and still reads 10.
template <class F>
void RectTransform::Reshape(F change) {
    const Vector2 own = AnchoredPosition();
    const Vector2 ownSize = RectSizeOf(this);
    Saved inside;
    SaveInside(GetTransform(), inside);
    change();
    PlaceAt(own);
    for (const SavedRect& saved : inside)
        saved.rect->PlaceAt(saved.position);
    // The notices come once everything is back in place, outermost first.
    NotifyDimensionsChange(this, ownSize);
    for (const SavedRect& saved : inside)
        NotifyDimensionsChange(saved.rect, saved.size);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Reshape([&] { m_anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Reshape([&] { m_anchorMax = anchor; });
}

// The anchored position is kept, so with coinciding anchors the pivot point stays put and the
// rectangle shifts around it: 100 wide, it reaches from -50 to 50 about a pivot of 0.5, and from 0
// to 100 about a pivot of 0.
void RectTransform::SetPivot(Vector2 pivot) {
    Reshape([&] { m_pivot = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Reshape([&] { m_sizeDelta = sizeDelta; });
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect::Zero();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentLocalRect();
    // Anchors that differ are blended by the pivot: 0 and 1 with pivot 0.25, in a parent spanning
    // -100 to 100, give -50. Unclamped, so a pivot outside 0..1 extrapolates.
    const Vector2 anchor{Mathf::LerpUnclamped(m_anchorMin.x, m_anchorMax.x, m_pivot.x),
                         Mathf::LerpUnclamped(m_anchorMin.y, m_anchorMax.y, m_pivot.y)};
    return Vector2{parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentLocalRect();
    // Example: anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180, and pivot
    // 0.5 then puts the left edge at -90.
    const Vector2 size{parent.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                       parent.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 local = GetTransform()->LocalPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::PlaceAt(Vector2 anchoredPosition) {
    Transform* t = GetTransform();
    const Vector2 at = AnchorReference() + anchoredPosition;
    const Vector3 local = t->LocalPosition();
    // Reshape calls this for the whole subtree; rectangles whose reference point did not move are
    // left unwritten. The local z is kept.
    if (local.x != at.x || local.y != at.y) t->SetLocalPosition(Vector3{at.x, at.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    PlaceAt(position);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    const Vector2 p = AnchoredPosition();
    return Vector3{p.x, p.y, GetTransform()->LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    Transform* t = GetTransform();
    const Vector2 at = AnchorReference() + Vector2{position.x, position.y};
    t->SetLocalPosition(Vector3{at.x, at.y, position.z});
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot);
}

// The pivot follows the corner by the share of the shift that keeps the opposite corner still.
// Example: position 10, size delta 100, pivot 0.5 give offsets -40 and 60; setting -20 is a shift
// of 20, so size delta 80 and position 20, and the upper offset is still 60.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - OffsetMin();
    const Vector2 position = AnchoredPosition() + Vector2::Scale(shift, Vector2::One() - m_pivot);
    Reshape([&] { m_sizeDelta -= shift; });
    PlaceAt(position);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - OffsetMax();
    const Vector2 position = AnchoredPosition() + Vector2::Scale(shift, m_pivot);
    Reshape([&] { m_sizeDelta += shift; });
    // Comes after Reshape, which has just put the old anchored position back.
    PlaceAt(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // GetRect solved for the size delta: to be 150 wide with anchors 0 and 1 in a parent 200 wide
    // takes -50.
    const Rect parent = ParentLocalRect();
    Vector2 delta = m_sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parent.width * (m_anchorMax.x - m_anchorMin.x);
    else
        delta.y = size - parent.height * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin(), 0.0f}, Vector3{r.XMin(), r.YMax(), 0.0f},
            Vector3{r.XMax(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.YMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform* t = GetTransform();
    for (Vector3& c : corners)
        c = t->TransformPoint(c);
    return corners;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = AnchorMin();
    Vector2 max = AnchorMax();
    Vector2 sizeDelta = SizeDelta();
    Vector2 position = AnchoredPosition();
    const float pivot = vertical ? Pivot().y : Pivot().x;
    // With both anchors on the edge, the size delta is the size itself and the position is the
    // pivot's signed distance from that edge: inset 10, size 50, pivot 0.5 give 35 from the left
    // or bottom, -35 from the right or top.
    const float at = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    (vertical ? min.y : min.x) = anchor;
    (vertical ? max.y : max.x) = anchor;
    (vertical ? sizeDelta.y : sizeDelta.x) = size;
    (vertical ? position.y : position.x) = at;
    // Each of these three reshapes separately, so listeners may be told of sizes in between. The
    // position goes last because every reshape restores the old one.
    SetAnchorMin(min);
    SetAnchorMax(max);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(position);
}

}  // namespace engine
