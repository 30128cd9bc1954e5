/*
 * Copies the matching pairs of a Lua table into vectors that no longer depend on the Lua state.
 * VisitPairs does the walk and keeps the stack in order, and the three readers pass it a lambda
 * that tests the key and value types and returns early on a mismatch.
 */
#include "script/lua/lua_pairs.h"

#include <lua.hpp>

namespace lua {
namespace {

// Calls visit(L) with the key at -2 and the value at -1 for every pair; the stack is restored.
template <class Visit>
void VisitPairs(const LuaRef& table, Visit&& visit) {
    if (!table.IsTable()) return;
    lua_State* L = table.State();
    // Four slots cover the table, the key, the value and the one array element IntTextArrayPairs
    // pushes. Without a state or room the walk is skipped and the result is empty.
    if (!L || !lua_checkstack(L, 4)) return;
    table.Push(L);
    const int idx = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        visit(L);
        // Pops the value but leaves the key, which lua_next needs to find the next pair.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// The text of the string at idx (a number key is not converted: lua_tolstring would change it
// in place and break the walk).
bool PairText(lua_State* L, int idx, std::string& out) {
    if (lua_type(L, idx) != LUA_TSTRING) return false;
    std::size_t length = 0;
    const char* text = lua_tolstring(L, idx, &length);
    out.assign(text, length);
    return true;
}

}  // namespace

std::vector<std::pair<std::string, double>> TextNumberPairs(const LuaRef& table) {
    std::vector<std::pair<std::string, double>> out;
    VisitPairs(table, [&out](lua_State* L) {
        std::string key;
        if (!PairText(L, -2, key) || lua_type(L, -1) != LUA_TNUMBER) return;
        out.emplace_back(std::move(key), static_cast<double>(lua_tonumber(L, -1)));
    });
    return out;
}

std::vector<std::pair<std::string, bool>> TextBoolPairs(const LuaRef& table) {
    std::vector<std::pair<std::string, bool>> out;
    VisitPairs(table, [&out](lua_State* L) {
        std::string key;
        if (!PairText(L, -2, key) || lua_type(L, -1) != LUA_TBOOLEAN) return;
        out.emplace_back(std::move(key), lua_toboolean(L, -1) != 0);
    });
    return out;
}

std::vector<std::pair<long long, std::vector<std::string>>> IntTextArrayPairs(const LuaRef& table) {
    std::vector<std::pair<long long, std::vector<std::string>>> out;
    VisitPairs(table, [&out](lua_State* L) {
        if (!lua_isinteger(L, -2) || lua_type(L, -1) != LUA_TTABLE) return;
        std::vector<std::string> names;
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
        for (lua_Integer i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            std::string name;
            // A skipped element leaves no gap: {"a", 5, "b"} gives "a", "b".
            if (PairText(L, -1, name)) names.push_back(std::move(name));
            lua_pop(L, 1);
        }
        // An array without texts still yields its key, with an empty vector.
        out.emplace_back(static_cast<long long>(lua_tointeger(L, -2)), std::move(names));
    });
    return out;
}

}  // namespace lua
