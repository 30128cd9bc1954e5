#pragma once
// Helpers of the list and model views: the rectangle of an object or component, an immediate
// layout rebuild, and pointer-event entries added to a graphic's event trigger (each call adds
// one more entry; entries of one kind accumulate) or removed with the trigger.

#include <functional>

#include "platform/ui/event_trigger.h"

namespace engine {
class BaseEventData;
class Component;
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

class MonoExtends {
public:
    using EventCall = std::function<void(engine::BaseEventData&)>;

    MonoExtends() = delete;

    // The rectangle on the object (of a component: on its object); null for null or none.
    static engine::RectTransform* rectTransform(engine::GameObject* obj);
    static engine::RectTransform* rectTransform(engine::Component* obj);
    // Null does nothing.
    static void ForceRebuildLayoutImmediate(engine::RectTransform* rectTransform);
    // The graphic becomes a ray target and its object's event trigger (added when missing) one
    // more entry of that kind handing the event to eventCall. Null does nothing.
    static void AddListerner(engine::Graphic* graphic, engine::EventTriggerType eventType,
                             EventCall eventCall);
    // The graphic stops being a ray target and its object's event trigger, if any, goes at once.
    static void RemoveListerner(engine::Graphic* graphic);
};
