/*
 * Maps each event value to one observer component type and hands the action to the live instance
 * on the object. Registration adds a component when there is none, while removal leaves such an
 * object untouched. Both use the same lookup, so an action is taken from the observer that the
 * next registration would reach.
 */
#include "foundation/scene/observer_mono.h"

#include <string>

#include "foundation/scene/observers.h"
#include "platform/base/debug_log.h"

namespace Rw::Mono {

namespace {

// An observer already on its way out (its delayed clear ran this frame) would take the callback
// with it: it counts as none.
template <class O>
O* Live(engine::GameObject* go) {
    // Goes through all of them because an observer marked for destruction may stand in the list
    // before its replacement.
    for (O* observer : go->GetComponents<O>())
        if (!observer->IsMarkedForDestroy()) return observer;
    return nullptr;
}

template <class O, class A>
void Regist(engine::GameObject* go, const A& action) {
    O* observer = Live<O>(go);
    // Also reached when the only observer present is marked for destruction; the old and the new
    // one then share the object for a while.
    if (!observer) observer = go->AddComponent<O>();
    observer->Regist(action);
}

template <class O>
void Remove(engine::GameObject* go, const ObserverMono::TriggerAction& action,
            const std::optional<WaitObject>& clear_yield) {
    // An action that is not in the list still reaches the empty check in ObserverBase::Remove, so
    // an already empty observer can have its clear scheduled here.
    if (O* observer = Live<O>(go)) observer->Remove(action, clear_yield);
}

void Refuse(const char* op, int evt) {
    engine::Debug::LogError(std::string("ObserverMono.") + op + ": no observer for event " +
                            std::to_string(evt));
}

}  // namespace

void ObserverMono::RegistTrigger(engine::GameObject* go, EventTrigger evt, const TriggerAction& action) {
    if (!go) return;
    switch (evt) {
        case EventTrigger::TriggerEnter:
            return Regist<ObserverTriggerEnter>(go, action);
        case EventTrigger::TriggerStay:
            return Regist<ObserverTriggerStay>(go, action);
        case EventTrigger::TriggerExit:
            return Regist<ObserverTriggerExit>(go, action);
    }
    // Reached only with a value outside the enumeration, since each case returns.
    Refuse("RegistTrigger", static_cast<int>(evt));
}

void ObserverMono::RegistLifecyle(engine::GameObject* go, EventLifecyle evt, const LifecycleAction& action) {
    if (!go) return;
    switch (evt) {
        case EventLifecyle::Enable:
            return Regist<ObserverEnable>(go, action);
        case EventLifecyle::Disable:
            return Regist<ObserverDisable>(go, action);
        case EventLifecyle::Destroy:
            return Regist<ObserverDestroy>(go, action);
    }
    Refuse("RegistLifecyle", static_cast<int>(evt));
}

void ObserverMono::RemoveTrigger(engine::GameObject* go, EventTrigger evt, const TriggerAction& action,
                                 std::optional<WaitObject> clear_yield) {
    if (!go) return;
    switch (evt) {
        case EventTrigger::TriggerEnter:
            return Remove<ObserverTriggerEnter>(go, action, clear_yield);
        case EventTrigger::TriggerStay:
            return Remove<ObserverTriggerStay>(go, action, clear_yield);
        case EventTrigger::TriggerExit:
            return Remove<ObserverTriggerExit>(go, action, clear_yield);
    }
}

}  // namespace Rw::Mono
