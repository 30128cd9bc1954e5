#pragma once
// Small pieces of script surfaces: a bound class's engine references as script properties (the
// object, or nil once it is gone, set from the scripts' object or nil) and its lists of them (read
// as a list of the live objects); a script function as an action without arguments.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace lua {

template <class C, class T, class B>
void RefProperty(ClassBuilder<C>& c, std::string_view name, engine::Ref<T> B::*field) {
    c.Property(
        name, [field](C& self) -> T* { return (self.*field).Get(); },
        [field](C& self, T* value) { self.*field = value; });
}

template <class C, class T, class B>
void RefListProperty(ClassBuilder<C>& c, std::string_view name, std::vector<engine::Ref<T>> B::*field) {
    c.Property(name, [field](C& self) {
        std::vector<T*> live;
        for (const engine::Ref<T>& r : self.*field)
            if (T* t = r.Get()) live.push_back(t);
        return live;
    });
}

// Calls fn with no arguments; empty when fn is not a function.
inline std::function<void()> ScriptAction(const LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn] { fn.Call<void>(); };
}

}  // namespace lua
