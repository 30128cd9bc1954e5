#pragma once
// Delivery of the engine's per-object notices (contacts, visibility) to the components of one
// object that take them. A component takes a kind of notice by also deriving from its receiver
// interface. Like the engine, notices reach disabled components too, but only once their Awake
// ran and never after Destroy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace engine::detail {

// The behaviour and the receiver I that c is, when its class takes notices of I (null when not).
// The answer depends only on c's most-derived class and on which of its subobjects c is, and the
// vtable pointer at c names exactly that pair (the Itanium C++ ABI puts it first in every
// polymorphic subobject): the two offsets the casts found for the first component with that
// vtable hold for every later one. Kept per thread, never forgotten.
template <class I>
struct NoticeTaker {
    MonoBehaviour* behaviour = nullptr;
    I* receiver = nullptr;
};

template <class I>
NoticeTaker<I> CastForNotices(Component& c) {
    struct Offsets {
        bool takes = false;
        std::ptrdiff_t behaviour = 0;
        std::ptrdiff_t receiver = 0;
    };
    thread_local std::unordered_map<const void*, Offsets> known;
    // The last answers by vtable in a small table in front of the map (a vtable a slot).
    struct Recent {
        const void* vptr = nullptr;
        Offsets offsets;
    };
    constexpr std::size_t kRecent = 64;
    thread_local std::array<Recent, kRecent> recent{};
    const void* vptr = nullptr;
    std::memcpy(&vptr, static_cast<const void*>(&c), sizeof vptr);
    auto* base = reinterpret_cast<char*>(&c);
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(vptr) >> 4) % kRecent];
    if (slot.vptr != vptr) {
        auto it = known.find(vptr);
        if (it == known.end()) {
            auto* behaviour = dynamic_cast<MonoBehaviour*>(&c);
            auto* receiver = dynamic_cast<I*>(&c);
            Offsets o;
            if (behaviour && receiver)
                o = {true, reinterpret_cast<char*>(behaviour) - base,
                     reinterpret_cast<char*>(receiver) - base};
            it = known.emplace(vptr, o).first;
        }
        slot = {vptr, it->second};
    }
    if (!slot.offsets.takes) return {};
    return {reinterpret_cast<MonoBehaviour*>(base + slot.offsets.behaviour),
            reinterpret_cast<I*>(base + slot.offsets.receiver)};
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
        if (!component) continue;
        const NoticeTaker<I> cast = CastForNotices<I>(*component);
        if (!cast.receiver) continue;
        Taker taker{Ref<Component>(component), cast.behaviour, cast.receiver};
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
