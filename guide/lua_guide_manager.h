#pragma once
// The script-bound guide manager and trigger check: trigger decisions come from a script table's
// "Ckeck", accomplished steps and newly completed groups are reported to its "OnAccomplish" and
// "SaveGroup". Each function is looked up once, when the object is made.

#include <cstdint>
#include <memory>
#include <vector>

#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/guide_tag.h"
#include "guide/guide_cfg.h"
#include "script/lua/lua_ref.h"

class ScriptBinder;

namespace Game::Guide {

class LuaGuideManager : public VexaLib::Guide::DefaultGuideMgr {
public:
    // Reads "Ckeck", "OnAccomplish", "SaveGroup", "InitCfgs" and "Init" from the table, calls
    // "Init", then "InitCfgs" with the steps. A nil table is an argument error naming "table".
    LuaGuideManager(const lua::LuaRef& table, std::vector<std::shared_ptr<GuideCfg>> cfgs);

    // The script's answer (CkeckHandle is not consulted); a failing script answers false.
    bool Ckeck(const VexaLib::Guide::GuideCfgPtr& cfg) override;
    // "OnAccomplish" first, then the record (which may complete the group).
    bool AddAccomplish(std::int32_t id) override;
    // Once a group: "SaveGroup" only for a group not completed before.
    void SaveGroup(std::int32_t id) override;

    static void BindScript(ScriptBinder& b);

    lua::LuaRef Lua_Ckeck;
    lua::LuaRef lua_OnAccomplish;
    lua::LuaRef lua_SaveGroup;

private:
    std::vector<std::shared_ptr<GuideCfg>> m_cfgs;  // what "InitCfgs" was given
};

class LuaGuideTriggerCkeck : public VexaLib::Guide::DefaultGuideTriggerCkeck {
public:
    // A nil table is an argument error naming "table".
    explicit LuaGuideTriggerCkeck(const lua::LuaRef& table);

    // Both tags registered and the script's predicate, which runs once on every check.
    bool Ckeck(const VexaLib::Guide::GuideCfgPtr& cfg) override;

    static void BindScript(ScriptBinder& b);

    lua::LuaRef lua_Ckeck;
};

// Helpers of the script-bound classes.
class LuaGuideCalls {
public:
    LuaGuideCalls() = delete;
    // The table itself; std::invalid_argument naming "table" for anything else.
    static const lua::LuaRef& CheckTable(const lua::LuaRef& table);
    // The predicate on the step (as the game's GuideCfg when it is one); false, logged, when the
    // script fails or is missing.
    static bool Predicate(const lua::LuaRef& fn, const VexaLib::Guide::GuideCfgPtr& cfg);
};

}  // namespace Game::Guide
