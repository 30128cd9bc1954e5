/*
 * Checks the data records of map elements and the rhombus grid arithmetic that places them. The
 * record tests fill an object, change one thing and then read back both what changed and what had
 * to stay. The grid tests compare tables of cells, points and footprints with results worked out
 * by hand. Resource rows and pooled records are shared by the whole process, so the tests that
 * touch them put back what they took.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pools/building_data_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "worldmap/elements/base/elementbase.h"

namespace {

// Gives the record a non-null owner to forget; only the pointer matters, so Register does nothing.
class OwnerStub : public IEventElementData {
public:
    void Register() override {}
};

TEST(ElementDataTest, AFreshRecordAndWhatEachOperationKeeps) {
    NetElementDataBase data;
    EXPECT_EQ(data.BuildingId(), -1);
    EXPECT_EQ(data.Id(), -1);
    EXPECT_EQ(data.HashId(), -1);
    EXPECT_EQ(data.ElementType(), SceneElementType::DefualtThings);
    EXPECT_EQ(data.EventType(), SceneEventType::None);
    EXPECT_EQ(data.level(), -1);
    EXPECT_EQ(data.camp, CampEnum::Neutral);
    EXPECT_EQ(data.WorldMapResId(), 0);
    // Asked before the read below, because that read makes the table.
    EXPECT_FALSE(data.HasWorldMapAngleOfView());
    EXPECT_TRUE(data.WorldMapAngleOfView().empty());  // made on first read, then kept
    data.WorldMapAngleOfView()[2] = 0.8f;
    EXPECT_EQ(data.WorldMapAngleOfView().at(2), 0.8f);

    buildings row;
    // SetConfig takes the event kind from the row, where 2 reads back as Outer, and the element
    // type from its argument. The record keeps the row's address, so the row has to outlive it.
    row.EventType = 2;
    data.SetConfig(&row, SceneElementType::Village);
    EXPECT_EQ(data.Config(), &row);
    EXPECT_EQ(data.ElementType(), SceneElementType::Village);
    EXPECT_EQ(data.EventType(), SceneEventType::Outer);
    data.SetBuildingId(7);
    data.SetId(4001);
    // The hash id follows Id: -1 on the fresh record, 4001 now.
    EXPECT_EQ(data.HashId(), 4001);

    OwnerStub owner;
    data.EventElementData = &owner;
    // Destroy forgets the owner and the angle table, but the config row, both ids and the element
    // type survive it.
    data.Destroy();
    EXPECT_EQ(data.EventElementData, nullptr);
    EXPECT_EQ(data.ResCfg(), nullptr);
    EXPECT_FALSE(data.HasWorldMapAngleOfView());
    EXPECT_EQ(data.Config(), &row);
    EXPECT_EQ(data.BuildingId(), 7);
    EXPECT_EQ(data.Id(), 4001);
    EXPECT_EQ(data.ElementType(), SceneElementType::Village);
}

TEST(ElementDataTest, AnUnknownResourceIdKeepsTheOldAngleTable) {
    ElementDataBase data;
    data.WorldMapAngleOfView()[0] = 1.5f;
    // No row has this id. The id is stored all the same, the row pointer stays null and the table
    // made above is not touched.
    data.SetWorldMapResId(987654);
    EXPECT_EQ(data.WorldMapResId(), 987654);
    EXPECT_EQ(data.ResCfg(), nullptr);
    ASSERT_TRUE(data.HasWorldMapAngleOfView());
    EXPECT_EQ(data.WorldMapAngleOfView().at(0), 1.5f);

    ElementDataBase fresh;
    // With no table to keep, the failed lookup does not make an empty one either.
    fresh.SetWorldMapResId(987654);
    EXPECT_FALSE(fresh.HasWorldMapAngleOfView());
    EXPECT_TRUE(fresh.WorldMapAngleOfView().empty());
}

// A known resource row replaces the table with the row's, read from its text: a later entry of a
// level wins, and the table is the row's entries only.
TEST(ElementDataTest, AResourceRowReplacesTheAngleTable) {
    auto rows = std::make_shared<DataIndex::RowList<::worldMapRes>>();
    rows->push_back(std::make_unique<::worldMapRes>());
    rows->back()->Id = 4410;
    // Entries are level_angle pairs split by semicolons. Level 2 comes twice and ends at 1.8, so
    // the result is {0: 3, 2: 1.8}.
    rows->back()->angleOfView = "0_3;2_1.5;2_1.8";
    DataManager& dm = DataManager::Instance();
    const auto kept = dm.worldMapResData;
    dm.worldMapResData = rows;
    // Emptied together with each swap of the list, so that a lookup is not answered from rows of
    // the former list.
    dm.worldMapResDict = {};
    ElementDataBase data;
    // Level 5 is not in the row's text, so it has to be gone once the row is applied.
    data.WorldMapAngleOfView()[5] = 9.0f;
    data.SetWorldMapResId(4410);
    EXPECT_EQ(data.ResCfg(), rows->back().get());
    EXPECT_EQ(data.WorldMapAngleOfView(), (AngleOfViewTable{{0, 3.0f}, {2, 1.8f}}));
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this restore and
    // later tests get the old rows.
    dm.worldMapResData = kept;
    dm.worldMapResDict = {};
}

TEST(ElementDataTest, SetDataCopiesTheServerRecordButNotItsResourceId) {
    SimpleElementData server;
    // This is 2^53 + 1, the first whole number a double cannot hold; a copy that went through a
    // double would end in 992.
    server.roleId = 9007199254740993LL;
    server.level = 12;
    server.skinId = 3;
    server.x = 120;
    server.y = -45;
    server.brokenVillageResId = 66;
    server.resId = 5005;
    server.camp = CampEnum::Enemy;
    server.resIdx = 2;

    NetElementDataBase data;
    data.SetData(&server);
    EXPECT_EQ(data.roleId, 9007199254740993LL);
    EXPECT_EQ(data.level(), 12);
    EXPECT_EQ(data.skinId, 3);
    EXPECT_EQ(data.x, 120);
    EXPECT_EQ(data.y, -45);
    EXPECT_EQ(data.brokenVillageResId, 66);
    EXPECT_EQ(data.camp, CampEnum::Enemy);
    EXPECT_EQ(data.resIdx(), 2);
    // Still the default, although the server record carries 5005.
    EXPECT_EQ(data.WorldMapResId(), 0);
    data.SetData(nullptr);  // nothing to copy
    EXPECT_EQ(data.level(), 12);
    data.Setlevel(12);
    EXPECT_EQ(data.level(), 12);

    ElementDataBase plain;
    plain.SetData(&server);
    EXPECT_EQ(plain.Id(), -1);
    EXPECT_EQ(plain.WorldMapResId(), 0);

    int raised = 0;
    // AddListener returns the id that RemoveListener takes; neither call may run the listener.
    const auto id = data.ReplaceModelAct.AddListener(engine::Unowned([&] { ++raised; }));
    EXPECT_TRUE(data.ReplaceModelAct.RemoveListener(id));
    EXPECT_EQ(raised, 0);
}

// Compared as plain numbers, so a moved base fails here. The narrowest gap is the 10,000 between
// MapGrid and MapCullGrid.
TEST(ElementDataTest, HashIdRanges) {
    EXPECT_EQ(ElementHashId::InternalCity, 1000000);
    EXPECT_EQ(ElementHashId::MapGrid, 2000000);
    EXPECT_EQ(ElementHashId::MapCullGrid, 2010000);
    EXPECT_EQ(ElementHashId::BattleGround, 3000000);
    EXPECT_EQ(ElementHashId::LegionPlayer, 5000000);
    EXPECT_EQ(ElementHashId::FogCityStamp, 100000000);
    EXPECT_EQ(ElementHashId::FogVision, 110000000);
}

TEST(ElementPosTramsformTest, GridToWorldAndTheRhombusGrid) {
    ElementPosTramsform transform;
    engine::Vector3 world;
    // The cell's y becomes the world's z, and the height is 0.
    transform.PosTransform({10, -4}, world);
    EXPECT_EQ(world, (engine::Vector3{10.0f, 0.0f, -4.0f}));
    transform.mapSize = {2.0f, 0.5f, 3.0f};
    transform.SizeTransform({2, 3}, world);
    // 2 * 2 = 4 and 3 * 3 = 9 along the ground, while the height is mapSize.y as it stands.
    EXPECT_EQ(world, (engine::Vector3{4.0f, 0.5f, 9.0f}));
    // Odd row 5 shifts half a cell; a 2 x 2 footprint's bottom corner is (1, 0, -1) away.
    transform.InnernalPosTransform({3, 5}, {2, 2}, world);
    // Cell (3, 5) lies at grid (3.5, 2.5); adding (1, -1) gives (4.5, 1.5). The mapSize set above
    // does not scale this result.
    EXPECT_EQ(world, (engine::Vector3{4.5f, 0.0f, 1.5f}));
}

TEST(RhombusToolTest, FormulasOnOddNegativeRowsAndFootprints) {
    struct ToGrid {
        int x, z;
        engine::Vector3 grid;
    };
    // A row is half a unit deep, and an odd row is shifted right by half: (3, 5) gives 3 + 0.5 and
    // 5 * 0.5. Rows -1 and -3 are here because -3 % 2 is -1 in C++, so a parity test against 1
    // would miss them. Halves are exact in binary, so the floats can be compared for equality.
    const ToGrid toGrid[] = {
        {3, 5, {3.5f, 0.0f, 2.5f}},     {3, -1, {3.5f, 0.0f, -0.5f}}, {0, 0, {0.0f, 0.0f, 0.0f}},
        {-2, -3, {-1.5f, 0.0f, -1.5f}}, {4, -2, {4.0f, 0.0f, -1.0f}},
    };
    for (const ToGrid& c : toGrid) {
        EXPECT_EQ(RhombusTool::LogicToGrid(c.x, c.z), c.grid) << c.x << "," << c.z;
        const engine::Vector3Int back = RhombusTool::GridToLogic(c.grid.x, c.grid.z);
        EXPECT_EQ(back.x, c.x);
        EXPECT_EQ(back.z, c.z);
    }
    struct ToLogic {
        float gx, gz;
        int x, z;
    };
    // The last point is not the anchor of a cell, yet it still falls in cell (0, 0).
    const ToLogic toLogic[] = {
        {3.5f, 2.5f, 3, 5}, {0.5f, 0.5f, 0, 1}, {0.5f, -0.5f, 0, -1}, {0.2f, 0.2f, 0, 0}};
    for (const ToLogic& c : toLogic) {
        const engine::Vector3Int cell = RhombusTool::GridToLogic(c.gx, c.gz);
        EXPECT_EQ(cell.x, c.x) << c.gx << "," << c.gz;
        EXPECT_EQ(cell.y, 0);
        EXPECT_EQ(cell.z, c.z) << c.gx << "," << c.gz;
    }

    // The 42 must vanish: the call replaces the contents and does not append.
    std::vector<std::int64_t> occupys{42};
    RhombusTool::TryOccupyLogicCode(occupys, 0, 0, 2, 2);
    // A step along the width goes up and right, one along the height down and right. From (0, 0)
    // that visits (0, 0), (0, 1), (0, -1) and (1, 0).
    EXPECT_EQ(occupys, (std::vector<std::int64_t>{0, 100000, -100000, 1}));
    RhombusTool::TryOccupyLogicCode(occupys, 7, 3, 1, 1);
    EXPECT_EQ(occupys, (std::vector<std::int64_t>{300007}));
    // A zero width covers no cell, and the code of the earlier call is cleared too.
    RhombusTool::TryOccupyLogicCode(occupys, 7, 3, 0, 4);
    EXPECT_TRUE(occupys.empty());

    EXPECT_EQ(RhombusTool::GetRelativeCenterPosition(3, 3), (engine::Vector3{1.5f, 0.0f, 0.0f}));
    // The centre is ((w + h) / 4, 0, (w - h) / 4), here 6 / 4 = 1.5 and -2 / 4 = -0.5.
    EXPECT_EQ(RhombusTool::GetRelativeCenterPosition(2, 4), (engine::Vector3{1.5f, 0.0f, -0.5f}));
    EXPECT_EQ(RhombusTool::GetRelativeBottomPosition(2, 4), (engine::Vector3{2.0f, 0.0f, -2.0f}));
}

TEST(RhombusToolTest, CornersWidthsAndCentreShiftsOverTheWholeTool) {
    EXPECT_EQ(RhombusTool::WIDTH, 1.0f);
    EXPECT_EQ(RhombusTool::HEIGTH, 1.0f);
    EXPECT_EQ(RhombusTool::HALF_WIDTH, 0.5f);
    EXPECT_EQ(RhombusTool::HALF_HEIGTH, 0.5f);
    struct Footprint {
        int w, h;
        engine::Vector3 right, top, bottom, centre;
    };
    // Top depends on the width alone (w / 2, w / 2), bottom on the height alone (h / 2, -h / 2),
    // and right is their sum. The centre is half of right. For 2 x 4 that is (1, 1) + (2, -2) =
    // (3, -1), with the centre at (1.5, -0.5).
    const Footprint footprints[] = {
        {1, 1, {1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.0f}},
        {3, 3, {3.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 1.5f}, {1.5f, 0.0f, -1.5f}, {1.5f, 0.0f, 0.0f}},
        {2, 4, {3.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -2.0f}, {1.5f, 0.0f, -0.5f}},
        {0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Footprint& f : footprints) {
        SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
        EXPECT_EQ(RhombusTool::GetRelativeRightPosition(f.w, f.h), f.right);
        EXPECT_EQ(RhombusTool::GetRelativeTopPosition(f.w, f.h), f.top);
        EXPECT_EQ(RhombusTool::GetRelativeBottomPosition(f.w, f.h), f.bottom);
        EXPECT_EQ(RhombusTool::GetRelativeCenterPosition(f.w, f.h), f.centre);
        // The four corners close the rhombus: left + right = top + bottom.
        const engine::Vector3 tb = f.top + f.bottom;
        EXPECT_EQ(tb, f.right);
    }
    // A 2 x 3 footprint at an odd negative row: rows of the height outside, cells of the width
    // inside, each code z * 100000 + x.
    std::vector<std::int64_t> occupys;
    RhombusTool::TryOccupyLogicCode(occupys, -3, -1, 2, 3);
    // The start (-3, -1) has code -100000 - 3 = -100003. A step along the width reaches (-2, 0),
    // code -2; a step along the height reaches (-2, -2), code -200002.
    EXPECT_EQ(occupys, (std::vector<std::int64_t>{-100003, -2, -200002, -100002, -300002, -200001}));

    struct Size {
        float grid;
        int logic;
    };
    // Conversion cuts towards zero: -2.9 becomes -2 and -0.5 becomes 0, where rounding down would
    // give -3 and -1.
    const Size sizes[] = {{2.9f, 2}, {-2.9f, -2}, {0.0f, 0}, {7.0f, 7}, {-0.5f, 0}};
    for (const Size& c : sizes) {
        EXPECT_EQ(RhombusTool::GridToLogicWidth(c.grid), c.logic) << c.grid;
        EXPECT_EQ(RhombusTool::GridToLogicHeight(c.grid), c.logic) << c.grid;
    }
    EXPECT_EQ(RhombusTool::LogicToGridWidth(-4), -4.0f);
    EXPECT_EQ(RhombusTool::LogicToGridHeight(16777217), 16777216.0f);  // float32 rounding

    const engine::Vector3 centre{10.0f, 1.0f, -4.0f};
    const engine::Vector3 offset{1.5f, 0.0f, -0.5f};
    const engine::Vector3 scale{2.0f, 3.0f, 4.0f};
    const engine::Vector3 global = RhombusTool::CenterToGlobal(centre, offset, scale);
    // The offset is scaled and taken off the centre: 10 - 1.5 * 2 = 7 and -4 + 0.5 * 4 = -2.
    // GlobalToCenter adds it back.
    EXPECT_EQ(global, (engine::Vector3{7.0f, 1.0f, -2.0f}));
    EXPECT_EQ(RhombusTool::GlobalToCenter(global, offset, scale), centre);
}

TEST(ElementDataTest, ServerRecordsAndTheKindsOfData) {
    SimpleElementData server;
    // Set before InitData, to show that filling the other fields does not clear it.
    server.resId = 5005;
    server.InitData(77, 3, 4, -10, 20, 6, CampEnum::My, 1);
    EXPECT_EQ(server.roleId, 77);
    EXPECT_EQ(server.level, 3);
    EXPECT_EQ(server.skinId, 4);
    EXPECT_EQ(server.x, -10);
    EXPECT_EQ(server.y, 20);
    EXPECT_EQ(server.brokenVillageResId, 6);
    EXPECT_EQ(server.camp, CampEnum::My);
    EXPECT_EQ(server.resIdx, 1);
    EXPECT_EQ(server.resId, 5005) << "left as it was";

    BuildingData building;
    building.SetData(&server);
    EXPECT_EQ(building.level(), 3);
    EXPECT_EQ(building.camp, CampEnum::My);

    DefaultData scenery;
    EXPECT_EQ(scenery.angle, 0.0f);
    scenery.SetAngle(-135.5f);
    EXPECT_EQ(scenery.angle, -135.5f);

    Game::DB::map_road row;
    row.id = 40002;
    row.RoadScale = 2;
    row.PathPosition = {{1.0f, 90.0f, -2.0f}, {3.0f, 45.0f, -4.0f}};
    RoadPathData road;
    road.SetConfig(row);
    row.PathPosition.clear();
    EXPECT_EQ(road.roadCfg.id, 40002);
    EXPECT_EQ(road.roadCfg.RoadScale, 2);
    ASSERT_EQ(road.roadCfg.PathPosition.size(), 2u) << "a copy, not a view of the table's row";
    buildings cfg;
    road.SetConfig(&cfg, SceneElementType::RoadPath);
    EXPECT_EQ(road.ElementType(), SceneElementType::RoadPath);
}

TEST(ElementDataTest, ThePoolHandsARecordBackOnlyOnce) {
    using Pool = GameMap::Things::BuildingDataPool<BuildingData>;
    BuildingData* first = Pool::Get();
    first->SetId(9);
    Pool::Release(first);
    BuildingData* again = Pool::Get();
    EXPECT_EQ(again, first) << "a released record is reused";
    BuildingData* other = Pool::Get();
    EXPECT_NE(other, again);
    Pool::Release(other);
    Pool::Release(again);
    // If this went onto the free list a second time, the two Gets below would return one record to
    // two users.
    Pool::Release(again);  // already pooled: ignored
    BuildingData* a = Pool::Get();
    BuildingData* b = Pool::Get();
    EXPECT_NE(a, b) << "never the same record twice";
    // The pool is static, so both records go back for whoever uses it next.
    Pool::Release(a);
    Pool::Release(b);
}

}  // namespace
