// The morale skills of a neutral-town battle: the own side's from "CityMgr"."GetBuffByMorale"(-1)
// go to every hero under the player's spawn, the enemy side's from "MapEventMgr"."GetCurBattleSkills"(0)
// to every enemy under the enemy spawn, each skill once at level 1; the scripts' tables in both of
// their forms (skill id to level, or a list of {id, level} entries where a later id replaces).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/tests/mode_fixture.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using flow_test::ModeFixture;

class ModeTownSkillsTest : public ModeFixture {
protected:
    ModeTownSkillsTest() {
        AddSlot()->Set<void(FightTeam*, ICharacter*, std::int32_t)>(
            [this](FightTeam*, ICharacter* unit, std::int32_t id) {
                added.push_back(NameOf(unit) + ":" + std::to_string(id));
            });
        team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
    }
    ~ModeTownSkillsTest() override {
        AddSlot()->Clear();
        Lua("CityMgr = nil MapEventMgr = nil");
    }
    static Rw::Patch::SlotBase* AddSlot() {
        return Rw::Patch::Registry::Instance().Find("FightTeam", "TryAddMoraleSkill", 1);
    }
    template <class T>
    void Unit(engine::Transform* root, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(root, false);
        names.emplace_back(FastCasterCacheExtend::FastGetOrAddCaster<T>(go), name);
    }
    std::string NameOf(ICharacter* unit) const {
        for (const auto& [u, n] : names)
            if (u == unit) return n;
        return "?";
    }

    std::vector<std::pair<ICharacter*, std::string>> names;
    std::vector<std::string> added;
};

TEST_F(ModeTownSkillsTest, EachSideGetsItsOwnMoraleSkillsOnItsOwnUnits) {
    Lua(R"(
        CityMgr = { GetBuffByMorale = function(m) CityMgr.asked = m return { [502] = 4, [501] = 2 } end }
        MapEventMgr = { GetCurBattleSkills = function(m) MapEventMgr.asked = m return { [701] = 9 } end }
    )");
    Unit<Hero>(team->playerSpawn.Get(), "h1");
    engine::GameObject::Create("scenery")->GetTransform()->SetParent(team->playerSpawn.Get(), false);
    Unit<Enemy>(team->playerSpawn.Get(), "stray enemy");  // no hero: skipped on the own side
    Unit<Hero>(team->playerSpawn.Get(), "h2");
    Unit<Enemy>(ctrl->enemySpawn.Get(), "e1");
    Unit<Hero>(ctrl->enemySpawn.Get(), "stray hero");  // no enemy: skipped on the enemy side
    ctrl->AddSkillByNeutralPlayerTown();
    EXPECT_EQ(added, (std::vector<std::string>{"h1:501", "h1:502", "h2:501", "h2:502", "e1:701"}));
    const auto asked = ZluaMgr::Instance().LuaEnv()->DoString(
        "return tostring(CityMgr.asked) .. ' ' .. tostring(MapEventMgr.asked)", "asked");
    EXPECT_EQ(asked[0].As<std::string>(), "-1 0");
}

TEST_F(ModeTownSkillsTest, ScriptTablesOfEitherFormGiveEachSkillOnce) {
    struct Case {
        const char* table;
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        {"{ [501] = 4 }", {501}},
        {"{ { id = 501, level = 4 }, { id = 502, level = 1 }, { id = 501, level = 2 } }", {501, 502}},
        {"{}", {}},
        {"'no table'", {}},
        {"{ { level = 3 }, { id = 'x' } }", {}},
    };
    Unit<Hero>(team->playerSpawn.Get(), "h");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Lua(std::string("CityMgr = { GetBuffByMorale = function() return ") + c.table + " end }");
        std::vector<std::int32_t> ids;
        for (const SkillLevel& s : team->TryGetMoraleSkill(-1))
            ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids);
        added.clear();
        ctrl->AddSkillByNeutralPlayerTown();
        EXPECT_EQ(added.size(), c.ids.size());
    }
}

TEST_F(ModeTownSkillsTest, WithoutTheScriptFunctionsNobodyGetsASkill) {
    Unit<Hero>(team->playerSpawn.Get(), "h");
    Unit<Enemy>(ctrl->enemySpawn.Get(), "e");
    ctrl->AddSkillByNeutralPlayerTown();
    EXPECT_TRUE(added.empty());
    team->playerSpawn = nullptr;
    ctrl->enemySpawn = nullptr;
    ctrl->AddSkillByNeutralPlayerTown();  // no spawn roots: nothing, no fault
    EXPECT_TRUE(added.empty());
}

}  // namespace
