// Skills as the scripts reach them, in a real Lua VM: a script handle replacing a built-in one,
// a table without "Execute", and a chained context made by the scripts.

#include <gtest/gtest.h>

#include <string>

#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/battle/tests/skill_fixture.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/worldmap_core.h"

namespace {

class SkillScriptsTest : public skill_test::SkillFixture {
protected:
    SkillScriptsTest() {
        ScriptBindings::Install();
        WorldmapCore::Startup();
        WorldmapBattle::Startup();
        GameEntry::EnsureUpdateRunner();
        ZluaMgr::Instance().Init();
    }
    ~SkillScriptsTest() override { MapLuaNetBridge::ResetInstance(); }
    std::string Run(const std::string& chunk) {
        auto results = ZluaMgr::Instance().LuaEnv()->DoString(chunk, "skill scripts");
        return results.empty() || results[0].IsNil() ? std::string() : results[0].As<std::string>();
    }
};

TEST_F(SkillScriptsTest, AScriptHandleReplacesABuiltInAndSeesTheCastersContext) {
    Row(21, SkillHandleType::Default);
    Row(22, SkillHandleType::Default);
    BattleLogic* room = RoomWithCaster(5);
    Run(R"(
seen = {}
CS.SkillMgr.RegisterHandle(1, { Execute = function(unit, ctx)
    seen[#seen + 1] = tostring(ctx.SkillId) .. "@" .. tostring(ctx.UserId) .. ":" .. tostring(unit ~= nil)
end }, true)
local room = CS.MapBattleController.Instance:GetBattleLogic(5)
local a = CS.SkillContextDefault.New()
a.SkillId = 21
a.UserId = 1
local b = CS.SkillContextDefault.New()
b.SkillId = 22
b.UserId = 1
b.AwaitTime = 0.5
a.Next = b
room.skillEnv:Add(1, a)
)");
    EXPECT_TRUE(log.Contains("ReplaceHandle : 1"));
    room->skillEnv().Tick(0.0f);
    EXPECT_EQ(Run("return table.concat(seen, ',')"), "21@1:true");
    room->skillEnv().Tick(0.5f);
    EXPECT_EQ(Run("return table.concat(seen, ',')"), "21@1:true,22@1:true");
    EXPECT_NE(Run(R"(local ok, err = pcall(CS.SkillMgr.RegisterHandle, 8, {}, true) return tostring(err))")
                  .find("Function Cast Defeated : Execute"),
              std::string::npos);
    EXPECT_EQ(SkillMgr::GetHandle(8), nullptr);

    // A handle that fails ends its cast only: logged, the context dropped, the queue going on.
    Run(R"(CS.SkillMgr.RegisterHandle(1, { Execute = function() error("handle broke") end }, true)
local a = CS.SkillContextDefault.New()
a.SkillId = 21
a.UserId = 1
CS.MapBattleController.Instance:GetBattleLogic(5).skillEnv:Add(1, a))");
    room->skillEnv().Tick(0.0f);
    EXPECT_TRUE(log.Contains("handle broke"));
    EXPECT_TRUE(room->skillEnv().list().empty());
}

// The registry as a script uses it: a handle reads its row, plays sound and animation through the
// registry, a cast is run again from the script, the pool is read; a nil handle is refused by name.
TEST_F(SkillScriptsTest, AScriptRunsCastsAndReadsTheRowAndThePool) {
    Row(21, SkillHandleType::Default);
    BattleLogic* room = RoomWithCaster(5);
    Run(R"(
seen = {}
CS.SkillMgr.RegisterHandle(1, { Execute = function(unit, ctx)
    seen[#seen + 1] = tostring(ctx.Cfg.Id)
    CS.SkillMgr.TryPlaySound(unit, ctx.Cfg)
    CS.SkillMgr.TryPlayAnimation(unit, ctx.Cfg)
    lastUnit, lastCtx = unit, ctx
end }, true)
local a = CS.SkillContextDefault.New()
a.SkillId = 21
a.UserId = 1
CS.MapBattleController.Instance:GetBattleLogic(5).skillEnv:Add(1, a)
)");
    room->skillEnv().Tick(0.0f);
    EXPECT_EQ(Run("CS.SkillMgr.Execute(lastUnit, lastCtx) return table.concat(seen, ',')"), "21,21");
    EXPECT_EQ(Run("return tostring(CS.SkillMgr.Pool ~= nil)"), "true");
    const std::string refused =
        Run(R"(local ok, err = pcall(CS.SkillMgr.RegisterHandle, 9, nil, true) return tostring(err))");
    EXPECT_NE(refused.find("handle"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("LuaTable"), std::string::npos) << refused;
    EXPECT_EQ(SkillMgr::GetHandle(9), nullptr);
}

}  // namespace
