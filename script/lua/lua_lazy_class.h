#pragma once
// Classes bound at their first use. A lazily published class has its class table under the root
// from the start, at the place and in the order an eager binding would have put it, so the root
// reads, iterates and is written as before; the binding runs when a script indexes, assigns to or
// calls that table, or when C++ asks for the class of its type (a pushed object, a binding that
// extends the class). The binding then takes the published table over as the class table.
// Before that, only rawget/next on the table itself and getmetatable see the difference.

#include <lua.hpp>

#include <string>
#include <typeindex>
#include <typeinfo>

#include "script/lua/lua_class.h"

namespace lua {

// One lazily published class: its type and its binding. It must outlive every state it is
// published in. Types are known by their type_info's name (one per type in a program linked
// statically, as this one is).
struct LazyClass {
    const std::type_info* type = nullptr;
    void (*bind)(lua_State* L, const void* data) = nullptr;
    const void* data = nullptr;  // what the binding is handed
};

// Sizes the state's list of lazily published classes for `count` more (before publishing many).
void ReserveLazyClasses(lua_State* L, int count);
// Makes the class table of `how.type` under the root as `name` and leaves it on the stack, for
// the caller to put raw fields in (pop it afterwards), made with room for `fields` of them. The
// type must not be bound yet.
void PublishLazyClass(lua_State* L, const std::string& name, const LazyClass& how, int fields = 0);

// Runs the binding of `type` when it is published lazily and not bound yet: true when it ran.
bool BindLazyClass(lua_State* L, std::type_index type);
// Runs the binding of the class whose waiting table is at idx: true when it ran.
bool BindLazyTable(lua_State* L, int idx);
// The class bound for `type` (a lazily published one is bound first); null when there is none.
ClassInfo* BoundClass(lua_State* L, std::type_index type);

// Prepares cls (as PrepareClass) on the table published for its type, from inside the binding
// that BindLazyClass runs; false (nothing done) when cls's type has no table waiting.
bool AdoptLazyClassTable(lua_State* L, ClassInfo& cls);

// The part of PrepareClass that the adopting binding shares (lua_class.cpp): the class table at
// the top of the stack becomes cls's, under the root only when `publish` is set.
void PrepareClassOnTable(lua_State* L, ClassInfo& cls, bool publish);
// Puts the class table at the top of the stack under the root as `name` (namespaces as nested
// tables; it takes over the classes published nested in a namespace of its name).
void PublishClassTable(lua_State* L, const std::string& name);

}  // namespace lua
