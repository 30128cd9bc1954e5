// What the city answers to the layers below it and what reaches it from them: a selection asked
// for away from the closest zoom level that acts when the camera arrives, the map battle's HP bar
// on the wall's follow object, the map scene's clear dropping the own-city manager, and the wall's
// day/night tints with the ground plane on its own configuration.

#include <gtest/gtest.h>

#include "city/tests/own_city_fixture.h"
#include "platform/render/renderer.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/battle_render_war.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/things/world_map_launch.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace {

using city_core_test::OwnCityFixture;

constexpr std::int32_t kLinksCityId = 21;

class CityLinksTest : public OwnCityFixture {
protected:
    ~CityLinksTest() override { SceneElementRegistry::Clear(); }

    // The own city (hall, wall with "TriggerObj/FollowObj", buildings 3 and 4) shown close up,
    // every building's model arrived.
    MyCityBuildManager& OwnCity() {
        dir.Write("Assets/Art/Prefab/Map/LinkWall.prefab",
                  R"({"name": "LinkWall", "components": ["MeshRenderer"],
            "children": [{"name": "TriggerObj", "children": [{"name": "FollowObj", "position": [1, 2, 3]}]}]})");
        AddRes(398, "Assets/Art/Prefab/Map/LinkWall.prefab");
        for (auto& row : *DataManager::Instance().cityBuildsData)
            if (row->buildingId == 9007) row->ResId = "398";
        DataManager::Instance().mcityBuildDict = {};
        return OwnCityFixture::OwnCity(city_core_test::kOwnCityList, kLinksCityId);
    }
    void AddRes(std::int32_t id, const char* model) {
        auto rows = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        for (const auto& kept : *DataManager::Instance().worldMapResData)
            rows->push_back(std::make_unique<::worldMapRes>(*kept));
        auto row = std::make_unique<::worldMapRes>();
        row->Id = id;
        row->buildModel = model;
        row->width = row->height = 1;
        rows->push_back(std::move(row));
        DataManager::Instance().worldMapResData = rows;
        DataManager::Instance().worldMapResDict = {};
    }
};

TEST_F(CityLinksTest, ASelectionAskedAwayFromTheClosestLevelActsWhenTheCameraArrives) {
    MyCityBuildManager& own = OwnCity();
    InternalCity* three = own.DictInnerCity().at(3);
    ASSERT_NE(three->Entity(), nullptr);
    Zoom(MapConstant::Internal);
    MapClickController::Instance().SetEditableObj(nullptr, true);
    InnerCityController& c = InnerCityController::Instance();
    EXPECT_FALSE(c.SelectedCityByIndex(3, 1, true));
    EXPECT_EQ(MapClickController::Instance().CurClickObj(), nullptr);  // nothing yet
    Zoom(MapConstant::Territory);  // leaving for another level is not the arrival
    EXPECT_EQ(MapClickController::Instance().CurClickObj(), nullptr);
    Zoom(MapConstant::InternalExtra);
    EXPECT_EQ(MapClickController::Instance().CurClickObj(), three);  // clicked and editable
    // The listener went with its first call: a later arrival selects nothing.
    MapClickController::Instance().SetEditableObj(nullptr, true);
    Zoom(MapConstant::Internal);
    Zoom(MapConstant::InternalExtra);
    EXPECT_EQ(MapClickController::Instance().CurClickObj(), nullptr);
    // At the closest level it acts at once; an unknown index answers false.
    EXPECT_TRUE(c.SelectedCityByIndex(4, 1, true));
    EXPECT_EQ(MapClickController::Instance().CurClickObj(), own.DictInnerCity().at(4));
    EXPECT_FALSE(c.SelectedCityByIndex(42, 1, true));
}

TEST_F(CityLinksTest, TheMapBattlesHpBarStandsOnTheWallsFollowObject) {
    OwnCity();
    SceneElementRegistry::Register(kLinksCityId, ownCity);
    engine::Transform* follow = CityElementLinks::Get().CityWallFollowObj(*ownCity);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->GetGameObject()->Name(), "FollowObj");
    CityBattleLogic room;
    room.slotId = kLinksCityId;
    auto& render = static_cast<CityRenderWar&>(room.logicRender());
    render.OnInit(&room);
    render.NotifyShowGround();
    render.LateUpdate(0.0f);
    const engine::Vector3 expected = follow->Position() + engine::Vector3{0.2f, 0.0f, 0.5f};
    EXPECT_FLOAT_EQ(room.WarHpPosition().x, expected.x);
    EXPECT_FLOAT_EQ(room.WarHpPosition().y, expected.y);
    EXPECT_FLOAT_EQ(room.WarHpPosition().z, expected.z);
    // The camera rises: the layout and its wall go; the bar stays where it was, nothing is reached.
    MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
    ownCity->SetIsInInnerCityArea(false);
    EXPECT_EQ(CityElementLinks::Get().CityWallFollowObj(*ownCity), nullptr);
    render.LateUpdate(0.0f);
    EXPECT_FLOAT_EQ(room.WarHpPosition().x, expected.x);
    render.OnRelease();
}

TEST_F(CityLinksTest, TheMapScenesClearDropsTheOwnCityManager) {
    Lua("lists.own = {buildList = {{index = 1, buildingId = 9001, level = 1, pos = {x = 0, y = 0}}}}");
    std::shared_ptr<MyCityBuildManager> held = CityBuildManager::Shared();
    engine::GameObject* scene = engine::GameObject::Create("WorldMapLaunch");
    scene->AddComponent<WorldMapLaunch>();
    engine::Object::DestroyImmediate(scene);  // the scene's teardown clears the map
    EXPECT_FALSE(CityBuildManager::Exists());
    EXPECT_TRUE(held->destroyed());
    // The next use makes a fresh manager.
    EXPECT_NE(&CityBuildManager::Instance(), held.get());
    EXPECT_FALSE(CityBuildManager::Instance().destroyed());
}

TEST_F(CityLinksTest, TheWallTintsItsGroundPlaneFromTheMapGridConfiguration) {
    // Wall renderers on the inner-city configuration (red by day), the ground plane on the map
    // grid's (blue by day); every season alike, so only day and night count.
    ElementRendererSetting s = Setting();
    for (ElementRendererCfg* cfg : {&s.InternalCity, &s.MapGrid}) {
        const bool ground = cfg == &s.MapGrid;
        const DayNightColorGroup pair{ground ? Rgba(0, 0, 1, 1) : Rgba(1, 0, 0, 1), Rgba(0, 0, 0, 1)};
        cfg->Spring = cfg->Summer = cfg->Autumn = cfg->Winter = pair;
        cfg->Lamplight = ground ? Rgba(0, 1, 1, 1) : Rgba(1, 1, 0, 1);
    }
    dir.Write("Resources/Setting/Element Renderer Setting.json", s.ToJson());
    ElementRendererSetting::ResetCurrent();
    dir.Write("Assets/Art/Prefab/Map/GroundWall.prefab",
              R"({"name": "GroundWall", "components": ["MeshRenderer"],
        "children": [{"name": "ShowNode", "children": [{"name": "InnerGround", "children": [
            {"name": "City_Plan", "components": ["MeshRenderer"]}]}]}, {"name": "Tower", "components": ["MeshRenderer"]}]})");
    AddRes(397, "Assets/Art/Prefab/Map/GroundWall.prefab");
    CityWall wall(transform);
    wall.Data()->SetWorldMapResId(397);
    wall.InitData(true);
    wall.OnShow(root.Get());
    Frames(1);
    std::vector<engine::Renderer*> rs = Renderers(wall);
    ASSERT_EQ(rs.size(), 3u);
    engine::Renderer* ground = nullptr;
    std::vector<engine::Renderer*> walls;
    for (engine::Renderer* r : rs)
        (r->GetGameObject()->Name() == "City_Plan" ? ground : walls.emplace_back(r)) = r;
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(walls.size(), 2u);
    walls[1]->SetEnabled(false);
    const engine::Color before = BlockOf(walls[1]).GetColor("_MainColor");
    wall.DayNightChange(DayNightEnum::Night, 0.5f);
    const auto expectColour = [](engine::Color c, engine::Color want, const char* what) {
        EXPECT_FLOAT_EQ(c.r, want.r) << what;
        EXPECT_FLOAT_EQ(c.g, want.g) << what;
        EXPECT_FLOAT_EQ(c.b, want.b) << what;
        EXPECT_FLOAT_EQ(c.a, want.a) << what;
    };
    expectColour(BlockOf(walls[0]).GetColor("_MainColor"), Rgba(0.5f, 0, 0, 1), "wall colour");
    expectColour(BlockOf(walls[0]).GetColor("_LamplightColor"), Rgba(0.5f, 0.5f, 0, 0.5f), "wall lamplight");
    expectColour(BlockOf(ground).GetColor("_MainColor"), Rgba(0, 0, 0.5f, 1), "ground colour");
    expectColour(BlockOf(ground).GetColor("_LamplightColor"), Rgba(0, 0.5f, 0.5f, 0.5f), "ground lamplight");
    expectColour(BlockOf(walls[1]).GetColor("_MainColor"), before, "a disabled renderer");
    // Full day: no lamplight anywhere.
    wall.DayNightChange(DayNightEnum::Day, 0.0f);
    expectColour(BlockOf(ground).GetColor("_LamplightColor"), Rgba(0, 0, 0, 0), "day ground lamplight");
    expectColour(BlockOf(walls[0]).GetColor("_MainColor"), Rgba(1, 0, 0, 1), "day wall colour");
    wall.OnHide();
}

}  // namespace
