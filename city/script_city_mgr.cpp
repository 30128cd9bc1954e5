/*
 * Forwards the city manager interface to a global Lua table. Find wraps the table, and each method
 * passes a script function's name and its arguments to Invoke, which logs an exception and returns
 * a default result. A caller therefore cannot tell a failed call from a genuine false or 0.
 */
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "city/i_city_mgr.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_stack.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

// Returns null without a live Lua environment or when the global is not a table. The table is
// looked up afresh each time, so a new wrapper follows a replaced table while an older one keeps
// its own.
std::shared_ptr<ICityMgr> ScriptCityMgr::Find() {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return nullptr;
    lua::LuaRef table = env->Global(kTableName);
    if (!table.IsTable()) return nullptr;
    return std::make_shared<ScriptCityMgr>(std::move(table));
}

template <class R, class... A>
R ScriptCityMgr::Invoke(const char* name, A&&... args) {
    try {
        return m_table.Invoke<R>(name, std::forward<A>(args)...);
    } catch (const std::exception& e) {
        P::LogError(std::string("CityMgr.") + name + ": " + e.what());
        // A failed HasFreeWorker thus answers false and a failed GetShowTipsTime answers 0; void
        // calls just end after the log line.
        if constexpr (!std::is_void_v<R>) return R{};
    }
}

void ScriptCityMgr::RequestChangeCityPos(std::int32_t index, std::int32_t posX, std::int32_t posY) {
    Invoke("RequestChangeCityPos", index, posX, posY);
}
void ScriptCityMgr::RequestBuildCity(std::int32_t buildingId, std::int32_t posX, std::int32_t posY,
                                     bool costDiamond) {
    Invoke("RequestBuildCity", buildingId, posX, posY, costDiamond);
}
void ScriptCityMgr::RegistCallBack(const std::string& key, Callback callBack, std::int64_t code) {
    Invoke("RegistCallBack", key, std::move(callBack), code);
}
void ScriptCityMgr::DeleteCallBack(const std::string& key, std::int64_t code) {
    Invoke("DeleteCallBack", key, code);
}
void ScriptCityMgr::RequestReceiveCityRes(std::int32_t index) {
    Invoke("RequestReceiveCityRes", index);
}
bool ScriptCityMgr::CheckisMyCity(std::int64_t roleId) {
    return Invoke<bool>("CheckisMyCity", roleId);
}
std::optional<CityInfos> ScriptCityMgr::GetCityInfos() {
    // After a failed call FromScript receives a default LuaRef.
    return CityInfos::FromScript(Invoke<lua::LuaRef>("GetCityInfos"));
}
std::optional<CityInfos> ScriptCityMgr::GetOtherCityInfos(std::int64_t roleId) {
    return CityInfos::FromScript(Invoke<lua::LuaRef>("GetOtherCityInfos", roleId));
}
void ScriptCityMgr::RequestOtherCityInfo(std::int64_t roleId) {
    Invoke("RequestOtherCityInfo", roleId);
}
void ScriptCityMgr::ShowHint(const std::string& text) {
    Invoke("ShowHint", text);
}
bool ScriptCityMgr::HasFreeWorker() {
    return Invoke<bool>("HasFreeWorker");
}
lua::LuaRef ScriptCityMgr::GetCanUpgradeIDList() {
    return Invoke<lua::LuaRef>("GetCanUpgradeIDList");
}
std::int32_t ScriptCityMgr::GetShowTipsTime(std::int32_t buildId, std::int32_t level) {
    return Invoke<std::int32_t>("GetShowTipsTime", buildId, level);
}
bool ScriptCityMgr::CheckBuildQue() {
    return Invoke<bool>("CheckBuildQue");
}
