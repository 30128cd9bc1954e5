/*
 * Checks that ElementRegistryBase keeps the first value of a key, ignores null values and
 * callbacks, and walks its values in registration order.
 */
#include "assets/pools/element_registry_base.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ElementRegistryBaseTest, KeepsTheFirstValueAndSkipsEmptyOnes) {
    GameMap::Core::ElementRegistryBase<int, const char*> table;
    table.Register(1, "first");
    table.Register(1, "second");
    table.Register(2, nullptr);
    EXPECT_STREQ(table.Get(1), "first");
    EXPECT_EQ(table.Get(2), nullptr);
    int seen = 0;
    table.ForEach([&](const char* const&) { ++seen; });
    table.ForEach(nullptr);
    EXPECT_EQ(seen, 1);
    table.Unregister(1);
    EXPECT_EQ(table.Get(1), nullptr);
}

// A removal closes the gap without reordering the rest, and a key registered again goes to the
// end.
TEST(ElementRegistryBaseTest, WalksInRegistrationOrderAcrossRemovals) {
    GameMap::Core::ElementRegistryBase<int, int> table;
    const std::vector<int> ids{50, 3, 977, 12, 1, 64, 8, 200001, 7, 33};
    for (int id : ids)
        table.Register(id, id + 1);
    table.Unregister(12);
    table.Unregister(200001);
    table.Register(12, 13);  // back in, now last
    std::vector<int> seen;
    // Values were stored as id + 1, so subtracting 1 gives back the id.
    table.ForEach([&](const int& v) { seen.push_back(v - 1); });
    EXPECT_EQ(seen, (std::vector<int>{50, 3, 977, 1, 64, 8, 7, 33, 12}));
}

}  // namespace
