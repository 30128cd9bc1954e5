// The troop flow as the scripts reach it, against a real Lua VM: a hero slot given its wall
// building's record, a wall machine's aim, the tweaked effects and the wall-build manager.
#include <gtest/gtest.h>

#include <string>

#include "battle/units/fast_caster_cache_extend.h"
#include "city/city.h"
#include "city/wall_build_component.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "modes/troopflow/troopflow_startup.h"
#include "platform/render/particle_system.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

// Each test drives one Lua chunk against objects made in C++, then compares the text the chunk
// returns, or the state it leaves on those objects, with what is expected. The constructor starts
// the city and troop-flow modules, initialises the Lua manager, and binds the value types before a
// chunk names them. The controller and the gather are shared by both sides, so a change made in a
// script shows in the C++ checks.
class TroopScriptsTest : public troop_test::TroopFixture {
protected:
    TroopScriptsTest() {
        City::Startup();
        ModesTroopFlow::Startup();
        ZluaMgr::Instance().Init();
        env = ZluaMgr::Instance().LuaEnv();
        ScriptBindings::BindAll(*env);  // the engine's value types
        env->SetGlobal("ctrl", ctrl);
        // The same gather goes to the manager, so a script that walks CS.FightTroopFlowMgr to
        // troopFlowGather meets the slots a test puts in this pointer.
        gather = engine::GameObject::Create("Grid")->AddComponent<TroopFlowGather>();
        FightTroopFlowMgr::instance()->SetTroopFlowGather(gather);
    }
    ~TroopScriptsTest() override {
        ModesTroopFlow::Reset();
        City::Reset();
    }
    // Just the first returned value is read, so the chunks join their findings into one
    // space-separated string. One comparison then covers several values, nil and booleans included
    // through tostring.
    std::string Run(const std::string& chunk) { return env->DoString(chunk, "probe")[0].As<std::string>(); }

    // Borrowed from ZluaMgr, which hands it out; the fixture does not delete it.
    lua::LuaEnv* env = nullptr;
    TroopFlowGather* gather = nullptr;
};

// Traces as "nil 301 2 nil 0 true": no component for 301 before the record is set, then its id and
// level, nil for the foreign id 302, a unit list of length 0, and a slot still locked. Giving a
// building record therefore neither builds units nor unlocks the slot. The [0] follows the C++
// index, not Lua's count from 1.
TEST_F(TroopScriptsTest, TheWallBuildScenesScriptsGiveASlotItsBuildingsRecord) {
    auto* slot = engine::GameObject::Create("SlotHero")->AddComponent<TroopFlowSlotHero>();
    gather->mSlotHeros.emplace_back(slot);
    EXPECT_EQ(Run(R"(
        local slot = CS.FightTroopFlowMgr.instance().troopFlowGather:GetAllHeroSlot()[0]
        local before = slot:GetWallBuildCom(301)
        slot:setBuildVo(CS.WallBuildVo.Create(301, 2, 500, 0, 0))
        local com = slot:GetWallBuildCom(301)
        return tostring(before) .. ' ' .. com.WallBuildVo.id .. ' ' .. com.WallBuildVo.level .. ' ' ..
               tostring(slot:GetWallBuildCom(302)) .. ' ' .. #slot.hero_list .. ' ' .. tostring(slot.isLock))"),
              "nil 301 2 nil 0 true");
    ASSERT_NE(slot->GetGameObject()->GetComponent<WallBuildComponent>(), nullptr);
}

// The switch is turned on before setModelRation, so the call gets past it and meets the missing
// aiming part, which must do nothing. The manager call leaves "77" in got, and the wallLevel
// written as a field comes back as 3 through the GetWallLevel method.
TEST_F(TroopScriptsTest, AWallMachinesAimAndTheWallBuildManagerFromTheScripts) {
    engine::GameObject* go = engine::GameObject::Create("machine");
    auto* machine = FastCasterCacheExtend::FastGetOrAddCaster<TroopHero>(go);
    env->SetGlobal("machine", machine);
    // The global table has to stand before InitLuaWallBuildMgr runs; the later call through
    // GetWallBulidMgr is recorded in this same table.
    env->DoString(
        "WallBuildMgr = { got = '' } function WallBuildMgr:reqCheckInfo(id) self.got = self.got .. id end",
        "wall");
    FightTroopFlowMgr::instance()->InitLuaWallBuildMgr();
    EXPECT_EQ(Run(R"(
        machine.enbleRation = true
        machine:setModelRation()  -- no aiming part: nothing
        CS.FightTroopFlowMgr.instance().GetWallBulidMgr:reqCheckInfo(77)
        ctrl.wallLevel = 3
        return CS.TroopHero.getRation(10) .. ' ' .. tostring(machine.enbleRation) .. ' ' ..
               tostring(machine.raTrans) .. ' ' .. WallBuildMgr.got .. ' ' .. ctrl:GetWallLevel())"),
              "-180.0 true nil 77 3");
}

// A nil name addresses the effect's own particle system, while 'spark' and 'arrow' address
// children by name. The counts 7 and 2 differ so that a burst set on the wrong system would show.
TEST_F(TroopScriptsTest, ABurstOfSevenSetFromTheScripts) {
    engine::GameObject* effect = engine::GameObject::Create("effect");
    auto* own = effect->AddComponent<engine::ParticleSystem>();
    engine::GameObject* spark = engine::GameObject::Create("spark");
    spark->GetTransform()->SetParent(effect->GetTransform(), false);
    auto* sparks = spark->AddComponent<engine::ParticleSystem>();
    engine::GameObject* arrow = engine::GameObject::Create("arrow");
    arrow->GetTransform()->SetParent(effect->GetTransform(), false);
    env->SetGlobal("effect", effect);
    env->DoString(R"(
        CS.TroopEffectMgr.SetBurst(effect, 7, nil)
        CS.TroopEffectMgr.SetBurst(effect, 2, 'spark')
        CS.TroopEffectMgr.SetRotation(effect, 'arrow', CS.engine.Vector3(0, 90, 0)))",
                  "burst");
    // Asserted, not just expected, because the next line indexes the first burst.
    ASSERT_EQ(own->Emission().bursts.size(), 1u);
    EXPECT_EQ(own->Emission().bursts[0].count, 7);
    ASSERT_EQ(sparks->Emission().bursts.size(), 1u);
    EXPECT_EQ(sparks->Emission().bursts[0].count, 2);
    EXPECT_NEAR(arrow->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
