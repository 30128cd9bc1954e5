// The city build managers over a recording "CityMgr": the own city's layout (hall on the main
// city's model, wall, buildings), another city's list arriving after the show, zoom changes,
// skins and Reset; the own-city building flow: pending buildings, adoption, moves, the wall's
// level and delayed model swaps; the callbacks after the managers are gone.

#include <gtest/gtest.h>

#include <set>

#include "city/tests/own_city_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/map_effect.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace {

using city_core_test::CityLogLines;
using city_core_test::OwnCityFixture;

// The tests rely on these indexes and cells. Index 1 becomes the hall, index 2 the wall, 3 and 4
// plain buildings at (1, 2) and (-1, -2), and index 5 is dropped because kind 9999 has no row. The
// layout thus has three inner buildings plus the wall, and a record added here shifts the sizes
// expected below.
const char* const kOwnList = R"(lists.own = {buildList = {
    {index = 1, buildingId = 9001, level = 1, pos = {x = 0, y = 0}},
    {index = 2, buildingId = 9007, level = 1, pos = {x = 0, y = 0}},
    {index = 3, buildingId = 9002, level = 1, pos = {x = 1, y = 2}},
    {index = 4, buildingId = 9003, level = 1, pos = {x = -1, y = -2}},
    {index = 5, buildingId = 9999, level = 1, pos = {x = 0, y = 3}}}})";

// Tests drive the managers from two sides: directly in C++, and through Lua's fire(), which plays
// the scripts' callbacks. What the managers send back is read from Calls() as text such as
// "RequestChangeCityPos(3,4,-2)".
class CityBuildManagerTest : public OwnCityFixture {
protected:
    // This hides the base method of the same name, so the call has to be qualified to reach the
    // base, which takes the list.
    MyCityBuildManager& OwnCity() { return OwnCityFixture::OwnCity(kOwnList); }
    // Compares the whole text, arguments included, so a registration for another role id is not
    // counted with the one for -1.
    static std::int32_t CountOf(const std::vector<std::string>& calls, const std::string& call) {
        std::int32_t n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
};

TEST_F(CityBuildManagerTest, TheOwnCityLaysOutItsHallWallAndBuildings) {
    CityLogLines log;
    MyCityBuildManager& own = OwnCity();
    MainCity& city = *cities.back();
    EXPECT_EQ(city.cityBuildManager(), &own);
    EXPECT_TRUE(own.isInMyCity());
    ASSERT_NE(own.crtWall(), nullptr);
    // A wall of kind 9007 at level 1 gives area 9071. Level 2 gives 9072, and a city with no wall
    // record falls back to 9007, as later tests check.
    EXPECT_EQ(own.crtWallId(), 9071);
    EXPECT_EQ(own.internalCitys().size(), 3u);  // kind 9999 has no row
    ASSERT_NE(own.crtOffice(), nullptr);
    // One model is passed between two holders. While the hall borrows it the city's Entity() is
    // null and the hall's is not; hiding the area turns this round.
    EXPECT_TRUE(city.entityBorrowed);
    EXPECT_EQ(city.Entity(), nullptr);
    EXPECT_NE(own.crtOffice()->Entity(), nullptr);
    EXPECT_FLOAT_EQ(own.crtOffice()->cellScale(), 1.5f);
    EXPECT_EQ(own[4], own.DictInnerCity().at(4));
    // The wall is found by its record index although internalCitys() does not contain it.
    EXPECT_EQ(own[2], own.crtWall());
    EXPECT_EQ(own[42], nullptr);
    EXPECT_TRUE(log.Has("no find InternalCity index >>>42"));
    EXPECT_TRUE(own.IsMyInternalCity(own[3]));
    // A predicate that accepts everything returns four entities: the three inner buildings and the
    // wall.
    EXPECT_EQ(own.FindAll([](WorldMapSystem::SceneEntityBase*) { return true; }).size(), 4u);
    // The own city listens under the key -1, while another city uses its role id, as in
    // OnGetOtherCity,7002.
    EXPECT_EQ(CountOf(Calls(), "RegistCallBack(UpdateCity,-1)"), 1);
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);  // the camera rises
    city.SetIsInInnerCityArea(false);
    EXPECT_TRUE(own.internalCitys().empty());
    EXPECT_EQ(own.crtWall(), nullptr);
    EXPECT_FALSE(city.entityBorrowed);
    EXPECT_NE(city.Entity(), nullptr);  // the hall gave the model back
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(400.0f);
    city.SetIsInInnerCityArea(true);  // a second show registers nothing more
    EXPECT_EQ(CountOf(Calls(), "RegistCallBack(UpdateCity,-1)"), 1);
    EXPECT_EQ(own.internalCitys().size(), 3u);
}

TEST_F(CityBuildManagerTest, AHallOnlyCityUsesTheDefaultArea) {
    // With the hall as the sole record there is no wall to choose the area, so both the manager
    // and the hall must end up with the default 9007.
    Lua("lists.own = {buildList = {{index = 1, buildingId = 9001, level = 1, pos = {x = 2, y = 2}}}}");
    MainCity& city = City(city_core_test::kOwnRole, 11);
    city.SetIsInInnerCityArea(true);
    MyCityBuildManager& own = CityBuildManager::Instance();
    EXPECT_EQ(own.crtWall(), nullptr);
    EXPECT_EQ(own.crtWallId(), 9007);
    ASSERT_EQ(own.internalCitys().size(), 1u);
    EXPECT_EQ(own.internalCitys()[0]->areaId(), 9007);
}

// Three shows are played. The first is hidden with its callback deleted, the second is hidden with
// the callback still alive, and the third is still shown when the answer comes. Just the third may
// build anything.
TEST_F(CityBuildManagerTest, AnotherCityIsBuiltOnlyWhenItsListArrivesWhileShown) {
    Lua("lists[7002] = {buildList = {{index = 1, buildingId = 9002, level = 1, pos = {x = 1, y = 1}}}}");
    MainCity& other = City(city_core_test::kOtherRole, 12);
    other.SetIsInInnerCityArea(true);
    auto* manager = dynamic_cast<BaseCityBuildManager*>(other.cityBuildManager());
    ASSERT_NE(manager, nullptr);
    // Another city gets the base manager, without the own city's building flow. The failed cast to
    // MyCityBuildManager proves it.
    EXPECT_EQ(dynamic_cast<MyCityBuildManager*>(manager), nullptr);
    // The own manager's dictionary also tracks the managers of other shown cities, keyed by role,
    // so it gains an entry on show and loses it on hide.
    EXPECT_EQ(CityBuildManager::Instance().dictActiveManager().count(city_core_test::kOtherRole), 1u);
    other.SetIsInInnerCityArea(false);
    Lua("fire('OnGetOtherCity7002', 0)");  // deleted at the hide: nothing to call
    // With the delete turned into a no-op, the next hide leaves the callback registered. The late
    // answer then really reaches C++, and the manager itself has to turn it away.
    Lua("CityMgr.DeleteCallBack = function() end");
    other.SetIsInInnerCityArea(true);
    other.SetIsInInnerCityArea(false);
    Lua("fire('OnGetOtherCity7002', 0)");  // the scripts kept it: the hidden city ignores it
    EXPECT_TRUE(manager->internalCitys().empty());
    EXPECT_EQ(CityBuildManager::Instance().dictActiveManager().count(city_core_test::kOtherRole), 0u);
    other.SetIsInInnerCityArea(true);
    Lua("fire('OnGetOtherCity7002', 0)");
    EXPECT_EQ(manager->internalCitys().size(), 1u);
    Lua("fire('OnGetOtherCity7002', 0)");  // a second answer while built: ignored
    EXPECT_EQ(manager->internalCitys().size(), 1u);
    // The callback is registered before the request goes out, so even an immediate answer finds a
    // listener. The own city is never shown in this test, which is why these are the first two
    // recorded calls.
    EXPECT_EQ(Calls()[0], "RegistCallBack(OnGetOtherCity,7002)");
    EXPECT_EQ(Calls()[1], "RequestOtherCityInfo(7002)");
}

TEST_F(CityBuildManagerTest, ZoomChangesReachEveryShownCityAndDropThePendingBuilding) {
    MyCityBuildManager& own = OwnCity();
    Lua("lists[7002] = {buildList = {{index = 1, buildingId = 9003, level = 1, pos = {x = 1, y = 1}}}}");
    MainCity& other = City(city_core_test::kOtherRole, 12);
    other.SetIsInInnerCityArea(true);
    Lua("fire('OnGetOtherCity7002', 0)");
    // One entry is the own city and the other is role 7002.
    EXPECT_EQ(own.dictActiveManager().size(), 2u);
    own.BuildInnerCity(9003);
    ASSERT_NE(own.tempInterCity(), nullptr);
    // The ActionOther bit is set for as long as a placement is pending, so each way of dropping
    // the placement must clear it again.
    EXPECT_TRUE(rig->BitState[MapConstant::ActionOther]);
    own.CamaraZoomTypeChange(MapConstant::InternalExtra);  // the closest level keeps the placement
    EXPECT_NE(own.tempInterCity(), nullptr);
    own.CamaraZoomTypeChange(MapConstant::Internal);
    EXPECT_EQ(own.tempInterCity(), nullptr);
    EXPECT_FALSE(rig->BitState[MapConstant::ActionOther]);
    EXPECT_EQ(own.internalCitys().size(), 3u);  // the layouts stay
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
    other.SetIsInInnerCityArea(false);
    // The own city stays in the dictionary with the camera at 900, because its area flag was not
    // changed. The camera size alone does not take a city out.
    EXPECT_EQ(own.dictActiveManager().size(), 1u);
}

TEST_F(CityBuildManagerTest, SkinsKeepOrChangeTheModelIds) {
    MyCityBuildManager& own = OwnCity();
    InternalCity* b = own.DictInnerCity().at(3);
    const std::int32_t before = b->Data()->WorldMapResId();
    own.ChangeInternalCitiesSkin(0);
    own.ChangeInternalCitiesSkin(1);
    EXPECT_EQ(b->Data()->WorldMapResId(), before);
    own.ChangeInternalCitiesSkin(5);  // no citySkin row: -1, nothing changes
    EXPECT_EQ(b->Data()->WorldMapResId(), before);
    // For skin 1 the model id passed in, 77, comes straight back. For skin 5, which has no row,
    // the answer is -1, and ChangeInternalCitiesSkin must take that as "keep the current model"
    // and not store it.
    EXPECT_EQ(BaseCityBuildManager::GetModelId(1, 9002, 1, 77, 0), 77);
    EXPECT_EQ(BaseCityBuildManager::GetModelId(5, 9002, 1, 77, 0), -1);
}

// For the own manager, Reset empties the active dictionary and clears the in-city flag but keeps
// the three buildings. The base manager's Reset in the next test does remove them, so the two must
// not be treated as alike.
TEST_F(CityBuildManagerTest, ResetOfTheOwnManagerLeavesItsBuildings) {
    MyCityBuildManager& own = OwnCity();
    own.Reset();
    EXPECT_TRUE(own.dictActiveManager().empty());
    EXPECT_FALSE(own.isInMyCity());
    EXPECT_EQ(own.internalCitys().size(), 3u);
}

// Season, day and night, and click handling refer to buildings that the manager owns. Reset has to
// take each building out of those lists before it is freed, and the wall as well, although it is
// not in internalCitys().
TEST_F(CityBuildManagerTest, ResetOfAnotherCitysManagerTakesItsBuildingsOutOfEveryList) {
    Lua("lists[7002] = {buildList = {{index = 1, buildingId = 9002, level = 1, pos = {x = 1, y = 1}},"
        " {index = 2, buildingId = 9007, level = 1, pos = {x = 0, y = 0}}}}");
    MainCity& other = City(city_core_test::kOtherRole, 12);
    other.SetIsInInnerCityArea(true);
    Lua("fire('OnGetOtherCity7002', 0)");
    Drain();
    auto* manager = dynamic_cast<BaseCityBuildManager*>(other.cityBuildManager());
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->internalCitys().size(), 1u);
    ASSERT_NE(manager->crtWall(), nullptr);
    const std::size_t seasons = SeasonMgr::Instance().ReceiverCount();
    const std::size_t dayNights = DayNightMgr::Instance().ReceiverCount();
    ASSERT_GE(seasons, 2u) << "the shown building and wall joined the season list";
    // The controller is given a bare pointer to a building owned by the manager, so Reset must
    // clear it or CurClickObj() would be left dangling.
    MapClickController::Instance().SetEditableObj(manager->internalCitys().front().get(), false);
    manager->Reset();
    EXPECT_TRUE(manager->internalCitys().empty());
    EXPECT_EQ(manager->crtWall(), nullptr);
    // Two receivers leave each list, one building and one wall. With 5 receivers before the Reset,
    // 3 must remain.
    EXPECT_EQ(SeasonMgr::Instance().ReceiverCount(), seasons - 2);
    EXPECT_EQ(DayNightMgr::Instance().ReceiverCount(), dayNights - 2);
    EXPECT_EQ(MapClickController::Instance().CurClickObj(), nullptr);
    // The lists walk their receivers: none of them is a freed building.
    SeasonMgr::Instance().SeasonChange(SeasonEnum::Winter);
    DayNightMgr::Instance().DayNightChange(DayNightEnum::Night);
    // Further frames and a drain let work queued by the broadcasts run too, after the buildings
    // are gone.
    Frames(10);
    Drain();
}

TEST_F(CityBuildManagerTest, APendingBuildingTakesOnlyARecordOfItsOwnKind) {
    MyCityBuildManager& own = OwnCity();
    own.BuildInnerCity(9003);
    InternalCity* first = own.tempInterCity();
    ASSERT_NE(first, nullptr);
    own.BuildInnerCity(9003, {3, 3});  // a second placement drops the first
    // The pointer is fetched again because the second placement dropped the building that `first`
    // pointed to; `first` must not be used from here on.
    InternalCity* pending = own.tempInterCity();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->InternalGridPos(), (engine::Vector2Int{3, 3}));
    EXPECT_TRUE(pending->isBuildCityTempState);
    // A new building of another kind is placed as new; the pending one waits.
    Lua("fire('UpdateCity-1', {index = 8, buildingId = 9002, level = 1, pos = {x = 5, y = 5}})");
    EXPECT_EQ(own.tempInterCity(), pending);
    EXPECT_EQ(own.DictInnerCity().count(8), 1u);
    Lua("fire('UpdateCity-1', {index = 9, buildingId = 9003, level = 1, pos = {x = 3, y = 3}})");
    EXPECT_EQ(own.tempInterCity(), nullptr);
    ASSERT_EQ(own.DictInnerCity().count(9), 1u);
    // Adoption keeps the object. The pending building itself goes into the dictionary under index
    // 9, so pointers to it stay valid and no second building is made.
    EXPECT_EQ(own.DictInnerCity().at(9), pending);
    EXPECT_FALSE(pending->isBuildCityTempState);
    EXPECT_EQ(pending->Status(), InternalCityStatus::Normal);
    // Three from the first layout, the new one at index 8 and the adopted one at index 9.
    EXPECT_EQ(own.internalCitys().size(), 5u);
}

TEST_F(CityBuildManagerTest, NoRoomForANewBuildingShowsTheHint) {
    MyCityBuildManager& own = OwnCity();
    const bool before = rig->BitState[MapConstant::ActionOther];
    // Cell (0, 0) is the one the hall's record names, yet the placement is still made, since no
    // free cell is searched for when the caller gives one.
    own.BuildInnerCity(9002, {0, 0});  // an explicit cell is taken as given
    EXPECT_NE(own.tempInterCity(), nullptr);
    own.OnTempRecycle();
    // A footprint bigger than the grid (a 40 x 40 row) finds no cell.
    auto& dm = DataManager::Instance();
    // The row is changed in place and stays 40 x 40 for the rest of the test. It is the model row
    // of kind 9002 at level 1, so the next placement of that kind uses the new size.
    for (const auto& row : *dm.worldMapResData)
        if (row->Id == city_core_test::kRes2x2) {
            row->width = 40;
            row->height = 40;
        }
    // With no cell given the manager has to search for one, and here the search fails.
    own.BuildInnerCity(9002);
    EXPECT_EQ(own.tempInterCity(), nullptr);
    // A failed search must not leave the action bit set. `before` was read ahead of the first
    // placement, so this also shows that OnTempRecycle restored it.
    EXPECT_EQ(rig->BitState[MapConstant::ActionOther], before);
    EXPECT_EQ(Calls().back(), "ShowHint(当前没有足够的空间容纳该建筑！)");
}

// The build flow as the scripts drive it: a building made at a cell, its request, the success's
// smoke effect on the pending model, a moved building's confirmation and a record pushed as a table.
TEST_F(CityBuildManagerTest, TheScriptsDriveTheBuildFlow) {
    MyCityBuildManager& own = OwnCity();
    auto& dm = DataManager::Instance();
    // The existing rows are copied into a new list and row 10003 is added, so the shared table is
    // replaced and not edited.
    auto effects = std::make_shared<DataIndex::RowList<::map_effect>>();
    if (dm.map_Effects)
        for (const auto& row : *dm.map_Effects)
            effects->push_back(std::make_unique<::map_effect>(*row));
    auto smokeRow = std::make_unique<::map_effect>();
    smokeRow->Id = 10003;
    smokeRow->Url = "Assets/Art/Effect/Smoke.prefab";
    smokeRow->MaxTime = 2.0f;
    smokeRow->Size = 1.0f;
    effects->push_back(std::move(smokeRow));
    dm.map_Effects = effects;
    // The dictionary is emptied along with the row list, so it keeps no entry from the replaced
    // rows.
    dm.map_EffectDict = {};
    dir.Write("Assets/Art/Effect/Smoke.prefab", R"({"name": "Smoke"})");
    ZluaMgr::Instance().LuaEnv()->SetGlobal("own", &own);
    // `at` is local to the chunk, but `made` is a global, which is how the C++ side can read the
    // result afterwards.
    Lua(R"(local at = CS.engine.Vector2Int() at.x = 6 at.y = 6
           made = own:CreateCity(9003, 1, at))");
    ASSERT_NE(own.tempInterCity(), nullptr);
    EXPECT_TRUE(ZluaMgr::Instance().LuaEnv()->Global("made").As<bool>());
    // The pending model gets its smoke node.
    IGameAsset* held = own.tempInterCity()->Entity();
    ASSERT_NE(held, nullptr);
    // The two nodes are built by hand under the model, because the smoke is expected to hang on
    // the path ShowNode/EffectSmoke. Both names must match that path exactly.
    engine::GameObject* show = engine::GameObject::Create("ShowNode");
    show->GetTransform()->SetParent(held->Trans(), false);
    engine::GameObject::Create("EffectSmoke")->GetTransform()->SetParent(show->GetTransform(), false);
    Lua("own:RequestBuildInnerCity(9003, 6, 6, true)");
    EXPECT_EQ(Calls().back(), "RequestBuildCity(9003,6,6,true)");
    Lua("own:OnBuildCitySuccess()");
    Frames(1);
    std::shared_ptr<MapEffect> smoke;
    // Other effects may be showing at the same time, so the smoke is picked out by its id, 10003.
    for (const auto& e : MapEffectMgr::Instance().ShowingEffects)
        if (e && e->isShowing && e->EffectID == 10003) smoke = e;
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->parent.Get(), held->Item("ShowNode/EffectSmoke"));
    EXPECT_EQ(smoke->curLayer, 30);
    dm.map_EffectDict = {};

    // The request carries the record index and then the new cell: building 3 moved to (4, -2)
    // gives (3,4,-2).
    InternalCity* moved = own.DictInnerCity().at(3);
    ZluaMgr::Instance().LuaEnv()->SetGlobal("moved", moved);
    moved->SetInternalGridPos({4, -2});
    Lua("own:MoveDone(moved)");
    EXPECT_EQ(Calls().back(), "RequestChangeCityPos(3,4,-2)");
    // The record has the kind of the pending building, 9003, so it is adopted just as it would be
    // through the UpdateCity callback.
    Lua("own:RefreshCity({index = 9, buildingId = 9003, level = 1, pos = {x = 6, y = 6}})");
    EXPECT_EQ(own.tempInterCity(), nullptr) << "the pending building took its record";
    ASSERT_EQ(own.DictInnerCity().count(9), 1u);
}

TEST_F(CityBuildManagerTest, MovesConfirmationsAndRecords) {
    MyCityBuildManager& own = OwnCity();
    InternalCity* b = own.DictInnerCity().at(3);
    b->SetInternalGridPos({4, -2});
    // The cell is already changed by SetInternalGridPos; OnGridChanged is what reports it to the
    // scripts.
    b->OnGridChanged();
    EXPECT_EQ(Calls().back(), "RequestChangeCityPos(3,4,-2)");
    own.BuildInnerCity(9003, {6, 6});
    ASSERT_NE(own.tempInterCity(), nullptr);
    // Its model arrived at once: selected in the controller, moving, the camera held.
    EXPECT_EQ(InnerCityController::Instance().TouchCity(), own.tempInterCity());
    EXPECT_EQ(own.tempInterCity()->Status(), InternalCityStatus::Move);
    const std::size_t before = Calls().size();
    own.tempInterCity()->OnGridChanged();  // a pending building sends nothing
    EXPECT_EQ(Calls().size(), before);
    // The validity flag is set by hand, so the request's check is tested without a real drag or
    // scan.
    InnerCityController::Instance().SetSelectValid(false, {});
    own.OnRequestBuildInnerCity();  // not valid in the controller: the hint
    EXPECT_EQ(Calls().back(), "ShowHint(当前没有足够的空间容纳该建筑！)");
    InnerCityController::Instance().SetSelectValid(true, {});
    own.OnRequestBuildInnerCity();
    EXPECT_EQ(Calls().back(), "RequestBuildCity(9003,6,6,false)");
    // With the build queue busy the request is dropped silently. Calls() does not grow at all, so
    // no hint is shown either, unlike the refusal for an invalid cell.
    Lua("buildQueFree = false");
    const std::size_t queued = Calls().size();
    own.OnRequestBuildInnerCity();
    EXPECT_EQ(Calls().size(), queued);
    // Success releases the action bit at once but keeps the pending building, which still has to
    // be there to adopt its record.
    own.OnBuildCitySuccess();
    EXPECT_FALSE(rig->BitState[MapConstant::ActionOther]);
    EXPECT_NE(own.tempInterCity(), nullptr);  // until the scripts push its record
    own.ReceiveCityResources(3);
    EXPECT_EQ(Calls().back(), "RequestReceiveCityRes(3)");
}

TEST_F(CityBuildManagerTest, AHigherWallRescansAndAChangedModelWaitsItsDelay) {
    MyCityBuildManager& own = OwnCity();
    // The layout may already have scanned, so the count is compared with this starting value and
    // not with a fixed number.
    const std::int32_t scans = InnerCityController::Instance().scanCount();
    // This record has no pos: a wall update needs just the level. Level 2 moves the area from 9071
    // to 9072, and the changed area needs one new scan of the cells.
    Lua("fire('UpdateCity-1', {index = 2, buildingId = 9007, level = 2})");
    EXPECT_EQ(own.crtWallId(), 9072);
    EXPECT_EQ(InnerCityController::Instance().scanCount(), scans + 1);
    EXPECT_FLOAT_EQ(InnerCityController::Instance().cellSize(), 1.0f);
    InternalCity* b = own.DictInnerCity().at(3);
    // The cell and the level apply at once, while the model id keeps its old value until the 0.5
    // delay is over. Code running in between sees level 2 with the level 1 model.
    Lua("fire('UpdateCity-1', {index = 3, buildingId = 9002, level = 2, pos = {x = 2, y = 4}, "
        "replaceModeDelay = 0.5})");
    EXPECT_EQ(b->InternalGridPos(), (engine::Vector2Int{2, 4}));
    EXPECT_EQ(b->Data()->level(), 2);
    EXPECT_EQ(b->Data()->WorldMapResId(), city_core_test::kRes2x2);  // the swap waits
    // The swap runs from MapCsUpdateMgr::Update, so the frame has to pass first. One frame and one
    // update are enough here to get past the delay.
    Frames(1);
    MapCsUpdateMgr::Update();
    EXPECT_EQ(b->Data()->WorldMapResId(), city_core_test::kRes1x1);
}

TEST_F(CityBuildManagerTest, CallbacksReachNothingOnceTheManagersAreGone) {
    OwnCity();
    // The managers go while the scripts still hold the UpdateCity callback. Firing it next must
    // neither crash nor lay anything out in the manager created after it.
    CityBuildManager::Destroy();
    Lua("fire('UpdateCity-1', {index = 3, buildingId = 9002, level = 2, pos = {x = 2, y = 4}})");
    MyCityBuildManager& fresh = CityBuildManager::Instance();  // a new one, nothing laid out
    EXPECT_TRUE(fresh.internalCitys().empty());
    // A delayed swap of a building cleared meanwhile reaches nothing.
    MainCity& city = *cities.back();
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
    city.SetIsInInnerCityArea(false);
    // The cast relies on this being the own city, whose manager is a MyCityBuildManager; for
    // another city it would be invalid.
    auto& old = static_cast<MyCityBuildManager&>(*city.cityBuildManager());
    EXPECT_TRUE(old.internalCitys().empty());
    Frames(1);
}

TEST_F(CityBuildManagerTest, WithoutACityBuildingRowNothingChanges) {
    MyCityBuildManager& own = OwnCity();
    CityLogLines log;
    // A missing row must be noticed before any state changes: the call returns false, with no
    // pending building and no action bit left behind.
    EXPECT_FALSE(own.CreateCity(9999, 1, {1, 1}));
    EXPECT_EQ(own.tempInterCity(), nullptr);
    EXPECT_FALSE(rig->BitState[MapConstant::ActionOther]);
    EXPECT_TRUE(log.Has("no cityBuilding row for 9999"));
    // The kind is known here but level 9 has no row, so the update is refused and the building
    // keeps level 1.
    Lua("fire('UpdateCity-1', {index = 3, buildingId = 9002, level = 9})");
    EXPECT_EQ(own.DictInnerCity().at(3)->Data()->level(), 1);
}

}  // namespace

namespace {

// Adds simulated touches to the fixture above, so that drags run through the same event object and
// broadcast as on the map.
class CityPlacementTouchTest : public CityBuildManagerTest {
protected:
    // The map's own dispatcher with its touched elements and points; its handlers are the
    // placement controller's.
    void Touch(Touch3DEventType type, InternalCity* on, engine::Vector3 now) {
        // The controller's own event is filled in, not a copy. The down position is written just
        // on StartTouch, so later Moved and EndTouch calls are measured from it, and a null `on`
        // means that nothing was touched. All fields must be set before the broadcast, as the
        // handlers read them there.
        Scene3DTouchEvent* touch = MapClickController::Instance().TouchData();
        touch->elements.clear();
        if (on) touch->elements.push_back(on);
        if (type == Touch3DEventType::StartTouch) touch->downPosition = now;
        touch->nowPosition = now;
        touch->BroadcastEvent(type);
    }
    // The world offset that carries the left corner of `from` onto cell `to`, a little inside.
    engine::Vector3 Offset(engine::Vector2Int from, engine::Vector2Int to) const {
        // Both cells are turned into grid points, and their difference is scaled by the cell size.
        // With `from` equal to `to` the result is just the nudge, (0.05, 0, 0.02), which keeps the
        // corner off the cell's edge, where rounding could pick a neighbour.
        const float s = InnerCityController::Instance().cellSize();
        const engine::Vector3 a = RhombusTool::LogicToGrid(from.x, from.y);
        const engine::Vector3 b = RhombusTool::LogicToGrid(to.x, to.y);
        return {(b.x - a.x) * s + 0.05f, 0.0f, (b.z - a.z) * s + 0.02f};
    }
};

TEST_F(CityPlacementTouchTest, DragsCommitValidDropsAndPutInvalidOnesBack) {
    MyCityBuildManager& own = OwnCity();
    InnerCityController& c = InnerCityController::Instance();
    InternalCity* b = own.DictInnerCity().at(3);  // 2 x 2 at (1, 2)
    b->SetStatus(InternalCityStatus::Selected);
    // The building's position at (1, 2). Later touches reuse it, which works because each invalid
    // or ignored drag ends with the building back on that cell.
    const engine::Vector3 down = b->Pos();
    Touch(Touch3DEventType::StartTouch, b, down);
    EXPECT_TRUE(c.IsTouchObj());
    EXPECT_EQ(c.StartTouchVec(), (engine::Vector2Int{1, 2}));
    // The finger moves by 0.05 on two axes, about 0.07 in all, so the drag does not start yet.
    Touch(Touch3DEventType::Moved, b, {down.x + 0.05f, down.y, down.z + 0.05f});  // under 0.1: nothing
    EXPECT_NE(b->Status(), InternalCityStatus::Move);
    // Onto building 4 at (-1, -2): red, blocked by it.
    engine::Vector3 d = Offset({1, 2}, {-1, -2});
    Touch(Touch3DEventType::Moved, b, {down.x + d.x, down.y, down.z + d.z});
    EXPECT_EQ(b->Status(), InternalCityStatus::Move);
    // The cell follows the finger even onto occupied ground, so the building's position says
    // nothing about whether it may stay there. GetIsObjValid() gives that answer.
    EXPECT_EQ(b->InternalGridPos(), (engine::Vector2Int{-1, -2}));
    EXPECT_FALSE(c.GetIsObjValid());
    const std::size_t calls = Calls().size();
    Touch(Touch3DEventType::EndTouch, b, {down.x + d.x, down.y, down.z + d.z});
    EXPECT_EQ(Calls().size(), calls);  // an invalid drop sends nothing and stays selected
    EXPECT_EQ(c.TouchCity(), b);
    own.CamaraZoomTypeChange(MapConstant::Internal);  // a zoom change puts it back
    // The cell stored at the touch's start, (1, 2), is restored, and the selection is dropped with
    // it.
    EXPECT_EQ(b->InternalGridPos(), (engine::Vector2Int{1, 2}));
    EXPECT_EQ(c.TouchCity(), nullptr);
    // At Internal nothing is dragged.
    b->SetStatus(InternalCityStatus::Selected);
    Zoom(MapConstant::Internal);
    Touch(Touch3DEventType::StartTouch, b, down);
    EXPECT_FALSE(c.IsTouchObj());
    // Back at the closest level: a free cell is committed.
    Zoom(MapConstant::InternalExtra);
    b->SetStatus(InternalCityStatus::Selected);
    Touch(Touch3DEventType::StartTouch, b, down);
    d = Offset({1, 2}, {-2, 3});
    Touch(Touch3DEventType::Moved, b, {down.x + d.x, down.y, down.z + d.z});
    EXPECT_TRUE(c.GetIsObjValid());
    Touch(Touch3DEventType::EndTouch, b, {down.x + d.x, down.y, down.z + d.z});
    EXPECT_EQ(Calls().back(), "RequestChangeCityPos(3,-2,3)");
    EXPECT_EQ(b->Status(), InternalCityStatus::Normal);
    // A drop on its own start cell is silent.
    b->SetStatus(InternalCityStatus::Selected);
    // The committed drop has moved the building to (-2, 3), so the old `down` no longer fits and
    // the position is read again.
    const engine::Vector3 here = b->Pos();
    Touch(Touch3DEventType::StartTouch, b, here);
    // A move of about 0.22 passes the 0.1 threshold, so this is a real drag. It ends in the cell
    // where it started, and therefore sends no request.
    Touch(Touch3DEventType::Moved, b, {here.x + 0.2f, here.y, here.z + 0.1f});
    const std::size_t before = Calls().size();
    Touch(Touch3DEventType::EndTouch, b, {here.x + 0.2f, here.y, here.z + 0.1f});
    EXPECT_EQ(Calls().size(), before);
}

// The fog's answer for chosen entities, the map's own for the rest.
class FoggedLinks : public WorldMapElementsLinks {
public:
    // A listed entity is out of vision without the base being asked; the rest get the base class's
    // normal answer.
    bool IsInVision(const WorldMapSystem::SceneEntityBase& entity) override {
        return fogged.count(&entity) == 0 && WorldMapElementsLinks::IsInVision(entity);
    }
    // Holds addresses for comparison and owns nothing, so the entities must outlive their entries.
    std::set<const WorldMapSystem::SceneEntityBase*> fogged;
};

TEST_F(CityPlacementTouchTest, ABuildingUnderTheFogIsNotDragged) {
    MyCityBuildManager& own = OwnCity();
    InnerCityController& c = InnerCityController::Instance();
    InternalCity* b = own.DictInnerCity().at(3);
    // The test keeps its own shared pointer to the links, so it can clear the fog later without
    // installing them again.
    auto links = std::make_shared<FoggedLinks>();
    links->fogged.insert(b);
    WorldMapLinks::SetElements(links);
    b->SetStatus(InternalCityStatus::Selected);
    const engine::Vector3 down = b->Pos();
    Touch(Touch3DEventType::StartTouch, b, down);
    EXPECT_FALSE(c.IsTouchObj()) << "touched as no building";
    const engine::Vector3 d = Offset({1, 2}, {-2, 3});
    Touch(Touch3DEventType::Moved, b, {down.x + d.x, down.y, down.z + d.z});
    EXPECT_NE(b->Status(), InternalCityStatus::Move);
    EXPECT_EQ(b->InternalGridPos(), (engine::Vector2Int{1, 2}));
    // The ignored touch is still ended, so that the next StartTouch begins a new gesture.
    Touch(Touch3DEventType::EndTouch, b, {down.x + d.x, down.y, down.z + d.z});
    // In sight again: dragged as before.
    links->fogged.clear();
    b->SetStatus(InternalCityStatus::Selected);
    Touch(Touch3DEventType::StartTouch, b, down);
    EXPECT_TRUE(c.IsTouchObj());
    // The links are global, so plain ones are put back; otherwise later tests would go on asking
    // this object.
    WorldMapLinks::SetElements(std::make_shared<WorldMapElementsLinks>());
}

TEST_F(CityPlacementTouchTest, AnotherPlayersBuildingIsNeverDragged) {
    OwnCity();
    Lua("lists[7002] = {buildList = {{index = 1, buildingId = 9003, level = 1, pos = {x = 1, y = 1}}}}");
    MainCity& other = City(city_core_test::kOtherRole, 12);
    other.SetIsInInnerCityArea(true);
    Lua("fire('OnGetOtherCity7002', 0)");
    auto* manager = dynamic_cast<BaseCityBuildManager*>(other.cityBuildManager());
    ASSERT_EQ(manager->internalCitys().size(), 1u);
    InternalCity* theirs = manager->internalCitys()[0].get();
    // The building is selected first, so the refusal comes from its belonging to another player
    // and not from a missing selection.
    theirs->SetStatus(InternalCityStatus::Selected);
    EXPECT_TRUE(InnerCityController::Instance().IsDisableMoveState(theirs));
    Touch(Touch3DEventType::StartTouch, theirs, theirs->Pos());
    EXPECT_FALSE(InnerCityController::Instance().IsTouchObj());
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
    other.SetIsInInnerCityArea(false);
}

}  // namespace

namespace {

// The hall's position depends on the camera size. Above the start height it stands at the city
// centre, where the main city's model was, and below the end height on its own cell. The two sizes
// used, 700 and 450, lie outside the slide, so no value in between is tested.
TEST_F(CityBuildManagerTest, TheHallSlidesFromTheCityCentreToItsCellAndGivesTheModelBackOnHide) {
    MyCityBuildManager& own = OwnCity();
    InternalCity* hall = own.crtOffice();
    ASSERT_NE(hall, nullptr);
    const engine::Vector3 centre = own.crtMainCityCenterPos();
    hall->SetInternalGridPos({0, 0});  // the end of the slide follows the cell
    // Read before any Resize in this test, so it is the position of the cell itself, to compare
    // with the end of the slide.
    engine::Vector3 cell = hall->Pos();
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(700.0f);  // above the start height
    // The size is set in the resize manager and also passed to the hall, and the two must agree.
    hall->Resize(700.0f, 1.0f);
    EXPECT_FLOAT_EQ(hall->Pos().x, centre.x);
    EXPECT_FLOAT_EQ(hall->Pos().z, centre.z);
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(450.0f);  // below the end height
    hall->Resize(450.0f, 1.0f);
    EXPECT_FLOAT_EQ(hall->Pos().x, cell.x);
    EXPECT_FLOAT_EQ(hall->Pos().z, cell.z);
    MainCity& city = *cities.back();
    // Hiding the hall alone is enough to return the model: the city's area flag is untouched, yet
    // the city has its Entity() again and the hall has none.
    hall->OnHide();
    EXPECT_NE(city.Entity(), nullptr);
    EXPECT_EQ(hall->Entity(), nullptr);
}

}  // namespace
