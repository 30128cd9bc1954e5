/*
 * Decides what a click on the full-screen mask does. The raycast filter runs first and leaves in
 * lastValid whether the point was in the hole; OnPointerClick then relies on that flag, so the two
 * must see the same pointer position. Inside, the click goes to the target; outside, it runs the
 * callback or raises clickMissed.
 */
#include "guide/framework/guide_mask.h"

#include <vector>

#include "guide/framework/guide_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform_utility.h"

namespace VexaLib::Guide {

bool GuideMask::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
    // Cleared first, so with no target or no hole the point counts as outside.
    lastValid = false;
    if (Target() && clip_rectTransform) {
        engine::Vector2 local{};
        // GetRect is in the hole's local space, hence the conversion; a failed conversion skips
        // Contains and counts as outside.
        lastValid = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                        clip_rectTransform.Get(), screenPoint, eventCamera, local) &&
                    clip_rectTransform->GetRect().Contains(local);
    }
    return true;
}

void GuideMask::OnPointerClick(engine::PointerEventData& eventData) {
    if (lastValid) {
        // The mask is expected as hits[0] and the target as hits[1]. With mask, popup, target,
        // hits[1] is the popup, so the guide is stopped and the click is not delivered.
        const std::vector<engine::Graphic*> hits = engine::EventSystem::RaycastAll(eventData.position);
        engine::Component* target = Target();
        if (hits.size() < 2 || !target || hits[1]->GetGameObject() != target->GetGameObject()) {
            engine::Debug::LogError("GuideMask: the click inside the guide hole did not reach its target");
            GuideManager::Instance().StopExecute();
            return;
        }
        engine::ExecuteEvents::Execute(target->GetGameObject(), eventData,
                                       engine::ExecuteEvents::pointerClickHandler);
    } else if (onOtherRectClick) {
        if (IsPassEvent) PassEvent(eventData);
        // Checked again because the passed click can run code that clears the callback.
        if (onOtherRectClick) {
            // Called through a copy, since the action may replace or clear the member while it
            // runs.
            const std::function<void()> action = onOtherRectClick;
            action();
        }
    }
    // Also reached when the callback was cleared during this click.
    if (!lastValid && !onOtherRectClick) clickMissed.Invoke();
}

void GuideMask::PassEvent(engine::PointerEventData& eventData) {
    const std::vector<engine::Graphic*> hits = engine::EventSystem::RaycastAll(eventData.position);
    if (hits.empty()) return;
    engine::GameObject* current = eventData.pointerCurrentRaycast.gameObject.Get();
    if (hits.front()->GetGameObject() != current)
        engine::Debug::LogError("GuideMask: something other than the guide mask is on top of the click");
    for (engine::Graphic* hit : hits) {
        // Skips the mask's own object; the first other object gets the click and the search ends.
        if (hit->GetGameObject() == current) continue;
        engine::ExecuteEvents::Execute(hit->GetGameObject(), eventData,
                                       engine::ExecuteEvents::pointerClickHandler);
        return;
    }
}

void GuideMask::OtherRectClick() {
    if (onOtherRectClick) {
        const std::function<void()> action = onOtherRectClick;
        action();
    }
}

void ClickObservable::OnPointerClick(engine::PointerEventData&) {
    m_OnClick.Invoke();
}

}  // namespace VexaLib::Guide
