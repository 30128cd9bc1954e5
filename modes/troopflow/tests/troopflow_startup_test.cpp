// The seams the troop flow fills: the machines' aim point of a known object, and none (logged,
// no throw) for an unknown one.
#include <gtest/gtest.h>

#include "battle/units/battle_links.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troopflow_startup.h"
#include "platform/base/debug_log.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

// Startup runs after the base fixture is built, and Reset runs before the base is torn down, so
// the links under test are in place only while that fixture stands.
class TroopStartupTest : public troop_test::TroopFixture {
protected:
    TroopStartupTest() { ModesTroopFlow::Startup(); }
    ~TroopStartupTest() override { ModesTroopFlow::Reset(); }
};

TEST_F(TroopStartupTest, BulletTargetOfAKnownObjectAndNoneForAnUnknownOne) {
    // The position goes straight into the controller's map, so the link must read that map by
    // object id: 42 gives back the stored vector with z 3, while 7 has no entry.
    ctrl->mBulletTargetPos[42] = engine::Vector3{1, 2, 3};
    auto known = BattleLinks::TroopFlow().GetBulletTargetPos(42);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->z, 3.0f);
    engine::LogCapture log;
    EXPECT_FALSE(BattleLinks::TroopFlow().GetBulletTargetPos(7).has_value());
    EXPECT_TRUE(log.Contains("object 7"));
    // Object 42 was found a moment ago and its entry is untouched, so the empty result here must
    // come from the missing instance, which the link has to look up on each call.
    GameCtrl::instance = nullptr;
    EXPECT_FALSE(BattleLinks::TroopFlow().GetBulletTargetPos(42).has_value());
}

}  // namespace

namespace {

TEST_F(TroopStartupTest, TheWallBuildCheckReachesTheScriptsTableAsItIsNow) {
    ZluaMgr::Instance().Init();
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    ASSERT_NE(env, nullptr);
    env->DoString(
        "got = {} WallBuildMgr = { reqCheckInfo = function(self, id) got[#got + 1] = 'a' .. id end }",
        "troop");
    CityLinks::TroopFlow().reqCheckInfo(301);
    // The whole table is replaced, not just its function. A link that held on to the first table
    // would record a302 instead of b302, and a call without the current table as self would record
    // ?302.
    env->DoString(
        "WallBuildMgr = { reqCheckInfo = function(self, id) got[#got + 1] = (self == WallBuildMgr and 'b' or "
        "'?') .. id end }",
        "troop");
    CityLinks::TroopFlow().reqCheckInfo(302);
    env->DoString("WallBuildMgr = nil", "troop");
    CityLinks::TroopFlow().reqCheckInfo(303);  // no table: logged, nothing else
    // Both tables append to the same global list, so the order of calls shows, and 303 must leave
    // no entry.
    EXPECT_EQ(env->DoString("return table.concat(got, ' ')", "troop")[0].As<std::string>(), "a301 b302");
}

}  // namespace

namespace {

TEST_F(TroopStartupTest, AnUnknownAimingPartIsNullAndLogged) {
    engine::GameObject* part = engine::GameObject::Create("root1");
    ctrl->mBullets[5] = part->GetTransform();
    EXPECT_EQ(TroopFlowCtrl::GetBulletRotation(*ctrl, 5), part->GetTransform());
    engine::LogCapture log;
    EXPECT_EQ(TroopFlowCtrl::GetBulletRotation(*ctrl, 6), nullptr);
    EXPECT_TRUE(log.Contains("no aiming part for object 6"));
    // 12.5 is exact in a float, so plain equality holds.
    tm().damageCnt = 12.5f;
    EXPECT_EQ(TroopFlowCtrl::GetHeroDamages(), 12.5f);
}

}  // namespace

namespace {

// The components the troop flow's templates and scripts find by name.
TEST_F(TroopStartupTest, TheTroopFlowsComponentsAreKnownByName) {
    // EXPECT_NE lets the loop go on after a failure, and the streamed name tells which component
    // was not found.
    for (const char* name : {"TroopFlowGather", "TroopFlowSlotHero", "TroopFlowSlotEnemy",
                             "TroopBoomAnimation", "FightTroopFlowMgr", "TroopEffectMgr"})
        EXPECT_NE(engine::ComponentTypes::Find(name), nullptr) << name;
}

}  // namespace
