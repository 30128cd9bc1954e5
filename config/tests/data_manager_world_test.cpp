// DataManager's world map, city, season, task, camp and action-mode lookups over lists bound in
// the test.

#include <string>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/Arpg_boss_constant.h"
#include "config/generated/records/cityWareElement.h"
#include "config/generated/records/common_set.h"
#include "config/generated/records/common_unlock.h"
#include "config/generated/records/formationsoldier_num.h"
#include "config/generated/records/mainTask.h"
#include "config/generated/records/mapTactics.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/miniCamp_level.h"
#include "config/generated/records/neutralEmbattle.h"
#include "config/generated/records/season.h"
#include "config/generated/records/transmit.h"
#include "config/generated/records/wonder.h"
#include "config/tests/data_manager_fixture.h"

namespace {

using dmtest::ListOf;

// Binds a few rows straight into a DataManager's list fields and checks which row the lookups pick
// and what a miss gives. Setter lambdas such as the one below fill the records that ListOf
// collects, so a test spells out the few fields that matter to it. The manager remembers some
// answers, so a list is bound before the first query on it, and a case that needs another list for
// the same question starts with a new manager.
auto CommonSet(std::int32_t type, std::int32_t number, std::int32_t value) {
    return [=](common_set& r) {
        r.type = type;
        r.number = number;
        r.value = value;
    };
}

// The lookup answers with the last row in list order whose number does not exceed the level: for
// 25 the rows 10 and 20 qualify and 30 does not, so 20 wins.
TEST(DataManagerWorld, CommonSetThresholds) {
    DataManager dm;
    dm.common_sets = ListOf<common_set>(CommonSet(4, 10, 1), CommonSet(4, 20, 2), CommonSet(4, 30, 3));
    const common_set* row = dm.GetCommonSet(4, 25);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->number, 20);
    // The second call answers from the cache, even with the list gone.
    dm.common_sets = nullptr;
    EXPECT_EQ(dm.GetCommonSet(4, 25), row);
    EXPECT_EQ(dm.GetCommonSetValue(4, 5), 0);

    struct Case {
        bool reversed;
        std::int32_t level, value;
    };
    // Level 7 reaches both thresholds, 1 and 5. In rising order the later row gives 20; reversed,
    // the later row is the one for 1 and gives 10, so the lookup relies on a list sorted by
    // number.
    for (const Case c : {Case{false, 3, 10}, Case{false, 7, 20}, Case{false, 0, 0}, Case{true, 7, 10}}) {
        // With a shared manager, the row cached for type 1 and level 7 would answer the reversed
        // case too.
        DataManager fresh;
        fresh.common_sets = c.reversed ? ListOf<common_set>(CommonSet(1, 5, 20), CommonSet(1, 1, 10))
                                       : ListOf<common_set>(CommonSet(1, 1, 10), CommonSet(1, 5, 20));
        EXPECT_EQ(fresh.GetCommonSetValue(1, c.level), c.value) << c.level << " reversed " << c.reversed;
    }
}

// The two calls differ in the second argument and reach the same row, yet each leaves its own
// cache entry, because the key is made of the arguments and not of the row found.
TEST(DataManagerWorld, CommonUnlockCachesPerArgumentsOnly) {
    DataManager dm;
    dm.commonUnlocks = ListOf<common_unlock>([](common_unlock& r) {
        r.type = 2;
        r.number = 5;
        r.conditiontType = 99;  // not compared
    });
    const common_unlock* a = dm.GetCommonUnlock(2, 1, 0, 6);
    const common_unlock* b = dm.GetCommonUnlock(2, 3, 0, 6);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(dm.commonUnlocksDic.size(), 2u);
    EXPECT_EQ(dm.GetCommonUnlockValue(2, 1, 0, 4), 0);
}

TEST(DataManagerWorld, SeasonsTransmitsWondersAndDefenders) {
    DataManager dm;
    dm.seasons = ListOf<season>([](season& r) {
        r.Id = 3;
        r.name = "春";
    });
    EXPECT_EQ(dm.TestSeasonsName(3), "春");
    EXPECT_EQ(dm.TestSeasonsName(4), "名字");

    dm.transmits = ListOf<transmit>(
        [](transmit& r) {
            r.Id = 1;
            r.type = 1;
            r.subtype = 2;
        },
        [](transmit& r) {
            r.Id = 2;
            r.type = 1;
            r.subtype = 2;
        });
    ASSERT_NE(dm.GetTransmit(1, 2), nullptr);
    // Both rows share type 1 and subtype 2; the later one wins.
    EXPECT_EQ(dm.GetTransmit(1, 2)->Id, 2);

    dm.wonderList = ListOf<wonder>([](wonder& r) {
        r.Id = 7;
        r.buildingLevel = 70;
        r.level = 3;
    });
    // 7 is the row's Id and 70 its buildingLevel, which is what this lookup compares.
    EXPECT_EQ(dm.GetWonderByConfig(7), nullptr);
    EXPECT_NE(dm.GetWonderByConfig(70), nullptr);
    EXPECT_NE(dm.GetWonderByIdAndLevel(7, 3), nullptr);

    dm.city_Ware_Element = ListOf<cityWareElement>([](cityWareElement& r) { r.type = 5; });
    dm.neutral_Embattle = ListOf<neutralEmbattle>(
        [](neutralEmbattle& r) {
            r.type = 1;
            r.fill = 5;
        },
        [](neutralEmbattle& r) {
            r.type = 1;
            r.fill = 6;
        });
    // Rows are grouped by type, and each becomes a pair whose soldierCfg is the cityWareElement
    // row with type equal to fill. Fill 5 finds one; fill 6 does not, but its pair stays in the
    // group with a null soldierCfg, so callers have to check it.
    const auto* defenders = dm.GetCityneutralEmbattle();
    ASSERT_NE(defenders, nullptr);
    const auto& pairs = defenders->at(1);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_NE(pairs[0].soldierCfg, nullptr);
    EXPECT_EQ(pairs[1].soldierCfg, nullptr);
}

TEST(DataManagerWorld, InnerAreaMissAndTactics) {
    dmtest::PrintErrors errors;
    DataManager dm;
    dm.innerAreaData = ListOf<map_innerarea>([](map_innerarea& r) { r.Id = 1; });
    EXPECT_NE(dm.GetInnerArea(1), nullptr);
    EXPECT_EQ(dm.GetInnerArea(2), nullptr);
    EXPECT_EQ(errors.Count("map_innerarea表没有id=2的数据"), 1u);

    dm._mapTactics = ListOf<mapTactics>(
        [](mapTactics& r) {
            r.heroId = 8;
            r.level = 1;
        },
        [](mapTactics& r) {
            r.heroId = 8;
            r.level = 2;
        });
    // Both levels of hero 8 come back as one group; an unknown hero gives null, not an empty
    // group.
    const auto* levels = dm.GetMapTacticsById(8);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->size(), 2u);
    EXPECT_EQ(dm.GetMapTacticsById(9), nullptr);
}

// The integral walk takes the highest row reached: 99 is still row 1, 100 is exactly enough for
// row 2, and 5000 stays at the last row.
TEST(DataManagerTask, IntegralWalkAndRankPosition) {
    auto level = [](std::int32_t id, std::int32_t integral) {
        return [=](miniCamp_level& r) {
            r.Id = id;
            r.integral = integral;
            r.rank = 2;
            r.position = id;
        };
    };
    DataManager dm;
    dm.MiniCampPositions = ListOf<miniCamp_level>(level(1, 0), level(2, 100), level(7, 300));
    EXPECT_EQ(dm.GetMiniCampLevelByIntegral(99)->Id, 1);
    EXPECT_EQ(dm.GetMiniCampLevelByIntegral(100)->Id, 2);
    EXPECT_EQ(dm.GetMiniCampLevelByIntegral(5000)->Id, 7);
    ASSERT_NE(dm.GetMiniCampLevelByRankWithPosition(2, 7), nullptr);
    EXPECT_EQ(dm.GetMiniCampLevelByRankWithPosition(2, 7)->Id, 7);
    // The key is rank * 10000 + position, here 2 * 10000 + 7 = 20007.
    EXPECT_EQ(dm.GetMiniCampLevelList().count(20007), 1u);

    DataManager later;
    later.MiniCampPositions = ListOf<miniCamp_level>(level(1, 10));
    // 5 is below the first row's integral of 10, so no row is reached.
    EXPECT_EQ(later.GetMiniCampLevelByIntegral(5), nullptr);
}

TEST(DataManagerTask, MainTasksByIncidentTypeAndRatioMiss) {
    dmtest::PrintErrors errors;
    DataManager dm;
    auto task = [](std::int32_t id, std::int32_t type) {
        return [=](mainTask& r) {
            r.Id = id;
            r.incidentType = type;
        };
    };
    dm.main_task = ListOf<mainTask>(task(1, 3), task(2, 4), task(3, 3));
    const auto& three = dm.GetMainTasksByIncidentType(3);
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0]->Id, 1);
    EXPECT_EQ(three[1]->Id, 3);
    EXPECT_TRUE(dm.GetMainTasksByIncidentType(9).empty());
    EXPECT_EQ(dm.GetMainTaskById(2)->incidentType, 4);

    EXPECT_EQ(dm.GetfixRatioCfgByID(5), nullptr);
    EXPECT_EQ(errors.Count("no find miniCamp_integral_index cfg by id : 5"), 1u);
}

TEST(DataManagerAction, SkillLevelsBossKeysAndFormationNumbers) {
    dmtest::PrintErrors errors;
    DataManager dm;
    dm.arpg_Skills = ListOf<Arpg_Skill>([](Arpg_Skill& r) {
        r.ID = 1;
        r.SkillId = 12;
        r.SkillLevel = 3;
    });
    ASSERT_NE(dm.GetArpgSkillByLv(12, 3), nullptr);
    // The key is SkillId * 100 + SkillLevel, here 12 * 100 + 3, so levels have to stay below 100
    // to keep skills apart.
    EXPECT_EQ(dm.arpgSkillDic().count(1203), 1u);
    EXPECT_EQ(dm.GetArpgSkillByLv(12, 4), nullptr);
    EXPECT_EQ(errors.Count("no find Arpg_Skill cfg by id and lv : 12,4"), 1u);
    EXPECT_NE(dm.GetArpgSkill(1), nullptr);

    dm.arpg_boss_constant = ListOf<Arpg_boss_constant>([](Arpg_boss_constant& r) {
        r.seasonType = 1;
        r.difficultType = 2;
        r.bossLayer = 3;
    });
    EXPECT_NE(dm.GetArpgBossConstant(1, 2, 3), nullptr);
    EXPECT_EQ(dm.GetArpgBossConstant(1, 3, 2), nullptr);

    auto num = [](std::int32_t id, std::int32_t max) {
        return [=](formationsoldier_num& r) {
            r.Id = id;
            r.heroNum = 3;
            r.maxsoldiernumber = max;
        };
    };
    dm.formationsoldier_Nums = ListOf<formationsoldier_num>(num(1, 10), num(2, 20), num(3, 30));
    // Takes the first row of the hero count whose maximum is strictly above the given number: 9
    // fits under 10, 10 moves on to the row of 20, and 30 has no row above it.
    EXPECT_EQ(dm.GetFormationSoldierNum(3, 9)->Id, 1);
    EXPECT_EQ(dm.GetFormationSoldierNum(3, 10)->Id, 2);
    EXPECT_EQ(dm.GetFormationSoldierNum(3, 30), nullptr);
    EXPECT_EQ(dm.GetFormationSoldierNum(4, 0), nullptr);
}

}  // namespace
