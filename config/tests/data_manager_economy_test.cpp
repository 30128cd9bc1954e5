// DataManager's world-map guide, troop, trial city, camp and map economy lookups over lists bound in
// the test.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/camp_city.h"
#include "config/generated/records/camp_contribution_rank.h"
#include "config/generated/records/camp_reward.h"
#include "config/generated/records/emperor_grade.h"
#include "config/generated/records/food_spend_wm.h"
#include "config/generated/records/lord_res_add.h"
#include "config/generated/records/map_fightSize.h"
#include "config/generated/records/monstersiege_ward_wm.h"
#include "config/generated/records/resdiscount.h"
#include "config/generated/records/resource_shop_wm.h"
#include "config/generated/records/techUpgrade.h"
#include "config/generated/records/trialcity.h"
#include "config/generated/records/trialcity_box.h"
#include "config/generated/records/troopBoss_wm.h"
#include "config/generated/records/troopWave_wm.h"
#include "config/generated/records/type_city_station.h"
#include "config/generated/records/type_sp_city.h"
#include "config/generated/records/vision_wm.h"
#include "config/generated/records/worldBoss_rank.h"
#include "config/generated/records/worldMapGuide.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/base/debug_log.h"

namespace Game::Guide {
// The guide's step config as far as these tests need it: the row it was made from.
class GuideCfg {
public:
    // Holds a bare pointer to the row and does not own it, so the list the row came from must
    // outlive every config made from it.
    explicit GuideCfg(const worldMapGuide& row) : data(&row) {}
    const worldMapGuide* data;
};
}  // namespace Game::Guide

namespace {

using dmtest::ListOf;

// T has to be written at each call, since nothing in the argument lets it be deduced. It fits
// records whose key field is spelled Id; camp_city, with ID, needs its own lambda.
template <class T>
auto WithId(std::int32_t id) {
    return [=](T& r) { r.Id = id; };
}

// A vision level takes the last row whose Id does not exceed it, while a fight size takes the
// first row whose powerMax is still above the power. The two look similar but treat an exact match
// in opposite ways.
TEST(DataManagerEconomy, VisionByLevelAndMapFightSize) {
    DataManager dm;
    EXPECT_EQ(dm.GetVisonByLevel(5), nullptr) << "unbound";
    dm.visionData = ListOf<vision_wm>();
    EXPECT_EQ(dm.GetVisonByLevel(5), nullptr) << "empty";
    dm.visionData = ListOf<vision_wm>(WithId<vision_wm>(1), WithId<vision_wm>(5), WithId<vision_wm>(10));
    // An id of 0 stands for no row, so hits and misses can share one table of cases.
    struct Case {
        std::int32_t level, id;
    };
    // With rows 1, 5 and 10, level 4 stays on row 1, 7 on row 5 and 99 on row 10. Level 0 is below
    // the first row and finds nothing.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{7, 5}, Case{10, 10}, Case{99, 10}}) {
        const vision_wm* row = dm.GetVisonByLevel(c.level);
        EXPECT_EQ(row ? row->Id : 0, c.id) << c.level;
    }

    EXPECT_EQ(dm.GeMapFightSize(5), 1.0f) << "unbound";
    auto size = [](std::int64_t powerMax, float titleShow) {
        return [=](map_fightSize& r) {
            r.powerMax = powerMax;
            r.titleShow = titleShow;
        };
    };
    // The second powerMax does not fit in 32 bits, which is why the helper takes a 64-bit value.
    dm.map_FightSizes = ListOf<map_fightSize>(size(100, 1.25f), size(5000000000, 1.5f));
    EXPECT_EQ(dm.GeMapFightSize(99), 1.25f);
    EXPECT_EQ(dm.GeMapFightSize(100), 1.5f) << "a fight at powerMax passes on to the next row";
    EXPECT_EQ(dm.GeMapFightSize(4999999999), 1.5f) << "powerMax compared as 64 bits";
    // Reaching the last powerMax leaves no row above the power, so the size returns to the same
    // 1.0 an unbound list gives.
    EXPECT_EQ(dm.GeMapFightSize(5000000000), 1.0f);
}

TEST(DataManagerEconomy, GuideConfigsOnePerRowFromTheMaker) {
    DataManager dm;
    // Ids are bound as 3 then 1, so the checks below can tell list order from id order.
    dm.worldMap_guides = ListOf<worldMapGuide>(WithId<worldMapGuide>(3), WithId<worldMapGuide>(1));
    EXPECT_TRUE(dm.GetCuideCfg().empty()) << "no steps until the guide sets its maker";

    // The maker is called for each row with a reference to it, and these configs keep that row's
    // address. dm must therefore go on holding the list while they are in use.
    dm.SetGuideCfgMaker(
        [](const worldMapGuide& row) { return std::make_shared<Game::Guide::GuideCfg>(row); });
    const auto cfgs = dm.GetCuideCfg();
    ASSERT_EQ(cfgs.size(), 2u);
    EXPECT_EQ(cfgs[0]->data->Id, 3);
    EXPECT_EQ(cfgs[1]->data->Id, 1);
    // The first configs are still held by cfgs, so a different address proves a new object and
    // can't be a freed one used again.
    EXPECT_NE(dm.GetCuideCfg()[0], cfgs[0]) << "a new array of new configs each call";

    dmtest::PrintErrors reports;
    // Comparing addresses shows that the lookup returns the table's own row, not a copy.
    EXPECT_EQ(dm.GetWorldMapGuideById(1), (*dm.worldMap_guides)[1].get());
    EXPECT_EQ(dm.GetWorldMapGuideById(2), nullptr);
    EXPECT_TRUE(reports.lines.empty());
}

// Siege wards miss silently, while the two troop tables report each miss with their own table
// name.
TEST(DataManagerEconomy, SiegeWardsAndTroopsByIdWithTheirReports) {
    DataManager dm;
    dmtest::PrintErrors reports;
    EXPECT_EQ(dm.Getmonstersiege_ward_wmById(1), nullptr) << "unbound";
    dm.monstersiege_ward_wms = ListOf<monstersiege_ward_wm>(WithId<monstersiege_ward_wm>(1));
    EXPECT_NE(dm.Getmonstersiege_ward_wmById(1), nullptr);
    EXPECT_EQ(dm.Getmonstersiege_ward_wmById(2), nullptr);
    EXPECT_TRUE(reports.lines.empty()) << "the ward misses without a report";

    // The two tables hold different ids and are then each asked for the other's, so an index
    // shared between them would turn the expected misses into hits.
    dm.troopWave_wms = ListOf<troopWave_wm>(WithId<troopWave_wm>(7));
    dm.troopBoss_wms = ListOf<troopBoss_wm>(WithId<troopBoss_wm>(8));
    EXPECT_EQ(dm.GettroopWave_wmById(7)->Id, 7);
    EXPECT_EQ(dm.GettroopBoss_wmById(8)->Id, 8);
    EXPECT_EQ(dm.GettroopWave_wmById(8), nullptr);
    EXPECT_EQ(dm.GettroopBoss_wmById(7), nullptr);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"troopWave_wm表没有指定的数据 name=8",
                                                       "troopBoss_wm表没有指定的数据 name=7"}));

    // A list bound again with more rows is indexed again.
    dm.troopWave_wms = ListOf<troopWave_wm>(WithId<troopWave_wm>(7), WithId<troopWave_wm>(8));
    // Id 8 missed a few lines up, so this also shows that the earlier miss is not remembered once
    // the list is replaced.
    EXPECT_EQ(dm.GettroopWave_wmById(8)->Id, 8);
}

auto Trial(std::int32_t id, std::int32_t difficulty, std::int32_t layer) {
    return [=](trialcity& r) {
        r.Id = id;
        r.difficulty = difficulty;
        r.layer = layer;
    };
}

// Answers are built on the first request for a difficulty and kept from then on, empty ones
// included. The list must be bound before a difficulty is first asked for.
TEST(DataManagerEconomy, TrialCityByDifficultyKeepsEachAnswer) {
    DataManager dm;
    const auto& unbound = dm.GetNewTrialcityByDifficulty(1);
    EXPECT_TRUE(unbound.empty());
    // Kept, also when empty and the list was absent: rows bound later are not seen for that key.
    dm.type_trialcitys = ListOf<trialcity>(Trial(1, 1, 1), Trial(2, 1, 2), Trial(3, 2, 1));
    // The same address as before binding: difficulty 1 keeps its empty answer although two rows
    // now match it. The lookup by layer reads that kept answer too, so layer 1 is null.
    EXPECT_EQ(&dm.GetNewTrialcityByDifficulty(1), &unbound);
    EXPECT_EQ(dm.GetNewTrialcity(1, 1), nullptr);

    const auto& two = dm.GetNewTrialcityByDifficulty(2);
    ASSERT_EQ(two.size(), 1u);
    // Within a difficulty the key is the layer, so at(1) is layer 1 and leads to the row with Id
    // 3.
    EXPECT_EQ(two.at(1)->Id, 3);
    EXPECT_EQ(dm.GetNewTrialcity(2, 1)->Id, 3);
    EXPECT_EQ(dm.GetNewTrialcity(2, 2), nullptr);
    EXPECT_EQ(&dm.GetNewTrialcityByDifficulty(2), &two);

    const auto& none = dm.GetNewTrialcityByDifficulty(9);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(&dm.GetNewTrialcityByDifficulty(9), &none);
}

TEST(DataManagerEconomy, TrialCityRepeatKeepsTheFirstRowAndBoxesGoByBoxId) {
    DataManager dm;
    dm.type_trialcitys = ListOf<trialcity>(Trial(1, 3, 5), Trial(2, 3, 5), Trial(3, 3, 6));
    // Capture starts before the first lookup because the repeat is logged while the difficulty is
    // being grouped, not when the list is bound.
    engine::LogCapture log;
    // Two rows of one difficulty and layer: the first answers, the repeat is reported once.
    EXPECT_EQ(dm.GetNewTrialcity(3, 5)->Id, 1);
    EXPECT_EQ(dm.GetNewTrialcity(3, 6)->Id, 3);
    EXPECT_EQ(dm.GetNewTrialcity(3, 5)->Id, 1);
    // The key is the layer, 5, and the rows are counted from 0. The count stays at 1 over three
    // lookups because the group is built only once.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  "config table trialcity: key 5 is repeated in rows 0 and 1"),
              1u);

    auto box = [](std::int32_t id, std::int32_t boxId, std::int32_t difficulty) {
        return [=](trialcity_box& r) {
            r.Id = id;
            r.boxId = boxId;
            r.difficulty = difficulty;
        };
    };
    // Box 10 appears under difficulties 1 and 2. These are separate groups, so it is no repeat,
    // and each difficulty finds its own row.
    dm.type_trialcity_boxs = ListOf<trialcity_box>(box(1, 10, 1), box(2, 11, 1), box(3, 10, 2));
    const auto& boxes = dm.GetNewTrialcity_boxs(1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.at(10)->Id, 1);
    EXPECT_EQ(boxes.at(11)->Id, 2);
    EXPECT_EQ(dm.GetNewTrialcity_boxs(2).at(10)->Id, 3);
    // An unknown difficulty gives an empty map by reference, so callers can search it without a
    // null check.
    EXPECT_TRUE(dm.GetNewTrialcity_boxs(3).empty());
}

// Each lookup packs two fields into one number with a multiplier of its own. The tests check the
// packed key in the index as well as the row, since a changed multiplier could still find these
// rows.
TEST(DataManagerEconomy, PackedKeyLookupsAndTheirMissReports) {
    DataManager dm;
    dm.cityStations = ListOf<type_city_station>([](type_city_station& r) {
        r.Id = 1;
        r.type = 9;  // not part of the key
        r.subType = 3;
        r.level = 12;
    });
    dm.camp_rewards = ListOf<camp_reward>([](camp_reward& r) {
        r.Id = 2;
        r.campType = 4;
        r.rankMin = 11;
        r.rankMax = 20;
    });
    dm.campCityData = ListOf<camp_city>([](camp_city& r) {
        r.ID = 7;
        r.mapID = 1001;
    });
    dm.techUpgradeData = ListOf<techUpgrade>([](techUpgrade& r) {
        r.Id = 4;
        r.techId = 60;
        r.level = 3;
    });

    dmtest::PrintErrors reports;
    EXPECT_EQ(dm.GetCityStationByTypeAndLv(3, 12)->Id, 1);
    // 3 × 1000 + 12 = 3012, from subType and level.
    EXPECT_EQ(dm.cityStationDic().count(3012), 1u);
    EXPECT_EQ(dm.GetCampRewardByTypeAndRank(4, 11)->Id, 2);
    // 4 × 10000 + 11 = 40011, from campType and rankMin.
    EXPECT_EQ(dm.campTypeAndRankDic().count(40011), 1u);
    EXPECT_EQ(dm.GetCampCityCfgByMapIdAndlegion(1001, 7)->ID, 7);
    // 1001 × 100000 + 7 = 100100007, from the map id and the row's ID.
    EXPECT_EQ(dm.campCityDic().count(100100007), 1u);
    EXPECT_EQ(dm.GetUpCfgByLv(60, 3)->Id, 4);
    // 60 × 1000 + 3 = 60003, from techId and level.
    EXPECT_EQ(dm.techupgradeDic().count(60003), 1u);
    EXPECT_TRUE(reports.lines.empty());

    EXPECT_EQ(dm.GetCityStationByTypeAndLv(9, 12), nullptr) << "keyed by subType, not type";
    // Rank 15 lies inside the row's 11 to 20 but still misses, so the caller has to pass the exact
    // start of a rank range.
    EXPECT_EQ(dm.GetCampRewardByTypeAndRank(4, 15), nullptr) << "keyed by rankMin only";
    EXPECT_EQ(dm.GetCampCityCfgByMapIdAndlegion(1001, 8), nullptr);
    EXPECT_EQ(dm.GetUpCfgByLv(60, 4), nullptr);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{
                                 "no find CityStation cfg by type and lv : 9,12",
                                 "no find camp_reward cfg by type and rank : 4,15",
                                 "no find camp_city cfg by mapId and legionId : 1001,8",
                                 "no find techUpgrade cfg by id and lv : 60,4",
                             }));

    // Built once: rows bound afterwards are not seen.
    dm.techUpgradeData = ListOf<techUpgrade>([](techUpgrade& r) {
        r.techId = 60;
        r.level = 4;
    });
    // The new list is ignored because the index was filled by the first lookup; this differs from
    // the troop waves above, which are indexed again.
    EXPECT_EQ(dm.GetUpCfgByLv(60, 4), nullptr);
}

// Level 1000 with a multiplier of 1000 gives 1 × 1000 + 1000 = 2000, the same number as tech 2 at
// level 0. The row is still indexed and found, and the overlap is only logged.
TEST(DataManagerEconomy, ALevelThatReachesItsMultiplierIsReported) {
    DataManager dm;
    dm.techUpgradeData = ListOf<techUpgrade>([](techUpgrade& r) {
        r.techId = 1;
        r.level = 1000;
    });
    engine::LogCapture log;
    EXPECT_NE(dm.GetUpCfgByLv(1, 1000), nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  "config table techUpgrade, row 0: key part 1000 "
                                  "reaches its multiplier 1000"),
              1u);
}

// Rows that share a key are gathered in list order, and a key without rows answers null, not an
// empty group.
TEST(DataManagerEconomy, GroupsInListOrder) {
    DataManager dm;
    auto sp = [](std::int32_t id, std::int32_t building) {
        return [=](type_sp_city& r) {
            r.Id = id;
            r.buildingId = building;
        };
    };
    dm.sp_cityList = ListOf<type_sp_city>(sp(1, 50), sp(2, 60), sp(3, 50));
    const auto* fifty = dm.GetSp_CityById(50);
    ASSERT_NE(fifty, nullptr);
    ASSERT_EQ(fifty->size(), 2u);
    EXPECT_EQ((*fifty)[0]->Id, 1);
    EXPECT_EQ((*fifty)[1]->Id, 3);
    EXPECT_EQ(dm.GetSp_CityById(70), nullptr);
    // The lookup returns a pointer into the index itself, so it stays good only as long as the
    // index does.
    EXPECT_EQ(&dm.sp_cityDic().at(50), fifty);

    auto rank = [](std::int32_t id, std::int32_t type) {
        return [=](camp_contribution_rank& r) {
            r.Id = id;
            r.type = type;
        };
    };
    dm.camp_Contribution_Ranks = ListOf<camp_contribution_rank>(rank(1, 2), rank(2, 2), rank(3, 1));
    ASSERT_NE(dm.GetCampContributionRankByType(2), nullptr);
    EXPECT_EQ(dm.GetCampContributionRankByType(2)->size(), 2u);
    EXPECT_EQ(dm.GetCampContributionRankByType(1)->front()->Id, 3);
    EXPECT_EQ(dm.GetCampContributionRankByType(3), nullptr);
    // Once-grouped: a later list is not seen.
    dm.camp_Contribution_Ranks = ListOf<camp_contribution_rank>(rank(4, 3));
    // Type 3 exists only in the list bound after the groups were built, so it is still unknown.
    EXPECT_EQ(dm.GetCampContributionRankByType(3), nullptr);
}

// The index is built again on a lookup as long as it is empty and stays fixed once it holds a row.
// Early lookups, before the list is bound or while it has no rows, therefore do no lasting harm.
TEST(DataManagerEconomy, EmperorGradeRebuildsWhileEmpty) {
    DataManager dm;
    EXPECT_EQ(dm.GetEmperorGradeByKey(std::nullopt), nullptr);
    EXPECT_EQ(dm.GetEmperorGradeByKey("duke"), nullptr) << "unbound";
    dm.emperor_gradeList = ListOf<emperor_grade>();
    EXPECT_EQ(dm.GetEmperorGradeByKey("duke"), nullptr) << "empty";
    auto grade = [](std::int32_t id, const char* key) {
        return [=](emperor_grade& r) {
            r.Id = id;
            r.key = key;
        };
    };
    dm.emperor_gradeList = ListOf<emperor_grade>(grade(1, "duke"), grade(2, "earl"));
    EXPECT_EQ(dm.GetEmperorGradeByKey("duke")->Id, 1) << "the empty index is built again";
    EXPECT_EQ(dm.GetEmperorGradeByKey("earl")->Id, 2);
    EXPECT_EQ(dm.GetEmperorGradeByKey(std::nullopt), nullptr);
    EXPECT_EQ(dm.GetEmperorGradeByKey(""), nullptr);
    // Once it holds rows it stays as built.
    dm.emperor_gradeList = ListOf<emperor_grade>(grade(3, "baron"));
    EXPECT_EQ(dm.GetEmperorGradeByKey("baron"), nullptr);
    // The size is still 2, so the later list neither replaced the first two grades nor added to
    // them.
    EXPECT_EQ(dm.emperor_gradeDic().size(), 2u);
}

TEST(DataManagerEconomy, FoodSpendByItemAndHeroResourceBonusRanges) {
    DataManager dm;
    dm.food_spend_wmData = ListOf<food_spend_wm>([](food_spend_wm& r) {
        r.Id = 1;
        r.itemId = 3001;
    });
    // Despite the method's name, the argument is matched against itemId: 3001 finds the row and
    // its Id, 1, does not.
    EXPECT_EQ(dm.GetFoodSpendByHeroId(3001)->Id, 1);
    EXPECT_EQ(dm.GetFoodSpendByHeroId(1), nullptr) << "keyed by itemId, not Id";
    EXPECT_EQ(dm.food_spendDic().size(), 1u);

    auto bonus = [](std::int32_t id, std::int32_t hero, std::int32_t from, std::int32_t to) {
        return [=](lord_res_add& r) {
            r.Id = id;
            r.heroId = hero;
            r.levelStart = from;
            r.levelEnd = to;
        };
    };
    // Hero 7 has rows for 1 to 10, 10 to 20 and 21 to 30, both ends included. Level 10 fits two of
    // them and the earlier row wins. Hero 8's row stands between them, so the search can't assume
    // one hero's rows are adjacent.
    dm.heroResAddList = ListOf<lord_res_add>(bonus(1, 7, 1, 10), bonus(2, 8, 1, 99), bonus(3, 7, 10, 20),
                                             bonus(4, 7, 21, 30));
    struct Case {
        std::int32_t hero, level, id;
    };
    // Levels 0 and 31 fall just outside hero 7's ranges and hero 9 has no rows at all; each gives
    // null, written as 0.
    for (const Case c : {Case{7, 1, 1}, Case{7, 10, 1}, Case{7, 11, 3}, Case{7, 20, 3}, Case{7, 30, 4},
                         Case{7, 31, 0}, Case{7, 0, 0}, Case{8, 50, 2}, Case{9, 5, 0}}) {
        const lord_res_add* row = dm.GetHeroResAdd(c.hero, c.level);
        EXPECT_EQ(row ? row->Id : 0, c.id) << c.hero << " at " << c.level;
    }
}

TEST(DataManagerEconomy, EmptyFillGroupsWaitForTheirRows) {
    DataManager dm;
    // These lookups run before any list is bound, so each index has already been tried and left
    // empty when the rows arrive.
    EXPECT_EQ(dm.GetResdiscountsList(1), nullptr);
    EXPECT_EQ(dm.GetWMBossRanksListByType(1), nullptr);
    // Bound after a first lookup found nothing: the empty index fills then.
    auto discount = [](std::int32_t id, std::int32_t type) {
        return [=](resdiscount& r) {
            r.Id = id;
            r.resourceType = type;
        };
    };
    dm.resdiscountData = ListOf<resdiscount>(discount(1, 1), discount(2, 2), discount(3, 1));
    auto boss = [](std::int32_t id, std::int32_t type) {
        return [=](worldBoss_rank& r) {
            r.Id = id;
            r.type = type;
        };
    };
    dm.worldBoss_ranks = ListOf<worldBoss_rank>(boss(1, 5), boss(2, 5));
    ASSERT_NE(dm.GetResdiscountsList(1), nullptr);
    EXPECT_EQ(dm.GetResdiscountsList(1)->size(), 2u);
    // The last entry is Id 3, so the group keeps list order even with a row of another type in
    // between.
    EXPECT_EQ(dm.GetResdiscountsList(1)->back()->Id, 3);
    EXPECT_EQ(dm.GetResdiscountsList(3), nullptr);
    ASSERT_NE(dm.GetWMBossRanksListByType(5), nullptr);
    EXPECT_EQ(dm.GetWMBossRanksListByType(5)->size(), 2u);
    // Type 1 was asked for before binding and has no boss rows now either, so it is still null
    // although the index has filled.
    EXPECT_EQ(dm.GetWMBossRanksListByType(1), nullptr);
}

TEST(DataManagerEconomy, MapShopByTypeAndItem) {
    DataManager dm;
    dmtest::PrintErrors reports;
    EXPECT_EQ(dm.GetWMShopListByTypeAndId(2, 1001), nullptr);
    auto shop = [](std::int32_t id, std::int32_t type, std::int32_t subType) {
        return [=](resource_shop_wm& r) {
            r.Id = id;
            r.type = type;
            r.subType = subType;
        };
    };
    dm.wm_resource_List = ListOf<resource_shop_wm>(shop(1, 2, 1001), shop(2, 2, 1002), shop(3, 2, 1001));
    const auto* rows = dm.GetWMShopListByTypeAndId(2, 1001);
    ASSERT_NE(rows, nullptr) << "the index waited for its rows";
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->Id, 1);
    EXPECT_EQ((*rows)[1]->Id, 3);
    // 2 × 10000000 + 1001 = 20001001, from type and subType. The two rows that share it sit in one
    // group.
    EXPECT_EQ(dm.WMShopDic().count(20001001), 1u);
    EXPECT_EQ(dm.GetWMShopListByTypeAndId(3, 1001), nullptr);
    // The first line comes from the lookup made before the list was bound, so an absent list is
    // reported like any other miss. The successful lookup in between adds nothing.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{
                                 "no find resource_shop_wm cfg by type and itemId : 2,1001",
                                 "no find resource_shop_wm cfg by type and itemId : 3,1001",
                             }));
}

}  // namespace
