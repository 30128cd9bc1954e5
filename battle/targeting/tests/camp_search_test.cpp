// The camp searches over one side's cells: range and Z order, closest and farthest rings,
// scattered picks and the density searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/targeting/index_table.h"
#include "battle/targeting/target_filters.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/units/fake_transform.h"

namespace {

using engine::Vector3;
using targeting_test::Unit;
using targeting_test::UnitSpec;
using PointIndex = IndexTable::PointIndex;
using Units = IndexTable::Units;

// Each test places units on table cells, runs an IndexTable search and compares the units it
// collected with the expected ones, order included where it is fixed. The results land in one
// static list, searchedCandiEnemies, which the next search changes. The SearchCamp calls start
// from a fresh result, while the tests that call CheckResult directly empty the list themselves.
// The units have to stand in their cells before the search runs, so every test makes them first.
// The later tests check the ring level, ranking and picking steps on their own and then the
// density searches that need such steps.
class CampSearchTest : public targeting_test::TargetingFixture {
protected:
    // The table is static and outlives a test, so it is set up again before any unit is placed.
    CampSearchTest() { IndexTable::InitIndexTable(49, 49); }

    // The caster is a hero-side unit and so stands in the player table, not in the enemy table
    // that most searches here walk.
    Unit* Caster(std::int32_t row, std::int32_t column) {
        return Make(CellCentre(row, column), {.hero = true});
    }
    // Type 1 makes a unit that passes as a hero in the hero-only searches; the default 2 does not.
    Unit* Enemy(std::int32_t row, std::int32_t column, std::int32_t type = 2) {
        return Make(CellCentre(row, column), {.hero = false, .type = type});
    }
    // This is a reference to the live list, not a snapshot: after another search it shows that
    // search's result.
    static const Units& Found() { return IndexTable::searchedCandiEnemies; }

    // The filter does not pick the side. Used on the player table it accepts the caster itself, as
    // the first test shows.
    const FindTargetRangeType anyEnemy = FindTargetRangeType::Parse(std::string_view("1&0&0"));
};

TEST_F(CampSearchTest, TheRangeSearchGrowsToTheFirstRingWithAPassingUnit) {
    Unit* caster = Caster(10, 5);
    Unit* ring2 = Enemy(12, 5);
    Enemy(14, 5);
    // The units stand 2 and 4 rows away. The growth stops at the first ring that yields, so the
    // one at row 14 is not collected.
    IndexTable::SearchCampWithRangeAndOrder(caster, 0, anyEnemy, true, 1, 10);
    EXPECT_EQ(Found(), Units{ring2});

    // Rings are square: one row and one column away is still ring 1, which beats the unit two rows
    // away.
    Unit* corner = Enemy(11, 4);
    IndexTable::SearchCampWithRangeAndOrder(caster, 0, anyEnemy, true, 1, 10);
    EXPECT_EQ(Found(), Units{corner}) << "the diagonal cell is a corner of the first growth";

    // The side is the table searched: the player table holds the caster alone.
    const FindTargetRangeType friendsOutSelf = FindTargetRangeType::Parse(std::string_view("3&0&0"));
    // The filter leaves out the caster, and nobody else is in the player table, so the search has
    // to end with nothing.
    IndexTable::SearchCampWithRangeAndOrder(caster, 0, friendsOutSelf, false, 1, 10);
    EXPECT_TRUE(Found().empty());
    IndexTable::SearchCampWithRangeAndOrder(caster, 0, anyEnemy, false, 1, 10);
    EXPECT_EQ(Found(), Units{caster});
}

TEST_F(CampSearchTest, AnXWeightSpansAllColumnsAndRowsByTheWiderSide) {
    Unit* caster = Caster(18, 3);
    Unit* top = Enemy(2, 11);
    Unit* bottom = Enemy(34, 0);
    Enemy(1, 3);
    Enemy(35, 3);
    // From column 3 the wider side is the right one, with 8 columns up to column 11. Times the
    // weight 2 this gives 16 rows, so rows 2 and 34 are reached and rows 1 and 35, each 17 away,
    // are not.
    IndexTable::SearchCampWithRangeAndOrder(caster, 0, anyEnemy, true, 2, 10);
    EXPECT_EQ(Found(), (Units{top, bottom})) << "16 rows each way over 12 columns";
}

TEST_F(CampSearchTest, TheZSearchTakesTheFarthestRowThatYields) {
    Unit* caster = Caster(3, 5);
    IndexTable::SearchCampWithRangeAndOrderZValue(caster, 60, anyEnemy, true, true, 10);
    EXPECT_TRUE(Found().empty());
    Enemy(14, 2);
    Unit* far = Enemy(20, 9);
    Unit* farToo = Enemy(20, 1);
    IndexTable::SearchCampWithRangeAndOrderZValue(caster, 60, anyEnemy, true, true, 10);
    // Row 20 beats the nearer row 14. Inside the row the order is by column, 1 before 9, and not
    // by the order in which the units were made.
    EXPECT_EQ(Found(), (Units{farToo, far}));
    // With the flag off the nearest yielding row wins, which is row 14.
    IndexTable::SearchCampWithRangeAndOrderZValue(caster, 60, anyEnemy, true, false, 10);
    ASSERT_EQ(Found().size(), 1u);
    EXPECT_EQ(Found()[0]->Fake_transform()->grid_z(), 14);
    // Range 0 narrows the search to the caster's own column; the units stand in columns 1, 2 and
    // 9.
    IndexTable::SearchCampWithRangeAndOrderZValue(caster, 0, anyEnemy, true, true, 10);
    EXPECT_TRUE(Found().empty()) << "column 5 alone holds nobody";
}

TEST_F(CampSearchTest, TheClosestRingPrefersHeroesOrListedModels) {
    Unit* caster = Caster(10, 5);
    Unit* soldierA = Enemy(11, 5);
    Unit* soldierB = Enemy(9, 6);
    Unit* heroA = Enemy(13, 5, 1);
    Unit* heroB = Enemy(7, 5, 1);
    // Heroes three rings away win over soldiers in ring 1. Within the ring row 7 comes before row
    // 13, although heroA was made first.
    IndexTable::SearchCampWithRangeAndOrderMinDist(caster, anyEnemy, true, true, false, false, "", 10);
    EXPECT_EQ(Found(), (Units{heroB, heroA})) << "ring 3 in ring order";
    // Without a preference the type is ignored and ring 1 yields both soldiers, the diagonal one
    // at row 9 first.
    IndexTable::SearchCampWithRangeAndOrderMinDist(caster, anyEnemy, true, false, false, false, "", 10);
    EXPECT_EQ(Found(), (Units{soldierB, soldierA}));
    heroA->model = 9;
    IndexTable::SearchCampWithRangeAndOrderMinDist(caster, anyEnemy, true, false, true, false, "7,9", 10);
    EXPECT_EQ(Found(), Units{heroA});
    // The id list is not freed of duplicates, so a caller can get the same unit twice.
    IndexTable::SearchCampWithRangeAndOrderMinDist(caster, anyEnemy, true, false, true, false, "9,9", 10);
    EXPECT_EQ(Found(), (Units{heroA, heroA})) << "once for every listed id";
}

TEST_F(CampSearchTest, RingsAtTheTableEdgeStillVisitTheLastColumnAndRow) {
    Unit* caster = Caster(10, 11);
    Unit* edge = Enemy(9, 11);
    IndexTable::Units ring;
    // The ring spans rows 9 to 11 and columns 10 to 12, but the last column is 11. The part
    // outside the table must be dropped without losing column 11.
    IndexTable::CheckSurroundGrid(IndexTable::allEnemies, 9, 11, 10, 12, caster, 0, anyEnemy, ring, 10000);
    EXPECT_EQ(ring, Units{edge});
    Unit* own = Enemy(35, 4);
    ring.clear();
    IndexTable::CheckSurroundGrid(IndexTable::allEnemies, 35, 35, 4, 4, caster, 0, anyEnemy, ring, 10000);
    EXPECT_EQ(ring, Units{own}) << "ring 0 in the last row";
}

TEST_F(CampSearchTest, TheFarthestRingWithinRangeComesFirst) {
    Unit* caster = Caster(10, 5);
    Enemy(12, 5);
    Unit* ring3 = Enemy(10, 8);
    Enemy(14, 5);
    // The walk goes inwards: ring 4 is out of range, ring 3 yields, and ring 2 is no longer looked
    // at.
    IndexTable::SearchCampWithRangeAndOrderMaxDist(caster, 12, anyEnemy, true, 10);
    EXPECT_EQ(Found(), Units{ring3}) << "range 12 walks ring 3 first";
    IndexTable::SearchCampWithRangeAndOrderMaxDist(caster, 5, anyEnemy, true, 10);
    EXPECT_TRUE(Found().empty()) << "ring 1 holds nobody and the own cell neither";
    Unit* own = Enemy(10, 5);
    IndexTable::SearchCampWithRangeAndOrderMaxDist(caster, 5, anyEnemy, true, 10);
    EXPECT_EQ(Found(), Units{own});
    // The enemy in the caster's own cell, found with range 5 just before, is not found with range
    // 0.
    IndexTable::SearchCampWithRangeAndOrderMaxDist(caster, 0, anyEnemy, true, 10);
    EXPECT_TRUE(Found().empty()) << "range 0 walks ring 0 only";
}

TEST_F(CampSearchTest, OrderLevels) {
    // The first step lies between 5.4 and 5.5, and a negative range counts as level 0.
    const std::vector<std::pair<float, std::int32_t>> cases{{5.4f, 0},  {5.5f, 1}, {10, 2},
                                                            {14.9f, 3}, {400, 36}, {-3, 0}};
    for (auto [range, level] : cases)
        EXPECT_EQ(IndexTable::GetOrderLevel(range), level) << range;
}

TEST_F(CampSearchTest, FillMaxCountShiftsTheLowerCountsDown) {
    struct Case {
        std::int32_t offered;
        std::array<std::int32_t, 3> counts;
        std::array<PointIndex, 3> cells;
    };
    const PointIndex a{1, 1}, b{2, 2}, n{-1, -1}, x{9, 9};
    // The start is 5, 3, 0. An offer of 6 pushes 5 and 3 down and drops the last slot, 4 goes
    // between them, an equal 5 queues behind the older one, and 0 does not even take the empty
    // slot.
    const std::vector<Case> cases{
        {6, {6, 5, 3}, {x, a, b}},
        {4, {5, 4, 3}, {a, x, b}},
        {5, {5, 5, 3}, {a, x, b}},
        {0, {5, 3, 0}, {a, b, n}},
    };
    for (const Case& c : cases) {
        std::array<std::int32_t, 3> counts{5, 3, 0};
        std::array<PointIndex, 3> cells{a, b, n};
        IndexTable::FillMaxCount(9, 9, c.offered, counts, cells);
        EXPECT_EQ(counts, c.counts) << c.offered;
        EXPECT_EQ(cells, c.cells) << c.offered;
    }
}

TEST_F(CampSearchTest, CheckResultPicksAmongTheBestCells) {
    Unit* caster = Caster(0, 0);
    Unit* best = Enemy(20, 5);
    Unit* second = Enemy(5, 5);
    const std::array<std::int32_t, 3> lone{4, 0, 0};
    const std::array<PointIndex, 3> cells{PointIndex{20, 5}, PointIndex{5, 5}, PointIndex{-1, -1}};
    // The second cell holds a unit but has the count 0, so it must not be drawn; repeating makes a
    // wrong random pick likely to show.
    for (int i = 0; i < 10; ++i) {
        IndexTable::searchedCandiEnemies.clear();
        EXPECT_TRUE(
            IndexTable::CheckResult(caster, anyEnemy, IndexTable::allEnemies, 0, lone, cells, 3, 10000));
        EXPECT_EQ(Found(), Units{best});
    }
    const std::array<std::int32_t, 3> two{4, 2, 0};
    bool sawBest = false, sawSecond = false;
    // The pick is random, so 40 draws are made to see both cells. With even chances, missing one
    // of them has odds of about 1 in 2^39.
    for (int i = 0; i < 40; ++i) {
        IndexTable::searchedCandiEnemies.clear();
        ASSERT_TRUE(
            IndexTable::CheckResult(caster, anyEnemy, IndexTable::allEnemies, 0, two, cells, 2, 10000));
        ASSERT_EQ(Found().size(), 1u);
        sawBest |= Found()[0] == best;
        sawSecond |= Found()[0] == second;
    }
    EXPECT_TRUE(sawBest && sawSecond);
    IndexTable::searchedCandiEnemies.clear();
    const std::array<std::int32_t, 3> none{0, 0, 0};
    const std::array<PointIndex, 3> noCells{PointIndex{-1, -1}, PointIndex{-1, -1}, PointIndex{-1, -1}};
    EXPECT_FALSE(
        IndexTable::CheckResult(caster, anyEnemy, IndexTable::allEnemies, 3, none, noCells, 3, 10000))
        << "a slot without a cell collects nothing";
    // Only three cells are ranked, so asking for four fails even though the first is good.
    EXPECT_FALSE(IndexTable::CheckResult(caster, anyEnemy, IndexTable::allEnemies, 0, lone, cells, 4, 10000));
}

TEST_F(CampSearchTest, TheDensitySearchesTakeTheUnitsAroundTheDensestCells) {
    Unit* caster = Caster(12, 5);
    const Units clusterA{Enemy(20, 5), Enemy(20, 5), Enemy(20, 5)};
    const Units clusterB{Enemy(5, 5), Enemy(5, 5)};
    const Unit* single = Enemy(30, 10);

    IndexTable::SearchCampWithRangeAndOrderSpecialHeros(caster, 400, anyEnemy, true, 5.5f, 1, 10000);
    EXPECT_EQ(Found(), clusterA);

    // The cache is reset before rank 1 only, so ranks 2 and 3 run with the cache as the first call
    // left it.
    IndexTable::searchCacheXiongMaoTopN.Reset();
    EXPECT_TRUE(IndexTable::SearchUltimate_XiongMao(caster, 400, anyEnemy, true, 5.5f, 1, 10000));
    EXPECT_EQ(Found(), clusterA);
    EXPECT_TRUE(IndexTable::SearchUltimate_XiongMao(caster, 400, anyEnemy, true, 5.5f, 2, 10000));
    EXPECT_EQ(Found(), clusterB) << "the second-densest cell keeps its count";
    EXPECT_TRUE(IndexTable::SearchUltimate_XiongMao(caster, 400, anyEnemy, true, 5.5f, 3, 10000));
    EXPECT_EQ(Found(), Units{const_cast<Unit*>(single)});

    // Without this reset the cache from the 5.5 calls would still be there and hide what 5.4 does.
    // GetOrderLevel turns 5.4 into level 0 and 5.5 into level 1.
    IndexTable::searchCacheXiongMaoTopN.Reset();
    EXPECT_FALSE(IndexTable::SearchUltimate_XiongMao(caster, 400, anyEnemy, true, 5.4f, 1, 10000))
        << "a release range below 5.5 never makes the cache valid";
}

TEST_F(CampSearchTest, AUnitInNoCellFindsNothing) {
    Unit* clone = Make(CellCentre(10, 5), {.hero = true, .type = 7});
    // The checks below mean something only if this unit really has no cell.
    ASSERT_EQ(clone->Fake_transform()->grid_x(), -1);
    Enemy(10, 5);
    Enemy(11, 5);
    IndexTable::SearchCampWithRangeAndOrderMinDist(clone, anyEnemy, true, false, false, false, "", 10);
    EXPECT_TRUE(Found().empty());
    IndexTable::SearchCampWithRangeAndOrderMaxDist(clone, 12, anyEnemy, true, 10);
    EXPECT_TRUE(Found().empty());
    IndexTable::SearchCampWithRangeAndOrderSpecialHeros(clone, 400, anyEnemy, true, 10, 1, 10000);
    EXPECT_TRUE(Found().empty());
    IndexTable::searchCacheXiongMaoTopN.Reset();
    EXPECT_FALSE(IndexTable::SearchUltimate_XiongMao(clone, 400, anyEnemy, true, 10, 1, 10000));
    // A failed search must not leave a cache that a later caster would be answered from.
    EXPECT_FALSE(IndexTable::searchCacheXiongMaoTopN.Valid());
    // The position lies in cell (10, 5), whose enemy ends the growth before row 11 is reached.
    IndexTable::SearchCampWithRangeAndOrder(clone, 0, anyEnemy, true, 1, 10);
    EXPECT_EQ(Found().size(), 1u) << "the range search starts from the position";
}

TEST_F(CampSearchTest, ScatteredPicksFillUpWithTheFirstUnitsOfCells) {
    Unit* caster = Caster(0, 0);
    const FindTargetRangeType heroes = FindTargetRangeType::Parse(std::string_view("1&1&0"));
    IndexTable::SearchCampWithRangeAndOrderDiscreteMulti(caster, 0, heroes, true, 3, 10);
    EXPECT_TRUE(Found().empty()) << "an empty table ends the filling walks";
    Unit* hero = Enemy(10, 5, 1);
    Enemy(20, 5);
    Enemy(30, 5);
    Enemy(30, 5);
    // Only one unit passes the filter, so the other two of the three picks are filled with units
    // that do not.
    IndexTable::SearchCampWithRangeAndOrderDiscreteMulti(caster, 0, heroes, true, 3, 10);
    ASSERT_EQ(Found().size(), 3u);
    EXPECT_EQ(Found()[0], hero);
    for (ICharacter* unit : Found()) {
        const FakeTransform* t = unit->Fake_transform();
        EXPECT_EQ(IndexTable::allEnemies[t->grid_z()][t->grid_x()].units.front(), unit)
            << "a cell's first unit";
    }
    // Five are asked for and four units stand there, but they share three cells, which limits the
    // result to three.
    IndexTable::SearchCampWithRangeAndOrderDiscreteMulti(caster, 0, anyEnemy, true, 5, 10);
    EXPECT_EQ(Found().size(), 3u) << "one unit per non-empty cell";
}

}  // namespace
