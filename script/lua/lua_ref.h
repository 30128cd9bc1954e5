#pragma once
// A Lua value held from C++ (a table, a function, any value): kept alive in the registry until
// the last copy goes. Once its environment is disposed it reads as nil and calling it throws.

#include <lua.hpp>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "script/lua/lua_core.h"

namespace lua {

class LuaRef {
public:
    LuaRef() = default;
    // Takes the value at idx.
    LuaRef(lua_State* L, int idx);
    LuaRef(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(LuaRef other) noexcept;
    ~LuaRef();

    bool IsNil() const { return Type() == LUA_TNIL; }
    int Type() const;  // LUA_TNIL once disposed
    bool IsFunction() const { return Type() == LUA_TFUNCTION; }
    bool IsTable() const { return Type() == LUA_TTABLE; }
    // The identity of a table, function or userdata (lua_topointer); null for other values.
    const void* Pointer() const;

    // Pushes the value (nil once disposed) on L's stack.
    void Push(lua_State* L) const;
    // The live state; throws LuaException once the environment is gone.
    lua_State* State() const;
    // The live state, or null once the environment is gone (or for an empty reference).
    lua_State* LiveState() const { return m_core ? m_core->L : nullptr; }

    // t[key] of a table (raw access).
    LuaRef Get(std::string_view key) const;
    // The values of a table in its iteration order (pairs); none for any other value.
    std::vector<LuaRef> Values() const;
    // The sequence t[1] .. t[#t] of a table in index order (raw access; other keys are passed
    // over); none for any other value.
    std::vector<LuaRef> Items() const;

    // Calls the value with the arguments by the value rule; R is read back by the same rule.
    template <class R = void, class... A>
    R Call(A&&... args) const;
    // self[op](self, args...): a table used as an object.
    template <class R = void, class... A>
    R Invoke(std::string_view op, A&&... args) const;
    // Calls with an argument array; answers every result.
    std::vector<LuaRef> CallArray(std::span<const LuaRef> args) const;

    // The value by the value rule (throws LuaException on a wrong kind).
    template <class T>
    T As() const;

private:
    std::shared_ptr<Core> m_core;
    int m_ref = LUA_NOREF;
};

}  // namespace lua
