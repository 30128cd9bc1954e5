#pragma once
// What the boot's script surfaces share: a component's engine references as script properties
// (the object, or nil once it is gone; set from the scripts' object or nil) and its lists of them
// (read as a list of the live objects).

#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "script/lua/script_binder.h"

namespace Vornis::boot_scripts {

template <class C, class T>
void RefProperty(lua::ClassBuilder<C>& c, std::string_view name, engine::Ref<T> C::*field) {
    c.Property(
        name, [field](C& self) -> T* { return (self.*field).Get(); },
        [field](C& self, T* value) { self.*field = value; });
}

template <class C, class T>
void RefListProperty(lua::ClassBuilder<C>& c, std::string_view name, std::vector<engine::Ref<T>> C::*field) {
    c.Property(name, [field](C& self) {
        std::vector<T*> live;
        for (const engine::Ref<T>& r : self.*field)
            if (T* t = r.Get()) live.push_back(t);
        return live;
    });
}

}  // namespace Vornis::boot_scripts
