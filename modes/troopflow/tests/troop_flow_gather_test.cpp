// A stage's layout records: which rows become hero-side or enemy records, positions and angles
// from their texts (the enemy start line replacing a third coordinate), a bad text laying out
// nothing of its kind and tried again, the formation table and the refresh count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_gather.h"

namespace {

// Feeds hand-made rows straight to the two resolvers, so no data table is needed. The rows belong
// to `own`, and the lists passed to the gather hold plain pointers to them.
class TroopGatherTest : public troop_test::TroopFixture {
protected:
    TroopGatherTest() { gather = engine::GameObject::Create("Grid")->AddComponent<TroopFlowGather>(); }
    const ::type_fb_TroopFlow* R(std::int32_t type, std::string coordinate, std::string angles) {
        auto row = std::make_unique<::type_fb_TroopFlow>();
        row->Id = 3521;
        row->slotButtonType = type;
        row->slotCoordinate = std::move(coordinate);
        row->slotEulerAngles = std::move(angles);
        own.push_back(std::move(row));
        // The pointer stays good while `own` grows, since the vector moves the unique_ptr and not
        // the row.
        return own.back().get();
    }
    TroopFlowGather* gather = nullptr;
    std::vector<std::unique_ptr<::type_fb_TroopFlow>> own;
};

TEST_F(TroopGatherTest, RowsSplitIntoHeroAndEnemyRecordsWithTheirPositions) {
    // Set before the enemy rows are resolved, because the start line is written into the records
    // at that time.
    gather->enemyTargetZ = 140.0f;
    const TroopFlowGather::Rows rows{R(1, "10,0", "0,180"), R(2, "5,0,999", ""), R(2, "5,0", "0,90"),
                                     R(4, "10,2,5", "30")};
    const auto* heroes = gather->OnResolverHeroConfig(3521, rows);
    const auto* enemies = gather->OnResolverEnemyConfig(3521, rows);
    ASSERT_TRUE(heroes && enemies);
    ASSERT_EQ(heroes->size(), 2u);
    ASSERT_EQ(enemies->size(), 2u);
    EXPECT_EQ((*heroes)[0]->index, 0);
    // The index is the row's place in the mixed list, so heroes get 0 and 3 while enemies get 1
    // and 2.
    EXPECT_EQ((*heroes)[1]->index, 3);
    EXPECT_EQ((*enemies)[0]->index, 1);
    EXPECT_EQ((*enemies)[1]->index, 2);
    // Exact comparison is fine here, as whole numbers of this size have an exact float value.
    const auto same = [](engine::Vector3 a, engine::Vector3 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    EXPECT_TRUE(same((*heroes)[0]->center, {10, 0, 0}));
    EXPECT_TRUE(same((*heroes)[0]->eulerAngles, {0, 180, 0}));
    EXPECT_TRUE(same((*heroes)[1]->center, {10, 2, 5}));
    // Angles missing from the text keep the numbers of the position: "30" replaces only x of (10,
    // 2, 5), which gives (30, 2, 5). For the first hero the same rule gives z = 0, because its
    // position has z = 0.
    EXPECT_TRUE(same((*heroes)[1]->eulerAngles, {30, 2, 5}));
    EXPECT_TRUE(same((*enemies)[0]->center, {5, 0, 140})) << "the start line replaces z 999";
    // The start line replaces a third coordinate but does not add one: "5,0" has two numbers, so z
    // stays 0 and not 140.
    EXPECT_TRUE(same((*enemies)[1]->center, {5, 0, 0}));
    // Kept: a later call ignores its rows.
    EXPECT_EQ(gather->OnResolverHeroConfig(3521, TroopFlowGather::Rows{}), heroes);
}

TEST_F(TroopGatherTest, ABadTextLaysOutNothingOfItsKindAndIsTriedAgain) {
    // The unreadable text is in a hero row. The enemy row beside it is fine and must still give
    // its record.
    const TroopFlowGather::Rows bad{R(1, "10,x", "0"), R(2, "1,2,3", "")};
    EXPECT_EQ(gather->OnResolverHeroConfig(7, bad), nullptr);
    EXPECT_NE(gather->OnResolverEnemyConfig(7, bad), nullptr);
    const TroopFlowGather::Rows good{R(1, "10,1", "0"), R(2, "1,2,3", "")};
    // Same stage id as the failed call. A stored failure would return null here, so a result
    // proves that only good records are kept.
    const auto* heroes = gather->OnResolverHeroConfig(7, good);
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->size(), 1u);
}

TEST_F(TroopGatherTest, FormationsAndTheStatusRefreshCount) {
    // Formations exist for 1 to 9 units. Outside that range the answer is null, which a caller has
    // to check before reading positions.
    EXPECT_EQ(TroopFlowGather::SlotUnitRelativePos(0), nullptr);
    EXPECT_EQ(TroopFlowGather::SlotUnitRelativePos(10), nullptr);
    for (std::int32_t n = 1; n <= 9; ++n) {
        ASSERT_NE(TroopFlowGather::SlotUnitRelativePos(n), nullptr) << n;
        EXPECT_EQ(TroopFlowGather::SlotUnitRelativePos(n)->size(), static_cast<std::size_t>(n));
    }
    EXPECT_FLOAT_EQ((*TroopFlowGather::SlotUnitRelativePos(5))[1].x, -1.34f);
    EXPECT_FLOAT_EQ((*TroopFlowGather::SlotUnitRelativePos(5))[1].y, 1.0f);
    // Frame 31 is one past the first refresh and must not cause another. Counting on to 60 brings
    // the second.
    for (int f = 0; f < 31; ++f)
        gather->CountFrame();
    EXPECT_EQ(gather->statusRefreshes, 1);
    for (int f = 31; f < 60; ++f)
        gather->CountFrame();
    EXPECT_EQ(gather->statusRefreshes, 2);
}

}  // namespace
