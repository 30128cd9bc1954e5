// The maps behind the indexes (integer keys in open addressing, text keys looked up by view), the
// stack-built text keys, and the inlined lookups of DataManager: a hit, a fill, and a patch hook
// that still replaces the answer.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "config/data_index.h"
#include "config/data_manager.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/miniCamp_level.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"

namespace {

using dmtest::ListOf;

// Keys that share their low or high halves, negative ones and the extremes all stay apart, and
// the map answers as std::map does after every insert, across its growth.
TEST(IndexMap, IntegerKeysAnswerAsAnOrderedMapDoes) {
    std::vector<int> values(3000);
    DataIndex::IntMap<std::uint64_t, const int*> map;
    std::map<std::uint64_t, const int*> expected;
    std::vector<std::uint64_t> keys = {0,
                                       1,
                                       std::numeric_limits<std::uint64_t>::max(),
                                       DataIndex::Key64(1, 0),
                                       DataIndex::Key64(0, 1),
                                       DataIndex::Key64(-1, -1)};
    for (std::int32_t i = 0; i < 1000; ++i) {
        keys.push_back(DataIndex::Key64(i, 7));      // the same low half
        keys.push_back(DataIndex::Key64(7, i * 3));  // the same high half
        keys.push_back(DataIndex::Key64(-i, -i));
    }
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        const bool added = map.try_emplace(keys[i], &values[i]).second;
        EXPECT_EQ(added, expected.try_emplace(keys[i], &values[i]).second) << keys[i];
    }
    ASSERT_EQ(map.size(), expected.size());
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(map.Get(key), value) << key;
        ASSERT_NE(map.find(key), map.end());
        EXPECT_EQ(map.find(key)->second, value);
    }
    EXPECT_EQ(map.Get(DataIndex::Key64(5000, 5000)), nullptr);
    EXPECT_EQ(map.find(DataIndex::Key64(5000, 5000)), map.end());
    // Iteration visits each entry once.
    std::map<std::uint64_t, const int*> seen(map.begin(), map.end());
    EXPECT_EQ(seen, expected);
}

TEST(IndexMap, OverwriteCopyMoveAndClear) {
    const int a = 1, b = 2;
    DataIndex::IntMap<std::int32_t, const int*> map;
    EXPECT_EQ(map.Get(0), nullptr) << "an empty map answers without an array";
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_TRUE(map.try_emplace(-7, &a).second);
    EXPECT_FALSE(map.try_emplace(-7, &b).second) << "the first row stays";
    EXPECT_EQ(map.Get(-7), &a);
    EXPECT_FALSE(map.insert_or_assign(-7, &b).second);
    EXPECT_EQ(map.Get(-7), &b);
    EXPECT_EQ(map.count(-7), 1u);
    EXPECT_EQ(map.count(7), 0u);

    DataIndex::IntMap<std::int32_t, const int*> copy = map;
    DataIndex::IntMap<std::int32_t, const int*> moved = std::move(map);
    EXPECT_EQ(copy.Get(-7), &b);
    EXPECT_EQ(moved.Get(-7), &b);
    moved.clear();
    EXPECT_EQ(moved.size(), 0u);
    EXPECT_EQ(moved.Get(-7), nullptr);
    EXPECT_EQ(copy.size(), 1u);
}

TEST(IndexMap, StackTextKeysSpellAsTheJoinedTexts) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::vector<std::int32_t>> cases = {{3, 12},  {0, 0},     {-1, 10},     {lo, hi},
                                                          {hi, lo}, {7, -8, 9}, {lo, lo, lo}, {1, 0, 100}};
    for (const auto& c : cases) {
        if (c.size() == 2) {
            EXPECT_EQ(DataIndex::TextKeyView(c[0], c[1]).View(), DataIndex::TextKey(c[0], c[1]));
        } else {
            EXPECT_EQ(DataIndex::TextKeyView(c[0], c[1], c[2]).View(), DataIndex::TextKey(c[0], c[1], c[2]));
        }
    }
    DataIndex::IndexMap<std::string, const int*> map;
    const int row = 0;
    map.emplace("3_12", &row);
    EXPECT_EQ(DataIndex::MapGet(map, DataIndex::TextKeyView(3, 12)), &row);
    EXPECT_EQ(DataIndex::MapGet(map, DataIndex::TextKeyView(31, 2)), nullptr);
}

// The inlined lookups find what the whole lookup found: before the first fill, after rows are
// bound again, and for the keys each one does not look up.
TEST(InlinedLookups, AnswerAsTheirIndexFormSays) {
    DataManager dm;
    dm.skillData = ListOf<skill>([](skill& r) { r.Id = 0; }, [](skill& r) { r.Id = 5; });
    EXPECT_EQ(dm.GetSkillById(0), nullptr) << "ids below 1 are not looked up";
    ASSERT_NE(dm.GetSkillById(5), nullptr);
    EXPECT_EQ(dm.GetSkillById(5)->Id, 5);
    EXPECT_EQ(dm.GetSkillById(6), nullptr);
    dm.skillData = ListOf<skill>([](skill& r) { r.Id = 6; });
    ASSERT_NE(dm.GetSkillById(6), nullptr) << "a list bound again is indexed again";
    EXPECT_EQ(dm.GetSkillById(5), nullptr);

    dm.TowerDefenseLingPaiLevel1s = ListOf<TowerDefenseLingPaiLevel1>([](TowerDefenseLingPaiLevel1& r) {
        r.tokenid = -3;
        r.level = 12;
    });
    ASSERT_NE(dm.GetTowerDefenseLingPaiLv1(-3, 12), nullptr);
    EXPECT_EQ(dm.GetTowerDefenseLingPaiLv1(-31, 2), nullptr);

    dm.mtype_soldierBagConfig_Attrs = ListOf<type_soldierBagConfig_Attr>([](type_soldierBagConfig_Attr& r) {
        r.Id = 4;
        r.page = -1;
    });
    ASSERT_NE(dm.GetSoldierBagConfig_Attr(4, -1), nullptr);
    EXPECT_EQ(dm.GetSoldierBagConfig_Attr(4, 1), nullptr);

    dm.MiniCampPositions = ListOf<miniCamp_level>([](miniCamp_level& r) {
        r.rank = 2;
        r.position = 7;
    });
    EXPECT_EQ(dm.GetMiniCampLevelByRankWithPosition(2, 8), nullptr);
    ASSERT_NE(dm.GetMiniCampLevelByRankWithPosition(2, 7), nullptr);
    EXPECT_EQ(dm.GetMiniCampLevelByRankWithPosition(2, 7)->position, 7);
}

// A hook on an inlined lookup still replaces its answer, on a cold index and on a built one.
TEST(InlinedLookups, APatchHookStillReplacesTheAnswer) {
    DataManager dm;
    dm.skillData = ListOf<skill>([](skill& r) { r.Id = 5; });
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetSkillById");
    ASSERT_NE(slot, nullptr);
    const skill other;
    slot->Set<const skill*(DataManager*, std::int32_t)>(
        [&](DataManager*, std::int32_t id) { return id == 5 ? &other : nullptr; });
    EXPECT_EQ(dm.GetSkillById(5), &other) << "before the index is built";
    slot->Clear();
    ASSERT_NE(dm.GetSkillById(5), nullptr);
    EXPECT_NE(dm.GetSkillById(5), &other);
    slot->Set<const skill*(DataManager*, std::int32_t)>([&](DataManager*, std::int32_t) { return &other; });
    EXPECT_EQ(dm.GetSkillById(5), &other) << "with the index built";
    EXPECT_EQ(dm.GetSkillById(0), &other);
    slot->Clear();
}

}  // namespace
