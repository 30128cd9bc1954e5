// Every script-visible member of the battle controller and the formation controller that is a
// handle, a list, a set or a dictionary, read and written from a real Lua VM: one table of cases
// per class.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/tests/field_probe.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"

namespace {

// Puts the objects that the cases use into the Lua VM as globals, binds the vector types and gives
// each object a printable name. Each test then adds its controller and runs its table of cases
// through Probe.
class FlowFieldsProbeTest : public flow_test::FlowFixture {
protected:
    FlowFieldsProbeTest() {
        lua::LuaEnv& env = *ZluaMgr::Instance().LuaEnv();
        // This script defines the probe function that Probe calls, so it has to run before any
        // table of cases.
        env.DoString(units_test::kFieldProbe, "probe");
        go1 = engine::GameObject::Create("go1");
        go2 = engine::GameObject::Create("go2");
        env.SetGlobal("go1", go1);
        env.SetGlobal("go2", go2);
        env.SetGlobal("t1", go1->GetTransform());
        env.SetGlobal("t2", go2->GetTransform());
        // The cast fixes the static type handed to Lua as Hero*, which is what members such as
        // mHeroTroopFlows are probed with.
        env.SetGlobal("h1", static_cast<Hero*>(NewUnit("h1")));
        env.SetGlobal("h2", static_cast<Hero*>(NewUnit("h2")));
        env.SetGlobal("e1", FakeBehaviourManager::AddComponent<Enemy>(engine::GameObject::Create("e1")));
        // Lua gets the bare pointer here; the fixture's shared pointer keeps the texture alive for
        // the whole test.
        env.SetGlobal("tex", texture.get());
        // The engine's vectors as the scripts' value library gives them.
        env.Binder()
            .Class<engine::Vector3>()
            .Constructor<float, float, float>()
            .Field("x", &engine::Vector3::x)
            .Field("y", &engine::Vector3::y)
            .Field("z", &engine::Vector3::z);
        env.Binder()
            .Class<engine::Vector4>()
            .Constructor<float, float, float, float>()
            .Field("x", &engine::Vector4::x)
            .Field("y", &engine::Vector4::y)
            .Field("z", &engine::Vector4::z)
            .Field("w", &engine::Vector4::w);
        // The objects themselves are the keys, so a value read back from a member can be shown by
        // name, as in "[h1,h2]". The globals must be set first, because Lua raises an error for a
        // nil key in a table constructor.
        env.DoString(R"(
            names = { [go1] = "go1", [go2] = "go2", [t1] = "t1", [t2] = "t2", [h1] = "h1", [h2] = "h2",
                      [e1] = "e1", [tex] = "tex" }
        )",
                     "names");
    }

    // Joins the pieces into one Lua chunk: object "ctrl" gives "return probe(ctrl, {...})". The
    // object is therefore the name of a global, not a value, and must be set beforehand. The
    // chunk's first result is the answer, "ok" when every case matched.
    std::string Probe(const std::string& object, const std::string& cases) {
        return ZluaMgr::Instance()
            .LuaEnv()
            ->DoString("return probe(" + object + ", " + cases + ")", "cases")[0]
            .As<std::string>();
    }

    engine::GameObject* go1 = nullptr;
    engine::GameObject* go2 = nullptr;
    std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>(1, 1);
};

TEST_F(FlowFieldsProbeTest, TheBattleControllersMembers) {
    ZluaMgr::Instance().LuaEnv()->SetGlobal("ctrl", MakeCtrl());
    // Each case gives a member, the value to write and the text expected on reading it back. Lists
    // keep their order, while dictionaries and sets are shown sorted: keys 3 and 1 come back as
    // "{1=t2,3=t1}", and the set written as 6, 3 as "[3,6]". NIL stands for nil, since a plain nil
    // in a Lua table constructor stores nothing at its place.
    EXPECT_EQ(Probe("ctrl", R"({
        { "mHeroTroopFlows", { h1, h2 }, "[h1,h2]" },
        { "mHeroTroopFlows", {}, "[]" },
        { "mBullets", { [3] = t1, [1] = t2 }, "{1=t2,3=t1}" },
        { "mHeroBullets", { [3] = h1 }, "{3=h1}" },
        { "mBulletTargetPos", { [2] = CS.engine.Vector3(1, 2, 3) }, "{2=(1,2,3)}" },
        { "godPos", { CS.engine.Vector3(1, 2, 3) }, "[(1,2,3)]" },
        { "enmeygodPos", { CS.engine.Vector3(0, 0.5, 4), CS.engine.Vector3(0, 0, 0) }, "[(0,0.5,4),(0,0,0)]" },
        { "enemySpawn", t1, "t1" },
        { "enemySpawn", NIL, "nil" },
        { "hpPannel", go1, "go1" },
        { "curWallTran", t2, "t2" },
        { "troopWallls", { t1, t2 }, "[t1,t2]" },
        { "WallEnemy", e1, "e1" },
        { "WallEnemy", NIL, "nil" },
        { "curRoadTran", t1, "t1" },
        { "roadObjectPool", { t2 }, "[t2]" },
        { "roadObjectPool", NIL, "nil" },
        { "wallArcherList", { go1, go2 }, "[go1,go2]" },
        { "barrierSpawn", t2, "t2" },
        { "environmentTrans", t1, "t1" },
        { "environmentalType", 3, "3" },
        { "environmentalRule", { { { 1, 2 } }, { { 3 } } }, "[[[1,2]],[[3]]]" },
        { "environmentalRule", NIL, "nil" },
        { "NotUnloadSceneGameTypes", { 6, 3 }, "[3,6]" },
        { "mapPeriods", { t1 }, "[t1]" },
        { "mapPeriods", NIL, "nil" },
    })"),
              "ok");
}

TEST_F(FlowFieldsProbeTest, TheFormationControllersMembers) {
    // The slots come with their components, because the script below takes slotTemplate[0] as its
    // grid.
    FightTeam* team = MakeTeam(2);
    // Gives the script a material to pick up. It indexes the bound list from 0, as C++ does, not
    // from 1 as a Lua table.
    team->slotMaterials.push_back(std::make_shared<engine::Material>(nullptr));
    ZluaMgr::Instance().LuaEnv()->SetGlobal("team", team);
    // Builds the values that need more than a global: a material, a grid and four data objects
    // with one or two fields set. Those fields are what the expected texts show, so rect x 8
    // appears as "cfg(8)" and the pair 7, 3 as "team(7,3)". The two names are added before the
    // cases use them.
    ZluaMgr::Instance().LuaEnv()->DoString(R"(
        mat = team.slotMaterials[0]
        grid = team.slotTemplate[0]
        names[mat], names[grid] = "mat", "grid"
        cfg = CS.SoltMatCfg()
        cfg.rect = CS.engine.Vector4(8, 1, 2, 3)
        slot = CS.FightTeam.SlotData()
        slot.soldierId = 1001
        skill = CS.FightTeam.ActiveSkillData()
        skill.skillId = 9
        skill.heroJs = h1
        release = CS.CanReleaseTeamSkillData()
        release.teamskillId, release.bondid = 7, 3
    )",
                                           "objects");
    // A member may appear in several cases, and the last write is what stays for the checks below.
    // Repeats tell lists from sets: slotMaterials keeps mat twice, while bossDropItemIndexs
    // written as 4, 2, 4 reads "[2,4]". The fractions, such as 0.25 and 1.5, are exact in binary,
    // so their text carries no rounding.
    EXPECT_EQ(Probe("team", R"({
        { "recycle", go1, "go1" }, { "recycle_2", go2, "go2" }, { "recycle", NIL, "nil" },
        { "withdrawArea", go1, "go1" }, { "withdrawArea1", go2, "go2" }, { "withdrawArea2", go1, "go1" },
        { "tfArray", t2, "t2" }, { "playerSpawn", t1, "t1" }, { "tfEffectCamera", t2, "t2" },
        { "slotMaterials", { mat, mat }, "[mat,mat]" },
        { "soltMatConfs", { cfg }, "[cfg(8)]" },
        { "slotPosRoot", t1, "t1" }, { "slotPos", { go2, go1 }, "[go2,go1]" },
        { "slotTemplate", { grid }, "[grid]" }, { "slotGodTemplate", { grid, grid }, "[grid,grid]" },
        { "dragIconPos", go2, "go2" },
        { "readyHeroData", { slot }, "[slot(1001)]" }, { "readyHeroData", NIL, "nil" },
        { "bossHpAdd", 1.5, "1.5" }, { "bossDefAdd", 2.5, "2.5" }, { "bossAtkAddRate", 0.25, "0.25" },
        { "bossAtkAddLow", 3, "3" }, { "bossAtkAdd", 4.5, "4.5" }, { "bossAtkLevel", 7, "7" },
        { "godSkinIdList", { 5, 6 }, "[5,6]" },
        { "dictOwnInspireSkills", { [2] = 20, [1] = 10 }, "{1=10,2=20}" },
        { "dictEnemyInspireSkills", { [4] = 40 }, "{4=40}" },
        { "activeSkillList", { skill }, "[skill(9,h1)]" }, { "teamSkillList", { skill, skill }, "[skill(9,h1),skill(9,h1)]" },
        { "imageryGodSkillList", {}, "[]" },
        { "dropCoinsList", { go1 }, "[go1]" },
        { "LandificationTexture", tex, "tex" }, { "FrozenTexture", tex, "tex" }, { "FrozenTexture", NIL, "nil" },
        { "nomalTextureDict", { skin = tex, base = tex }, "{base=tex,skin=tex}" }, { "nomalTextureDict", {}, "{}" },
        { "enmeyNomalTextureDict", { boss = tex }, "{boss=tex}" },
        { "gamelist", { "g1", "g2" }, "[g1,g2]" },
        { "winDic", { [1] = 2, [2] = 1 }, "{1=2,2=1}" },
        { "HeroCloneLiveNum", { a = 1, b = 2 }, "{a=1,b=2}" }, { "EnmeyCloneLiveNum", { c = 3 }, "{c=3}" },
        { "bossDropItemIndexs", { 4, 2, 4 }, "[2,4]" }, { "bossDropItemIndexs", NIL, "nil" },
        { "m_isCanUseHeroTeamSkill", true, "true" }, { "m_isCanUseEnemyTeamSkill", true, "true" },
        { "m_IsHeroTeamSkill", true, "true" }, { "m_IsEnemyTeamSkill", false, "false" },
        { "m_HeroTeamSkillDataDic", { ["1_2"] = 0.5 }, "{1_2=0.5}" }, { "m_HeroTeamSkillDataDic", NIL, "nil" },
        { "m_EnemyTeamSkillDataDic", {}, "{}" },
        { "m_HeroTeamSkillHeroDic", { [7] = release }, "{7=team(7,3)}" },
        { "m_EnemyTeamSkillHeroDic", NIL, "nil" },
    })"),
              "ok");
    // What the scripts wrote is what the controller holds.
    EXPECT_EQ(team->bossAtkLevel, 7);
    // This dictionary sits behind a pointer that can be null, as the nil case for its enemy twin
    // shows, so the test stops here before following it.
    ASSERT_NE(team->m_HeroTeamSkillHeroDic, nullptr);
    EXPECT_EQ(team->m_HeroTeamSkillHeroDic->at(7).bondid, 3);
    // Compares addresses: the controller must refer to the very texture the fixture made, not to
    // an equal one.
    EXPECT_EQ(team->LandificationTexture.Get(), texture.get());
    // Checked with ASSERT because at("boss") throws when the key is missing.
    ASSERT_EQ(team->enmeyNomalTextureDict.size(), 1u);
    EXPECT_EQ(team->enmeyNomalTextureDict.at("boss").Get(), texture.get());
    // The first case wrote two textures and the second an empty table, so an empty dictionary
    // shows that a write replaces the content and does not add to it.
    EXPECT_TRUE(team->nomalTextureDict.empty());
    ASSERT_EQ(team->slotPos.size(), 2u);
    // Written as go2, go1, so go2 in front shows that the order survived.
    EXPECT_EQ(team->slotPos[0].Get(), go2);
}

}  // namespace
