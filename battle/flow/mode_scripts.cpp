/*
 * Reads script tables field by field and builds plain C++ records from them. The two Field
 * overloads do the Lua stack work and leave the stack as they found it; the typed readers fetch
 * through them and then convert. ReadHeroEntry combines those readers and walks the attribute
 * table itself, and HeroEntries applies it to a whole team. No lookup is cached here, so a later
 * call sees what the scripts have changed since.
 */
#include "battle/flow/mode_scripts.h"

#include <cmath>
#include <exception>

#include "config/generated/table_enums.h"
#include "config/records/battle/cell_text.h"
#include "script/lua/lua_core.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace ModeScripts {

namespace {

// The value at the top of the stack as an integer: whole numbers only.
std::optional<std::int64_t> TopInt(lua_State* L) {
    if (lua_isinteger(L, -1)) return lua_tointeger(L, -1);
    // The type test keeps numeric strings out, which lua_tonumber alone would convert. A float
    // beyond the integer range gives no value.
    if (lua_type(L, -1) == LUA_TNUMBER) {
        lua_Integer n = 0;
        if (lua_numbertointeger(lua_tonumber(L, -1), &n)) return n;
    }
    return std::nullopt;
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
std::int32_t Clamp32(std::int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// A skill level from {id, level} or {id = , level = }.
std::optional<SkillLevel> ReadSkillLevel(const lua::LuaRef& value) {
    if (!value.IsTable()) return std::nullopt;
    SkillLevel skill;
    const lua::LuaRef id = Field(value, "id");
    // A non-nil "id" selects the named form, otherwise positions 1 and 2 are read: {7, 3} gives id
    // 7 and level 3, and an empty table gives 0 and 0.
    if (!id.IsNil()) {
        skill.id = AsInt(id);
        skill.level = Int(value, "level");
    } else {
        skill.id = AsInt(Field(value, std::int64_t{1}));
        skill.level = AsInt(Field(value, std::int64_t{2}));
    }
    return skill;
}

}  // namespace

lua::LuaRef Table(std::string_view name) {
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return {};
    try {
        lua::LuaRef table = env->Global(name);
        return table.IsTable() ? table : lua::LuaRef();
    } catch (const std::exception& e) {
        P::LogException(e);
        return {};
    }
}

lua::LuaRef Field(const lua::LuaRef& table, std::string_view key) {
    if (!table.IsTable()) return {};
    lua_State* L = table.State();
    if (!lua_checkstack(L, 2)) return {};
    table.Push(L);
    lua_pushlstring(L, key.data(), key.size());
    // The raw read replaces the key with the value and runs no metamethods, so no script code is
    // entered from here. The reference is taken before both slots are popped.
    lua_rawget(L, -2);
    lua::LuaRef value(L, -1);
    lua_pop(L, 2);
    return value;
}

lua::LuaRef Field(const lua::LuaRef& table, std::int64_t key) {
    if (!table.IsTable()) return {};
    lua_State* L = table.State();
    if (!lua_checkstack(L, 2)) return {};
    table.Push(L);
    lua_rawgeti(L, -1, key);
    lua::LuaRef value(L, -1);
    lua_pop(L, 2);
    return value;
}

std::vector<lua::LuaRef> Values(const lua::LuaRef& table) {
    return table.Values();
}

std::int32_t AsInt(const lua::LuaRef& value) {
    if (value.Type() != LUA_TNUMBER) return 0;
    lua_State* L = value.State();
    value.Push(L);
    const std::optional<std::int64_t> v = TopInt(L);
    lua_pop(L, 1);
    return v ? Clamp32(*v) : 0;
}

std::int32_t Int(const lua::LuaRef& table, std::string_view key) {
    return AsInt(Field(table, key));
}

bool Bool(const lua::LuaRef& table, std::string_view key) {
    const lua::LuaRef value = Field(table, key);
    // lua_toboolean counts the number 0 as true, so other kinds have to be sorted out first.
    if (value.Type() != LUA_TBOOLEAN) return false;
    lua_State* L = value.State();
    value.Push(L);
    const bool b = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return b;
}

std::string Text(const lua::LuaRef& table, std::string_view key) {
    const lua::LuaRef value = Field(table, key);
    if (value.Type() != LUA_TSTRING) return {};
    lua_State* L = value.State();
    value.Push(L);
    std::size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    // Copied by length while the string is still on the stack, as its pointer may not outlive the
    // pop.
    std::string text(s, n);
    lua_pop(L, 1);
    return text;
}

std::optional<AttrEnum> AttrByName(std::string_view name) {
    // Keys such as "12" or "-1" are turned away here, so that an attribute is matched by its name
    // and not by a number.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '+')
        return std::nullopt;
    return BattleCells::EnumByNameOrValue<AttrEnum>(name);
}

HeroEntry ReadHeroEntry(const lua::LuaRef& entry) {
    HeroEntry e;
    e.id = Int(entry, "id");
    e.lv = Int(entry, "lv");
    e.seat = Int(entry, "seat");
    e.degree = Int(entry, "degree");
    e.qualityLv = Int(entry, "qualityLv");
    e.starLv = Int(entry, "starLv");
    e.breachLev = Int(entry, "breachLev");
    e.status = Int(entry, "status");
    e.anger = Int(entry, "anger");
    e.isNewSolt = Bool(entry, "isNewSolt");
    for (const lua::LuaRef& value : Values(Field(entry, "strAddSkill")))
        if (std::optional<SkillLevel> skill = ReadSkillLevel(value)) e.strAddSkill.push_back(*skill);
    const lua::LuaRef attrs = Field(entry, "attrs");
    if (attrs.IsTable()) {
        lua_State* L = attrs.State();
        if (lua_checkstack(L, 3)) {
            attrs.Push(L);
            // An absolute index, because the keys and values pushed by the walk would shift a
            // relative one.
            const int idx = lua_gettop(L);
            lua_pushnil(L);
            while (lua_next(L, idx)) {
                // The key must be known to be a string before lua_tolstring sees it: converting a
                // number key in place would upset lua_next.
                if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TNUMBER) {
                    std::size_t n = 0;
                    const char* k = lua_tolstring(L, -2, &n);
                    const auto attr = AttrByName(std::string_view(k, n));
                    const auto number = static_cast<float>(lua_tonumber(L, -1));
                    if (attr && std::isfinite(number)) e.attrs.insert_or_assign(*attr, number);
                }
                // Drops the value only; lua_next needs the key to go on.
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
    }
    return e;
}

std::vector<HeroEntry> HeroEntries(const lua::LuaRef& team) {
    std::vector<HeroEntry> list;
    for (const lua::LuaRef& value : Values(team))
        if (value.IsTable()) list.push_back(ReadHeroEntry(value));
    return list;
}

}  // namespace ModeScripts
