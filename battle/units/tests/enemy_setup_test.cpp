// Enemies: formation columns and skill rows, base values by battle mode (stage, tower climb, siege,
// boss), the opponent's steps and their side arguments, the monster's five elements, and the cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "platform/base/debug_log.h"

namespace {

using A = AttrEnum;

// Loads two monster rows for the tests: 9001 grows by level, while 9002 is flagged as a boss and
// has no growth of its own. The round base numbers, 100 attack and 1000 HP, let each expected
// value be worked out by hand.
class EnemySetupTest : public units_test::UnitSetupFixture {
protected:
    EnemySetupTest() {
        using units_test::MonsterRow;
        Use(DataManager::Instance().monsterData,
            dmtest::ListOf<::monster>(
                MonsterRow(9001, "InfantryModel",
                           {.attBase = 100.0f, .hpBase = 1000.0f, .defBase = 50.0f, .attPlus = 10.0f},
                           [](::monster& m) {
                               m.hpPlus = 100.0f;
                               m.defPlus = 5.0f;
                               m.tenacity = 0.9f;
                               m.iceAtt = 3.0f;
                               m.attShield = 2.0f;
                           }),
                MonsterRow(9002, "BossModel",
                           {.isboss = 1, .attBase = 100.0f, .hpBase = 1000.0f, .defBase = 50.0f})));
    }
    static const ::monster* Monster(std::int32_t id) { return units_test::MonsterRowOf(id); }
    // The level must be set before InitData, which derives the base values from it. The 1.0f is
    // the share of maximum HP the enemy starts with; a lower share lowers Hp().
    Enemy* Spawn(std::int32_t monsterId, std::int32_t lv, std::int32_t col = 1, std::int32_t slot = 1) {
        Enemy* e = NewUnit<Enemy>("enemy");
        e->level = lv;
        e->InitData(Monster(monsterId), "InfantryModel", 0, col, slot, {}, nullptr, nullptr, 1.0f,
                    CharacterHpType::Soldier);
        return e;
    }
    // Unlike Spawn, the level goes in as an argument of InitPVPData, next to the star. The 0 after
    // the star is the breakthrough level, so this helper looks for no breakthrough row.
    Enemy* Opponent(std::int32_t heroId, std::int32_t lv, std::int32_t slot = 1, std::int32_t star = 1) {
        Enemy* e = NewUnit<Enemy>("opponent");
        e->InitPVPData(Row(heroId), "Hero_" + std::to_string(heroId), 0, 1, slot, {}, lv, 0, 4, star, 0,
                       lua::LuaRef(), nullptr, 1.0f, CharacterHpType::Character);
        return e;
    }
};

TEST_F(EnemySetupTest, SpawnColumnsGiveFormationAndSkillColumns) {
    struct Case {
        int col, column, skillColumn;
    };
    // Three spawn columns share one formation column, and the skill column counts down from 6.
    // Column 4 gives (4 - 1) / 3 + 1 = 2, then 6 - 2 = 4; column 9 gives 3 and 3.
    for (const Case c : {Case{1, 1, 5}, Case{2, 1, 5}, Case{3, 1, 5}, Case{4, 2, 4}, Case{9, 3, 3}}) {
        Enemy* e = Spawn(9001, 1, c.col);
        EXPECT_EQ(e->column, c.column) << "col " << c.col;
        EXPECT_EQ(e->skillColumn, c.skillColumn) << "col " << c.col;
    }
}

TEST_F(EnemySetupTest, SkillRowsByTheGameTypesGrid) {
    struct Case {
        std::int32_t type;
        int width, slot, row;
    };
    // In PVP the slot counts from 1 along rows of the given width, and rows count down from 6.
    // Slot 7 at width 5 lies in the second row, so 6 - 2 = 4; slot 9 at width 4 lies in the third,
    // so 3. PVE puts the same slot 7 at 5, so its grid differs, and slot 0 is accepted there and
    // gives 6.
    for (const Case c :
         {Case{BattleModes::PVP, 5, 7, 4}, Case{BattleModes::PVE, 5, 7, 5}, Case{BattleModes::PVE, 5, 0, 6},
          Case{BattleModes::PVE, 5, 46, 4}, Case{BattleModes::PVP, 4, 9, 3},
          // a row of no slots counts as a row of one
          Case{BattleModes::PVP, 0, 3, 3}, Case{BattleModes::PVP, -2, 2, 4}}) {
        // Type and width are read while InitData runs, so both must be set before the spawn.
        flow->type = c.type;
        flow->width = c.width;
        Enemy* e = Spawn(9001, 1, 1, c.slot);
        EXPECT_EQ(e->skillRow, c.row) << "type " << c.type << " slot " << c.slot << " width " << c.width;
    }
}

TEST_F(EnemySetupTest, StageAndTowerClimbBaseValues) {
    flow->type = BattleModes::PVE;
    Enemy* stage = Spawn(9001, 4);
    // Stage growth counts the full level: 100 + 10 * 4 = 140 attack and 1000 + 100 * 4 = 1400 HP.
    EXPECT_FLOAT_EQ(stage->dictAttrsData.Get(A::attBase), 140.0f);
    EXPECT_FLOAT_EQ(stage->maxHp, 1400.0f);
    EXPECT_FLOAT_EQ(stage->dictAttrsData.Get(A::tenacity), 0.9f) << "a monster's own tenacity";
    EXPECT_FLOAT_EQ(stage->dictAttrsData.Get(A::iceAtk), 3.0f) << "the monster's five elements";
    EXPECT_FLOAT_EQ(stage->dictAttrsData.Get(A::attShield), 2.0f);

    flow->type = BattleModes::Babel;
    struct Case {
        std::int32_t floor;
        float d;
    };
    // The growth per level depends on the floor here, not on the row's attPlus of 10. At level 10,
    // floor 250 gives 100 + 9 * 10 = 190 and floor 251 gives 100 + 12 * 10 = 220, so the pair pins
    // the edge between two floor bands.
    for (const Case c : {Case{250, 9.0f}, Case{251, 12.0f}}) {
        flow->growth.curBabelGuan = c.floor;
        // Both cases spawn the same monster at the same level. Emptying the cache makes each one
        // compute its values from its own floor instead of depending on what the previous case
        // stored.
        Enemy::CleanCachedAttr();
        Enemy* e = Spawn(9001, 10);
        EXPECT_NEAR(e->dictAttrsData.Get(A::attBase), 100.0f + c.d * 10.0f, 1e-3f) << "floor " << c.floor;
    }
}

TEST_F(EnemySetupTest, SiegeRoundsGrowByTheRoundFactor) {
    flow->type = BattleModes::AtkCity;
    flow->growth.sege_enemy_up = 0.1f;
    flow->growth.sege_enemy_up_constanct_value = 0.05f;
    struct Case {
        std::int32_t round;
        float c;
    };
    // Round 1 leaves the values unscaled. The 1.31 for round 3 equals 1.1 * 1.1 + 2 * 0.05, so
    // both growth settings take part, each over the two rounds after the first.
    for (const Case c : {Case{1, 1.0f}, Case{3, 1.31f}}) {
        flow->growth.curRound = c.round;
        Enemy::CleanCachedAttr();
        Enemy* e = Spawn(9001, 2);
        // Level 2 stands one growth step above the base here, 100 + 10 = 110, whereas a stage
        // counts the full level. Round 3 therefore expects 1.31 * 110 = 144.1.
        EXPECT_NEAR(e->dictAttrsData.Get(A::attBase), c.c * 110.0f, 1e-3f) << "round " << c.round;
    }
}

TEST_F(EnemySetupTest, ABossGrowsSlowlyUpToItsLevelThenFaster) {
    flow->type = BattleModes::Boss;
    flow->growth.bossAtkLevel = 5;
    flow->growth.bossAtkAddLow = 1.1f;
    flow->growth.bossAtkAdd = 1.5f;
    flow->growth.bossHpAdd = 2.0f;
    flow->growth.bossDefAdd = 1.0f;
    struct Case {
        std::int32_t lv;
        float att, hp;
    };
    // The attack factor is raised to level - 1. Levels 3 and 5 use the low factor: 100 * 1.1^2 =
    // 121 and 100 * 1.1^4 = 146.41. Level 6 is past bossAtkLevel and uses 1.5 for all five steps,
    // 100 * 1.5^5 = 759.375, not just for the last one. HP doubles per step throughout, so level 3
    // has 1000 * 2^2 = 4000.
    for (const Case c : {Case{3, 121.0f, 4000.0f}, Case{5, 146.41f, 16000.0f}, Case{6, 759.375f, 32000.0f}}) {
        flow->growth.bossMonsterLv = c.lv;
        Enemy* e = Spawn(9002, 1);
        // Spawn asked for level 1, so this shows that bossMonsterLv replaces the unit's own level.
        EXPECT_EQ(e->level, c.lv);
        EXPECT_NEAR(e->dictAttrsData.Get(A::attBase), c.att, 1e-2f) << "level " << c.lv;
        EXPECT_NEAR(e->dictAttrsData.Get(A::hpBase), c.hp, 1e-2f) << "level " << c.lv;
        EXPECT_EQ(e->Morale(), 300) << "a boss starts with heroEnergyCs";
    }
}

TEST_F(EnemySetupTest, TheOpponentsStepsTellTheScriptsItIsAnEnemy) {
    flow->type = BattleModes::PVP;
    flow->leaderLev = 0;
    Enemy* e = Opponent(1001, 12, 7, 3);
    EXPECT_EQ(e->skillRow, 4);
    // Compares whole recorded calls, so the order of the arguments, the number format and the side
    // flags must all match exactly.
    const auto has = [&](const std::string& call) {
        for (const auto& c : Calls())
            if (c == call) return true;
        return false;
    };
    EXPECT_TRUE(has("BondSkillManager.GetAttributesByHeroID(1001,1,120.0)"));
    EXPECT_TRUE(has("EnhanceDataMgr.GetEnemyWeaponAttribute(1001,1,nil)"));
    EXPECT_TRUE(has(
        R"(DataCenter.ActBossDungeonModel.GetSeasonHeroAttr({"heroId":1001,"heroLv":12,"heroStar":3,"breachLev":0,"isEnemy":true}))"));
    EXPECT_TRUE(has("TowerDefenseLingPaiManager.GetOutAllAttrWithHeroIdToFight(1001,12,3,true)"));
    EXPECT_TRUE(has("HeroTrunkMgr.GetAttrDic(1001,false)"));
    EXPECT_TRUE(has("GodEquipManager.GetAddAttrToFight(1001,false)"));
    EXPECT_TRUE(has("SoldierEquipMgr.GetAttrToFight(1001,120.0,51,false)"));
    EXPECT_TRUE(has("ModifyHeadIconMgr.getPevSpecailNameAttMap(0)"));
    EXPECT_TRUE(has("HeroTrunkMgr.getHeroData(1001,true)"));
    EXPECT_TRUE(Calls("QunyingHallMgr.").empty())
        << "the opponent's leader levels come from the enemy manager";
    EXPECT_EQ(Calls("EnhanceDataMgr.GetEnemyNewSkills").size(), 1u);
    EXPECT_FLOAT_EQ(e->maxHp, 1200.0f);

    flow->type = BattleModes::PVE;
    // Without this the calls recorded for the first opponent would still be listed and the check
    // below could not pass.
    ClearCalls();
    // The same InitPVPData is used as before; the battle type alone turns the script sources off.
    Opponent(1001, 12);
    EXPECT_TRUE(Calls("BondSkillManager.").empty()) << "not an opponent battle: no script sources";
}

TEST_F(EnemySetupTest, AnOpponentsSoldierGetsNoGeneralOnlySources) {
    flow->type = BattleModes::SuperPVP;
    flow->leaderLev = 3;
    Opponent(121, 5);
    // These sources must stay silent for a soldier. The last entry runs on into the arguments, so
    // it rules out only the EquipManager calls that begin with 121 and 1.
    for (const char* general : {"BondSkillManager.", "EnhanceDataMgr.GetEnemyWeaponAttribute",
                                "EquipManager.GetAttributesAddNum(121,1,"})
        EXPECT_TRUE(Calls(general).empty()) << general;
    EXPECT_FALSE(Calls("HeroTrunkMgr.GetAttrDic(121,false)").empty())
        << "the trunk step is for every opponent";
    EXPECT_FALSE(Calls("SoldierEquipMgr.GetAttrToFight(121,").empty());
    EXPECT_EQ(Calls("EnhanceDataMgr.GetEnemyNewSkills").size(), 1u)
        << "a soldier's extra skills by its degree";
}

TEST_F(EnemySetupTest, AMissingBreakthroughRowIsReportedTwice) {
    flow->type = BattleModes::PVP;
    dmtest::PrintErrors errors;
    engine::LogCapture log;
    Enemy* e = NewUnit<Enemy>("opponent");
    // Called directly because Opponent fixes the breakthrough level at 0. The 2 after the star
    // asks for a row that the tables do not hold.
    e->InitPVPData(Row(1001), "Hero_1001", 0, 1, 1, {}, 12, 0, 4, 1, 2, lua::LuaRef(), nullptr, 1.0f,
                   CharacterHpType::Character);
    // The two reports go to different places, one to the data tables' error printer and one to the
    // engine log, so each has its own capture, created before the call.
    EXPECT_EQ(errors.Count("突破属性表没有指定的数据 heroId=1001  breachLev=2"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "updateBreachLevAttr --- attCfg  Error!!"), 1u);
}

TEST_F(EnemySetupTest, CachedEnemiesStillGetTheirOwnFiveElementsAndHp) {
    flow->type = BattleModes::PVE;
    Enemy* first = Spawn(9001, 4);
    // An assert, because the next lines dereference begin(). It also relies on the cache being
    // empty when the test starts.
    ASSERT_EQ(Enemy::cachedAttr.size(), 1u);
    // rfind with position 0 tests for a prefix: the key opens with the monster's id and then its
    // level.
    EXPECT_EQ(Enemy::cachedAttr.begin()->first.rfind("9001_4_", 0), 0u);
    EXPECT_EQ(Enemy::cachedAttr.begin()->second.at(A::iceAtk), 0.0f)
        << "the cache holds no five-element values";
    Enemy* second = NewUnit<Enemy>("enemy");
    second->level = 4;
    // Same monster and level, so the cached entry is used again and the count stays at 1. The
    // share of 0.5 is applied per unit: 1400 * 0.5 = 700, while the first enemy keeps 1400.
    second->InitData(Monster(9001), "InfantryModel", 0, 1, 1, {}, nullptr, nullptr, 0.5f,
                     CharacterHpType::Soldier);
    EXPECT_EQ(Enemy::cachedAttr.size(), 1u);
    EXPECT_FLOAT_EQ(second->dictAttrsData.Get(A::iceAtk), 3.0f);
    EXPECT_FLOAT_EQ(second->Hp(), 700.0f) << "its own HP share";
    EXPECT_FLOAT_EQ(first->Hp(), 1400.0f);
}

}  // namespace
