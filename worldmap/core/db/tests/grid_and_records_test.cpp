// The terrain grid, the formations and the records' derived members.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/map_formation.h"
#include "platform/base/debug_log.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/db/map_area_records.h"
#include "worldmap/core/db/map_records.h"
#include "worldmap/core/db/tests/mapdb_fixture.h"

namespace {

using namespace Game::DB;
using mapdbtest::Golden;

TEST(GridInfoTable, CellsAndKeysBothWays) {
    const auto bytes = Golden("grid.bytes");  // tiles 211 (1 2 3 4, 5 6 7) and 0 (9 9 9)
    gridInfo_tb grid(bytes, gridInfo_tb::DefaultSize, 0, bytes.size());
    // Cell (3, 2) is tile 211 because the key is y * 104 + x, here 2 * 104 + 3.
    const gridInfo tile = grid.Item(3, 2);
    EXPECT_EQ(tile.id, 211);
    EXPECT_EQ(tile.ToString(), "211,1,2,3,4,5,6,7");
    EXPECT_EQ(tile.type(), 5);
    EXPECT_TRUE(tile.IsBlend());
    EXPECT_TRUE(tile.IsSameType(5));
    EXPECT_FALSE(grid.Item(0, 0).IsBlend());
    // Starting at -1 shows that both outputs are written; 211 splits back into 211 % 104 = 3 and
    // 211 / 104 = 2.
    std::int32_t x = -1, y = -1;
    grid.GetXAndY(211, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(gridInfo_tb(bytes, 0, bytes.size()).Size.y, 156) << "the default size";
}

TEST(GridInfoTable, AMissLogsBothTextsAndGivesAZeroTile) {
    const auto bytes = Golden("grid.bytes");
    gridInfo_tb grid(bytes, {104, 156}, 0, bytes.size());
    engine::LogCapture log;
    const gridInfo none = grid.Item(5, 5);
    EXPECT_EQ(none, gridInfo{});
    // One message names the key, 5 * 104 + 5 = 525, and the other the coordinates; each must
    // appear exactly once.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "NO FIND Game.DB.gridInfo >> 525"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no find gridInfo => x = 5,y = 5 !"), 1u);
    EXPECT_EQ(none.ToString(), "0,0,0,0,0,0,0,0");
    // Drops the messages of the first miss, so the check below can match only the new one.
    log.Clear();
    // 2000000000 * 104 is far beyond an int32, yet the log must still name the coordinates as they
    // were passed in.
    grid.Item(2000000000, 2000000000);  // the key would wrap: never a real tile
    EXPECT_TRUE(log.Contains("no find gridInfo => x = 2000000000,y = 2000000000 !"));
}

TEST(MapFormation, LatticeAndCells) {
    const auto bytes = Golden("formation.bytes");
    map_formation_tb table(bytes, 0, bytes.size());
    const map_formation& three = table.Item(3);
    // Two entries against a 3 by 2 lattice: the array does not hold one entry for each of the six
    // cells.
    EXPECT_EQ(three.GetFormationArray(), (std::vector<std::uint8_t>{1, 3}));
    EXPECT_EQ(three.lattice().x, 3);
    EXPECT_EQ(three.lattice().y, 2);
    EXPECT_EQ(table.Item(1).GetFormationArray(), (std::vector<std::uint8_t>{1}));
}

TEST(MapRecords, EmptyRecordsAndJson) {
    // Default-made records have id 0, just below the lowest valid id, 1, which the slot further
    // down uses.
    EXPECT_TRUE(map_slot{}.IsStructNull());
    EXPECT_TRUE(map_obstacle{}.IsStructNull());
    EXPECT_TRUE(map_road{}.IsStructNull());
    EXPECT_TRUE(map_block{}.IsStructNull());
    EXPECT_TRUE(map_vision{}.IsStructNull());
    EXPECT_FALSE(mapdbtest::Slot(1, 0, 0, 0, 0, 0, 0, 0, {}).IsStructNull());
    // 513 needs more than one byte, so it also shows that res keeps 16 bits. The byte-sized
    // members must print as numbers, not as characters.
    EXPECT_EQ(
        mapdbtest::Slot(3, 1, 513, 4, 9, 1.5f, -2.0f, 100, {4, 5}).ToString(),
        R"({"id":3,"type":1,"res":513,"subtype":4,"citySlotId":9,"cx":1.5,"cy":-2.0,"nameId":100,"relatedSlotId":[4,5]})");
    map_block block;
    block.id = 12;
    block.roadIds = {3, 9};
    block.obstacleIds = {1};
    EXPECT_EQ(block.ToString(), R"({"id":12,"roadIds":[3,9],"obstacleIds":[1]})");
    // 0.1f must print as 0.1 and not as its longer double form 0.10000000149011612. The distance
    // appears although the file does not store it.
    map_road road = mapdbtest::Road(2, {{0.1f, 45.0f, 1.0f}});
    EXPECT_EQ(
        road.ToString(),
        R"({"id":2,"distance":0.0,"RoadScale":0,"width":0.0,"height":0.0,"center":{"x":0.0,"y":0.0,"z":0.0},"PathPosition":[{"x":0.1,"y":45.0,"z":1.0}]})");
}

}  // namespace
