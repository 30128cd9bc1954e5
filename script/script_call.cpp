#include "script/script_call.h"

lua::LuaRef ScriptCall::Find(std::string_view table, std::string_view function, const ZluaMgr& mgr) {
    lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return {};
    const lua::LuaRef t = env->Global(table);
    if (!t.IsTable()) return {};
    lua::LuaRef fn = t.Get(function);
    return fn.IsFunction() ? fn : lua::LuaRef();
}
