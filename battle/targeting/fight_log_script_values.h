#pragma once
// What the battle log reads of the scripts: global tables, their fields and named functions. A
// missing environment, table, key or function, a value of the wrong kind and a script error all
// read as none (the error is logged), so the values that depend on them stay 0. Main thread only.

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/lua/lua_ref.h"
#include "script/script_call.h"
#include "util/p.h"

namespace FightLogScripts {

// The global table (nil when absent or the scripts are not running).
lua::LuaRef Global(std::string_view name);
// t[key] of a table; nil for a value that is not a table.
lua::LuaRef Field(const lua::LuaRef& t, std::string_view key);
// t[a][b]...: nil as soon as one step is not a table.
lua::LuaRef Path(const lua::LuaRef& t, std::initializer_list<std::string_view> keys);
bool Has(const lua::LuaRef& t, std::string_view key);
// A whole number in int32 range (none otherwise); Int64 likewise.
std::optional<std::int32_t> Int(const lua::LuaRef& v);
std::optional<std::int64_t> Int64(const lua::LuaRef& v);
std::optional<std::int32_t> IntField(const lua::LuaRef& t, std::string_view key);
std::optional<bool> BoolField(const lua::LuaRef& t, std::string_view key);
std::optional<std::string> TextField(const lua::LuaRef& t, std::string_view key);
// The values of a table in the scripts' iteration order (pairs).
std::vector<lua::LuaRef> Values(const lua::LuaRef& t);

// "table"."function"(args...): its first result, nil when the function is missing or fails.
template <class... A>
lua::LuaRef Call(std::string_view table, std::string_view function, A&&... args) {
    try {
        const lua::LuaRef fn = ScriptCall::Find(table, function);
        if (!fn.IsFunction()) return {};
        return fn.Call<lua::LuaRef>(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        P::LogException(e);
        return {};
    }
}

}  // namespace FightLogScripts
