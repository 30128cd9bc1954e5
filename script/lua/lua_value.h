#pragma once
// Boxed values (Rw::Reflection::Value) to Lua: numbers, booleans, texts and enums as themselves,
// lists of values as Lua arrays, shared objects of a bound class as that object. What the script
// functions that C++ calls with argument values (ScriptFunction, script messages) receive.

#include <lua.hpp>

#include <optional>
#include <span>
#include <utility>

#include "foundation/serialize/value.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_stack.h"

namespace lua {

// Pushes v; throws LuaException for a value Lua cannot hold (an inline struct of no bound class).
void PushValue(lua_State* L, const Rw::Reflection::Value& v);
// Pushes the values as one Lua array (1-based).
void PushValues(lua_State* L, std::span<const Rw::Reflection::Value> values);
// nil, booleans, integers (int64), numbers (double) and strings; other kinds are an ArgError.
Rw::Reflection::Value ReadValue(lua_State* L, int idx);

template <>
struct OwnStack<Rw::Reflection::Value> : std::true_type {};
template <>
struct OwnStack<std::span<const Rw::Reflection::Value>> : std::true_type {};

template <>
struct Stack<Rw::Reflection::Value> {
    static void Push(lua_State* L, const Rw::Reflection::Value& v) { PushValue(L, v); }
    static Rw::Reflection::Value Get(lua_State* L, int idx) { return ReadValue(L, idx); }
    static int Match(lua_State* L, int idx) {
        const int t = lua_type(L, idx);
        return t == LUA_TNONE || t == LUA_TNIL || t == LUA_TBOOLEAN || t == LUA_TNUMBER || t == LUA_TSTRING
                   ? 1
                   : -1;
    }
};

// An argument array passes as one Lua array (the script function gets it as one value).
template <>
struct Stack<std::span<const Rw::Reflection::Value>> {
    static void Push(lua_State* L, std::span<const Rw::Reflection::Value> values) { PushValues(L, values); }
    // A view cannot own what Lua hands over: C++ takes argument arrays as ValueList instead.
    static std::span<const Rw::Reflection::Value> Get(lua_State* L, int idx) {
        throw ArgError(idx, "argument array", KindName(L, idx));
    }
    static int Match(lua_State*, int) { return -1; }
};

// An optional result: nil when empty, else the value (objects as a copy Lua owns).
template <class T>
struct OwnStack<std::optional<T>> : std::true_type {};
template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (!v) {
            lua_pushnil(L);
        } else {
            lua::Push(L, T(*v));
        }
    }
    static std::optional<T> Get(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return std::nullopt;
        return Read<T>(L, idx);
    }
    static int Match(lua_State* L, int idx) { return lua_isnoneornil(L, idx) ? 1 : Param<T>::Match(L, idx); }
};

}  // namespace lua
