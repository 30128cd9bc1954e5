/*
 * Blocks repeated clicks by taking an element's graphics out of ray casting for a while.
 * AddInterval attaches and configures the component, OnPointerClick starts Pause, and Pause keeps
 * the saved flags in its own coroutine frame.
 */
#include "ui/controls/input/button_interval.h"

#include <utility>
#include <vector>

#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

ButtonInterval* ButtonInterval::AddInterval(engine::GameObject* go, float duration) {
    RW_PATCH_STATIC(ButtonInterval, AddInterval, go, duration);
    if (!go) return nullptr;
    ButtonInterval* interval = go->GetComponent<ButtonInterval>();
    // A repeated call reuses the component and only changes its duration.
    if (!interval) interval = go->AddComponent<ButtonInterval>();
    interval->duration = duration;
    return interval;
}

void ButtonInterval::OnPointerClick(engine::PointerEventData& eventData) {
    RW_PATCH(ButtonInterval, OnPointerClick, eventData);
    engine::EventTrigger::OnPointerClick(eventData);
    RwSingleMono* runner = Rw::Mono::CoroutineManager::GetInstance();
    // Pause is static and gets a Ref and a copy of the duration, so it needs nothing from this
    // component while it waits.
    if (runner) runner->StartCoroutine(Pause(engine::Ref<engine::GameObject>(GetGameObject()), duration));
}

engine::Coroutine ButtonInterval::Pause(engine::Ref<engine::GameObject> element, float seconds) {
    std::vector<std::pair<engine::Ref<engine::Graphic>, bool>> found;
    if (engine::GameObject* go = element.Get()) {
        for (engine::Graphic* graphic : go->GetComponentsInChildren<engine::Graphic>(false)) {
            // The old flag is saved before the change, so a graphic that ignored rays beforehand
            // still does afterwards.
            found.emplace_back(engine::Ref<engine::Graphic>(graphic), graphic->RaycastTarget());
            graphic->SetRaycastTarget(false);
        }
    }
    auto wait = engine::WaitForSeconds(seconds);
    co_await wait;
    for (auto& [graphic, target] : found)
        if (engine::Graphic* g = graphic.Get()) g->SetRaycastTarget(target);
}
