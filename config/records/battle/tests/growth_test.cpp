/*
 * Checks the battle growth calculations on small hand-written records: breakthrough and leader
 * factors, training time, team skill attributes and bond restraint factors. Each test fills
 * records from JSON through Row, passes them in as lookup callbacks or row lists, and compares the
 * result with numbers worked out from those records. Values that must be ignored are made large or
 * distinct, so that reading the wrong row changes the result visibly.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/records/battle/hero_growth.h"
#include "config/records/battle/tests/test_helpers.h"
#include "config/table_json.h"
#include "platform/base/debug_log.h"

namespace {

using namespace BattleRules;

using battle_records_test::Row;

TEST(BattleRecordsGrowth, Breakthrough) {
    const auto attribute = Row<breachAttribute>({{"heroId", 1001},
                                                 {"level", 2},
                                                 {"attAdd", 0.1},
                                                 {"defAdd", 0.05},
                                                 {"hpAdd", 0},
                                                 {"levelAddPer", 0.01}});
    const auto detail = Row<breachDetail>({{"quality", 5}, {"level", 2}, {"breachLev", 40}});
    // Counts the calls of both lookups together, so that a test can prove no table was read.
    int asked = 0;
    auto findAttribute = [&](std::int32_t level) {
        ++asked;
        return level == 2 ? attribute.get() : nullptr;
    };
    auto findDetail = [&](std::int32_t level) {
        ++asked;
        return level == 2 ? detail.get() : nullptr;
    };
    const StatFactors f = BreakthroughFactors(2, 50, findAttribute, findDetail);
    EXPECT_FLOAT_EQ(f.att, 0.2f);
    EXPECT_FLOAT_EQ(f.def, 0.15f);
    EXPECT_FLOAT_EQ(f.hp, 0.1f);
    // Level 30 is 10 short of breachLev: -10 x 0.01 cancels the 0.1 of attAdd. The tolerance is
    // there because the two floats need not cancel exactly.
    EXPECT_NEAR(BreakthroughFactors(2, 30, findAttribute, findDetail).att, 0.0f, 1e-6f);  // below breachLev
    // The calls above have raised the counter, so it must restart before the level 0 case.
    asked = 0;
    const StatFactors none = BreakthroughFactors(0, 50, findAttribute, findDetail);
    EXPECT_EQ(none.att, 0.0f);
    EXPECT_EQ(none.hp, 0.0f);
    EXPECT_EQ(asked, 0);  // level 0 reads neither table
    EXPECT_EQ(BreakthroughFactors(3, 50, findAttribute, findDetail).att, 0.0f);  // no row for (hero, 3)
}

// The summed commander row: attack 10 + 20 + 30 and hp summed, the defence of level 3 alone.
TEST(BattleRecordsGrowth, LeaderFactorsSumAttackAndHpAndTakeTheLevelsDefence) {
    std::vector<std::unique_ptr<heroCommander>> rows;
    for (int level = 1; level <= 3; ++level)
        rows.push_back(Row<heroCommander>({{"quality", 2},
                                           {"level", level},
                                           {"attack", 10.0 * level},
                                           {"defense", 5.0 * level},
                                           {"hp", 0.5}}));
    auto find = [&](std::int32_t quality, std::int32_t level) -> const heroCommander* {
        for (const auto& r : rows)
            if (r->quality == quality && r->level == level) return r.get();
        return nullptr;
    };
    const StatFactors three = LeaderFactors(2, 3, find);
    EXPECT_FLOAT_EQ(three.att, 60.0f);
    EXPECT_FLOAT_EQ(three.def, 15.0f);
    EXPECT_FLOAT_EQ(three.hp, 1.5f);
    EXPECT_FLOAT_EQ(LeaderFactors(2, 1, find).att, 10.0f);
    // Attack keeps the sum of the rows that exist, 10 + 20 + 30, while defence is read from the
    // row of level 5 itself and so is 0.
    const StatFactors missing = LeaderFactors(2, 5, find);  // levels 4 and 5 have no row
    EXPECT_FLOAT_EQ(missing.att, 60.0f);
    EXPECT_FLOAT_EQ(missing.def, 0.0f);
    EXPECT_EQ(LeaderFactors(2, 0, find).att, 0.0f);
    EXPECT_EQ(LeaderFactors(7, 3, find).hp, 0.0f);
}

// The cap is a number of rows, not the highest level: quality 5 has levels 0, 3, 6 up to 177, yet
// its cap is 60. The null row at the end must be passed over.
TEST(BattleRecordsGrowth, LeaderLevelCapCountsTheRowsOfTheQuality) {
    std::vector<std::unique_ptr<heroCommander>> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back(Row<heroCommander>({{"quality", 5}, {"level", i * 3}, {"commanderExp", 10}}));
    rows.push_back(Row<heroCommander>({{"quality", 4}, {"level", 1}, {"commanderExp", 99}}));
    rows.push_back(nullptr);
    EXPECT_EQ(LeaderLevelCap(rows, 5), 60);
    EXPECT_EQ(LeaderLevelCap(rows, 4), 1);
    EXPECT_EQ(LeaderLevelCap(rows, 3), 0);
    EXPECT_EQ(LeaderTotalExp(rows, 5, 6), 30);  // levels 0, 3, 6
    // The only row of quality 4 is level 1, above the requested level 0, so its 99 is left out.
    EXPECT_EQ(LeaderTotalExp(rows, 4, 0), 0);
}

// Filling takes frequency milliseconds per missing point: (100 - 0) x 500 = 50000, and (100 - 60)
// x 500 = 20000. A full bar has no time left to report and gives nullopt, not 0.
TEST(BattleRecordsGrowth, TrainingTableFill) {
    const auto row = Row<heroTable>({{"level", 1}, {"frequency", 500}, {"exp", 100}});
    EXPECT_EQ(TrainingMillisecondsToFill(*row, 0), 50000);
    EXPECT_EQ(TrainingMillisecondsToFill(*row, 60), 20000);
    EXPECT_EQ(TrainingMillisecondsToFill(*row, 100), std::nullopt);
    EXPECT_EQ(TrainingPointsPerCycle(*row), 20.0f);
    // A frequency of zero or below yields no rate, so both functions answer nullopt.
    for (int frequency : {0, -5}) {
        const auto stuck = Row<heroTable>({{"frequency", frequency}, {"exp", 100}});
        EXPECT_EQ(TrainingMillisecondsToFill(*stuck, 0), std::nullopt);
        EXPECT_EQ(TrainingPointsPerCycle(*stuck), std::nullopt);
    }
}

// Only 1 to 6 map to an attribute; the values just outside both ends and a negative one give
// nullopt.
TEST(BattleRecordsGrowth, TeamSkillAttackAttribute) {
    const std::pair<int, std::optional<AttrEnum>> cases[] = {
        {1, AttrEnum::attBase}, {2, AttrEnum::iceAtk},  {3, AttrEnum::rayAtk},
        {4, AttrEnum::fireAtk}, {5, AttrEnum::soilAtk}, {6, AttrEnum::baneAtk},
        {0, std::nullopt},      {7, std::nullopt},      {-1, std::nullopt}};
    for (const auto& [attribute, expected] : cases)
        EXPECT_EQ(TeamSkillAttackAttribute(attribute), expected) << attribute;
}

// A row counts when its type is 1 and it is the first such row of an active bond. Row 1 has type 2
// and row 3 is the second row of bond 10, so their factors 9 and 7 must not show up. Keys join a
// member of the active bond and a hero id of the row.
TEST(BattleRecordsGrowth, BondRestraintFactorsMultiply) {
    std::vector<std::unique_ptr<fettersRestraint>> rows;
    rows.push_back(Row<fettersRestraint>(
        {{"id", 1}, {"type", 2}, {"bondId", 10}, {"heroIds", "1001"}, {"attrFactor", 9}}));
    rows.push_back(Row<fettersRestraint>(
        {{"id", 2}, {"type", 1}, {"bondId", 10}, {"heroIds", "1001|1002"}, {"attrFactor", 0.2}}));
    rows.push_back(Row<fettersRestraint>(
        {{"id", 3}, {"type", 1}, {"bondId", 10}, {"heroIds", "1003"}, {"attrFactor", 7}}));
    rows.push_back(Row<fettersRestraint>({{"id", 4},
                                          {"type", 1},
                                          {"bondId", 11},
                                          {"heroIds", "1001"},
                                          {"attrFactor", 0.5},
                                          {"Restrainedheroesid", "|2001||2002"},
                                          {"RestrainedBondId", "30|31"},
                                          {"Restrainedcoefficient", 1}}));
    const ActiveBond first{10, {501, 502}};
    const ActiveBond second{11, {503}};
    // Row 4 lists bonds 30 and 31 as restrained. Hero 2001 stands in listed bond 30, hero 2002
    // only in bond 32.
    const ActiveBond enemyBonds[] = {{30, {2001}}, {32, {2002}}};

    const ActiveBond justFirst[] = {first};
    const RestraintFactors one = BondRestraintFactors(justFirst, {}, rows);
    EXPECT_FLOAT_EQ(one.at("501_1001"), 1.2f);
    EXPECT_FLOAT_EQ(one.at("502_1002"), 1.2f);
    EXPECT_EQ(one.count("501_1003"), 0u);  // only the first row of the bond counts
    // Two members times two listed heroes make four keys.
    EXPECT_EQ(one.size(), 4u);

    // Member 501 is in bonds 10 and 11, which makes two factors meet on one key. Bond 12 has
    // neither members nor a row and adds nothing.
    const ActiveBond both[] = {first, ActiveBond{11, {501}}, second, ActiveBond{12, {}}};
    const RestraintFactors f = BondRestraintFactors(both, enemyBonds, rows);
    // Both bonds reach this pair: (1 + 0.2) x (1 + 0.5) = 1.8. Adding the bonuses would give 1.7.
    EXPECT_FLOAT_EQ(f.at("501_1001"), 1.8f);
    EXPECT_FLOAT_EQ(f.at("501_1002"), 1.2f);
    EXPECT_FLOAT_EQ(f.at("503_1001"), 1.5f);
    EXPECT_FLOAT_EQ(f.at("503_2001"), 2.0f);  // bond 30 is listed and active on the other side
    EXPECT_EQ(f.count("503_2002"), 0u);       // bond 32 is not listed
    EXPECT_EQ(RestraintKey(1001, 1002), "1001_1002");
}

TEST(BattleRecordsGrowth, AnIdThatIsNoNumberIsReportedAndSkipped) {
    std::vector<std::unique_ptr<fettersRestraint>> rows;
    rows.push_back(Row<fettersRestraint>(
        {{"id", 9}, {"type", 1}, {"bondId", 10}, {"heroIds", "1001|x1|1002"}, {"attrFactor", 0.5}}));
    const ActiveBond bonds[] = {{10, {1}}};
    // The capture has to exist before the call whose messages it counts.
    engine::LogCapture log;
    const RestraintFactors f = BondRestraintFactors(bonds, {}, rows);
    // The ids on either side of the bad one still produce their keys, and the message quotes the
    // whole cell once.
    EXPECT_EQ(f.size(), 2u);
    EXPECT_EQ(log.CountContaining("\"fettersRestraint\" row Id 9, column \"heroIds\": \"1001|x1|1002\""), 1u);
}

}  // namespace
