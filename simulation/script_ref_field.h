#pragma once
// A component's engine::Ref<T> member as a script property: the object (nil once destroyed or
// never set), and set from an object or nil.

#include "platform/core/ref.h"
#include "script/lua/script_binder.h"

template <class S, class T>
lua::ClassBuilder<S>& BindRefField(lua::ClassBuilder<S>& c, const char* name, engine::Ref<T> S::*field) {
    return c.Property(
        name, [field](S& s) { return (s.*field).Get(); }, [field](S& s, T* value) { s.*field = value; });
}
