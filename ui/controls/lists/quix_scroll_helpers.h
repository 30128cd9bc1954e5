#pragma once
// Reactions to drags past the ends of a scroll view. QuixScorllDragover raises OnDragOver once when
// the content is pulled more than DragToggleSize past an edge, lets it stay pulled while the work
// is pending (elasticity 100), appends its waiting objects after DragTimeout seconds and then cools
// for half a second. UScrollRect tells its users during a drag whether the content is pulled more
// than -f units past its bottom end, and calls callback2 when such a drag ends.

#include <deque>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/quix_scroll_rect.h"

class QuixScorllDragover : public engine::MonoBehaviour {
public:
    enum class OverBordType { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    using DragOverAction = Delegate<void(OverBordType)>;

    QuixScorllDragover() = default;
    QuixScorllDragover(const QuixScorllDragover& other)
        : engine::MonoBehaviour(other),
          ScrollView(other.ScrollView),
          DragToggleSize(other.DragToggleSize),
          DragTimeout(other.DragTimeout) {}

    // Takes its own size and listens to the scroll view.
    void Start() override;
    // Appends the waiting objects once the pull's time has run out.
    void LateUpdate() override;
    void OnDestroy() override;

    // An equal action is removed before it is added: never twice.
    void AddOnDragOver(DragOverAction action);
    void RemoveOnDragOver(const DragOverAction& action);
    // Ends a pull: cooling for 0.5 s, elasticity 0.3.
    void ScrollReset();

    bool IsOverWaiting() const { return overWaiting; }
    bool IsCooling() const { return scrollCooling; }

    engine::Ref<QuixScrollRect> ScrollView;
    engine::Vector2 selfSize{};
    float DragToggleSize = 30.0f;
    float DragTimeout = 3.0f;
    float maxMove = 0.0f;
    std::deque<engine::Ref<engine::GameObject>> queue;

private:
    void OnScrollValueChanged(engine::Vector2 value);
    void Report(OverBordType type);
    void OnDragTimeout();
    void OnCoolingEnd();
    // Four copies of the content's first child wait to be appended.
    void FillQueue();

    std::vector<DragOverAction> m_onDragOver;
    bool overWaiting = false;
    bool scrollCooling = false;
    bool dragTimeout = true;
    engine::ListenerId m_listener = 0;
};

class UScrollRect : public engine::ScrollRect {
public:
    using PullAction = Delegate<void(bool)>;
    using ReleaseAction = Delegate<void()>;

    UScrollRect() = default;
    UScrollRect(const UScrollRect& other) : engine::ScrollRect(other), f(other.f) {}

    // Listens to its own value reports.
    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    float f = -30.0f;
    bool isRef = false;
    bool isDrag = false;
    PullAction callback1;
    ReleaseAction callback2;

private:
    void OnValueReport(engine::Vector2 v);
};
