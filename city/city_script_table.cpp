/*
 * Finds a widget's script table among the Lua globals and looks up functions in it, giving an
 * empty reference where there is nothing to call.
 */
#include "city/city_script_table.h"

#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/window_base.h"

bool CityScriptTable::Find(const std::string& objectName) {
    // Cleared first, so a failed search does not leave an earlier table in use.
    m_table = {};
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (env && !env->IsDisposed()) {
        lua::LuaRef table = env->Global(WindowRealName(objectName));
        if (table.IsTable()) m_table = std::move(table);
    }
    if (!m_table.IsTable()) {
        P::LogError("没有找到Lua UI脚本！" + objectName);
        return false;
    }
    return true;
}

lua::LuaRef CityScriptTable::Function(std::string_view name) const {
    if (!m_table.IsTable()) return {};
    lua::LuaRef fn = m_table.Get(name);
    return fn.IsFunction() ? fn : lua::LuaRef{};
}
