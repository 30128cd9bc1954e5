#pragma once
// Conversions by run-time type, for callers that only hold a type_info and an address (the patch
// hooks' frames): every type that appears in a binding is registered, the scalar and text types
// from the start.

#include <lua.hpp>

#include <memory>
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

// Objects whose copies Lua may own (engine objects always cross by pointer).
template <class T>
inline constexpr bool kCopyable = std::is_copy_constructible_v<T> && !std::is_base_of_v<engine::Object, T>;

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
        } else {
            (void)byRef;
            auto value = std::make_shared<T>(Read<T>(L, idx));
            *address = value.get();
            return value;
        }
    };
    return ops;
}

template <class T>
void RegisterType() {
    if constexpr (!std::is_void_v<T>) {
        static const bool once = (AddTypeOps(typeid(T), MakeTypeOps<T>()), true);
        (void)once;
    }
}

// The list operations of std::vector<E>: elements by the value rule, objects by reference.
template <class V>
const ListOps& ListOpsOf() {
    using E = typename V::value_type;
    static const ListOps ops{
        "List<" + ExpectedName<E>() + ">",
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
    };
    return ops;
}

}  // namespace lua
