/*
 * Lets a script table decide when guide steps trigger and hear about progress, while the
 * framework's base classes keep the records. The constructors read the functions from the table;
 * Ckeck then asks the script, and AddAccomplish and SaveGroup call the base class as well as the
 * script. Script errors in these later calls are logged and do not reach the caller, whereas an
 * error during construction does.
 */
#include "guide/lua_guide_manager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace Game::Guide {

namespace {

std::vector<VexaLib::Guide::GuideCfgPtr> LuaGuideBaseCfgs(
    const std::vector<std::shared_ptr<GuideCfg>>& cfgs) {
    // Copies the pointers, so the constructor can still move cfgs into m_cfgs after the base class
    // is built.
    return {cfgs.begin(), cfgs.end()};
}

}  // namespace

const lua::LuaRef& LuaGuideCalls::CheckTable(const lua::LuaRef& table) {
    if (!table.IsTable()) throw std::invalid_argument("Value cannot be null. (Parameter 'table')");
    return table;
}

bool LuaGuideCalls::Predicate(const lua::LuaRef& fn, const VexaLib::Guide::GuideCfgPtr& cfg) {
    try {
        if (auto game = std::dynamic_pointer_cast<GuideCfg>(cfg)) return fn.Call<bool>(game);
        return fn.Call<bool>(cfg);
    } catch (const std::exception& e) {
        P::LogException(e);
        return false;
    }
}

LuaGuideManager::LuaGuideManager(const lua::LuaRef& table, std::vector<std::shared_ptr<GuideCfg>> cfgs)
    : DefaultGuideMgr(LuaGuideBaseCfgs(cfgs)), m_cfgs(std::move(cfgs)) {
    LuaGuideCalls::CheckTable(table);
    Lua_Ckeck = table.Get("Ckeck");
    lua_OnAccomplish = table.Get("OnAccomplish");
    lua_SaveGroup = table.Get("SaveGroup");
    const lua::LuaRef initCfgs = table.Get("InitCfgs");
    const lua::LuaRef init = table.Get("Init");
    // Both functions are fetched before Init runs, so Init cannot swap InitCfgs for this call.
    // Neither call is guarded: a script error ends the construction.
    init.Call<void>();
    initCfgs.Call<void>(m_cfgs);
}

bool LuaGuideManager::Ckeck(const VexaLib::Guide::GuideCfgPtr& cfg) {
    RW_PATCH(LuaGuideManager, Ckeck, cfg);
    return LuaGuideCalls::Predicate(Lua_Ckeck, cfg);
}

bool LuaGuideManager::AddAccomplish(std::int32_t id) {
    RW_PATCH(LuaGuideManager, AddAccomplish, id);
    try {
        lua_OnAccomplish.Call<void>(id);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    // Reached after a script error too, so the step is recorded even when OnAccomplish fails.
    return DefaultGuideMgr::AddAccomplish(id);
}

void LuaGuideManager::SaveGroup(std::int32_t id) {
    RW_PATCH(LuaGuideManager, SaveGroup, id);
    // A group already recorded ends here; saving group 7 twice calls the script once.
    if (ContainsGroup(id)) return;
    DefaultGuideMgr::SaveGroup(id);
    try {
        lua_SaveGroup.Call<void>(id);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

LuaGuideTriggerCkeck::LuaGuideTriggerCkeck(const lua::LuaRef& table)
    : lua_Ckeck(LuaGuideCalls::CheckTable(table).Get("Ckeck")) {}

bool LuaGuideTriggerCkeck::Ckeck(const VexaLib::Guide::GuideCfgPtr& cfg) {
    RW_PATCH(LuaGuideTriggerCkeck, Ckeck, cfg);
    // Both answers are taken before they are joined; a direct && would skip the script whenever
    // the tags fail.
    const bool tags = DefaultGuideTriggerCkeck::Ckeck(cfg);
    const bool script = LuaGuideCalls::Predicate(lua_Ckeck, cfg);
    return tags && script;
}

void LuaGuideManager::BindScript(ScriptBinder& b) {
    b.Class<LuaGuideManager>().Base<VexaLib::Guide::DefaultGuideMgr>().Constructor(
        [](const lua::LuaRef& table, std::vector<std::shared_ptr<GuideCfg>> cfgs) {
            return std::make_shared<LuaGuideManager>(table, std::move(cfgs));
        });
}

void LuaGuideTriggerCkeck::BindScript(ScriptBinder& b) {
    b.Class<LuaGuideTriggerCkeck>()
        .Base<VexaLib::Guide::DefaultGuideTriggerCkeck>()
        .Base<VexaLib::Guide::IGuideTriggerCkeck>()
        .Constructor([](const lua::LuaRef& table) { return std::make_shared<LuaGuideTriggerCkeck>(table); });
}

}  // namespace Game::Guide
