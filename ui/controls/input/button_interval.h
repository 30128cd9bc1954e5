#pragma once
// A pause after each click: the element and its active children let pointers through for
// `duration` seconds of game time (so the pause never ends at time scale 0). The pause runs on the
// foundation's shared routine runner and ends even when the element is deactivated meanwhile.

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/ui/event_trigger.h"

class ScriptBinder;

namespace engine {
class GameObject;
}

class ButtonInterval : public engine::EventTrigger {
public:
    ButtonInterval() = default;
    ButtonInterval(const ButtonInterval& other) : engine::EventTrigger(other), duration(other.duration) {}

    static void BindScript(ScriptBinder& b);

    // The object's ButtonInterval (added when it has none) with that duration.
    static ButtonInterval* AddInterval(engine::GameObject* go, float duration);

    // The trigger entries, then the pause.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    float duration = 1.0f;

private:
    // Switches the ray-cast target flags of the graphics under `element` off for `seconds`, then
    // gives each graphic still there its flag back.
    static engine::Coroutine Pause(engine::Ref<engine::GameObject> element, float seconds);
};
