#pragma once
// The scroll view control: a content rectangle moved inside a viewport (its own rectangle when it
// has none) by the pointer's drags, gliding on after a drag (inertia: the velocity falls by
// decelerationRate each second of unscaled time) and, by its movement type, free, springing back
// past an edge (Elastic) or held inside (Clamped). Its normalized position is 0..1 on each axis
// (0 shows the content's left or bottom edge, 1 its right or top edge). onValueChanged fires with
// the normalized position once for each late update in which the content, its size or the view's
// size changed, and at once when the position is set from code. The handlers are virtual for game
// scroll views that extend it.

#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;

    // A left-button (or finger) press stops the glide; a drag moves the content with the pointer.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // scrollDelta moves the content (up is positive y), times scrollSensitivity.
    void OnScroll(PointerEventData& eventData) override;

    // The glide and the spring back, in unscaled time; then onValueChanged when anything moved.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Without a content the position is only kept (and reported when set).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Units a second, in the content's parent space.
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = Vector2::Zero(); }
    // A drag is moving the content.
    bool IsDragging() const { return m_dragging; }

    // The rectangle the content shows through: the viewport, else its own.
    RectTransform* ViewRect() const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring back past an edge takes, about.
    float elasticity = 0.1f;
    bool inertia = true;
    // The part of the velocity left after one second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;
    // The bars attached to the view (kept for their owners; the view does not drive them here).
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

protected:
    // Moves the content (on the axes it scrolls on).
    virtual void SetContentAnchoredPosition(Vector2 position);

    // Where the content was when the running drag began; the drag moves it from there.
    Vector2 ContentStartPosition() const { return m_contentStartPosition; }
    void SetContentStartPosition(Vector2 position) { m_contentStartPosition = position; }
    // Takes the content's present position and bounds as the last seen state: a move made just
    // before raises no value-changed report at the next late update.
    void RecordLastSeenState();

private:
    struct Box {
        Vector2 min{};
        Vector2 max{};
        Vector2 Size() const { return max - min; }
        bool operator==(const Box& other) const {
            return min.x == other.min.x && min.y == other.min.y && max.x == other.max.x &&
                   max.y == other.max.y;
        }
    };

    // The view's and the content's boxes in the view's space; the content's at least as large as
    // the view's, grown about its pivot.
    void Measure(Box& view, Box& contentBox) const;
    void UpdateBounds() { Measure(m_viewBounds, m_contentBounds); }
    // How far the content must move (after moving by delta) to cover the view; zero when free.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedAxis(int axis) const;
    // True when the content moved.
    bool SetNormalizedAxis(float value, int axis);
    void UpdatePrevData();
    void ReportChange();

    Vector2 m_velocity{};
    bool m_dragging = false;
    Vector2 m_pointerStartLocalCursor{};
    Vector2 m_contentStartPosition{};
    Box m_viewBounds;
    Box m_contentBounds;
    Box m_prevViewBounds;
    Box m_prevContentBounds;
    Vector2 m_prevPosition{};
    Ref<RectTransform> m_prevContent;  // the content the previous data is of
    Vector2 m_position{0.0f, 1.0f};    // without a content
};

}  // namespace engine
