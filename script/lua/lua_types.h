#pragma once
// Conversions by run-time type, for callers that only hold a type_info and an address (the patch
// hooks' frames): every type that appears in a binding is registered, the scalar and text types
// from the start.

#include <lua.hpp>

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "script/lua/lua_stack.h"

namespace lua {

struct TypeOps {
    std::string name;
    // Pushes the object at address; byRef pushes an object itself instead of a copy.
    void (*push)(lua_State* L, void* address, bool byRef);
    // Reads idx as the type: sets *address to the value (an object itself when byRef) and answers
    // what keeps a converted value alive. Throws ArgError.
    std::shared_ptr<void> (*read)(lua_State* L, int idx, bool byRef, void** address);
};

const TypeOps* FindTypeOps(const std::type_info& type);
void AddTypeOps(const std::type_info& type, TypeOps ops);  // the first registration stays
// Adds make() for type unless type has its converters already.
void AddTypeOpsOnce(const std::type_info& type, TypeOps (*make)());

// The name of the list type of elements named `element`: "List<element>".
std::string ListName(const std::string& element);

// Objects whose copies Lua may own (engine objects always cross by pointer).
template <class T>
inline constexpr bool kCopyable = std::is_copy_constructible_v<T> && !std::is_base_of_v<engine::Object, T>;

// Small values that need no destructor (pointers, numbers) are read into a value slot.
template <class T>
inline constexpr bool kSlotted = std::is_trivially_destructible_v<T> && sizeof(T) <= kSlotSize &&
                                 alignof(T) <= alignof(std::max_align_t);

template <class T>
TypeOps MakeTypeOps() {
    TypeOps ops;
    ops.name = ExpectedName<T>();
    ops.push = [](lua_State* L, void* address, bool byRef) {
        T& value = *static_cast<T*>(address);
        if constexpr ((ObjectType<T> || ListType<T>)&&kCopyable<T>) {
            if (byRef) {
                Push(L, value);
            } else {
                Push(L, T(value));
            }
        } else {
            (void)byRef;
            Push(L, value);
        }
    };
    ops.read = [](lua_State* L, int idx, bool byRef, void** address) -> std::shared_ptr<void> {
        if constexpr (ObjectType<T>) {
            T& object = ToReference<T>(L, idx);
            if constexpr (kCopyable<T>) {
                if (!byRef) {
                    auto copy = std::make_shared<T>(object);
                    *address = copy.get();
                    return copy;
                }
            }
            (void)byRef;
            *address = &object;
            return nullptr;
        } else if constexpr (kSlotted<T>) {
            (void)byRef;
            const T value = Read<T>(L, idx);
            std::shared_ptr<void> slot = NewValueSlot(address);
            ::new (*address) T(value);
            return slot;
        } else {
            (void)byRef;
            T* value = nullptr;
            std::shared_ptr<void> owned = OwnNew(value, Read<T>(L, idx));
            *address = value;
            return owned;
        }
    };
    return ops;
}

// A stand-in that carries a value of another type through a bound call (DataManager's rows, in
// script/bindings) registers nothing itself: whoever makes one registers the type it stands for.
template <class T>
struct StandIn : std::false_type {};

// Every binding site registers its types, again in each new environment: a type registered once
// stays registered for the process (registrations are never removed), so each type asks the table
// once a process, the first time any thread gets here.
template <class T>
void RegisterType() {
    if constexpr (!std::is_void_v<T> && !StandIn<T>::value) {
        [[maybe_unused]] static const bool registered = (AddTypeOpsOnce(typeid(T), &MakeTypeOps<T>), true);
    }
}

// The list operations of std::vector<E>: elements by the value rule, objects by reference.
template <class V>
const ListOps& ListOpsOf() {
    using E = typename V::value_type;
    static const ListOps ops{
        ListName(ExpectedName<E>()),
        [](void* list) { return static_cast<V*>(list)->size(); },
        [](lua_State* L, void* list, std::size_t i) {
            auto& element = (*static_cast<V*>(list))[i];
            if constexpr (std::is_same_v<E, bool>) {
                lua_pushboolean(L, element);
            } else {
                Push(L, element);
            }
        },
        [](lua_State* L, void* list, std::size_t i, int idx) {
            (*static_cast<V*>(list))[i] = Read<E>(L, idx);
        },
        [](lua_State* L, void* list, int idx) { static_cast<V*>(list)->push_back(Read<E>(L, idx)); },
        [](void* list, std::size_t i) {
            auto& v = *static_cast<V*>(list);
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        },
        [](void* list) { static_cast<V*>(list)->clear(); },
        // Through the push_back of add, not V's own assignment: one instantiation less per list type.
        [](void* list, const void* from) {
            auto& v = *static_cast<V*>(list);
            const auto& source = *static_cast<const V*>(from);
            if (&v == &source) return;
            v.clear();
            for (const auto& element : source)
                v.push_back(E(element));
        },
    };
    return ops;
}

}  // namespace lua
