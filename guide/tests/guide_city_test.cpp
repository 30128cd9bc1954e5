// The guide's view of a real own city laid out over a recording "CityMgr": the model of a building
// by its id (a building first, then the wall), and a guide step waiting for a city click that goes
// on when a building is tapped, alone and as a presenter's step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/city_build_manager.h"
#include "city/city_wall.h"
#include "city/internal_city.h"
#include "city/tests/own_city_fixture.h"
#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/guide_manager.h"
#include "guide/guide_cfg.h"
#include "guide/guide_city.h"
#include "guide/guide_links.h"
#include "guide/guide_startup.h"
#include "guide/lua_guide_perform.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace {

using namespace Game::Guide;

class GuideCityTest : public city_core_test::OwnCityFixture {
protected:
    GuideCityTest() { GuideStartup::Startup(); }
    ~GuideCityTest() override { GuideLinks::SetCity(nullptr); }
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

// A presenter's step on a building of the own city: it points at the building's model found
// through the city, is accomplished by a tap on a building, and then stops listening.
TEST_F(GuideCityTest, AStepOnABuildingPointsAtItsModelAndIsAccomplishedByATapOnIt) {
    MyCityBuildManager& own = OwnCity();
    InternalCity* building = own.DictInnerCity().at(3);
    ASSERT_NE(building->Entity(), nullptr);
    worldMapGuide row;
    row.Id = 401;
    row.group = 4;
    row.clickBuild = 9002;
    row.styleType = 1;
    auto cfg = std::make_shared<GuideCfg>(row);
    auto mgr =
        std::make_shared<VexaLib::Guide::DefaultGuideMgr>(std::vector<VexaLib::Guide::GuideCfgPtr>{cfg});
    VexaLib::Guide::GuideManager::Init(mgr);
    engine::GameObject* canvas = engine::GameObject::Create("GuideCanvas");
    canvas->SetActive(false);  // shown by the step
    auto* perform = canvas->AddComponent<LuaGuidePerform>();
    mgr->SetPerform(perform);
    GuideStartup::BindScripts(ZluaMgr::Instance().LuaEnv()->Binder());  // the steps as the scripts see them
    Lua(R"(begun = {}
           PerformTable = {Begin = function(cfg) begun[#begun + 1] = cfg.ID end, End = function() end})");
    LuaGuidePerform::Init(ZluaMgr::Instance().LuaEnv()->DoString("return PerformTable", "perform")[0]);
    const int listening = own.OnClcikCity.ListenerCount();

    perform->isRun = true;
    perform->Begin(cfg);
    EXPECT_EQ(own.OnClcikCity.ListenerCount(), listening + 1);
    Frames(1);
    EXPECT_EQ(perform->build.Get(), building->Entity()->Obj());
    building->OnTouchClick();
    EXPECT_TRUE(mgr->ContainsAccomplish(401));
    EXPECT_FALSE(perform->build) << "the step ended";
    EXPECT_EQ(own.OnClcikCity.ListenerCount(), listening);
    EXPECT_EQ(
        ZluaMgr::Instance().LuaEnv()->DoString("return #begun .. ':' .. begun[1]", "b")[0].As<std::string>(),
        "1:401");
    LuaGuidePerform::lua_Begin = lua::LuaRef();
    LuaGuidePerform::lua_End = lua::LuaRef();
    VexaLib::Guide::GuideManager::ResetForTests();
    engine::Object::DestroyImmediate(canvas);
}

}  // namespace
