#include "script/script_call.h"

#include <lua.hpp>

#include "script/lua/lua_core.h"
#include "script/lua/lua_path.h"

lua::LuaRef ScriptCall::Find(std::string_view table, std::string_view function, const ZluaMgr& mgr) {
    lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return {};
    // The table as LuaEnv::Global finds it (raw reads along the dotted path) and its raw field, read
    // on the stack: only the function found gets a reference.
    lua_State* L = env->L();
    lua::CheckStack(L, 3);
    const int top = lua_gettop(L);
    lua::PushRawPath(L, table);
    lua::LuaRef fn;
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_pushlstring(L, function.data(), function.size());
        if (lua_rawget(L, -2) == LUA_TFUNCTION) fn = lua::LuaRef(L, -1);
    }
    lua_settop(L, top);
    return fn;
}
