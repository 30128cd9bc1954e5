// The world-map scene: its elements hear "loaded" before "active", the launch hides the main
// camera's drawing and gives the mask back, the ground grid tiles the map; and the road-point road
// keeps its interval band, its doubled size on a RoadScale 1 road and its two look conditions.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/world_map_scene.h"
#include "config/data_manager.h"
#include "config/generated/records/map.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/things/old_road_path.h"
#include "worldmap/core/things/scene_map_data.h"
#include "worldmap/core/things/tests/bridge_fixture.h"
#include "worldmap/core/things/world_map_launch.h"
#include "worldmap/elements/scene_element_ctrl.h"

namespace {

// Writes down both scene callbacks in one list, so a test can check their order as well as their
// number.
class SceneOrderProbe : public engine::MonoBehaviour,
                        public WorldMap::GameScene::IGameSceneElementLoaded,
                        public WorldMap::GameScene::IGameSceneElementOnActive {
public:
    void Loaded() override { heard.push_back("loaded"); }
    void OnActive() override { heard.push_back("active"); }
    std::vector<std::string> heard;
};

// Records the ids of messages fired to Lua by patching FirLuaMsg, and puts back the statics that
// its tests change.
class MapSceneTest : public bridge_test::BridgeFixture {
protected:
    MapSceneTest() {
        msgSlot = Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg");
        if (msgSlot)
            msgSlot->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
                [this](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef>) {
                    // Copies the id into a string of its own, since a string_view need not outlive
                    // the call. The arguments are not kept.
                    messages.emplace_back(id);
                });
    }
    ~MapSceneTest() override {
        // The patch holds this, so it must go before the messages member is destroyed.
        if (msgSlot) msgSlot->Clear();
        SceneElementCtrl::Instance().Reset();
        ModuleCenter::MapSize = {2080.0f, 3120.0f};
        GlobalSetting::IsUseComputeShader = false;
        WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::WorldMap);
    }
    Rw::Patch::SlotBase* msgSlot = nullptr;
    std::vector<std::string> messages;
};

TEST_F(MapSceneTest, AnElementOfBothContractsHearsLoadedBeforeActive) {
    engine::GameObject* root = engine::GameObject::Create("MapRoot");
    engine::GameObject* child = engine::GameObject::Create("Probe");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    auto* probe = child->AddComponent<SceneOrderProbe>();
    engine::GameObject* off = engine::GameObject::Create("Off");
    off->GetTransform()->SetParent(root->GetTransform(), false);
    auto* hidden = off->AddComponent<SceneOrderProbe>();
    // Switched off before the scene takes the root, so it is already inactive when the callbacks
    // go out.
    off->SetActive(false);
    WorldMapScene scene;
    scene.SetCurScene(
        engine::SceneManager::Add("WorldMap", "Assets/Scenes/WorldMap.unity", {engine::Ref(root)}));
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"loaded", "active"}));
    EXPECT_TRUE(hidden->heard.empty());  // inactive objects are passed over
    // Hide and Show act on the root object's own active flag, which is why ActiveSelf is read
    // here.
    scene.Hide();
    EXPECT_FALSE(root->ActiveSelf());
    scene.Show();
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(MapSceneTest, LaunchGivesAnAllDrawingMainCameraItsMaskBack) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    engine::Camera* main = go->AddComponent<engine::Camera>();
    // -1 has every bit set, so the camera draws all layers.
    main->SetCullingMask(-1);
    auto* launch = engine::GameObject::Create("Launch")->AddComponent<WorldMapLaunch>();
    launch->OnActive();
    EXPECT_EQ(main->CullingMask(), 0);  // no layer "Nothing"
    EXPECT_EQ(launch->OldCullingMask(), -1);
    // Gives the stored mask back and sends the unload message. The exact comparison below also
    // shows that it was sent just once.
    launch->clear();
    EXPECT_EQ(main->CullingMask(), -1);
    EXPECT_EQ(messages, (std::vector<std::string>{"WorldMapSceneUnload"}));
}

TEST_F(MapSceneTest, LaunchWithoutAMainCameraStillTearsTheMapDown) {
    // Registers an element so that the teardown has something to remove; the check on 10001 below
    // would prove nothing without it.
    bridge().AddBuildingData(10001, 250, 5, 7, 1, 42, 0, 0, CampEnum::My, 0);
    auto* launch = engine::GameObject::Create("Launch")->AddComponent<WorldMapLaunch>();
    launch->OnActive();
    // Destroy takes effect later in the frame, so one frame must run before the results are read.
    engine::Destroy(launch->GetGameObject());
    Frames(1);
    EXPECT_EQ(SceneElementRegistry::Get(10001), nullptr);
    EXPECT_EQ(messages, (std::vector<std::string>{"WorldMapSceneUnload"}));
}

TEST_F(MapSceneTest, TheGroundGridIsCullCellsThenTilesOnTheSceneTypesModel) {
    struct Case {
        float width;
        Game::DB::SceneType scene;
        bool gpu;
        std::size_t cells, tiles;
        const char* path;
    };
    // The default size gives 13 x 13 = 169 cull cells and 52 x 52 = 2704 tiles. At a width of 2100
    // the cull columns round up to 14, giving 14 x 13 = 182, while 2100 / 40 = 52.5 rounds down
    // and the tiles stay the same.
    const Case cases[] = {
        {2080.0f, Game::DB::SceneType::WorldMap, false, 169, 2704, SceneMapData::kDimian},
        {2100.0f, Game::DB::SceneType::WorldMap, false, 182, 2704,
         SceneMapData::kDimian},  // a partial column
        {2080.0f, Game::DB::SceneType::KingMap, true, 169, 2704,
         "Assets/Art/Prefab/WorldMap/Dimian_King_GPU.prefab"},
        {2080.0f, Game::DB::SceneType::CampMap, false, 169, 2704, "kept"},
    };
    for (const Case& c : cases) {
        ModuleCenter::MapSize = {c.width, 3120.0f};
        WorldMapLinks::Battle().SetBattleSceneType(c.scene);
        GlobalSetting::IsUseComputeShader = c.gpu;
        SceneMapData data;
        // A marker that the first three cases must overwrite. CampMap has no entry in the path
        // table, so there it has to survive.
        data.mapPath = "kept";
        MapCullCells cells;
        data.Init(cells);
        EXPECT_EQ(cells.grids.size(), c.cells) << c.width;
        EXPECT_EQ(cells.others.size(), c.tiles) << c.width;
        ASSERT_EQ(data.MapGridList.size(), c.cells + c.tiles);
        EXPECT_EQ(data.mapPath, c.path);
        // Indices start at 1, so the last one equals the number of cells.
        EXPECT_EQ(cells.grids.back()->Index(), static_cast<std::int32_t>(c.cells));
        EXPECT_EQ(cells.others.front()->Path(), c.path);
        // The last of 52 columns and 52 rows is column 51, row 51, with y negated. Its id is 51 *
        // 52 + 51 + 1 = 2704.
        EXPECT_EQ(cells.others.back()->GridPos(), (engine::Vector2Int{51, -51}));
        EXPECT_EQ(cells.others.back()->Data()->Id(), 2704);
        cells.Clear();
    }
}

TEST_F(MapSceneTest, AGeometryPastTheBoundsMakesNoGridOfThatKind) {
    // Sizes a script or a hot-updated row may set: each refused grid is logged, not allocated.
    struct Case {
        engine::Vector2 size, part;
        std::size_t cells, tiles;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the map and tile sizes vary; the cull size keeps its value throughout. In the last case
    // 65536 / 256 = 256 tiles a side gives exactly 65536, while the much smaller cull cells would
    // number over 100000 and are refused. The first case is the reverse: cull cells are made and
    // tiles are not.
    const Case cases[] = {
        {{2080.0f, 3120.0f}, {1.0f, 1.0f}, 169, 0},  // 6.5 M one-unit tiles
        {{3.0e9f, 3120.0f}, {40.0f, 60.0f}, 0, 0},   // past what an int holds
        {{nan, 3120.0f}, {40.0f, 60.0f}, 0, 0},
        {{-2080.0f, 3120.0f}, {40.0f, 60.0f}, 0, 0},
        {{65536.0f, 65536.0f}, {256.0f, 256.0f}, 0, 65536},  // the largest grid allowed
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a refusal logged by an earlier one is not counted again.
        engine::LogCapture log;
        ModuleCenter::MapSize = c.size;
        ModuleCenter::MapPart = c.part;
        SceneMapData data;
        MapCullCells cells;
        data.Init(cells);
        EXPECT_EQ(cells.grids.size(), c.cells) << c.size.x << " " << c.part.x;
        EXPECT_EQ(cells.others.size(), c.tiles) << c.size.x << " " << c.part.x;
        // One refused grid is enough for the log line, even when the other kind was made.
        EXPECT_EQ(log.Contains("SceneMapData: no"), c.cells == 0 || c.tiles == 0) << c.size.x;
        cells.Clear();
    }
    // The fixture's destructor restores MapSize but not MapPart, so the tile size is put back here
    // for the tests that follow.
    ModuleCenter::MapPart = {40.0f, 60.0f};
}

TEST_F(MapSceneTest, TheMapStartTakesTheMapRowsGeometryAndKeepsTheGivenLoader) {
    auto rows = std::make_shared<DataIndex::RowList<::map>>();
    auto row = std::make_unique<::map>();
    // The row is looked up by the number of the current scene type, so the id has to match it;
    // otherwise the old sizes would stay in use.
    row->Id = 1;
    row->width = 800;
    row->height = 1200;
    row->width1 = 40;
    row->height1 = 60;
    rows->push_back(std::move(row));
    DataManager::Instance().maps = rows;
    // Emptied with the new rows so that the lookup cannot answer from earlier ones.
    DataManager::Instance().mapsDict = {};
    auto* given = ::SceneEntityBase::CurAssetLoader();
    ModuleCenterLinks start;
    MapCullCells cells;
    start.InitModuleCenter(cells);
    EXPECT_EQ(ModuleCenter::MapSize, (engine::Vector2{800.0f, 1200.0f}));
    // 800 x 1200 makes 5 x 5 = 25 cull cells and, at 40 x 60 a tile, 20 x 20 = 400 tiles. The
    // wrapper list holds both, 425.
    EXPECT_EQ(cells.grids.size(), 25u);
    EXPECT_EQ(cells.others.size(), 400u);
    EXPECT_EQ(start.sceneMapData.MapGridList.size(), 425u);
    // InitModuleCenter sets a loader only when there is none, so the one from the fixture must
    // still be current.
    EXPECT_EQ(::SceneEntityBase::CurAssetLoader(), given);
    cells.Clear();
    DataManager::Instance().maps = nullptr;
    DataManager::Instance().mapsDict = {};
}

TEST_F(MapSceneTest, AnOldRoadKeepsItsBandAndIsDrawnTwiceAsLargeOnRoadScaleOne) {
    GameMap::Things::OldRoadPath road(transform);
    road.Data()->SetId(120005);
    // Each band reads from, to, interval. A band includes its lower end and not its upper one, so
    // the distance 100 used below falls in the second.
    road.roadInterval = {{0.0f, 100.0f, 1}, {100.0f, 300.0f, 2}};
    road.Data()->roadCfg.RoadScale = 1;
    road.OnEntityLoadedAfer();
    EXPECT_EQ(road.ExpandRoadSize, 1.0f);
    road.Resize(100.0f, 0.7f);
    EXPECT_EQ(road.intervalNum, 2);
    // The road size is 0.7 * (1 + 1) = 1.4, where the added 1 is ExpandRoadSize.
    EXPECT_EQ(road.GetCrtScale(), (engine::Vector3{1.4f, 1.4f, 1.4f}));
    road.Resize(50.0f, 0.7f);
    EXPECT_EQ(road.intervalNum, 1);
    road.Data()->roadCfg.RoadScale = 0;
    // Called again after RoadScale changes so that the expand size follows it; the same 0.7 then
    // stays 0.7.
    road.OnEntityLoadedAfer();
    road.Resize(50.0f, 0.7f);
    EXPECT_EQ(road.GetCrtScale(), (engine::Vector3{0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(road.GetZoomScaleType(), ZoomScaleType::Road);
    // A slot of the road (3 or 5) marks the first condition only; the league area brings both.
    road.SlotChangeEvent(7);
    EXPECT_FALSE(road.roadTypeChange.condition1);
    road.SlotChangeEvent(5);
    EXPECT_TRUE(road.roadTypeChange.condition1);
    EXPECT_FALSE(road.roadTypeChange.condition2);
    // The first condition is still set from slot 5, so this event completes the pair and triggers
    // the recompute that clears both.
    road.OnWorldMapLeagueAreaChange();
    EXPECT_FALSE(road.roadTypeChange.condition1);  // both set: the look was recomputed, both cleared
    EXPECT_FALSE(road.roadTypeChange.condition2);
}

}  // namespace
