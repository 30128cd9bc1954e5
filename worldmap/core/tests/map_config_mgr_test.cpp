// The map config manager's lookups before and after a load, its road ranges, and the other small
// holders: block config, element node paths, hashes, the part transform and element kinds.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "worldmap/core/element_config.h"
#include "worldmap/core/map_block_config_mgr.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_element_type.h"
#include "worldmap/core/map_hash_util.h"
#include "worldmap/core/map_pos_tramsform.h"
#include "worldmap/core/tests/core_fixture.h"

namespace {

// The bytes are taken by value, so the coroutine owns them across its suspensions. The manager and
// the flag are plain pointers and must outlive the load; done is set only after InitBaseData has
// finished.
engine::Coroutine LoadCoreBytes(MapConfigMgr* mgr, std::vector<std::uint8_t> bytes, bool* done) {
    co_await mgr->InitBaseData(std::move(bytes));
    *done = true;
}

// Drives one load to its end on a player of its own, for at most 30 frames. ASSERT_TRUE needs a
// function returning void and leaves only this helper, so a calling test goes on after a failure
// here.
void LoadOnPlayer(MapConfigMgr& mgr, std::vector<std::uint8_t> bytes) {
    engine::Player player;
    bool done = false;
    player.Coroutines().Start(nullptr, LoadCoreBytes(&mgr, std::move(bytes), &done));
    for (int i = 0; i < 30 && !done; ++i)
        player.RunFrame();
    ASSERT_TRUE(done);
}

TEST(MapConfigMgrLookups, BeforeLoadingEverythingAnswersEmpty) {
    MapConfigMgr mgr;
    EXPECT_TRUE(mgr.GetMapSlotData(1).IsStructNull());
    EXPECT_TRUE(mgr.GetMapRoadByRoadId(40002).IsStructNull());
    EXPECT_TRUE(mgr.GetMapRoadFirst().IsStructNull());
    EXPECT_TRUE(mgr.GetObstacleById(1).IsStructNull());
    EXPECT_TRUE(mgr.GetBlock(12).IsStructNull());
    EXPECT_EQ(mgr.GetVisions(), nullptr);
    EXPECT_EQ(mgr.areaColors(), nullptr);
    EXPECT_EQ(mgr.GetRelatedMapSlotData(1), nullptr);
    EXPECT_TRUE(mgr.GetSlotsByType(2, 0).empty());
    EXPECT_TRUE(mgr.GetImperialMapSlotData().empty());
    EXPECT_FALSE(mgr.GetAllRoadPoint().has_value());
    engine::LogCapture log;
    // A road without a range is no failure for the caller: it gets DefPathRange back and the
    // missing id goes to the log.
    EXPECT_EQ(mgr.GetPathPathRangeById(40002), MapConfigMgr::DefPathRange);
    EXPECT_TRUE(log.Contains("map_Data.roads.Id=40002 不存在"));
    EXPECT_EQ(mgr.GetRelatedSlotIdsById(9), nullptr);
    EXPECT_TRUE(log.Contains("Game.DB.map_slot.Id=9 不存在"));
}

TEST(MapConfigMgrLookups, SlotsRoadsAndBlocksOfALoadedMap) {
    MapConfigMgr mgr;
    LoadOnPlayer(mgr, coretest::CoreDatabase());
    EXPECT_EQ(mgr.GetMapSlotData(3).subtype, 6);
    ASSERT_NE(mgr.GetRelatedMapSlotData(3), nullptr);
    EXPECT_EQ(*mgr.GetRelatedMapSlotData(3), std::vector<std::int32_t>{4});
    // The capture starts after the load, so the messages checked below come from the lookups
    // alone.
    engine::LogCapture log;
    EXPECT_TRUE(mgr.GetObstacleById(5).IsStructNull()) << "a table the file leaves empty";
    EXPECT_TRUE(mgr.GetMapSlotData(99).IsStructNull());
    EXPECT_TRUE(log.Contains("NO FIND Game.DB.map_slot >> 99"));

    std::vector<std::int32_t> typeTwo;
    for (const auto& s : mgr.GetSlotsByType(2, 0))
        typeTwo.push_back(s.id);
    EXPECT_EQ(typeTwo, (std::vector<std::int32_t>{1, 2})) << "subtype 0: every subtype";
    // Slots 1 and 2 both have type 2; asking for subtype 4 leaves one of them.
    EXPECT_EQ(mgr.GetSlotsByType(2, 4).size(), 1u);
    ASSERT_EQ(mgr.GetImperialMapSlotData().size(), 1u);
    EXPECT_EQ(mgr.GetImperialMapSlotData()[0].id, 3);
    EXPECT_EQ(mgr.GetMapRoadFirst().id, 40002);
    // The two city ids are joined into a road id as the smaller times 40000 plus the larger: 2 *
    // 40000 + 3 = 80003. Road 40002 joins cities 1 and 2 in the same way.
    EXPECT_EQ(mgr.GetMapRoadById(3, 2).id, 0) << "no road 80003";
    EXPECT_EQ(mgr.GetBlock(12).roadIds, std::vector<std::int32_t>{40002});

    EXPECT_EQ(mgr.GetPathPathRangeById(40002), MapConfigMgr::DefPathRange) << "(-1, -1) before the points";
    // This call does more than return the points: it also records where each road's points lie in
    // the joined list, which the range lookups below depend on.
    const auto points = mgr.GetAllRoadPoint();
    ASSERT_TRUE(points.has_value());
    EXPECT_EQ(points->size(), 7u);
    // The end is exclusive. Road 40002 has points 0 to 3 and road 40003 has points 4 to 6, which
    // gives the 7 points counted above.
    EXPECT_EQ(mgr.GetPathPathRangeById(40002), (MapConfigMgr::PathRange{0, 4}));
    EXPECT_EQ(mgr.GetPathPathRangeById(40003), (MapConfigMgr::PathRange{4, 7}));
}

TEST(MapConfigMgrLookups, ARealoadStartsFreshRangesAndImperialSlots) {
    MapConfigMgr mgr;
    LoadOnPlayer(mgr, coretest::CoreDatabase());
    // The ranges are built here only so that the second load has something old to discard.
    mgr.GetAllRoadPoint();
    ASSERT_EQ(mgr.GetImperialMapSlotData().size(), 1u);
    // The second map has a roads table with a single road of two points and no slots, so an
    // imperial slot found after its load could only be left over from the first map.
    Game::DB::map_data other;
    const auto roads = coretest::CountedBytes(std::vector<Game::DB::map_road>{coretest::CoreRoad(40003, 2)});
    other.roads = std::make_unique<Game::DB::map_road_tb>(roads, 0, roads.size());
    LoadOnPlayer(mgr, other.WriteData());
    EXPECT_TRUE(mgr.GetImperialMapSlotData().empty());
    // Road 40003 is in both maps. Its old range of 4 to 7 would reach past the two points of the
    // new map, so a load has to forget the ranges until the points are gathered again.
    EXPECT_EQ(mgr.GetPathPathRangeById(40003), MapConfigMgr::DefPathRange) << "the old map's range is gone";
    mgr.GetAllRoadPoint();
    EXPECT_EQ(mgr.GetPathPathRangeById(40003), (MapConfigMgr::PathRange{0, 2}));
    EXPECT_EQ(mgr.GetPathPathRangeById(40002), MapConfigMgr::DefPathRange);
}

TEST(MapBlockConfigMgr, BlocksAndTheirTextExport) {
    MapBlockConfigMgr mgr;
    // Three lines come before the data: captions, field names and field types, each ended by a
    // carriage return and a line feed. An empty manager still writes them.
    const std::string header =
        "块的id,路径Id集合,装饰物集合\r\nId,roadIds,obstacleIds\r\nint,List<int>,List<ushort>\r\n";
    EXPECT_EQ(mgr.ToDataString(), header);
    // Asking for an unknown id creates the block, with that id and empty lists. Later calls return
    // the same object, so changes made through the reference are kept.
    MapBlockConfig& five = mgr.GetBlock(5);
    EXPECT_EQ(five.id, 5);
    EXPECT_TRUE(five.roadIds.empty() && five.obstacleIds.empty());
    five.roadIds.push_back(1);
    EXPECT_EQ(&mgr.GetBlock(5), &five);
    EXPECT_EQ(mgr.Count(), 1u);
    mgr.Clear();
    MapBlockConfig& twelve = mgr.GetBlock(12);
    twelve.roadIds = {3, 9};
    twelve.obstacleIds = {1, 2, 5};
    // Commas part the fields and bars part the items inside a list, so a list never adds a column.
    EXPECT_EQ(mgr.ToDataString(), header + "12,3|9,1|2|5\r\n");
    EXPECT_EQ(MapBlockConfigMgr::GetListToStr(std::vector<int>{}), "");
    EXPECT_EQ(mgr.GetBlock(170.0f, 10.0f).id, 2) << "the block of the cull cell";
    // Unlike GetBlock, Item does not create a block that is missing; it throws.
    EXPECT_THROW(mgr.Item(77), std::out_of_range);
    // The blocks are first copied into the serialized list, then one entry is doubled. Reading
    // back must refuse the repeated id before it touches the existing blocks, as the last check
    // shows.
    mgr.OnBeforeSerialize();
    mgr.list.push_back(mgr.list.front());
    EXPECT_THROW(mgr.OnAfterDeserialize(), std::invalid_argument);
    EXPECT_TRUE(mgr.ContainsKey(12)) << "a refused list leaves the blocks";
}

TEST(ElementConfig, PairsNeverFailHalfWay) {
    // The pairs are static and shared by the whole process, so the test clears them both before
    // and after itself.
    ElementConfig::Clear();
    ElementConfig::SetConfig({{10009, "LOD"}, {7, "Top/Flag"}});
    engine::LogCapture log;
    ElementConfig::SetConfig({{7, "Top/Flag"}, {8, "Side"}});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "an equal pair is silent";
    // Key 7 already has another path. The new path wins, one error is logged, and the loop still
    // reaches key 9.
    ElementConfig::SetConfig({{7, "Top/Banner"}, {9, "After"}});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "a new path for a key is reported";
    std::string path;
    ASSERT_TRUE(ElementConfig::TryNodePath(7, path));
    EXPECT_EQ(path, "Top/Banner");
    EXPECT_TRUE(ElementConfig::TryNodePath(9, path)) << "the pairs after it still went in";
    EXPECT_FALSE(ElementConfig::TryNodePath(3, path));
    EXPECT_TRUE(log.Contains("无法找到key:3对应的节点 请检查lua MapNodeConfig.CfgKey"));
    ElementConfig::Clear();
}

TEST(MapGeometry, HashesAndPartCentres) {
    // A slot code is z * 100000 + x: 3 * 100000 + 7 = 300007. TrySlotPos takes it apart again.
    EXPECT_EQ(MapHashUtil::GetSlotCode(7, 3), 300007);
    std::int32_t x = 0, z = 0;
    MapHashUtil::TrySlotPos(300007, x, z);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(z, 3);
    // The smaller id is multiplied, so both directions of a road give one hash: 3 * 40000 + 5 =
    // 120005.
    EXPECT_EQ(MapHashUtil::GetCityPathHash(5, 3), 120005);
    EXPECT_EQ(MapHashUtil::GetCityPathHash(3, 5), 120005);
    EXPECT_EQ(MapHashUtil::GetCityPathHash(4, 4), 160004);
    // Reversing the hash gives the smaller id first: 120005 / 40000 = 3, remainder 5. The original
    // direction is not kept.
    MapHashUtil::GetCityPathCityIdByHash(120005, x, z);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z, 5);
    // The old form used a factor of 10000: 30005 is the pair 3 and 5, which becomes 3 * 40000 + 5.
    EXPECT_EQ(MapHashUtil::OldHashToNew(30005), 120005);

    MapPosTramsform t;
    engine::Vector3 p;
    // A part is 40 wide and 60 deep, and the result is its centre. Part (0, 0) gives (20, -30);
    // part (1, -1) gives 40 + 20 = 60 and -60 - 30 = -90.
    t.PosTransform({0, 0}, p);
    EXPECT_EQ(p, (engine::Vector3{20, 0, -30}));
    t.PosTransform({1, -1}, p);
    EXPECT_EQ(p, (engine::Vector3{60, 0, -90}));
    t.InnernalPosTransform({1, -1}, {9, 9}, p);
    EXPECT_EQ(p, (engine::Vector3{60, 0, -90}));
    // Sizes are only multiplied, without the half-part shift of positions: 2 * 40 = 80 and 3 * 60
    // = 180.
    t.SizeTransform({2, 3}, p);
    EXPECT_EQ(p, (engine::Vector3{80, 0, 180}));
}

TEST(MapElementType, TheTableOfKinds) {
    MapElementType types;
    EXPECT_EQ(types.Count(), 63u);
    struct Case {
        int type, sub;
        SceneElementType kind;
    };
    // Only the first element names Case. That fixes the type of the whole braced list, and the
    // plain braces after it convert to it.
    for (const Case c : {Case{1, 1, SceneElementType::MainCity},
                         {1, 20, SceneElementType::Monster},
                         {5, 3, SceneElementType::Rivers},
                         {1, 34, SceneElementType::NeutralCity},
                         {13, 1, SceneElementType::FogVisionStamp},
                         {1, 35, SceneElementType::None},
                         {4, 1, SceneElementType::None},
                         {0, 0, SceneElementType::None}}) {
        EXPECT_EQ(types.GetType(c.type, c.sub), c.kind) << c.type << ", " << c.sub;
        // The lookup leaves the asked pair in key, also when no kind is found.
        EXPECT_EQ(types.key.Type, c.type);
        EXPECT_EQ(types.key.SubType, c.sub);
    }
    const MapElementType::KeyHash hash;
    // The hash ignores the order of type and subtype, so swapped pairs collide and only the
    // equality test keeps them apart.
    EXPECT_EQ(hash({3, 4}), hash({4, 3}));
    EXPECT_FALSE((MapElementType::Key{3, 4} == MapElementType::Key{4, 3}));
}

}  // namespace
