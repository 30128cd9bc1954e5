/*
 * Moves script arrays between Lua tables and vectors of references, leaving the Lua stack as it
 * found it, and drops a handler's references.
 */
#include "ui/controls/input/lua_handler.h"

#include <lua.hpp>

void LuaHandler::Release() {
    func = {};
    for (lua::LuaRef& arg : args)
        arg = {};
    args.clear();
}

std::vector<lua::LuaRef> ReadScriptArray(const lua::LuaRef& array) {
    std::vector<lua::LuaRef> elements;
    if (!array.IsTable()) return elements;
    lua_State* L = array.State();
    array.Push(L);
    const auto n = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        elements.emplace_back(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return elements;
}

lua::LuaRef MakeScriptArray(lua_State* L, const std::vector<lua::LuaRef>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The pushed value sits above the table, hence index -2, and lua_rawseti pops it; element
        // 0 goes to Lua index 1.
        values[i].Push(L);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua::LuaRef array(L, -1);
    lua_pop(L, 1);
    return array;
}
