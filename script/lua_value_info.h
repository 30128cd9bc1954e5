#pragma once
// The script-side value inspector's output: one inspected value, and one search hit.

#include <string>

#include "script/lua/lua_ref.h"

class ScriptBinder;

class LuaValueInfo {
public:
    LuaValueInfo() = default;
    static void BindScript(ScriptBinder& b);

    std::string name;
    std::string valueType;
    std::string valueStr;
    bool isValue = false;
};

class SearchValueInfo {
public:
    SearchValueInfo() = default;
    static void BindScript(ScriptBinder& b);

    lua::LuaRef value;
    std::string key;
    LuaValueInfo luaValueInfo;
};
