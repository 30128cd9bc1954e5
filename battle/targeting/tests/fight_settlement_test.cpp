// The battle settlement's boards and the side records the log asks of the scripts.

#include <gtest/gtest.h>

#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/tests/fight_log_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/tests/data_manager_fixture.h"

namespace {

using fightlog_test::FightLogFixture;
using nlohmann::ordered_json;
using targeting_test::Unit;

// Fills the hero and monster tables with a few rows and books damage straight into the statistics,
// so the boards can be checked without a fight. The type in a row decides where a unit is counted:
// 1001 (type 1) and 1002 (type 20) go to the hero board, 121 (type 2) to the soldier board.
class FightSettlementTest : public FightLogFixture {
protected:
    FightSettlementTest() {
        // The statistics are one shared instance, so entries left by an earlier test would be
        // added into the sums here. The destructor clears them again for the same reason.
        Stats().ClearAll();
        DataManager& dm = DataManager::Instance();
        dm.mmonsterMaping = {};
        Keep(dm.heroData,
             dmtest::ListOf<::hero>([](::hero& h) { Row(h, 1001, 1); }, [](::hero& h) { Row(h, 1002, 20); },
                                    [](::hero& h) { Row(h, 121, 2); }));
        Keep(dm.monsterData, dmtest::ListOf<::monster>([](::monster& m) {
                 m.Id = 9004;
                 m.type = 4;
                 m.name = "Boss";
             }));
    }
    ~FightSettlementTest() override {
        Stats().ClearAll();
        DataManager& dm = DataManager::Instance();
        // DataManager outlives the test as well; emptying the tables keeps these made-up rows out
        // of the tests that run afterwards.
        dm.heroData = nullptr;
        dm.monsterData = nullptr;
        dm.mmonsterMaping = {};
    }
    // Puts a list into a DataManager field and holds on to it until the program ends. If it were
    // freed, a later list could be given the same address and be taken for the old one by an
    // index.
    template <class T>
    static void Keep(DataIndex::BoundList<T>& field, DataIndex::BoundList<T> list) {
        static std::vector<std::shared_ptr<const void>> kept;  // indexes remember lists by address
        // Held() has to be read before the list is moved into the field on the next line.
        kept.push_back(list.Held());
        field = std::move(list);
    }
    static void Row(::hero& h, std::int32_t id, std::int32_t type) {
        h.Id = id;
        h.type = type;
    }
    static FightStatistics& Stats() { return FightStatistics::Instance(); }
    // Makes a new unit on each call, but the entry is found by camp and model: two calls with 1001
    // book into the same row, which is why the total board lists that id once.
    FightDataInfo& Entry(bool camp, std::int32_t model) {
        Unit* u = Make(engine::Vector3{}, {.hero = camp});
        u->model = model;
        return Stats().GetFightDataInfo(camp, *u);
    }
};

// Worked through: heroes 100.2 + 50.1 = 150.3, rounded up to 151; soldiers 10.5 to 11; team skill
// 7.3 to 8 in its own field. The total adds the rounded 151 and 11 but the unrounded 7.3, giving
// 169.3 and not 170.
TEST_F(FightSettlementTest, DamageSumsAreRoundedUpButTheTeamSkillPartOfTheTotal) {
    logFlow->type = 2;
    Entry(true, 1001).AddDamage(100.2f);
    Entry(true, 1002).AddDamage(50.1f);
    Entry(true, 1001).AddDamageByWuShen(7.3f);
    Entry(true, 121).AddDamage(10.5f);
    StartPve();
    const ordered_json boards = Log().SettlementToJson(nullptr);
    // The order is total, hero, soldier for the own side and then the same three for the other
    // side, so index 3 is the enemy's total board.
    ASSERT_EQ(boards.size(), 6u);  // PVP: each side's total board first
    const ordered_json& total = boards[0];
    EXPECT_EQ(total["board"], "total");
    EXPECT_EQ(total["herodamage"].dump(), "151.0");
    EXPECT_EQ(total["soldierdamage"].dump(), "11.0");
    EXPECT_EQ(total["wushendamage"].dump(), "8.0");
    EXPECT_EQ(total["totaldamage"].dump(), "169.3");
    EXPECT_EQ(total["id"], "1001|1002|121|");
    EXPECT_EQ(boards[1]["board"], "hero");
    EXPECT_EQ(boards[1]["damage"], "100.2|50.1|");
    EXPECT_EQ(boards[2]["board"], "soldier");
    EXPECT_EQ(boards[3]["board"], "total");
    EXPECT_EQ(boards[3]["team"], 1);
}

// Without total boards the list is own hero, own soldier, enemy hero, enemy soldier, so index 2 is
// the enemy's hero board. The monster of type 4 dealt 999, yet that board has damage 0.0 and an
// empty id list.
TEST_F(FightSettlementTest, PveHasFourBoardsAndABossIsNotCounted) {
    logFlow->type = 3;
    Entry(true, 1001).AddDamage(1.0f);
    Entry(false, 9004).AddDamage(999.0f);
    StartPve();
    ordered_json boards = Log().SettlementToJson(nullptr);
    ASSERT_EQ(boards.size(), 4u);
    EXPECT_EQ(boards[2]["board"], "hero");
    EXPECT_EQ(boards[2]["totaldamage"].dump(), "0.0");
    EXPECT_EQ(boards[2]["id"], "");
    // The flow is read again on each call: changing type and stage after StartPve is enough for
    // the next settlement to carry stage 12 as the enemy's roleid.
    logFlow->type = 1;
    logFlow->guan = 12;
    boards = Log().SettlementToJson(nullptr);
    EXPECT_EQ(boards[2]["roleid"], 12);
}

TEST_F(FightSettlementTest, PeakPvpSeriesData) {
    logFlow->type = 15;
    StartPve();
    // teamNum is the side's count plus one: 2 gives 3 for the own side and 0 gives 1 for the
    // enemy. win_last names side 2 as the holder of the streak, so the buff number 3 goes to board
    // 3 and the own side gets 0.
    const ordered_json peak = {{"team_1", 2}, {"team_2", 0}, {"win_last", 2}, {"win_buff", 3}};
    const ordered_json boards = Log().SettlementToJson(&peak);
    ASSERT_EQ(boards.size(), 6u);
    EXPECT_EQ(boards[0]["teamNum"], 3);
    EXPECT_EQ(boards[0]["streakBuffNum"], 0);
    EXPECT_EQ(boards[3]["teamNum"], 1);
    EXPECT_EQ(boards[3]["streakBuffNum"], 3);
}

TEST_F(FightSettlementTest, TheEnemyOfAStageIsTheStageInTraditionalScript) {
    logFlow->type = 2;
    Lua("PVPMgr = { pvpMatchData = { guardUserId = 8, guardNickName = 'rival', guardPowerValue = 900 } }");
    StartPve();
    ordered_json boards = Log().SettlementToJson(nullptr);
    EXPECT_EQ(boards[3]["username"], "rival");
    EXPECT_EQ(boards[3]["ce"], 900);
    EXPECT_EQ(boards[3]["roleid"], 8);
    // PVPMgr is still defined from the step before, so the name 'lord' shows that the battle type
    // picks the script table, not whichever table happens to exist. Type 1 then takes the stage
    // number from the flow.
    logFlow->type = 5;
    Lua("Player = { robCityInfoData = { ownerId = 3, ownerName = 'lord', pvpRankLevel = 2 } }");
    boards = Log().SettlementToJson(nullptr);
    EXPECT_EQ(boards[3]["username"], "lord");
    EXPECT_EQ(boards[3]["pvplevel"], 2);
    logFlow->type = 1;
    logFlow->guan = 4;
    boards = Log().SettlementToJson(nullptr);
    ASSERT_EQ(boards.size(), 4u);
    EXPECT_FALSE(boards[2].contains("username"));  // only total boards carry the name
    EXPECT_EQ(boards[2]["roleid"], 4);
}

// ---- side records --------------------------------------------------------------------------------

class FightSidesTest : public FightLogFixture {};

// Generals are recorded per unit and soldiers per model: two generals of model 1001 give two hero
// records, while two soldiers of model 121 give one.
TEST_F(FightSidesTest, OneRecordPerSoldierModelAndPerGeneral) {
    Lua(R"(
        SoldierEquipMgr = { GetEquipData = function(id, isEnemy) if id == 121 then return { level = 3, Id = 5012 } end end }
        ArmyMgr = { GetArmyHeroDataById = function(id)
            return { heroStarExp = 40, weaponData = { id = 7, level = 2, entryList = { { id = 1, getLevel = 2, type = 3, buffNum = 4 } } } }
        end }
        ExclusiveEquipManager = { GetEquipData = function(id, own) return { isActive = false, eqpId = 5, eqpLv = 6 } end }
        GodEquipManager = { GetEquipInfoByHeroId = function(id, own)
            return { shareArtifactId = 11, isActive = true, quality = 2, refinedLevel = 3, level = 4 } end }
        EquipManager = { Get_AllEquipByHeroId = function(id, own) return { data = { { itemId = 31, starLv = 1, eqpLv = 9 } } } end }
    )");
    for (const std::int32_t slot : {1, 2}) {
        Unit* general = Put(true, 1001, slot);
        // This flag sorts a unit into the hero list; the units of model 121 below are left without
        // it and land in the soldier list.
        general->wuJiang = true;
    }
    Put(true, 121, 3);
    Put(true, 121, 4);
    Log().Init(1, 5, 1, "Map1", "0", 0, 0, false);
    Log().InitTeamData2(Own());
    ASSERT_EQ(Log().hero->size(), 2u);
    ASSERT_EQ(Log().soldier->size(), 1u);
    const auto& s = Log().soldier->front();
    EXPECT_EQ(s.soldier_equipage_id, 3);
    EXPECT_EQ(s.soldier_equipage_lv, 5012);
    const auto& h = Log().hero->front();
    EXPECT_EQ(h.exp, 40);
    EXPECT_EQ(h.weapon_id, 7);
    // The entry list is kept as JSON text, with its keys in this fixed order.
    EXPECT_EQ(h.weapon_up_info, R"([{"id":1,"getLevel":2,"type":3,"buffNum":4}])");
    EXPECT_EQ(h.equipmentId, 0);  // exclusive equipment not active
    EXPECT_EQ(h.artifactInfo.artifactId, 11);
    EXPECT_EQ(h.artifactInfo.intensifyLv, 4);
    // One item for each of the two generals; the soldiers add none.
    ASSERT_EQ(Log().m_equip->size(), 2u);
    EXPECT_EQ(Log().m_equip->front().equipid, 31);
    EXPECT_EQ(Log().m_equip->front().equipstar, 1);
    EXPECT_EQ(*Log().m_strBagData, "[]");
    // Recording the side again lists its units again.
    Log().InitTeamData2(Own());
    // The lists grow instead of being replaced, 2 + 2 and 1 + 1. The rule of one record per
    // soldier model therefore holds within a single call, not across calls.
    EXPECT_EQ(Log().hero->size(), 4u);
    EXPECT_EQ(Log().soldier->size(), 2u);
}

// The script does offer weapon 7, as in the test above, but no GodEquipManager is defined here,
// and the enemy's weapon stays 0 with no upgrade text. The own side's list has to stay empty,
// since enemies go to hero2.
TEST_F(FightSidesTest, AnEnemyGeneralWithoutAGodWeaponHasNoWeapon) {
    Lua("ArmyMgr = { GetArmyHeroDataById = function(id) return { weaponData = { id = 7, level = 2 } } end }");
    Unit* general = Put(false, 1001, 7);
    general->wuJiang = true;
    Log().Init(2, 5, 1, "Map1", "0", 0, 0, false);
    Log().InitEnemyData(Enemies());
    ASSERT_EQ(Log().hero2->size(), 1u);
    EXPECT_EQ(Log().hero2->front().weapon_id, 0);
    EXPECT_FALSE(Log().hero2->front().weapon_up_info.has_value());
    EXPECT_TRUE(Log().hero->empty());
}

// The own answer has heroId, heroLevel, state and layer; the enemy's lacks layer and gives no
// record. A missing career is no obstacle and reads as 0.
TEST_F(FightSidesTest, AGodHeroNeedsItsFourKeys) {
    Lua(R"(
        GodHeroMgr = { GetCurGameUpGodHero = function(round, isEnemy)
            if isEnemy then return { heroId = 5, heroLevel = 1, state = 1 } end
            return { heroId = 4, heroLevel = 2, state = 1, layer = 3, trunkVo = { aptitude = { qualityId = 6 } } }
        end }
        GodHoodManager = { Get_AllEquipByHeroId = function(id, own) return { data = { { itemId = 2, eqpLv = 8 }, { itemId = 3 } } } end }
    )");
    Log().Init(2, 5, 1, "Map1", "0", 0, 0, false);
    Log().InitTeamData2(Own());
    Log().InitEnemyData(Enemies());
    ASSERT_EQ(Log().godHero->size(), 1u);
    EXPECT_EQ(Log().godHero->front().quality_id, 6);
    EXPECT_EQ(Log().godHero->front().career, 0);
    // Two items come back, but the one without eqpLv is left out; a missing starLv does not
    // matter. The enemy's equipment is not listed either, because there is no god hero record to
    // go with it.
    ASSERT_EQ(Log().m_equip->size(), 1u);
    EXPECT_EQ(Log().m_equip->front().equiplv, 8);
    EXPECT_TRUE(Log().godHero2->empty());
    EXPECT_TRUE(Log().m_equip2->empty());
}

}  // namespace
