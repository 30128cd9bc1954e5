// Terrain tiles: the cells a tile reads, the seven values each writes, and the delayed block
// request around show and hide.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/debug_log.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/things/map_grid.h"
#include "worldmap/elements/tests/chain_fixture.h"

namespace {

using GameMap::Things::MapGrid;

// Stands in for a tile's net data and counts the calls. It keeps the force flag of each
// SendMessage in call order, so tests can tell a forced request from an ordinary one.
class GridRecordingNetData : public IMapNetData {
public:
    void GetData() override { ++gets; }
    void EnterMapBlock() override { ++enters; }
    void SendMessage(bool isForce) override { forced.push_back(isForce); }
    void LeaveMapBlock() override { ++leaves; }
    int gets = 0, enters = 0, leaves = 0;
    std::vector<bool> forced;
};

struct GridCell {
    std::int32_t column, row;
    std::uint8_t mask1, rot1, mask2, rot2;
    std::vector<std::uint8_t> elements;
};

// Packs each cell into 11 bytes: a four-byte id, two mask and rotation pairs, then up to three
// element bytes. Missing elements stay 0 and those past the third are dropped.
std::vector<std::uint8_t> GridBytes(const std::vector<GridCell>& cells) {
    std::vector<std::uint8_t> out;
    for (const GridCell& c : cells) {
        // Cell (6, 12) gets id 12 * 104 + 6 = 1254.
        const std::int32_t id = c.row * 104 + c.column;
        std::uint8_t tile[11] = {};
        std::memcpy(tile, &id, 4);
        tile[4] = c.mask1, tile[5] = c.rot1, tile[6] = c.mask2, tile[7] = c.rot2;
        for (std::size_t i = 0; i < c.elements.size() && i < 3; ++i)
            tile[8 + i] = c.elements[i];
        out.insert(out.end(), tile, tile + 11);
    }
    return out;
}

class MapGridTest : public chain_test::ChainFixture {
protected:
    // The delay is static, so the test that sets it to 0 would change the timing of later ones
    // without this.
    ~MapGridTest() override { MapGrid::DelayGetTimer = 0.2f; }
};

TEST_F(MapGridTest, ATileReadsItsTwoColumnsAndThreeRowsOppositeToItsY) {
    // Column 3 * 2 = 6 and row 4 * 3 = 12, with the offsets added on top.
    EXPECT_EQ(MapGrid::CellOf({3, -4}, 0, 0), (engine::Vector2Int{6, 12}));
    EXPECT_EQ(MapGrid::CellOf({3, -4}, 1, 0), (engine::Vector2Int{7, 12}));
    EXPECT_EQ(MapGrid::CellOf({3, -4}, 1, 2), (engine::Vector2Int{7, 14}));
}

TEST_F(MapGridTest, CellsWriteMasksRotationsAndTheSceneTypesElementIndices) {
    const auto bytes = GridBytes({
        {6, 12, 4, 3, 9, 1, {5, 5, 2}},
        {7, 12, 1, 0, 2, 2, {5, 6, 7}},
        {6, 13, 0, 0, 0, 0, {1, 1, 1}},
        {7, 13, 0, 0, 0, 0, {1, 2, 3}},
        {6, 14, 0, 0, 0, 0, {0, 0, 0}},
        // (7, 14) is missing: it writes zeros
    });
    const Game::DB::gridInfo_tb table(bytes, Game::DB::gridInfo_tb::DefaultSize, 0, bytes.size());
    engine::LogCapture capture;
    // Results run along the two columns first and then down the three rows: index 3 is cell (7,
    // 13) and index 5 is (7, 14).
    const auto one = MapGrid::CellValuesOf(table, {3, -4}, true);
    const auto other = MapGrid::CellValuesOf(table, {3, -4}, false);
    using V = MapGrid::CellValues;
    // Rotations come out as quarters, so 3 becomes 0.75 and 1 becomes 0.25.
    EXPECT_EQ(one[0], (V{4.0f, 0.75f, 9.0f, 0.25f, 10.0f, 11.0f, 10.0f}));
    EXPECT_EQ(one[1], (V{1.0f, 0.0f, 2.0f, 0.5f, 11.0f, 13.0f, 15.0f}));
    // With false the element bytes pass through unchanged as 5, 6, 7, where true turned the same
    // cell into 11, 13, 15.
    EXPECT_EQ(other[1], (V{1.0f, 0.0f, 2.0f, 0.5f, 5.0f, 6.0f, 7.0f}));
    EXPECT_EQ(other[3], (V{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(other[5], V{});
    EXPECT_EQ(one[5], (V{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}));  // a zero cell pairs 0, 1, 0
    EXPECT_GE(capture.CountContaining("no find gridInfo => x = 7,y = 14 !"), 1u);
}

TEST_F(MapGridTest, ATileEntersItsBlockOnlyAfterTheDelayAndLeavesOnce) {
    auto net = std::make_shared<GridRecordingNetData>();
    MapGrid tile(net, transform);
    tile.Data()->SetId(5);
    // The hash id is 2000000 plus the tile's id.
    EXPECT_EQ(tile.Data()->HashId(), 2000005);
    tile.SetGridPos({1, -1});
    tile.InitData(false);

    tile.OnShow(root.Get());  // swept across: shown and hidden within the delay
    tile.Update(0.15f);
    tile.OnHide();
    // A tile that never entered its block must not send a leave either.
    EXPECT_EQ(net->enters + net->leaves + net->gets, 0);

    tile.OnShow(root.Get());
    tile.Update(0.15f);
    // 0.15 + 0.1 passes the 0.2 delay, and the data request and the enter both happen in this
    // update, once each.
    tile.Update(0.1f);
    EXPECT_TRUE(tile.isGetData);
    EXPECT_EQ(net->gets, 1);
    EXPECT_EQ(net->enters, 1);
    tile.OnHide();
    EXPECT_EQ(net->leaves, 1);
    EXPECT_FALSE(tile.isGetData);

    tile.OnShow(root.Get());  // every show restarts the wait
    tile.Update(0.15f);
    EXPECT_FALSE(tile.isGetData);
    tile.OnHide();
    EXPECT_EQ(net->enters, 1);
    EXPECT_EQ(net->leaves, 1);
}

TEST_F(MapGridTest, WithoutADelayATileEntersAtOnceAndAlwaysLeaves) {
    // With no delay the enter happens inside OnShow, with no Update needed.
    MapGrid::DelayGetTimer = 0.0f;
    auto net = std::make_shared<GridRecordingNetData>();
    MapGrid tile(net, transform);
    tile.Data()->SetId(6);
    tile.InitData(false);
    tile.OnShow(root.Get());
    EXPECT_EQ(net->enters, 1);
    tile.OnHide();
    EXPECT_EQ(net->leaves, 1);
    // Drops anything recorded while showing and hiding, so the next checks see just the reconnect
    // and the zoom change.
    net->forced.clear();
    tile.TryCheckDisconnection();
    EXPECT_EQ(net->enters, 2);
    EXPECT_EQ(net->forced, (std::vector<bool>{true}));  // forced block info after a reconnect
    // A zoom change asks again without force, hence the added false.
    tile.CameraZoomChange(2);
    EXPECT_EQ(net->forced, (std::vector<bool>{true, false}));
}

}  // namespace
