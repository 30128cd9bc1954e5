// The inner city: the script city manager's records and calls, the buildings' placement, scale
// and slide, and the placement controller's scan and cell rules.

#include <gtest/gtest.h>

#include <cmath>

#include "city/tests/city_core_fixture.h"
#include "worldmap/core/map/world_map_util.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace {

using city_core_test::CityCoreFixture;
using city_core_test::CityLogLines;

// The grid controller and the camera size are reached through singletons, so each test sets the
// area, plane or camera height it depends on instead of trusting what was there before.
class InnerCityTest : public CityCoreFixture {
protected:
    // A building of kind 9002 (2 x 2) or 9003 (1 x 1) of the own city, not shown.
    std::unique_ptr<InternalCity> Building(std::int32_t kind, std::int32_t index, std::int32_t area,
                                           engine::Vector2Int cell, engine::Vector3 related = {}) {
        auto city = std::make_unique<InternalCity>(transform);
        auto data = std::make_shared<InternalCityData>();
        data->roleId = city_core_test::kOwnRole;
        data->SetBuildingId(kind);
        data->Setindex(index);
        data->SetWorldMapResId(kind == 9002 ? city_core_test::kRes2x2 : city_core_test::kRes1x1);
        // The area gives the cell size and the related position gives the city centre. The cell
        // goes in last, when both are known, because the world position is worked out from all
        // three.
        city->Init(data);
        city->SetCityArea(area, false);
        city->SetRelatedPos(related);
        city->SetInternalGridPos(cell);
        return city;
    }
};

// One field of the wrong type, such as the text "nine" for a number, makes the whole record read
// as nothing, just like a missing table. The list is keyed by each entry's index field and not by
// its place in the script array, so 9, 2, 5 comes out as 2, 5, 9.
TEST_F(InnerCityTest, CityInfoReadsScriptTablesByFieldName) {
    Lua(R"(rec = {buildingId = 9002, level = 3, index = 4, pos = {x = 5, y = -6}, replaceModeDelay = 0.5,
                  receiveTime = 1234567890123}
           bad = {buildingId = "nine"}
           list = {buildList = {{index = 9, buildingId = 1}, {index = 2, buildingId = 2}, {index = 5}}})");
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    const std::optional<CityInfo> info = CityInfo::FromScript(env->Global("rec"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->buildingId, 9002);
    EXPECT_EQ(info->level, 3);
    EXPECT_EQ(info->index, 4);
    EXPECT_EQ(info->pos.x, 5);
    EXPECT_EQ(info->pos.y, -6);
    EXPECT_FLOAT_EQ(info->replaceModeDelay, 0.5f);
    // This value does not fit in 32 bits, so a narrower read on the way from the script would show
    // up here.
    EXPECT_EQ(info->receiveTime, 1234567890123);
    EXPECT_EQ(info->queueNum, 6);  // the default
    EXPECT_FALSE(CityInfo::FromScript(env->Global("bad")));
    EXPECT_FALSE(CityInfo::FromScript(env->Global("nothing")));
    const std::optional<CityInfos> infos = CityInfos::FromScript(env->Global("list"));
    ASSERT_TRUE(infos);
    std::vector<std::int32_t> order;
    for (const auto& [index, entry] : infos->buildList)
        order.push_back(index);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 5, 9}));
}

TEST_F(InnerCityTest, ScriptCityMgrCallsEachOperationOnTheTable) {
    std::shared_ptr<ICityMgr> mgr = ScriptCityMgr::Find();
    ASSERT_TRUE(mgr);
    mgr->RequestChangeCityPos(3, 4, -2);
    mgr->RequestBuildCity(9002, 1, 2, false);
    mgr->RequestReceiveCityRes(8);
    mgr->RequestOtherCityInfo(city_core_test::kOtherRole);
    mgr->ShowHint("当前没有足够的空间容纳该建筑！");
    EXPECT_TRUE(mgr->CheckisMyCity(city_core_test::kOwnRole));
    EXPECT_FALSE(mgr->CheckisMyCity(city_core_test::kOtherRole));
    EXPECT_TRUE(mgr->HasFreeWorker());
    EXPECT_TRUE(mgr->GetCanUpgradeIDList().IsTable());
    EXPECT_EQ(mgr->GetShowTipsTime(9002, 3), 9005);
    EXPECT_TRUE(mgr->CheckBuildQue());
    // Having no list is answered as nothing, which a caller can tell from a list that is empty.
    EXPECT_FALSE(mgr->GetCityInfos());  // the scripts hold no list yet
    int heard = 0;
    mgr->RegistCallBack("UpdateCity", ICityMgr::Callback::FromCallable([&heard](lua::LuaRef) { ++heard; }),
                        -1);
    // The event name is the callback's name with the id -1 written after it, so the hyphen is the
    // minus sign and not a separator before 1.
    Lua("fire('UpdateCity-1', {})");
    mgr->DeleteCallBack("UpdateCity", -1);
    // Fired again after the callback is deleted: the count staying at 1 proves the removal.
    Lua("fire('UpdateCity-1', {})");
    EXPECT_EQ(heard, 1);
    // The commands appear in the order they were called. The queries made in between, such as
    // HasFreeWorker, leave no entry.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"RequestChangeCityPos(3,4,-2)", "RequestBuildCity(9002,1,2,false)",
                                        "RequestReceiveCityRes(8)", "RequestOtherCityInfo(7002)",
                                        "ShowHint(当前没有足够的空间容纳该建筑！)",
                                        "RegistCallBack(UpdateCity,-1)", "DeleteCallBack(UpdateCity,-1)"}));
    // The function is replaced after the manager was found, so the call has to reach what the
    // table holds now and not a function kept from earlier.
    Lua("CityMgr.CheckisMyCity = function() error('broken') end");
    CityLogLines log;
    EXPECT_FALSE(mgr->CheckisMyCity(city_core_test::kOwnRole));  // a script error answers false
    EXPECT_TRUE(log.Has("CityMgr.CheckisMyCity"));
}

// With cells of 1.5, a 2 x 2 building on cell (0, 0) stands one cell along x and one cell back
// along z from the centre: 10 + 1.5 = 11.5 and 20 - 1.5 = 18.5. On cell (1, 1) the odd row adds
// half a cell to x and the row itself half a cell to z, giving 13.75 and 19.25.
TEST_F(InnerCityTest, ABuildingStandsOnItsCellsRelativeToTheCityCentre) {
    auto city = Building(9002, 7, 9071, {0, 0}, {10.0f, 0.0f, 20.0f});
    EXPECT_FLOAT_EQ(city->cellScale(), 1.5f);
    const engine::Vector3 p = city->Pos();
    EXPECT_FLOAT_EQ(p.x, 11.5f);
    EXPECT_FLOAT_EQ(p.z, 18.5f);
    // A cell's code is its row times 100000 plus its column, so these are (0, 0), (0, 1), (0, -1)
    // and (1, 0).
    EXPECT_EQ(city->occupys(), (std::vector<std::int64_t>{0, 100000, -100000, 1}));
    EXPECT_EQ(city->Data()->HashId(), EntityRoleUtil::GetRoleId(city_core_test::kOwnRole) + 7);
    // The role's part ends in two zeros, which leaves the last two digits for the building's
    // index: index 7 changes nothing above them.
    EXPECT_EQ(EntityRoleUtil::GetRoleId(city_core_test::kOwnRole) % 100, 0);
    // An odd row shifts half a cell.
    city->SetInternalGridPos({1, 1});
    EXPECT_FLOAT_EQ(city->Pos().x, 10.0f + (1.5f + 1.0f) * 1.5f);
    EXPECT_FLOAT_EQ(city->Pos().z, 20.0f + (0.5f - 1.0f) * 1.5f);
}

TEST_F(InnerCityTest, TheScaleFactorFollowsTheCameraBetweenTheTwoHeights) {
    auto city = Building(9002, 7, 9071, {0, 0});
    EXPECT_FLOAT_EQ(city->zoomStartY(), 600.0f);
    EXPECT_FLOAT_EQ(city->zoomEndY(), 500.0f);
    const float full = 1.5f * InternalCity::kCellDiagonal;
    struct Case {
        float height;
        float factor;
    };
    // Between the two heights the factor runs linearly from 1 at 600 to full at 500, so 550 lies
    // halfway. Outside them, above as well as below, it is the full factor.
    for (const Case c : {Case{900.0f, full}, Case{600.0f, 1.0f}, Case{550.0f, 1.0f + (full - 1.0f) * 0.5f},
                         Case{500.0f, full}, Case{400.0f, full}}) {
        // The height has to be set before Scale, which reads it to work out the factor.
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(c.height);
        city->Scale(1.0f);
        EXPECT_NEAR(city->ScaleFactor(), c.factor, 1e-5f) << c.height;
    }
    auto unit = Building(9003, 8, 9072, {0, 0});  // a cell of 1
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(550.0f);
    unit->Scale(1.0f);
    // At 550 a larger cell would be halfway between 1 and its full factor; a cell of 1 already has
    // the full one.
    EXPECT_FLOAT_EQ(unit->ScaleFactor(), InternalCity::kCellDiagonal);
}

TEST_F(InnerCityTest, AnAreaWithoutAUsableRowKeepsThePreviousScale) {
    auto city = Building(9003, 8, 4242, {0, 0});  // no row at all
    EXPECT_FLOAT_EQ(city->cellScale(), 1.0f);     // never -1
    city->SetCityArea(9071, true);
    EXPECT_FLOAT_EQ(city->cellScale(), 1.5f);
    // A row with radius 0 is refused as a whole: the scale stays at 1.5 and the area id stays
    // 9071, so the two never describe different areas.
    city->SetCityArea(9073, true);  // radius 0
    EXPECT_FLOAT_EQ(city->cellScale(), 1.5f);
    EXPECT_EQ(city->areaId(), 9071);
}

// A radius r covers 2r + 1 columns and 4r + 2 rows, the rows being half a cell apart. Radius 2
// gives 5 x 10 = 50 cells and radius 3 gives 7 x 14 = 98, provided the plane lies under all of
// them.
TEST_F(InnerCityTest, TheScanCountsTheCellsOverThePlaneAndLogsThem) {
    GridPlane(-100.0f, 100.0f, -100.0f, 100.0f);
    InnerCityController::CityList none;
    CityLogLines log;
    InnerCityController& c = InnerCityController::Instance();
    c.Init({}, &none, 9071);
    // radius 2: x -3 .. 1, z -4 .. 5
    EXPECT_EQ(c.validVecList().size(), 50u);
    EXPECT_TRUE(log.Has("半径：2,可用格子数:50"));
    EXPECT_FLOAT_EQ(c.cellSize(), 1.5f);
    EXPECT_EQ(c.innerCol(), 4);
    EXPECT_EQ(c.innerRow(), 4);
    // The centre differs but the area does not, so the cells found before are kept and the count
    // of scans stays at 1.
    c.Init({5.0f, 0.0f, 5.0f}, &none, 9071);  // the same area: the scan stays
    EXPECT_EQ(c.scanCount(), 1);
    c.Init({}, &none, 9072);
    EXPECT_EQ(c.scanCount(), 2);
    EXPECT_EQ(c.validVecList().size(), 7u * 14u);
}

// Rows beyond any city: a building's footprint and the area's scan radius are bounded when read.
TEST_F(InnerCityTest, OversizedRowsAreBounded) {
    auto& dm = DataManager::Instance();
    for (const auto& row : *dm.worldMapResData)
        if (row->Id == city_core_test::kRes2x2) row->width = row->height = 1000;
    auto city = Building(9002, 7, 9071, {0, 0});
    EXPECT_EQ(city->FootprintWidth(), InternalCity::kMaxFootprintSide);
    EXPECT_EQ(city->occupys().size(),
              static_cast<std::size_t>(InternalCity::kMaxFootprintSide * InternalCity::kMaxFootprintSide));

    for (const auto& row : *dm.innerAreaData)
        if (row->Id == 9072) row->radius = 300;
    GridPlane(-100.0f, 100.0f, -100.0f, 100.0f);
    InnerCityController::CityList none;
    CityLogLines log;
    InnerCityController& c = InnerCityController::Instance();
    c.Init({}, &none, 9072);
    const std::size_t r = InnerCityController::kMaxScanRadius;
    // An upper bound and not an equality, because cells beyond the plane are left out. The logged
    // radius shows that the limit itself was applied.
    EXPECT_LE(c.validVecList().size(), (2 * r + 1) * (4 * r + 2));
    EXPECT_TRUE(log.Has("半径：" + std::to_string(r) + ","));
}

TEST_F(InnerCityTest, AnAreaWithoutARowLeavesNoUsableCell) {
    GridPlane(-100.0f, 100.0f, -100.0f, 100.0f);
    InnerCityController::CityList none;
    InnerCityController& c = InnerCityController::Instance();
    c.Init({}, &none, 4242);
    EXPECT_TRUE(c.validVecList().empty());
    EXPECT_FLOAT_EQ(c.cellSize(), 1.0f);
    // Both start at 9 so that the zeros checked afterwards must have been written by the failing
    // call.
    std::int32_t x = 9, z = 9;
    EXPECT_FALSE(c.TryNotUsed(1, 1, x, z));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
}

TEST_F(InnerCityTest, CellsAreBlockedByABuildingOrByTheEdgeOfTheGrid) {
    // The plane covers only part of the city: x in [-3, 3], z in [-3, 3] of the world.
    GridPlane(-3.0f, 3.0f, -3.0f, 3.0f);
    InnerCityController::CityList list;
    list.push_back(Building(9002, 3, 9071, {0, 0}));
    InnerCityController& c = InnerCityController::Instance();
    c.Init({}, &list, 9071);
    bool valid = true;
    EXPECT_EQ(c.SlotNotUsed(0, 1, 1, 1, false, valid), list[0].get());  // code 100000 is the building's
    EXPECT_FALSE(valid);
    // No building is returned here either, so a null result alone does not mean that the cell is
    // free: the valid flag has to be read with it.
    EXPECT_EQ(c.SlotNotUsed(-3, -4, 1, 1, false, valid), nullptr);  // off the plane
    EXPECT_FALSE(valid);
    std::int32_t x = 0, z = 0;
    ASSERT_TRUE(c.TryNotUsed(1, 1, x, z));
    // The cell that was found is put through the slot check again, so the search and the check
    // have to agree on what is free.
    EXPECT_EQ(c.SlotNotUsed(x, z, 1, 1, false, valid), nullptr);
    EXPECT_TRUE(valid);
    // A footprint too big for the plane finds nothing.
    EXPECT_FALSE(c.TryNotUsed(6, 6, x, z));
    engine::Vector3Int cell{};
    // Just under three quarters of a cell along both axes still reads as column 0, in the odd row
    // 1.
    EXPECT_TRUE(c.TryLogicVec({0.7499f * 1.5f, 0.0f, 0.7499f * 1.5f}, cell));
    EXPECT_EQ(cell.x, 0);
    EXPECT_EQ(cell.z, 1);
}

}  // namespace
