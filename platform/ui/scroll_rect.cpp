/*
 * Moves a content rectangle within a view by drag, wheel, inertia or normalized position, and
 * reports changes through onValueChanged. Measure brings both boxes into the view's local space,
 * and CalculateOffset tells how far the content has left a gap at an edge. The drag and wheel
 * handlers move the content at once; LateUpdate springs or coasts it when no drag is on, samples
 * the velocity during one, and reports when anything differs from the state UpdatePrevData last
 * recorded. The stored bounds must be refreshed with UpdateBounds before an offset is computed
 * from them.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/ui/rect_transform_utility.h"

namespace engine {
namespace {

// Axis 0 is x, any other y. This overload returns a reference, so the per-axis loops can write
// through it.
float& ScrollAxis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float ScrollAxis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a drag past an edge shows: less and less the further it goes, never more than the view.
float ScrollRubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    // Example: 100 past the edge of a view 100 long gives (1 - 1 / 1.55) * 100, about 35.5; the
    // result nears 100 as the pull grows, and keeps the pull's sign.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

// Without a viewport, the object's own rectangle is the view.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::Measure(Box& view, Box& contentBox) const {
    // Cleared first, so with no view both boxes are zero, and with no content just the content box
    // is.
    view = {};
    contentBox = {};
    const RectTransform* viewRect = ViewRect();
    if (!viewRect) return;
    const Rect rect = viewRect->GetRect();
    view = {Vector2{rect.XMin(), rect.YMin()}, Vector2{rect.XMax(), rect.YMax()}};
    const RectTransform* contentRect = content.Get();
    if (!contentRect) return;
    const Transform* viewTransform = viewRect->GetTransform();
    bool first = true;
    // Goes through the world corners because the content may be scaled or turned against the view;
    // the result is the upright box around them.
    for (const Vector3& corner : contentRect->GetWorldCorners()) {
        const Vector3 p = viewTransform->InverseTransformPoint(corner);
        if (first) {
            contentBox = {Vector2{p.x, p.y}, Vector2{p.x, p.y}};
            first = false;
            continue;
        }
        contentBox.min = Vector2{std::fmin(contentBox.min.x, p.x), std::fmin(contentBox.min.y, p.y)};
        contentBox.max = Vector2{std::fmax(contentBox.max.x, p.x), std::fmax(contentBox.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, grown about its pivot.
    const Vector2 pivot = contentRect->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = ScrollAxis(view.Size(), axis);
        const float size = ScrollAxis(contentBox.Size(), axis);
        const float excess = viewSize - size;
        if (excess <= 0.0f) continue;
        // Example: a view of 100 and content from 50 to 90 with pivot 1 leave an excess of 60; the
        // centre goes from 70 to 40 and the box becomes -10 to 90. The edge at the pivot stays, so
        // short content is held to the view by that edge.
        const float centre = (ScrollAxis(contentBox.min, axis) + ScrollAxis(contentBox.max, axis)) * 0.5f -
                             excess * (ScrollAxis(pivot, axis) - 0.5f);
        ScrollAxis(contentBox.min, axis) = centre - viewSize * 0.5f;
        ScrollAxis(contentBox.max, axis) = centre + viewSize * 0.5f;
    }
}

// The shift that closes the gap left if the content moved by delta. Example: view 0 to 100,
// content 0 to 300: a delta of 20 gives -20, a delta of -220 gives 20. Measure makes the content
// box at least as long as the view, so both ends can't gape at once beyond rounding, which the
// 0.001 slack absorbs. Locked axes stay at zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float min = ScrollAxis(m_contentBounds.min, axis) + ScrollAxis(delta, axis);
        const float max = ScrollAxis(m_contentBounds.max, axis) + ScrollAxis(delta, axis);
        const float minOffset = ScrollAxis(m_viewBounds.min, axis) - min;
        const float maxOffset = ScrollAxis(m_viewBounds.max, axis) - max;
        if (minOffset < -0.001f)
            ScrollAxis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            ScrollAxis(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* contentRect = content.Get();
    if (!contentRect) return;
    const Vector2 now = contentRect->AnchoredPosition();
    // A locked axis keeps its present place, whatever the caller worked out for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position.x == now.x && position.y == now.y) return;
    contentRect->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing is enough to stop coasting content, even if no drag follows.
    m_velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    // The start is taken here and not at the press, so the content does not jump by the distance
    // moved before the drag began.
    m_pointerStartLocalCursor = Vector2::Zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        ViewRect(), eventData.position, eventData.pressEventCamera, m_pointerStartLocalCursor);
    m_contentStartPosition = content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position,
                                                                  eventData.pressEventCamera, localCursor))
        return;
    UpdateBounds();
    // Measured from the drag's start rather than added up event by event, so errors don't pile up,
    // and content held at an edge meets the pointer again at the same spot on the way back.
    Vector2 position = m_contentStartPosition + (localCursor - m_pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    // The offset has already put the content back at the edge; elastic movement gives part of it
    // back. Pulled 100 past the edge of a view 100 long, the content shows about 35.5 past it.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= ScrollRubberDelta(offset.x, m_viewBounds.Size().x);
        if (offset.y != 0.0f) position.y -= ScrollRubberDelta(offset.y, m_viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is left alone: LateUpdate coasts on it from here.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // the wheel's up shows what lies above
    // A view that scrolls one way takes the stronger of the two wheel axes, so a sideways wheel
    // moves a vertical list too: (3, -1) becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// Records the present state, so that enabling does not count as a change.
void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

// Drops the drag and the speed, so neither resumes on the next enable.
void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vector2::Zero();
}

// The recorded position serves twice in LateUpdate: to detect changes and to measure the drag's
// velocity.
void ScrollRect::UpdatePrevData() {
    m_prevContent = content;
    m_prevPosition = content ? content->AnchoredPosition() : Vector2::Zero();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
}

void ScrollRect::RecordLastSeenState() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::ReportChange() {
    const Vector2 position = normalizedPosition();
    onValueChanged.Invoke(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* contentRect = content.Get();
    if (!contentRect) return;
    UpdateBounds();
    if (m_prevContent.Get() != contentRect) UpdatePrevData();  // a new content is no change
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (deltaTime > 0.0f && !m_dragging &&
        (offset.x != 0.0f || offset.y != 0.0f || m_velocity.x != 0.0f || m_velocity.y != 0.0f)) {
        Vector2 position = contentRect->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = ScrollAxis(m_velocity, axis);
            float& at = ScrollAxis(position, axis);
            const float over = ScrollAxis(offset, axis);
            if (movementType == MovementType::Elastic && over != 0.0f) {
                // Heads for the place without a gap; speed is passed by reference and carries over
                // to the next frame.
                at = Mathf::SmoothDamp(at, at + over, speed, elasticity, Mathf::Infinity, deltaTime);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (inertia) {
                // The power makes the decay independent of the frame rate: at a rate of 0.25, a
                // speed of 1000 is 500 after half a second and 250 after another half, as after a
                // single step of one second.
                speed *= std::pow(decelerationRate, deltaTime);
                // Decay alone would leave the content creeping on; below 1 unit a second it stops.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                at += speed * deltaTime;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - contentRect->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (deltaTime > 0.0f && m_dragging && inertia) {
        // Must run before UpdatePrevData below overwrites the previous position. The velocity is
        // blended in: at 0.02 s a frame the newest sample weighs 0.2, so from rest a movement of
        // 500 a second gives 100. Holding still feeds in zeros, so a pause before letting go takes
        // the throw away.
        const Vector2 moved = (contentRect->AnchoredPosition() - m_prevPosition) * (1.0f / deltaTime);
        m_velocity = Vector2::Lerp(m_velocity, moved, deltaTime * 10.0f);
    }
    const Vector2 now = contentRect->AnchoredPosition();
    // A resized view or content is reported as well as a move. The state is recorded before
    // listeners run, so whatever they change is compared with the state being reported.
    if (!(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
        now.x != m_prevPosition.x || now.y != m_prevPosition.y) {
        UpdatePrevData();
        ReportChange();
    }
}

float ScrollRect::NormalizedAxis(int axis) const {
    Box view;
    Box contentBox;
    Measure(view, contentBox);
    const float viewSize = ScrollAxis(view.Size(), axis);
    const float contentSize = ScrollAxis(contentBox.Size(), axis);
    const float viewMin = ScrollAxis(view.min, axis);
    const float contentMin = ScrollAxis(contentBox.min, axis);
    // With nothing to scroll the division has no meaning, so the answer is one end or the other.
    if (contentSize - viewSize < 0.001f) return viewMin > contentMin ? 1.0f : 0.0f;
    // Example: view 0 to 100, content -50 to 250: 50 / 200 = 0.25. Content pulled past an edge
    // gives values outside 0..1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

bool ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* contentRect = content.Get();
    if (!contentRect) return false;
    UpdateBounds();
    const float hidden = ScrollAxis(m_contentBounds.Size(), axis) - ScrollAxis(m_viewBounds.Size(), axis);
    // NormalizedAxis turned round: view 0 to 100, content 0 to 300 and value 0.25 want the
    // content's low edge at -50, a move of -50. The value is not clamped, and an axis locked for
    // dragging is moved too.
    const float wantedMin = ScrollAxis(m_viewBounds.min, axis) - value * hidden;
    Vector2 position = contentRect->AnchoredPosition();
    const float target = ScrollAxis(position, axis) + wantedMin - ScrollAxis(m_contentBounds.min, axis);
    if (std::fabs(ScrollAxis(position, axis) - target) <= 0.01f) return false;
    ScrollAxis(position, axis) = target;
    contentRect->SetAnchoredPosition(position);
    // Otherwise LateUpdate would coast away from the place just set.
    ScrollAxis(m_velocity, axis) = 0.0f;
    UpdateBounds();
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    // Without content the position is a plain stored value.
    if (!content) return m_position;
    return Vector2{NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content) {
        if (position.x == m_position.x && position.y == m_position.y) return;
        m_position = position;
        onValueChanged.Invoke(m_position);
        return;
    }
    // Both axes are moved before the one report, and recording the state first keeps LateUpdate
    // from reporting the same move again.
    const bool movedX = SetNormalizedAxis(position.x, 0);
    const bool movedY = SetNormalizedAxis(position.y, 1);
    if (!movedX && !movedY) return;
    UpdatePrevData();
    ReportChange();
}

float ScrollRect::horizontalNormalizedPosition() const {
    return normalizedPosition().x;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    // The other axis is handed its own current value; where it has content to scroll, that works
    // out to where it already stands, so it keeps its speed.
    SetNormalizedPosition(Vector2{value, normalizedPosition().y});
}

float ScrollRect::verticalNormalizedPosition() const {
    return normalizedPosition().y;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(Vector2{normalizedPosition().x, value});
}

}  // namespace engine
