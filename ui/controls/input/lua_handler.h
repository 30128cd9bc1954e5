#pragma once
// A script handler of a control: the function and the argument array the script registered with
// it. The control owns both until it releases them: the function is dropped (the script side can
// collect it), and every element of the array, table and function references included, is dropped
// with the array.

#include <vector>

#include "script/lua/lua_ref.h"

struct LuaHandler {
    lua::LuaRef func;
    std::vector<lua::LuaRef> args;

    bool IsSet() const { return func.IsFunction(); }
    // The function, then every element of the array, then the array.
    void Release();
    // The function only; the array stays as it is.
    void ReleaseFunction() { func = {}; }
};

// The elements 1..#t of a script array, in order; none for anything but a table.
std::vector<lua::LuaRef> ReadScriptArray(const lua::LuaRef& array);
// A new script array holding the values in order.
lua::LuaRef MakeScriptArray(lua_State* L, const std::vector<lua::LuaRef>& values);
