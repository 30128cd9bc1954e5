#include "assets/pools/element_registry_base.h"

#include <gtest/gtest.h>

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

}  // namespace
