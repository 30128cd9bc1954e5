#pragma once
// A component as a UI class (what dynamic_cast answers), for the walks that test every component
// of every object on their way (a graphic's canvas up its parents, its rectangle and mesh effects
// at each rebuild). The answer depends only on
// the component's most-derived class and on which of its subobjects the pointer names, and the
// vtable pointer there names exactly that pair (the Itanium C++ ABI puts it first in every
// polymorphic subobject, and no two classes share one): the cast's offset is found once per
// vtable and thread, the last answers in a small table in front of a map.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine::ui_detail {

// dynamic_cast<T*>(component); null for null.
template <class T>
T* ComponentAs(Component* component) {
    if (!component) return nullptr;
    constexpr std::ptrdiff_t kNot = std::numeric_limits<std::ptrdiff_t>::min();
    struct Known {
        const void* vptr = nullptr;
        std::ptrdiff_t offset = kNot;
    };
    constexpr std::size_t kRecent = 16;
    thread_local std::array<Known, kRecent> recent{};
    thread_local std::unordered_map<const void*, std::ptrdiff_t> known;
    const void* vptr = nullptr;
    std::memcpy(&vptr, static_cast<const void*>(component), sizeof vptr);
    auto* base = reinterpret_cast<char*>(component);
    Known& slot = recent[(reinterpret_cast<std::uintptr_t>(vptr) >> 4) % kRecent];
    if (slot.vptr != vptr) {
        auto it = known.find(vptr);
        if (it == known.end()) {
            T* cast = dynamic_cast<T*>(component);
            it = known.emplace(vptr, cast ? reinterpret_cast<char*>(cast) - base : kNot).first;
        }
        slot = {vptr, it->second};
    }
    return slot.offset == kNot ? nullptr : reinterpret_cast<T*>(base + slot.offset);
}

// go->GetComponent<T>() (the first T in component order), through ComponentAs.
template <class T>
T* FirstComponentAs(const GameObject* go) {
    for (int i = 0, n = go->ComponentCount(); i < n; ++i)
        if (T* found = ComponentAs<T>(go->GetComponentAt(i))) return found;
    return nullptr;
}

// go->GetComponents<T>() (every T in component order), through ComponentAs.
template <class T>
std::vector<T*> ComponentsAs(const GameObject* go) {
    std::vector<T*> out;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i)
        if (T* found = ComponentAs<T>(go->GetComponentAt(i))) out.push_back(found);
    return out;
}

}  // namespace engine::ui_detail
