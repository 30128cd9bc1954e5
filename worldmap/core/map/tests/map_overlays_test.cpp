// The map's UI helpers, the city locate arrow, the mesh roads with their config assets and the
// city road curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/city_locate_arrow_control.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/math/quaternion.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility_ui_links.h"
#include "worldmap/core/map/map_overlays.h"
#include "worldmap/elements/base/element_data_kinds.h"

namespace {

// The limit is six UTF-16 units, and ".." is added only when something was cut. Six Chinese
// characters take 18 bytes in UTF-8 but six units, so they pass whole. Four letters and the emoji
// make 4 + 2 = 6 and also fit.
TEST(WorldMapUtilTest, StrLimitSizeCountsUtf16UnitsAndNeverCutsACharacter) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"abcdef", "abcdef"}, Case{"abcdefg", "abcdef.."},
          Case{"一二三四五六", "一二三四五六"}, Case{"一二三四五六七", "一二三四五六.."},
          // U+1F600 is two units: 5 + 2 = 7 units, cut before it.
          Case{"abcde\xF0\x9F\x98\x80", "abcde.."}, Case{"abcd\xF0\x9F\x98\x80", "abcd\xF0\x9F\x98\x80"}}) {
        EXPECT_EQ(WorldMapUtil::GetStrLimitSize(c.in), c.out) << c.in;
    }
}

TEST(WorldMapUtilTest, DictionaryHelpersAndRoleIds) {
    std::unordered_map<int, std::string> d{{1, "a"}};
    // Key 1 exists and is overwritten, where a plain insert would have kept "a". Key 2 is new and
    // is added.
    WorldMapUtil::AddOrReplace(d, 1, std::string("b"));
    WorldMapUtil::AddOrReplace(d, 2, std::string("c"));
    EXPECT_EQ(d.at(1), "b");
    EXPECT_EQ(d.at(2), "c");
    EXPECT_EQ(WorldMapUtil::ToList(d).size(), 2u);

    // Each test runs in its own process: the counters start fresh.
    const std::int32_t first = EntityRoleUtil::GetRoleId(9000000001LL);
    EXPECT_EQ(first, 100000000);
    EXPECT_EQ(EntityRoleUtil::GetRoleId(9000000001LL), first);
    EXPECT_EQ(EntityRoleUtil::GetRoleId(9000000002LL), first + 100);
    // Rooms are numbered from a separate counter that starts at 1 and moves by 1.
    EXPECT_EQ(EntityRoleUtil::GetFightRoomId(77), 1);
    EXPECT_EQ(EntityRoleUtil::GetFightRoomId(78), 2);
    EXPECT_EQ(EntityRoleUtil::GetFightRoomId(77), 1);
}

TEST(WorldMapUtilTest, PlacementWithoutAnEntityOrPressAndPopUpEdges) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("ui");
    go->AddComponent<engine::RectTransform>();
    // Without an entity there is nothing to project, so the element is parked far off the screen
    // instead of being left where it was.
    EXPECT_EQ(WorldMapUtil::GetEntityToUIPosition(nullptr, go->GetTransform(), {}),
              WorldMapUtil::OffscreenPos);
    EXPECT_EQ(WorldMapUtil::OffscreenPos, (engine::Vector2{-9999.0f, -9999.0f}));
    // A frame without a touch is never a press outside.
    EXPECT_TRUE(WorldMapUtil::IsClickRectTransform(go->GetComponent<engine::RectTransform>()));
    // An id of 0 gives opaque black.
    EXPECT_EQ(WorldMapUtil::GetAllianceUnionBadgeTableColor(0), (engine::Color{0, 0, 0, 1}));
    engine::Destroy(go);
}

// The UI root without a UI camera: screen points are canvas points.
class OverlayGameEntry final : public IGameEntryUI {
public:
    explicit OverlayGameEntry(engine::Canvas* canvas) : m_canvas(canvas) {}
    engine::Canvas* Canvas() const override { return m_canvas; }

private:
    // Not owned: the canvas belongs to its game object, so this entry must be taken out of use
    // before that object is destroyed.
    engine::Canvas* m_canvas;
};

TEST(WorldMapUtilTest, PopUpsStayThirtyUnitsInsideTheCanvasEdges) {
    engine::Player player;
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    GameUtilityUILinks::SetGameEntry(std::make_shared<OverlayGameEntry>(canvas));
    engine::GameObject* pop = engine::GameObject::Create("pop");
    pop->GetTransform()->SetParent(root->GetTransform(), false);
    auto* rect = pop->AddComponent<engine::RectTransform>();
    // The size matters for the expected values, since the limits keep the whole rectangle inside,
    // not just its anchor point.
    rect->SetSizeDelta({100.0f, 50.0f});
    struct Case {
        engine::Vector3 at;
        engine::Vector2 placed;
    };
    // The screen-space canvas is the screen (1080 x 1920) around its centre (540, 960).
    const float cx = 540.0f, cy = 960.0f;
    // The placed x is the left edge and y the top edge. At the centre, x = 0 - 100 / 2 = -50. On
    // the left -570 is raised to -540 + 30 = -510, on the right 420 is lowered to 540 - 30 - 100 =
    // 410. At the top 970 is lowered to 960 - 30 = 930, at the bottom -930 is raised to -960 + 30
    // + 50 = -880.
    for (const Case& c :
         {Case{{cx, cy, 0}, {-50, 0}}, Case{{cx - 520, cy, 0}, {-510, 0}}, Case{{cx + 520, cy, 0}, {410, 0}},
          Case{{cx, cy + 970, 0}, {-50, 930}}, Case{{cx, cy - 930, 0}, {-50, -880}}}) {
        WorldMapUtil::SetUIRectTransform(rect, c.at, {0.0f, 0.0f});
        EXPECT_EQ(rect->AnchoredPosition(), c.placed) << c.at.x << ", " << c.at.y;
    }
    // The links keep the entry, and the entry keeps a raw canvas pointer. Clearing it before the
    // root is destroyed leaves no pointer to a dead canvas behind.
    GameUtilityUILinks::SetGameEntry(nullptr);
    engine::Destroy(root);
}

// The arrow: an object with "ArrowNode" and its 100 x 100 "ArrowBg" under a parent rectangle.
class CityLocateArrowTest : public ::testing::Test {
protected:
    // The node and its background are attached before the component is added, so they are there
    // for it to find. The first test checks that it did. The screen sizes are set by hand, which
    // makes the edges 540 and 960 from the centre whatever the real screen is.
    CityLocateArrowTest() {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        engine::GameObject* go = engine::GameObject::Create("Arrow");
        go->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* node = engine::GameObject::Create("ArrowNode");
        node->GetTransform()->SetParent(go->GetTransform(), false);
        engine::GameObject* bg = engine::GameObject::Create("ArrowBg");
        bg->GetTransform()->SetParent(node->GetTransform(), false);
        bg->AddComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 100.0f});
        bg->AddComponent<engine::Image>();
        arrow = go->AddComponent<CityLocateArrow>();
        arrow->RealScreen = {1080.0f, 1920.0f};
        arrow->halfScreen = {540.0f, 960.0f};
    }
    // Declared before the other members, so the player exists when the constructor body creates
    // its objects and is destroyed after them.
    engine::Player player;
    engine::LogCapture log;
    CityLocateArrow* arrow = nullptr;
};

TEST_F(CityLocateArrowTest, EdgesMarginsAndTurns) {
    ASSERT_NE(arrow->m_arrowNode.Get(), nullptr);
    ASSERT_NE(arrow->m_arrowBg.Get(), nullptr);
    engine::GameObject* node = arrow->m_arrowNode->GetGameObject();
    // One unit inside the half width of 540 the city counts as visible and the arrow hides. On the
    // edge itself the arrow shows, so the comparison includes the limit.
    arrow->VisibleControl({539.0f, 0.0f});
    EXPECT_FALSE(node->ActiveSelf());
    arrow->VisibleControl({540.0f, 0.0f});  // exactly on the right edge
    EXPECT_TRUE(node->ActiveSelf());

    arrow->SetDisabledBounder({200.0f, 0.0f, 0.0f, 0.0f});
    const engine::Vector2 above{0.0f, 5000.0f};
    arrow->VisibleControl(above);
    arrow->BounderControl(above);
    // The first margin narrows the top edge: 960 - 200 = 760, less half of the background's
    // height, 100 / 2 = 50, gives 710. The target at 5000 is pulled back to that line and x stays
    // 0.
    EXPECT_EQ(arrow->m_arrowNode->LocalPosition(), (engine::Vector3{0.0f, 710.0f, 0.0f}));

    // Turns the background towards a direction and reads back its z angle. Euler angles are
    // reported from 0 to 360, so a turn of -90 reads as 270. A target on the left needs 90, which
    // means the unrotated arrow points up.
    auto turn = [&](engine::Vector3 v) {
        arrow->CalculateUIRotation(v);
        return arrow->m_arrowBg->GetGameObject()->GetTransform()->LocalRotation().EulerAngles().z;
    };
    EXPECT_NEAR(turn({1000.0f, 0.0f, 0.0f}), 270.0f, 1e-3);  // -90
    EXPECT_NEAR(turn({-1000.0f, 0.0f, 0.0f}), 90.0f, 1e-3);

    // Without cameras every frame logs and does nothing.
    arrow->UpdateLocateArrow();
    EXPECT_TRUE(log.Contains("Error : CityLocateArrow->mapCamera == null"));
}

TEST_F(CityLocateArrowTest, TheControlLogsASlotBelowOne) {
    // Connects the control to the arrow through a static hook, so it has to come before the
    // callback and is taken off again at the end.
    WorldmapMap::InstallCityLocateArrowHook();
    CityLocateArrowControl control;
    control.m_cityLocateArrow = arrow;
    control._data = CityLocateArrowData{0, std::nullopt};
    // A known position is stored first, so that the last comparison would reveal any change made
    // for slot 0.
    arrow->SetCityPosition({1.0f, 0.0f, -2.0f});
    control.OnDataCallback();
    EXPECT_TRUE(log.Contains("Error : CityLocateArrowControl slotId < 1"));
    EXPECT_EQ(arrow->cityPosition, (engine::Vector3{1.0f, 0.0f, -2.0f}));
    CityLocateArrowControl::SetArrowHook(nullptr);
}

TEST(MapRoadPathTest, SideColoursAndTheConfigAssets) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("road");
    auto* road = go->AddComponent<MapRoadPath>();
    // The component does not create these itself here. InitRoad puts the mesh on the filter and
    // SetRoadType writes to the renderer, so both must be assigned beforehand.
    road->meshFilter = go->AddComponent<engine::MeshFilter>();
    road->meshRenderer = go->AddComponent<engine::MeshRenderer>();
    RoadMeshConfig cfg;
    cfg.id = 3;
    cfg.mesh = std::make_shared<engine::Mesh>("m");
    road->InitRoad(3, &cfg);
    EXPECT_EQ(road->meshFilter->SharedMesh(), cfg.mesh);
    engine::MaterialPropertyBlock block;
    road->SetRoadType(MapCityRoadType::OwnSide);
    // The colour is read from the renderer's property block, since it is set there per piece and
    // the shared material stays untouched.
    road->meshRenderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_SelectedColor"),
              (engine::Color{41 / 255.0f, 233 / 255.0f, 107 / 255.0f, 1.0f}));
    // A value outside the handled sides falls back to white, replacing the green set before.
    road->SetRoadType(static_cast<MapCityRoadType>(7));
    road->meshRenderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_SelectedColor"), (engine::Color{1, 1, 1, 1}));
    engine::Destroy(go);

    engine::LogCapture log;
    MapRoadConfigMgr roads;
    // The point is turned into a block id, and asking by that id returns the same record, hence
    // one entry. The reference is read again after GetBlock(5) adds another record, so records
    // must not move when the container grows.
    MapRoadConfig& byPoint = roads.GetBlock(12.7f, 30.2f);
    MapRoadConfig& byId = roads.GetBlock(byPoint.Id);
    EXPECT_EQ(&byPoint, &byId);
    EXPECT_EQ(roads.Count(), 1u);
    byId.meshId = 9;
    byId.CurvePosition = {{1, 2, 3}};
    roads.GetBlock(5).RoadScale = 1;
    // Saving and loading must keep the key, the numbers and the curve points. The lookup works on
    // the loaded copy without further set-up.
    const auto back = MapRoadConfigMgr::Load(roads.Save());
    ASSERT_EQ(back->Count(), 2u);
    EXPECT_EQ(back->Item(byPoint.Id)->meshId, 9);
    EXPECT_EQ(back->Item(byPoint.Id)->CurvePosition, (std::vector<engine::Vector3>{{1, 2, 3}}));
    EXPECT_EQ(back->Item(5)->RoadScale, 1);
    // Item only looks up and gives null for an unknown key, unlike GetBlock, which would add a
    // record.
    EXPECT_EQ(back->Item(6), nullptr);
    // A repeated key keeps the first record and is reported.
    MapObstacleConfigMgr obstacles;
    obstacles.list = {MapObstacleConfig{4, 0, 1}, MapObstacleConfig{4, 0, 2}};
    // Builds the lookup from the list, as after loading an asset. Two entries share key 4, with
    // res 1 and 2, and the count of 1 with res 1 shows which one stays.
    obstacles.OnAfterDeserialize();
    EXPECT_EQ(obstacles.Count(), 1u);
    EXPECT_EQ(obstacles.Item(4)->res, 1);
    EXPECT_TRUE(log.Contains("MapObstacleConfigMgr: key 4 is repeated"));
}

TEST(MapRoadPathTest, TheMeshFormLoadsOnlyThroughScriptPatches) {
    engine::Player player;
    MapCityRoadController& roads = MapCityRoadController::Instance();
    RoadPathData data;
    Game::DB::map_road row;
    row.id = 40;
    data.SetConfig(row);
    int delivered = 0;
    roads.GetMapRoad(data, [&delivered](MapRoadPath*) { ++delivered; });
    EXPECT_EQ(delivered, 0);  // unpatched: nothing loads, nothing calls back
    // A piece in the pool and a config are enough without any load.
    engine::GameObject* go = engine::GameObject::Create("piece");
    auto* piece = go->AddComponent<MapRoadPath>();
    piece->meshFilter = go->AddComponent<engine::MeshFilter>();
    piece->meshRenderer = go->AddComponent<engine::MeshRenderer>();
    // The pool replaces the asset load and the entry in meshConfigs the config load. Both are
    // keyed or filled before the request, so the piece arrives within the call itself.
    roads.RecycleMapRoad(piece);
    roads.meshConfigs[40] = RoadMeshConfig{40, std::make_shared<engine::Mesh>("r40")};
    MapRoadPath* got = nullptr;
    roads.GetMapRoad(data, [&got](MapRoadPath* p) { got = p; });
    EXPECT_EQ(got, piece);
    EXPECT_EQ(piece->meshFilter->SharedMesh()->Name(), "r40");
    // A piece handed out from the pool must be active, or the road would stay invisible.
    EXPECT_TRUE(go->ActiveSelf());
    // The controller is a singleton, so its pool and configs are emptied instead of being carried
    // on.
    roads.Clear();
}

TEST(MapRoadPathTest, ThePatchedLoadsSupplyTheConfigAndThePiece) {
    engine::Player player;
    MapCityRoadController& roads = MapCityRoadController::Instance();
    auto& registry = Rw::Patch::Registry::Instance();
    std::vector<std::string> calls;
    // Set gives the method a body whose first parameter is the controller itself. The config must
    // be stored under the road's id before next() is called, because the following step takes the
    // mesh from there.
    registry.Find("MapCityRoadController", "LoadRoadConfig")
        ->Set<void(MapCityRoadController*, const Game::DB::map_road&,
                   MapCityRoadController::Action)>([&calls](MapCityRoadController* self,
                                                            const Game::DB::map_road& road,
                                                            MapCityRoadController::Action next) {
            calls.push_back("config " + std::to_string(road.id));
            self->meshConfigs[road.id] = RoadMeshConfig{road.id, std::make_shared<engine::Mesh>("scripted")};
            next();
        });
    registry.Find("MapCityRoadController", "LoadRoadAsset")
        ->Set<void(MapCityRoadController*, const Game::DB::map_road&, MapCityRoadController::MapRoadAction)>(
            [&calls](MapCityRoadController*, const Game::DB::map_road& road,
                     MapCityRoadController::MapRoadAction init) {
                calls.push_back("asset " + std::to_string(road.id));
                engine::GameObject* go = engine::GameObject::Create("scripted piece");
                auto* piece = go->AddComponent<MapRoadPath>();
                piece->meshFilter = go->AddComponent<engine::MeshFilter>();
                piece->meshRenderer = go->AddComponent<engine::MeshRenderer>();
                // The piece is handed over with its filter and renderer already assigned, since
                // the controller sets the mesh on it straight away.
                init(piece);
            });
    RoadPathData data;
    Game::DB::map_road row;
    row.id = 41;
    data.SetConfig(row);
    MapRoadPath* got = nullptr;
    roads.GetMapRoad(data, [&got](MapRoadPath* p) { got = p; });
    // The registry is shared by the whole process and the patches hold a reference to the local
    // calls, so they are removed before the test ends.
    registry.ClearAll();
    // The config is asked for first and the asset second, once each.
    EXPECT_EQ(calls, (std::vector<std::string>{"config 41", "asset 41"}));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->meshFilter->SharedMesh()->Name(), "scripted");
    EXPECT_EQ(got->roadType, MapCityRoadType::Normal);
    roads.Clear();
}

TEST(CityRoadPathTest, CurveSamplesWidthClassesAndTheContainer) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("city road");
    auto* road = go->AddComponent<CityRoadPath>();
    road->pathCreator = go->AddComponent<engine::PathCreator>();
    road->meshCreator = go->AddComponent<engine::RoadMeshCreator>();
    // The creators and the holder are wired up before InitRoad, which already sets the width on
    // the mesh creator.
    road->meshCreator->meshHolder = engine::GameObject::Create("holder");
    road->InitRoad(8, {{0, 0, 0}, {3, 0, 0}, {7.5f, 0, 0}}, 5);
    EXPECT_EQ(road->meshCreator->roadWidth, 1.0f);  // class 5 is the large road
    EXPECT_EQ(road->Points().size(), 3u);
    std::vector<engine::Vector3> points;
    float distance = 0;
    // The control points span 7.5 units and are sampled one unit apart: x = 0 to 7 gives 8 points,
    // and the end at 7.5 is the ninth. The returned distance is 9 here, equal to the number of
    // samples and not to the length.
    road->TryGetPathPointtDistance(points, distance);
    EXPECT_EQ(distance, 9.0f);
    ASSERT_EQ(points.size(), 9u);
    EXPECT_NEAR(points[7].x, 7.0f, 1e-4);
    EXPECT_NEAR(points[8].x, 7.5f, 1e-4);
    EXPECT_NE(road->meshCreator->mesh(), nullptr);
    road->SetRoadScale(0);
    EXPECT_EQ(road->meshCreator->roadWidth, 0.5f);
    // Two control points store the id only.
    road->InitRoad(9, {{0, 0, 0}, {1, 0, 0}}, 1);
    EXPECT_EQ(road->Id, 9);
    // Still 0 from the SetRoadScale call above, not the 1 passed in, because the short point list
    // ends InitRoad before the scale is taken over.
    EXPECT_EQ(road->RoadScale, 0);

    CityRoadPath::ResetRoadContainer();
    engine::Transform* a = CityRoadPath::RoadContainer();
    // Drops the remembered transform but leaves the object in the scene, so the next request can
    // find it.
    CityRoadPath::ResetRoadContainer();
    engine::Transform* b = CityRoadPath::RoadContainer();
    EXPECT_EQ(a, b);  // found by name the second time, not made again
    EXPECT_EQ(a->GetGameObject()->Name(), "RoadContainer");
    engine::Destroy(go);
}

}  // namespace
