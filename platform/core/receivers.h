#pragma once
// Delivery of the engine's per-object notices (contacts, visibility) to the components of one
// object that take them. A component takes a kind of notice by also deriving from its receiver
// interface. Like the engine, notices reach disabled components too, but only once their Awake
// ran and never after Destroy.

#include <exception>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace engine::detail {

// Calls `notify(receiver)` for each receiver I on go, in component order. A receiver that throws
// is logged and the next one still gets the notice; components added meanwhile are not told, and
// the walk stops once the object leaves the active hierarchy.
template <class I, class F>
void SendToReceivers(GameObject* go, F&& notify) {
    if (!go || !go->ActiveInHierarchy() || go->IsMarkedForDestroy()) return;
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(static_cast<std::size_t>(go->ComponentCount()));
    for (int i = 0, n = go->ComponentCount(); i < n; ++i)
        snapshot.emplace_back(go->GetComponentAt(i));
    for (const Ref<Component>& ref : snapshot) {
        if (!go->ActiveInHierarchy() || go->IsMarkedForDestroy()) return;
        Component* component = ref.Get();
        auto* behaviour = dynamic_cast<MonoBehaviour*>(component);
        if (!behaviour || !behaviour->AwakeCalled() || behaviour->IsMarkedForDestroy()) continue;
        I* receiver = dynamic_cast<I*>(component);
        if (!receiver) continue;
        try {
            notify(*receiver);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine::detail
