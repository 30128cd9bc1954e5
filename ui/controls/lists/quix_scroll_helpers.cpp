/*
 * Turns scroll reports into edge pulls for two kinds of view. In the first, a report past an edge
 * latches one pull, calls the listeners and starts a timer; once that fires, the next late update
 * moves the queued objects into the content and resets into a short cooling period in which
 * reports are ignored. The reset is public, so a pull can also be ended before its timer. In the
 * second, reports count only between the begin and end of a drag, and the last one decides what
 * the release calls.
 */
#include "ui/controls/lists/quix_scroll_helpers.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "platform/ui/content_size_fitter.h"

namespace {

// The shortest text that reads back as the same float.
std::string DragoverNumberText(float value) {
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // tested. to_chars writes no terminator, hence the string is built from the pointer range.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void QuixScorllDragover::Start() {
    RW_PATCH(QuixScorllDragover, Start);
    // Taken once: the edge limits keep using this size if the object is resized later.
    if (auto* own = GetComponent<engine::RectTransform>()) selfSize = own->SizeDelta();
    if (QuixScrollRect* view = ScrollView.Get())
        m_listener = view->onValueChanged.AddListener(
            engine::Owned(this, [this](engine::Vector2 value) { OnScrollValueChanged(value); }));
}

void QuixScorllDragover::OnDestroy() {
    RW_PATCH(QuixScorllDragover, OnDestroy);
    // The id came from the view that ScrollView held in Start, so the field must still point to
    // that view here.
    if (QuixScrollRect* view = ScrollView.Get()) view->onValueChanged.RemoveListener(m_listener);
    TimerManager::StopTimer(TimerCallBack(this, &QuixScorllDragover::OnDragTimeout));
    TimerManager::StopTimer(TimerCallBack(this, &QuixScorllDragover::OnCoolingEnd));
}

void QuixScorllDragover::AddOnDragOver(DragOverAction action) {
    RW_PATCH(QuixScorllDragover, AddOnDragOver, action);
    // Adding an action again moves it to the end of the call order.
    RemoveOnDragOver(action);
    m_onDragOver.push_back(std::move(action));
}

void QuixScorllDragover::RemoveOnDragOver(const DragOverAction& action) {
    RW_PATCH(QuixScorllDragover, RemoveOnDragOver, action);
    std::erase(m_onDragOver, action);
}

void QuixScorllDragover::OnScrollValueChanged(engine::Vector2 value) {
    RW_PATCH(QuixScorllDragover, OnScrollValueChanged, value);
    if (scrollCooling) return;
    QuixScrollRect* view = ScrollView.Get();
    engine::RectTransform* holder = view ? view->content.Get() : nullptr;
    if (!holder) return;
    const engine::Rect r = holder->GetRect();
    const engine::Vector2 at = holder->AnchoredPosition();
    if (view->vertical) {
        // The scrollable length: content 1000 high in a view of 400 gives 600. With a toggle of
        // 30, y = -31 reports Top, y = 631 reports Bottom, and -30 to 630 reports nothing. A view
        // that scrolls on both axes is checked on this one only.
        maxMove = r.height - selfSize.y;
        if (at.y < -DragToggleSize)
            Report(OverBordType::Top);
        else if (at.y - maxMove > DragToggleSize)
            Report(OverBordType::Bottom);
    } else if (view->horizontal) {
        maxMove = r.width - selfSize.x;
        if (at.x < -DragToggleSize)
            Report(OverBordType::Left);
        else if (at.x - maxMove > DragToggleSize)
            Report(OverBordType::Right);
    }
}

void QuixScorllDragover::Report(OverBordType type) {
    RW_PATCH(QuixScorllDragover, Report, type);
    if (overWaiting) return;
    // Latched before the listeners run, so a scroll report raised by one of them cannot start a
    // second pull.
    overWaiting = true;
    if (QuixScrollRect* view = ScrollView.Get()) view->elasticity = 100.0f;
    // Iterates over a copy, so a listener may add or remove actions; such changes take effect from
    // the next pull.
    const std::vector<DragOverAction> actions = m_onDragOver;
    for (const DragOverAction& action : actions)
        if (action) action(type);
    dragTimeout = false;
    // A pull ended early by ScrollReset leaves its timer running. With a 3 s timeout, a pull at 0
    // s reset at 1 s and a new pull at 2 s, the old timer would otherwise end the new pull at 3 s.
    TimerManager::StopTimer(TimerCallBack(this, &QuixScorllDragover::OnDragTimeout));
    TimerManager::StartTimer(TimerCallBack(this, &QuixScorllDragover::OnDragTimeout), DragTimeout);
}

void QuixScorllDragover::OnDragTimeout() {
    RW_PATCH(QuixScorllDragover, OnDragTimeout);
    dragTimeout = true;
}

void QuixScorllDragover::LateUpdate() {
    RW_PATCH(QuixScorllDragover, LateUpdate);
    // dragTimeout starts out true, so before the first pull it is overWaiting that stops this.
    if (!dragTimeout || !overWaiting) return;
    QuixScrollRect* view = ScrollView.Get();
    engine::RectTransform* holder = view ? view->content.Get() : nullptr;
    while (!queue.empty()) {
        engine::GameObject* object = queue.front().Get();
        queue.pop_front();
        if (object && holder) object->GetTransform()->SetParent(holder->GetTransform(), false);
    }
    ScrollReset();
}

// Does nothing without a content or a first child to copy; each further call queues four more
// behind those already waiting.
void QuixScorllDragover::FillQueue() {
    RW_PATCH(QuixScorllDragover, FillQueue);
    QuixScrollRect* view = ScrollView.Get();
    engine::RectTransform* holder = view ? view->content.Get() : nullptr;
    if (!holder || holder->GetTransform()->ChildCount() == 0) return;
    engine::GameObject* first = holder->GetTransform()->GetChild(0)->GetGameObject();
    for (int i = 0; i < 4; ++i)
        queue.emplace_back(engine::Instantiate(first));
}

void QuixScorllDragover::ScrollReset() {
    RW_PATCH(QuixScorllDragover, ScrollReset);
    // A reset during cooling starts the half second afresh instead of letting the earlier timer
    // cut it short.
    TimerManager::StopTimer(TimerCallBack(this, &QuixScorllDragover::OnCoolingEnd));
    overWaiting = false;
    scrollCooling = true;
    if (QuixScrollRect* view = ScrollView.Get()) view->elasticity = 0.3f;
    TimerManager::StartTimer(TimerCallBack(this, &QuixScorllDragover::OnCoolingEnd), 0.5f);
}

void QuixScorllDragover::OnCoolingEnd() {
    RW_PATCH(QuixScorllDragover, OnCoolingEnd);
    scrollCooling = false;
}

void UScrollRect::Awake() {
    RW_PATCH(UScrollRect, Awake);
    engine::ScrollRect::Awake();
    onValueChanged.AddListener(engine::Owned(this, [this](engine::Vector2 v) { OnValueReport(v); }));
}

void UScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    RW_PATCH(UScrollRect, OnBeginDrag, eventData);
    engine::ScrollRect::OnBeginDrag(eventData);
    isDrag = true;
}

void UScrollRect::OnValueReport(engine::Vector2 v) {
    RW_PATCH(UScrollRect, OnValueReport, v);
    if (!isDrag) return;
    // The true includes inactive children. The search runs only during a drag, so a missing fitter
    // shows up at the first value change of a drag, not at start.
    auto* fitter = GetGameObject()->GetComponentInChildren<engine::ContentSizeFitter>(true);
    engine::RectTransform* rect = fitter ? fitter->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect)
        throw std::runtime_error("UScrollRect: no content size fitter at or under " +
                                 GetGameObject()->Name());
    const float h = rect->GetRect().height;
    engine::Debug::Log("^^^重新刷新列表" + DragoverNumberText(v.y * h));
    // The vertical value is 0 at the bottom end and negative below it. With f = -30 and a height
    // of 1000, -0.04 gives -40 and sets isRef, while -0.02 gives -20 and does not.
    isRef = f > v.y * h;
    if (callback1) callback1(isRef);
}

void UScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(UScrollRect, OnEndDrag, eventData);
    engine::ScrollRect::OnEndDrag(eventData);
    // The pull state is withdrawn before the release is announced, and isRef is cleared only after
    // both calls because it decides the second.
    if (callback1) callback1(false);
    if (isRef && callback2) callback2();
    isRef = false;
    isDrag = false;
}
