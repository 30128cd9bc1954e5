/*
 * Static helpers over an object's components, which keep no state of their own. The listener pair
 * works through the graphic's raycast flag and the EventTrigger on its object, which adding
 * creates on demand and removing destroys.
 */
#include "ui/framework/widgets/mono_extends.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

engine::RectTransform* MonoExtends::rectTransform(engine::GameObject* obj) {
    RW_PATCH_STATIC_OVERLOAD(MonoExtends, rectTransform, 0, obj);
    return obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* MonoExtends::rectTransform(engine::Component* obj) {
    RW_PATCH_STATIC_OVERLOAD(MonoExtends, rectTransform, 1, obj);
    return obj ? rectTransform(obj->GetGameObject()) : nullptr;
}

void MonoExtends::ForceRebuildLayoutImmediate(engine::RectTransform* rectTransform) {
    RW_PATCH_STATIC(MonoExtends, ForceRebuildLayoutImmediate, rectTransform);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform);
}

void MonoExtends::AddListerner(engine::Graphic* graphic, engine::EventTriggerType eventType,
                               EventCall eventCall) {
    RW_PATCH_STATIC(MonoExtends, AddListerner, graphic, eventType, eventCall);
    if (!graphic) return;
    graphic->SetRaycastTarget(true);
    engine::GameObject* go = graphic->GetGameObject();
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    engine::EventTrigger::Entry entry;
    entry.eventID = eventType;
    // The function is moved into the listener, which therefore owns it after this call returns. An
    // empty one still gets an entry; the test inside keeps the event from throwing
    // std::bad_function_call.
    entry.callback.AddListener(engine::Unowned([call = std::move(eventCall)](engine::BaseEventData& data) {
        if (call) call(data);
    }));
    trigger->triggers.push_back(std::move(entry));
}

void MonoExtends::RemoveListerner(engine::Graphic* graphic) {
    RW_PATCH_STATIC(MonoExtends, RemoveListerner, graphic);
    if (!graphic) return;
    // The flag is cleared even if there is no trigger.
    graphic->SetRaycastTarget(false);
    // The whole component goes, along with entries that others put on it.
    if (auto* trigger = graphic->GetGameObject()->GetComponent<engine::EventTrigger>())
        engine::Object::DestroyImmediate(trigger);
}
