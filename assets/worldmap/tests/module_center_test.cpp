// The world map's part and cull-cell indices with the default geometry, and the terrain size of a
// map without a row.

#include "assets/worldmap/module_center.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase {
    int x, y, expected;
};

// Cull cells are 160 by 240 and 13 to a row: (0, 240) is row 1, column 0, so 1 * 13 + 0 + 1 = 14.
// A negative coordinate gives 0.
TEST(ModuleCenter, CullIndexIsOneBasedRowByRow) {
    for (const GeometryCase c : {GeometryCase{0, 0, 1},
                                 {159, 239, 1},
                                 {160, 0, 2},
                                 {0, 240, 14},
                                 {-1, 5, 0},
                                 {5, -1, 0},
                                 {2079, 3119, 13 * 13}})
        EXPECT_EQ(ModuleCenter::GetCullIndex(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// Coordinates start at 1 here and parts are 40 by 60, 52 to a row: (1, 61) lies in the second row,
// so 52 + 1 = 53. Rounding up puts (0, 0) one row before the first, hence -52.
TEST(ModuleCenter, LogicIndexFollowsThePartsNetworkNumbering) {
    for (const GeometryCase c :
         {GeometryCase{1, 1, 1}, {40, 60, 1}, {41, 60, 2}, {1, 61, 53}, {0, 0, -52}, {-3, 1, 0}})
        EXPECT_EQ(ModuleCenter::GetLogicIndex(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(ModuleCenter, ACellOrPartSizeTheScriptsZeroedAnswersZero) {
    // The sizes are static, so they are saved and restored; EXPECT rather than ASSERT lets the
    // restore run after a failed check.
    const auto cull = ModuleCenter::MapCullPart;
    const auto part = ModuleCenter::MapPart;
    ModuleCenter::MapCullPart = {0.0f, 240.0f};
    ModuleCenter::MapPart = {40.0f, 0.0f};
    EXPECT_EQ(ModuleCenter::GetCullIndex(10, 10), 0);
    EXPECT_EQ(ModuleCenter::GetLogicIndex(10, 10), 0);
    ModuleCenter::MapCullPart = cull;
    ModuleCenter::MapPart = part;
}

TEST(ModuleCenter, TerrainCountOfAMissingMapRow) {
    const engine::Vector2Int count = ModuleCenter::GetTerrainCount(424242);
    EXPECT_EQ(count.x, 104);
    EXPECT_EQ(count.y, 156);
}

}  // namespace
