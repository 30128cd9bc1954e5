// The guide's view of a real own city laid out over a recording "CityMgr": the model of a building
// by its id (a building first, then the wall), and a guide step waiting for a city click that goes
// on when a building is tapped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/city_build_manager.h"
#include "city/city_wall.h"
#include "city/internal_city.h"
#include "city/tests/city_core_fixture.h"
#include "guide/guide_city.h"
#include "guide/guide_links.h"
#include "guide/guide_startup.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace {

using namespace Game::Guide;

class GuideCityTest : public city_core_test::CityCoreFixture {
protected:
    GuideCityTest() {
        GuideStartup::Startup();
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(400.0f);
        Zoom(MapConstant::InternalExtra);
    }
    ~GuideCityTest() override {
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
        if (city && city->IsInInnerCityArea()) city->SetIsInInnerCityArea(false);
        city.reset();
        Game::SceneCull::ElementsShowQueue::Clear();
        GuideLinks::SetCity(nullptr);
    }
    // The own city (hall, wall 9007, buildings 9002 and 9003) shown close up.
    MyCityBuildManager& OwnCity() {
        Lua(R"(lists.own = {buildList = {
            {index = 1, buildingId = 9001, level = 1, pos = {x = 0, y = 0}},
            {index = 2, buildingId = 9007, level = 1, pos = {x = 0, y = 0}},
            {index = 3, buildingId = 9002, level = 1, pos = {x = 1, y = 2}},
            {index = 4, buildingId = 9003, level = 1, pos = {x = -1, y = -2}}}})");
        GridPlane(-100.0f, 100.0f, -100.0f, 100.0f);
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
        city = std::make_unique<MainCity>(transform);
        city->Data()->SetId(11);
        city->Data()->roleId = city_core_test::kOwnRole;
        city->Data()->SetWorldMapResId(chain_test::kTintedRes);
        city->SetGridPos({3, 4});
        city->InitData(false);
        city->OnShow(root.Get());
        Frames(1);
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(400.0f);
        city->SetIsInInnerCityArea(true);
        for (int i = 0; i < 10; ++i)
            Game::SceneCull::ElementsShowQueue::FixedUpdate();
        Frames(1);
        return CityBuildManager::Instance();
    }
    std::unique_ptr<MainCity> city;
};

TEST_F(GuideCityTest, TheGuideFindsBuildingsAndHearsCityClicksOfTheOwnCity) {
    IGuideCity& guide = GuideLinks::City();
    ASSERT_NE(dynamic_cast<GuideCity*>(&guide), nullptr) << "installed at start-up";
    EXPECT_EQ(guide.FindBuildingEntity(9002), nullptr) << "no own city yet";
    EXPECT_EQ(guide.AddCityClick([] {}), 0);

    MyCityBuildManager& own = OwnCity();
    InternalCity* building = own.DictInnerCity().at(3);
    ASSERT_NE(building->Entity(), nullptr);
    EXPECT_EQ(guide.FindBuildingEntity(9002), building->Entity()->Obj());
    ASSERT_NE(own.crtWall(), nullptr);
    ASSERT_NE(own.crtWall()->Entity(), nullptr);
    EXPECT_EQ(guide.FindBuildingEntity(9007), own.crtWall()->Entity()->Obj()) << "the wall last";
    EXPECT_EQ(guide.FindBuildingEntity(4242), nullptr);

    // A step waiting for a city click goes on when a building is tapped, once.
    int proceeded = 0;
    const std::int64_t id = guide.AddCityClick([&proceeded] { ++proceeded; });
    ASSERT_NE(id, 0);
    building->OnTouchClick();
    EXPECT_EQ(proceeded, 1);
    guide.RemoveCityClick(id);
    building->OnTouchClick();
    EXPECT_EQ(proceeded, 1) << "removed";
    // A listener kept past its manager is let go quietly.
    const std::int64_t late = guide.AddCityClick([&proceeded] { ++proceeded; });
    CityBuildManager::Destroy();
    guide.RemoveCityClick(late);
    EXPECT_EQ(proceeded, 1);
}

}  // namespace
