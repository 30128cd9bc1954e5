#pragma once
// Delivery of the engine's per-object notices (contacts, visibility) to the components of one
// object that take them. A component takes a kind of notice by also deriving from its receiver
// interface. Like the engine, notices reach disabled components too, but only once their Awake
// ran and never after Destroy.

#include <array>
#include <cstddef>
#include <exception>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace engine::detail {

// Whether components of c's class are behaviours that take notices of I: a fact of the class,
// learnt by casting its first component once, so the notices sent every step cast only the
// components that take them. Kept per thread (by the class's type_info), never forgotten.
template <class I>
bool TakesNotices(Component& c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(c);
    const auto it = known.find(type);
    if (it != known.end()) return it->second;
    const bool takes = dynamic_cast<MonoBehaviour*>(&c) != nullptr && dynamic_cast<I*>(&c) != nullptr;
    known.emplace(type, takes);
    return takes;
}

// Calls `notify(receiver)` for each receiver I on go, in component order. A receiver that throws
// is logged and the next one still gets the notice; components added meanwhile are not told, and
// the walk stops once the object leaves the active hierarchy.
template <class I, class F>
void SendToReceivers(GameObject* go, F&& notify) {
    if (!go || !go->ActiveInHierarchy() || go->IsMarkedForDestroy()) return;
    // The receivers as they are now, cast once; their handles say at each call whether they are
    // still there. Most objects have a few, held without an allocation.
    struct Taker {
        Ref<Component> component;
        MonoBehaviour* behaviour = nullptr;
        I* receiver = nullptr;
    };
    constexpr std::size_t kInline = 8;
    std::array<Taker, kInline> inlineTakers;
    std::vector<Taker> moreTakers;
    std::size_t count = 0;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        Component* component = go->GetComponentAt(i);
        if (!component || !TakesNotices<I>(*component)) continue;
        Taker taker{Ref<Component>(component), dynamic_cast<MonoBehaviour*>(component),
                    dynamic_cast<I*>(component)};
        if (count < kInline) {
            inlineTakers[count] = std::move(taker);
        } else {
            if (moreTakers.empty()) moreTakers.assign(inlineTakers.begin(), inlineTakers.end());
            moreTakers.push_back(std::move(taker));
        }
        ++count;
    }
    const Taker* takers = count <= kInline ? inlineTakers.data() : moreTakers.data();
    for (std::size_t k = 0; k < count; ++k) {
        if (!go->ActiveInHierarchy() || go->IsMarkedForDestroy()) return;
        const Taker& taker = takers[k];
        if (!taker.component.Get()) continue;
        if (!taker.behaviour->AwakeCalled() || taker.behaviour->IsMarkedForDestroy()) continue;
        try {
            notify(*taker.receiver);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine::detail
