/*
 * Reads values out of the running Lua environment and turns failures into empty results. Global
 * and Field catch and log script errors; Path and the typed field readers go through Field, so a
 * failed lookup travels on as nil and ends as an empty optional. Int64 and Values work on the Lua
 * stack directly and must leave it at the height they found it.
 */
#include "battle/targeting/fight_log_script_values.h"

#include <cmath>
#include <limits>

#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace FightLogScripts {

lua::LuaRef Global(std::string_view name) {
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return {};
    try {
        return env->Global(name);
    } catch (const std::exception& e) {
        P::LogException(e);
        return {};
    }
}

lua::LuaRef Field(const lua::LuaRef& t, std::string_view key) {
    if (!t.IsTable()) return {};
    try {
        return t.Get(key);
    } catch (const std::exception& e) {
        P::LogException(e);
        return {};
    }
}

lua::LuaRef Path(const lua::LuaRef& t, std::initializer_list<std::string_view> keys) {
    lua::LuaRef v = t;
    for (std::string_view key : keys) {
        v = Field(v, key);
        if (v.IsNil()) return v;
    }
    return v;
}

bool Has(const lua::LuaRef& t, std::string_view key) {
    return !Field(t, key).IsNil();
}

std::optional<std::int64_t> Int64(const lua::LuaRef& v) {
    // The type is tested first because lua_tointegerx also converts strings: the text "12" would
    // otherwise read as the number 12.
    if (v.Type() != LUA_TNUMBER) return std::nullopt;
    lua_State* L = v.State();
    v.Push(L);
    int isInt = 0;
    const lua_Integer i = lua_tointegerx(L, -1, &isInt);
    lua_pop(L, 1);
    if (!isInt) return std::nullopt;
    return static_cast<std::int64_t>(i);
}

std::optional<std::int32_t> Int(const lua::LuaRef& v) {
    const auto i = Int64(v);
    // Checked before the cast, so 2147483648 reads as none instead of wrapping to a negative
    // number.
    if (!i || *i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*i);
}

std::optional<std::int32_t> IntField(const lua::LuaRef& t, std::string_view key) {
    return Int(Field(t, key));
}

std::optional<bool> BoolField(const lua::LuaRef& t, std::string_view key) {
    const lua::LuaRef v = Field(t, key);
    if (v.Type() != LUA_TBOOLEAN) return std::nullopt;
    return v.As<bool>();
}

std::optional<std::string> TextField(const lua::LuaRef& t, std::string_view key) {
    const lua::LuaRef v = Field(t, key);
    if (v.Type() != LUA_TSTRING) return std::nullopt;
    return v.As<std::string>();
}

std::vector<lua::LuaRef> Values(const lua::LuaRef& t) {
    std::vector<lua::LuaRef> values;
    if (!t.IsTable()) return values;
    lua_State* L = t.State();
    t.Push(L);
    lua_pushnil(L);
    // lua_next takes the key off the stack and pushes the next key and value. Popping just the
    // value keeps the key for the next step; at the end the key is gone and the table alone is
    // left to pop.
    while (lua_next(L, -2) != 0) {
        values.emplace_back(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return values;
}

}  // namespace FightLogScripts
