// The main city's inner-city hand-over, the village's zoom rule and clicks, the monster's turn,
// battle bracket and script messages, the world boss's layer and the rivers' scale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/shader.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/db/map_tables.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/tests/core_fixture.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/food_anim.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/monster.h"
#include "worldmap/elements/scenery_elements.h"
#include "worldmap/elements/tests/chain_fixture.h"
#include "worldmap/elements/village.h"

namespace {

// The switch between the recorder's lifetime and the environment hook, which stays installed. It
// starts off, so a runtime started without a recorder alive gets no message stub.
bool& CityElementsLuaActive() {
    static bool active = false;
    return active;
}

// Installs a script message recorder in the next script runtime (before the map fixture starts it).
struct CityElementsLuaRecorder {
    CityElementsLuaRecorder() {
        // A static initialiser runs once per process, so the hook is added a single time however
        // many tests construct the recorder. Adding it per test would pile up copies.
        static const bool once = [] {
            ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                if (!CityElementsLuaActive()) return;
                // Lua's require looks in package.preload before it searches for files, so this
                // function takes the place of the entry script. It creates the message list and a
                // MessageManager that appends the fired ids in order.
                env.DoString(R"lua(package.preload['Common/entry'] = function()
                    heardMsgs = {}
                    MessageManager = { FireMessage = function(id) heardMsgs[#heardMsgs + 1] = id end }
                end)lua",
                             "city elements entry");
            });
            return true;
        }();
        (void)once;
        // Raised on every construction, since the static block above is skipped from the second
        // test on.
        CityElementsLuaActive() = true;
    }
    ~CityElementsLuaRecorder() { CityElementsLuaActive() = false; }
};

// Keeps the order of the calls as text, so a test can compare a whole sequence at once.
class RecordingCityManager : public ICityBuildManager {
public:
    void MainCityShow(MainCity&) override { calls.push_back("show"); }
    void MainCityHide(MainCity&) override { calls.push_back("hide"); }
    void ChangeInternalCitiesSkin(std::int32_t skinId) override {
        calls.push_back("skin " + std::to_string(skinId));
    }
    std::vector<std::string> calls;
};

class RecordingVillages : public IVillageManager {
public:
    explicit RecordingVillages(std::vector<std::string>* calls) : calls(calls) {}
    void ShowVillage(MainCity&, const std::vector<SimpleMapItemObject>& villages) override {
        std::string line = "list";
        // Writes slot and level as a pair: slot 3 at level 1 and slot 4 at level 2 give "list 3:1
        // 4:2".
        for (const SimpleMapItemObject& v : villages)
            line += " " + std::to_string(v.slotId) + ":" + std::to_string(v.level);
        calls->push_back(line);
    }
    void ShowVillage(MainCity&, const SimpleMapItemObject& village) override {
        calls->push_back("one " + std::to_string(village.slotId));
    }
    void HideVillage(MainCity&) override { calls->push_back("hide"); }
    std::vector<std::string>* calls;
};

// Stands in for the game side of the cities. Role 7 counts as the player's own, and the other role
// ids as someone else's.
class RecordingCityLinks : public ICityElementLinks {
public:
    // Hands out the same manager on every request, so the calls of several cities, or of one city
    // shown again, end up in one record.
    std::shared_ptr<ICityBuildManager> CreateCityBuildManager(MainCity&) override { return manager; }
    bool CheckisMyCity(std::int64_t roleId) override { return roleId == 7; }
    std::unique_ptr<IVillageManager> CreateVillageManager() override {
        // Counted so that a test can tell one manager reused from a new one made for each list.
        ++villageManagers;
        return std::make_unique<RecordingVillages>(&villageCalls);
    }
    std::shared_ptr<RecordingCityManager> manager = std::make_shared<RecordingCityManager>();
    int villageManagers = 0;
    std::vector<std::string> villageCalls;
};

// The recorder is listed before ChainFixture so that its flag is already up when the fixture
// starts the script runtime; the other way round the hook would return early and heardMsgs would
// not exist.
class CityElementsTest : public CityElementsLuaRecorder, public chain_test::ChainFixture {
protected:
    CityElementsTest() { CityElementLinks::Set(links); }
    // The links are global and the registry is shared between tests, so both are emptied before
    // the members and bases go.
    ~CityElementsTest() override {
        CityElementLinks::Set(nullptr);
        SceneElementRegistry::Clear();
    }

    // Builds an element, initialises it, shows it under the root and runs one frame so that its
    // model can arrive. It does not register the element; a test that needs that calls Register
    // itself. The caller owns the result.
    template <class E>
    std::unique_ptr<E> ShownElement(std::int32_t id) {
        auto e = std::make_unique<E>(transform);
        e->Data()->SetId(id);
        e->Data()->SetWorldMapResId(chain_test::kTintedRes);
        e->SetGridPos({3, 4});
        e->InitData(false);
        e->OnShow(root.Get());
        Frames(1);
        return e;
    }
    // Stores the height and then runs the resize with the same value, so the stored size and the
    // one passed to the elements agree.
    void Height(float h) {
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(h);
        MapWorldResizeMgr::Instance().resize(h);
    }
    // Returns everything heard since the runtime started. Reading does not empty the list, so
    // counts grow over a test.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (const lua::LuaRef& v : ZluaMgr::Instance().LuaEnv()->Global("heardMsgs").Values())
            out.push_back(v.As<std::string>());
        return out;
    }

    std::shared_ptr<RecordingCityLinks> links = std::make_shared<RecordingCityLinks>();
};

// Crosses the 600 threshold down, up and down again, then hides the city while it is inside the
// inner area.
TEST_F(CityElementsTest, MainCityHandsOverBelowTheThirdLevel) {
    Rig();  // the third level stands at 600
    Height(900.0f);
    auto city = ShownElement<MainCity>(1);
    ASSERT_NE(city->Entity(), nullptr);
    EXPECT_FALSE(city->IsInInnerCityArea());
    Height(590.0f);
    EXPECT_FLOAT_EQ(city->ZoomStartY(), 600.0f);
    EXPECT_TRUE(city->IsInInnerCityArea());
    // The model is switched off by hand so that leaving the area has something to undo.
    city->Entity()->SetActive(false);
    Height(700.0f);
    EXPECT_FALSE(city->IsInInnerCityArea());
    EXPECT_TRUE(city->Entity()->Obj()->ActiveSelf());  // re-activated on leaving
    Height(500.0f);
    city->OnHide();  // hiding inside the area leaves it
    // Height 590 gives the first show, 700 the hide, 500 the second show, and OnHide the last
    // hide. Without that last entry the inner city would stay shown after its city is gone.
    EXPECT_EQ(links->manager->calls, (std::vector<std::string>{"show", "hide", "show", "hide"}));

    // Shown while borrowed: true, and nothing else happens.
    city->entityBorrowed = true;
    EXPECT_TRUE(city->OnShow(root.Get()));
    EXPECT_FALSE(city->IsShow());
    // The skin change reaches the manager even though the city is not shown at this point.
    city->Data()->skinId = 4;
    city->ChangeInternalCitiesSkin();
    EXPECT_EQ(links->manager->calls.back(), "skin 4");
}

TEST_F(CityElementsTest, MainCityScalesByHeightAndKeepsItsPath) {
    Rig();
    auto city = ShownElement<MainCity>(2);
    Height(1200.0f);
    city->Resize(1200.0f, 5.0f);  // an explicit size is ignored
    EXPECT_FLOAT_EQ(city->GetCrtScale().x, 1.8f);
    EXPECT_EQ(city->Path(), chain_test::kTinted);
    // The main city keeps the model path of its resource row, so a path set from outside has no
    // effect.
    city->SetPath("Other.prefab");
    EXPECT_EQ(city->Path(), chain_test::kTinted);
    EXPECT_TRUE(city->IsInitialised());
    city->SetCenterPos({});
    city->InitData(false);  // already initialised: nothing re-read
    EXPECT_EQ(city->CenterPos(), engine::Vector3{});
    // A centre other than zero is needed here, so that the forced InitData can be seen to write
    // the row's zero offsets over it.
    city->SetCenterPos({9.0f, 9.0f, 9.0f});
    city->InitData(true);
    EXPECT_EQ(city->CenterPos(), engine::Vector3{});  // the row's offsets (0) again
}

TEST_F(CityElementsTest, MainCityWithTwoZoomLevelsNeverHandsOver) {
    engine::LogCapture log;
    // Two zoom levels leave no third one to compare the height with.
    Rig({380.0f, 500.0f});
    auto city = ShownElement<MainCity>(3);
    Height(100.0f);
    Height(90.0f);
    EXPECT_FALSE(city->IsInInnerCityArea());
    EXPECT_TRUE(links->manager->calls.empty());
    // Both heights lie far below the levels given, yet the city reports the short list once and
    // not on every resize.
    EXPECT_EQ(log.CountContaining("fewer than three zoom levels"), 1u);
}

TEST_F(CityElementsTest, EntitySetDoneCompletesTheLoad) {
    Rig();
    auto city = ShownElement<MainCity>(4);
    // Switched off first, so the load has to be completed on a model that is not active.
    city->Entity()->SetActive(false);
    city->EntitySetDone();
    EXPECT_TRUE(city->IsLoaded());
    // The entity points back to its element through the ISceneEntity base. The cast yields that
    // base's address, which may differ from the city's own.
    EXPECT_EQ(city->Entity()->SceneElementEntity(), static_cast<ISceneEntity*>(city.get()));
}

TEST_F(CityElementsTest, VillagesShowAtTheLowZoomLevelsOnly) {
    MapCameraController* rig = Rig();
    auto village = ShownElement<Village>(5);
    ASSERT_NE(village->Entity(), nullptr);
    rig->SetCurZoomType(MapConstant::Out);
    // Selected beforehand, so that hiding the village can be seen to drop the selection as well:
    // the status returns to Normal along with the model going inactive.
    village->SetStatus(InternalCityStatus::Selected);
    village->Resize(500.0f, -1.0f);
    EXPECT_FALSE(village->Entity()->Obj()->ActiveSelf());
    EXPECT_EQ(village->Status(), InternalCityStatus::Normal);
    // The model was only deactivated, so a resize at this zoom type shows it again without another
    // load.
    rig->SetCurZoomType(MapConstant::OutExtra);
    village->Resize(500.0f, -1.0f);
    EXPECT_TRUE(village->Entity()->Obj()->ActiveSelf());
    EXPECT_FLOAT_EQ(village->GetCrtScale().x, 1.0f);  // never scaled

    // Another player's village opens nothing.
    village->Data()->roleId = 8;
    // The title node offset serves as the trace of an opened window. Role 8 is not the player's,
    // so it stays 0; role 7 passes CheckisMyCity and it becomes 3.
    village->OpenInnerWindow();
    EXPECT_EQ(village->Data()->titleNodeY, 0);
    village->Data()->roleId = 7;
    village->OpenInnerWindow();
    EXPECT_EQ(village->Data()->titleNodeY, 3);

    // Writes the level straight into the data, leaving the model alone, so that the ChangeLevel
    // call after it finds the level unchanged.
    village->Data()->Setlevel(2);
    engine::GameObject* model = village->Entity()->Obj();
    village->ChangeLevel(2);
    EXPECT_EQ(village->Entity()->Obj(), model);  // the same level keeps the model
}

// The order of the element's own click (the parts manager's "click") and the registry's: the
// neutral city raises its own first, fields and lumberyards the registry's first.
TEST_F(CityElementsTest, ClicksReachThePartsAndTheRegistryInTheirClassesOrder) {
    // The listener appends to the same Lua list that the parts' clicks go to, so a single list
    // shows which of the two came first.
    auto handle =
        SceneElementRegistry::OnClick.AddListener(engine::Unowned([](WorldMapSystem::SceneEntityBase* e) {
            ZluaMgr::Instance().LuaEnv()->DoString(
                "parts[#parts + 1] = 'registry " + std::to_string(e->GetHashId()) + "'", "registry click");
        }));
    auto neutral = ShownElement<NeutralCity>(11);
    auto field = ShownElement<GameMap::Things::Freld>(12);
    auto lumberyard = ShownElement<LumberyardBuilding>(13);
    // Parts returns the entries so far and starts afresh. This call throws away what showing the
    // three elements left behind.
    Parts();
    neutral->OnTouchClick();
    EXPECT_EQ(Parts(), "click 11; registry 11");
    field->OnTouchClick();
    EXPECT_EQ(Parts(), "registry 12; click 12");
    lumberyard->OnTouchClick();
    EXPECT_EQ(Parts(), "registry 13; click 13");
    // OnClick is static and would keep the listener after this test, so it is taken off again.
    SceneElementRegistry::OnClick.RemoveListener(handle);
}

// Fields, army provisions and lumberyards scale by the field range; a field always stands on the
// bottom corner of its footprint, the other two only with a centre offset.
TEST_F(CityElementsTest, ResourceSpotsScaleByTheFieldRangeAndStandOnTheirCorner) {
    using GameMap::Things::ArmyProvisions;
    using GameMap::Things::Freld;
    // With this position and centre, at - centre is (8, 0, -6), to which the corner of a 2 x 3
    // footprint is added.
    const engine::Vector3 at{10.0f, 0.0f, -4.0f}, centre{2.0f, 0.0f, 2.0f};
    const engine::Vector3 corner = RhombusTool::GetRelativeBottomPosition(2, 3);
    // Pairs a spot with the position expected before and after a centre offset is set. The base
    // pointer lets one loop run over three classes.
    struct Case {
        std::unique_ptr<WorldMapSystem::SceneEntityBase> spot;
        engine::Vector3 plain;  // without a centre offset
        engine::Vector3 offset;
    };
    // For the field both positions are the same: it takes the corner from the start, and the
    // centre offset is not subtracted.
    Case cases[] = {
        {std::make_unique<Freld>(transform), at + corner, at + corner},
        {std::make_unique<ArmyProvisions>(transform), at, at - centre + corner},
        {std::make_unique<LumberyardBuilding>(transform), at, at - centre + corner},
    };
    for (Case& c : cases) {
        // The scale type belongs to the resize interface and not to the entity base, hence the
        // cast. The assertion keeps a failed cast from being dereferenced.
        auto* resize = dynamic_cast<IWorldMapResize*>(c.spot.get());
        ASSERT_NE(resize, nullptr);
        EXPECT_EQ(resize->GetZoomScaleType(), ZoomScaleType::Field);
        c.spot->SetPos(at);
        // The size is set after the position, so the position has to follow a later change of
        // size, and further down one of the centre.
        c.spot->SetGridSize({2, 3});
        EXPECT_EQ(c.spot->Pos(), c.plain);
        c.spot->SetCenterPos(centre);
        EXPECT_EQ(c.spot->Pos(), c.offset);
    }
}

TEST_F(CityElementsTest, MainCityShowsItsVillagesThroughOneManager) {
    auto city = std::make_unique<MainCity>(transform);
    SimpleMapItemObject a, b;
    a.slotId = 3;
    a.level = 1;
    b.slotId = 4;
    b.level = 2;
    city->ChangedVillage(a);  // no list yet: no manager, nothing
    city->HideVillageList();
    EXPECT_EQ(links->villageManagers, 0);
    // The first list creates the manager; the second list, the single village and the hide all go
    // to that same one.
    city->ShowVillageList({a, b});
    city->ShowVillageList({b});
    city->ChangedVillage(a);
    city->HideVillageList();
    EXPECT_EQ(links->villageManagers, 1) << "made once, through the city links";
    // The two calls made before the first list leave no trace. A single village is recorded
    // without its level, hence "one 3".
    EXPECT_EQ(links->villageCalls, (std::vector<std::string>{"list 3:1 4:2", "list 4:2", "one 3", "hide"}));
    EXPECT_EQ(city->villageManager() != nullptr, true);
}

// The city data takes its buildings row's resource row; the city's grid size comes from it.
TEST_F(CityElementsTest, MainCityDataTakesTheResourceRowOfItsBuildingsRow) {
    // The row links building 320 to a resource row. Its list replaces the global one, and the
    // dictionary is emptied with it so that no entry from earlier rows can answer.
    auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
    rows->push_back(std::make_unique<::buildings>());
    rows->back()->Id = 320;
    rows->back()->ResId = map_test::kCityRes;  // 2 x 3
    DataManager& dm = DataManager::Instance();
    dm.buildingsData = rows;
    dm.mbuildingDict = {};
    auto city = std::make_unique<MainCity>(transform);
    // The config has to be in place before SetData, which fills mainCityRes from the building's
    // ResId and copies the role id.
    city->Data()->SetConfig(rows->back().get(), SceneElementType::MainCity);
    // The element carries a resource id of its own beside the one in its buildings row; the grid
    // size of 2 x 3 checked below is that of the buildings row's resource.
    city->Data()->SetWorldMapResId(chain_test::kTintedRes);
    SimpleElementData server;
    server.roleId = 9;
    city->Data()->SetData(&server);
    ASSERT_NE(city->Data()->mainCityRes, nullptr);
    EXPECT_EQ(city->Data()->mainCityRes->Id, map_test::kCityRes);
    EXPECT_EQ(city->Data()->roleId, 9);
    city->InitData(false);
    EXPECT_EQ(city->GridSize(), (engine::Vector2Int{2, 3}));
    // DataManager is shared by the whole program, so the rows and the dictionary are cleared, or
    // building 320 would turn up in later tests.
    dm.buildingsData = nullptr;
    dm.mbuildingDict = {};
}

// A loaded city hides its level-of-detail node; its model shows only above the Internal level.
TEST_F(CityElementsTest, MainCityModelShowsAboveTheInternalLevelWithoutItsDetailNode) {
    MapCameraController* rig = Rig();
    Height(900.0f);
    // Takes the two zoom types on either side of the limit: at Internal the model is loaded but
    // inactive, one step above it is active.
    for (const std::int32_t zoom : {MapConstant::Internal, MapConstant::Internal + 1}) {
        rig->SetCurZoomType(zoom);
        auto city = std::make_unique<MainCity>(transform);
        // Adding the zoom type gives the two cities different ids.
        city->Data()->SetId(30 + zoom);
        city->Data()->SetWorldMapResId(map_test::kCityRes);
        city->InitData(false);
        city->OnShow(root.Get());
        Frames(1);
        ASSERT_NE(city->Entity(), nullptr) << zoom;
        EXPECT_EQ(city->Entity()->Obj()->ActiveSelf(), zoom > MapConstant::Internal) << zoom;
        // Find also returns inactive children, so a missing node and a hidden one are told apart.
        engine::Transform* lod = city->Entity()->Trans()->Find("Lod");
        ASSERT_NE(lod, nullptr);
        EXPECT_FALSE(lod->GetGameObject()->ActiveSelf()) << zoom;
        city->OnHide();
    }
}

TEST_F(CityElementsTest, CityAndVillageDataSayTheirRecycle) {
    engine::LogCapture log;
    // The records stand alone here, without an element, so SceneRecycle must not depend on an
    // owner.
    MainCityData city;
    VillageData village;
    city.SceneRecycle();
    village.SceneRecycle();
    // Both the level and the exact text count: each record logs its own line once, as an error.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "主城回收数据-------------------------------》"),
              1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "村庄回收数据-------------------------------》"),
              1u);
}

// A village takes clicks only while the map camera is active and still.
TEST_F(CityElementsTest, AVillageClickWaitsForAStillActiveCamera) {
    MapCameraController* rig = Rig();
    auto village = ShownElement<Village>(5);
    rig->BitState.RemoveState(MapConstant::ActionOther);  // no other action holds the camera
    // Empties the list so that the next read holds the click alone.
    Parts();
    village->OnTouchClick();
    EXPECT_EQ(Parts(), "click 5");
    rig->isMove = true;
    village->OnTouchClick();
    EXPECT_EQ(Parts(), "") << "the camera moves";
    // The camera is made still again before it is deactivated, so the last click is refused for
    // the inactive camera and not for the movement.
    rig->isMove = false;
    rig->GetGameObject()->SetActive(false);
    village->OnTouchClick();
    EXPECT_EQ(Parts(), "") << "the camera is inactive";
}

// A new level replaces the model: the held one goes back and a load starts (the fixture's loads
// arrive at once), so the fade restarts on the new model's arrival; it pauses when the village
// hides.
TEST_F(CityElementsTest, AVillageLevelReplacesItsModelAndTheFadeRestartsOnArrival) {
    Rig();
    auto village = ShownElement<Village>(6);
    ASSERT_NE(village->Entity(), nullptr);
    // The same tween is kept across the change of model, so this handle stays good for the checks
    // further down.
    const auto tween = village->AlphaTween();
    EXPECT_FLOAT_EQ(tween->Duration(), 0.3f);
    // A frame lasts one second here, longer than the 0.3 s fade, so one frame is enough to finish
    // it.
    Frames(1);
    EXPECT_FLOAT_EQ(BlockOf(Renderers(*village)[0]).GetFloat("_Alpha"), 1.0f) << "faded in";
    village->ChangeLevel(4);
    EXPECT_EQ(village->Data()->level(), 4);
    ASSERT_NE(village->Entity(), nullptr) << "loaded again";
    EXPECT_TRUE(village->IsLoaded());
    EXPECT_TRUE(tween->IsPlaying());
    // The new model starts at 0.2 and not at the 1.0 the old one had reached, which shows that the
    // fade was rewound and not merely resumed.
    EXPECT_FLOAT_EQ(BlockOf(Renderers(*village)[0]).GetFloat("_Alpha"), 0.2f) << "back at its start";
    village->ChangeLevel(4);  // the same level: nothing replaced, the fade goes on
    Frames(1);
    EXPECT_FLOAT_EQ(BlockOf(Renderers(*village)[0]).GetFloat("_Alpha"), 1.0f);
    // The fade has finished by now. Reporting the arrival again starts it anew, so that OnHide has
    // a running tween to pause.
    village->OnEntityLoaded(true);
    village->OnHide();
    EXPECT_FALSE(tween->IsPlaying()) << "paused";
}

// Registering applies the zoom rule at once; a centre offset puts the village on the bottom
// corner of its footprint.
TEST_F(CityElementsTest, AVillageRegistersUnderTheZoomRuleAndStandsOnItsFootprintsCorner) {
    MapCameraController* rig = Rig();
    auto village = ShownElement<Village>(7);
    ASSERT_TRUE(village->Entity()->Obj()->ActiveSelf());
    // No resize follows the new zoom type; it is Register that makes the village apply the rule
    // and go inactive.
    rig->SetCurZoomType(MapConstant::Out);
    village->Register();
    EXPECT_FALSE(village->Entity()->Obj()->ActiveSelf());
    village->OnHide();

    // This village has no model at all: the position follows from the position, size and centre
    // offset alone.
    Village placed(transform);
    placed.SetPos({10.0f, 0.0f, -4.0f});
    placed.SetGridSize({2, 3});
    // A footprint without a centre offset does not move the village.
    EXPECT_EQ(placed.Pos(), (engine::Vector3{10.0f, 0.0f, -4.0f}));
    placed.SetCenterPos({2.0f, 0.0f, 2.0f});
    const engine::Vector3 corner = RhombusTool::GetRelativeBottomPosition(2, 3);
    // The centre is subtracted before the corner is added: 10 - 2 = 8 and -4 - 2 = -6.
    EXPECT_EQ(placed.Pos(), (engine::Vector3{8.0f, 0.0f, -6.0f}) + corner);
}

TEST_F(CityElementsTest, MonsterTurnsHalfwayBetweenItsWidestPair) {
    using GameMap::Things::Monster;
    // Turns a yaw in degrees into a ground direction, with 0 along +z and 90 along +x. For 90 the
    // angle r is 0, which gives (1, 0, 0).
    const auto heading = [](float deg) {
        const float r = (90.0f - deg) * engine::Mathf::Deg2Rad;
        return engine::Vector3{std::cos(r), 0.0f, std::sin(r)};
    };
    struct Case {
        std::vector<engine::Vector3> dirs;
        float angle;
    };
    // The expected angles are means of two yaws. The first pair gives (90 + 0) / 2 = 45; the
    // second gives 225, the mean of 120 and 330, where 330 is the same heading as -30.
    const Case cases[] = {
        {{{1, 0, 0}, {0, 0, 1}}, 45.0f},
        {{heading(120.0f), heading(-30.0f)}, 225.0f},
        {{{1, 0, 0}}, 90.0f},                        // one neighbour: both vectors zero
        {{{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}}, 0.0f},  // (1,0,0) and (-1,0,0): 90 and 270 - 360
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Monster::AngleBetweenWidestPair(c.dirs), c.angle, 1e-3f);
}

TEST_F(CityElementsTest, MonsterBattleBracketAndScriptMessages) {
    using GameMap::Things::Monster;
    // The layer has to be named before the monster is shown, because NameToLayer finds only names
    // already given.
    engine::LayerMask::SetLayerName(8, "WorldMap");
    Rig();
    auto monster = ShownElement<Monster>(9);
    ASSERT_NE(monster->Entity(), nullptr);
    ::buildings row;
    row.Id = 300;
    row.subtype = 20;
    // The data keeps referring to this local row, so a later change to the row reaches the
    // monster, and the row has to stay in place as long as the monster uses it.
    monster->Data()->SetConfig(&row);
    const int worldMap = engine::LayerMask::NameToLayer("WorldMap");
    EXPECT_EQ(monster->Entity()->Obj()->Layer(), worldMap);
    EXPECT_FLOAT_EQ(monster->Entity()->Obj()->GetTransform()->LocalEulerAngles().y, 180.0f);

    // From here until OnOverBattle a request to hide is stored and not applied, and an animation
    // is remembered in lastAnim.
    monster->OnStartBattle();
    monster->SetModelLayer(false);
    EXPECT_EQ(monster->Entity()->Obj()->Layer(), worldMap);  // visible during a battle
    monster->PlayAnimation("attack", false);
    EXPECT_EQ(monster->lastAnim, "attack");
    monster->OnOverBattle(true);
    EXPECT_EQ(monster->Entity()->Obj()->Layer(), 0);  // the stored hide applies
    // The stored hide and the closing animation both take effect when the battle ends, so "attack"
    // gives way to "stay3".
    EXPECT_EQ(monster->lastAnim, "stay3");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"WorldMapProtectTimeChange", "WMCityBossBattleOver"}));

    // Changing the local row is enough; SetConfig is not called again.
    row.subtype = 21;
    monster->PlayAnimation("walk", true);
    monster->OnOverBattle(false);
    EXPECT_EQ(monster->lastAnim, "walk");  // only subtype 20 plays stay3
    // The list still holds the two messages of the first battle, so two more make four. Both are
    // sent whatever the subtype.
    EXPECT_EQ(Heard().size(), 4u);
}

TEST_F(CityElementsTest, MonsterOnItsSlotTurnsItsShowNodeBackAndResetsTheStoredTrigger) {
    using GameMap::Things::Monster;
    // Slot 1's neighbours lie along +x (slot 2) and, the map's y running against world z, +z (slot 3).
    const auto slot = [](std::int32_t id, float cx, float cy, std::vector<std::int32_t> related) {
        Game::DB::map_slot s;
        s.id = id;
        s.cx = cx;
        s.cy = cy;
        s.relatedSlotId = std::move(related);
        return s;
    };
    // Slot 3 has a smaller cy than slot 1 (49 against 50), which puts it towards +z in the world.
    // The records pass through their binary form because the table is read from bytes.
    const std::vector<std::uint8_t> bytes = coretest::CountedBytes(std::vector<Game::DB::map_slot>{
        slot(1, 50.0f, 50.0f, {2, 3}), slot(2, 51.0f, 50.0f, {1}), slot(3, 50.0f, 49.0f, {1})});
    auto data = std::make_shared<Game::DB::map_data>();
    data->slots = std::make_unique<Game::DB::map_slot_tb>(bytes, 0, bytes.size());
    // The slots must be in place before the monster is shown, since its turn is worked out from
    // its slot's neighbours.
    MapConfigMgr::Instance().map_Data = data;
    const char* beast = "Assets/Art/Prefab/Map/Beast.prefab";
    // The animator sits on a child and not on the root, so the monster has to search below its
    // model for it. ShowNode is the child that gets turned back.
    dir.Write(beast, R"({"name": "Beast", "children": [
        {"name": "Body", "components": ["MeshRenderer", {"type": "Animator", "parameters": ["stay3", "attack"]}]},
        {"name": "ShowNode"}]})");
    // The rows are owned through unique_ptr and can't be shared between lists, so the present ones
    // are copied and row 301 is added to the copy. The dictionary is emptied afterwards so that
    // the lookup can find 301.
    auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
    for (const auto& kept : *DataManager::Instance().worldMapResData)
        res->push_back(std::make_unique<::worldMapRes>(*kept));
    res->push_back(std::make_unique<::worldMapRes>());
    res->back()->Id = 301;
    res->back()->buildModel = beast;
    res->back()->boxSize = 2.0f;
    DataManager::Instance().worldMapResData = res;
    DataManager::Instance().worldMapResDict = {};

    Rig();
    auto monster = std::make_unique<Monster>(transform);
    // The element's id doubles as its slot id, so id 1 picks the slot with the two neighbours.
    monster->Data()->SetId(1);
    monster->Data()->SetWorldMapResId(301);
    ::buildings row;
    row.Id = 300;
    row.subtype = 20;
    monster->Data()->SetConfig(&row);
    monster->InitData(false);
    monster->OnShow(root.Get());
    Frames(1);
    ASSERT_NE(monster->Entity(), nullptr);
    // The neighbours lie at yaw 90 (+x) and 0 (+z), and halfway between them is 45.
    EXPECT_NEAR(monster->transAngle, 45.0f, 1e-3f);
    EXPECT_NEAR(monster->Entity()->Obj()->GetTransform()->LocalEulerAngles().y, 45.0f, 1e-3f);
    ASSERT_NE(monster->mShowNode(), nullptr);
    // A child's yaw adds to its parent's: 45 + 135 = 180, so the node faces 180 in the world
    // despite the model's turn.
    EXPECT_NEAR(monster->mShowNode()->LocalEulerAngles().y, 135.0f, 1e-3f);
    const auto* box = monster->Entity()->Obj()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The box has a size of 2, and its centre sits at half of that, so the box stands on the
    // ground.
    EXPECT_FLOAT_EQ(box->Center().y, 1.0f);

    // The model's animator knows its declared parameters, none set.
    engine::Animator* animator = monster->animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->ParameterCount(), 2);
    EXPECT_FALSE(animator->GetTrigger("stay3"));
    monster->OnStartBattle();
    monster->PlayAnimation("attack", false);  // only remembered
    EXPECT_FALSE(animator->GetTrigger("attack"));
    // The trigger is set by hand because PlayAnimation did not set it during the battle. Only then
    // can the reset be seen, and without a reset the attack would compete with stay3.
    animator->SetTrigger("attack");
    monster->OnOverBattle(true);
    EXPECT_FALSE(animator->GetTrigger("attack"));  // the stored trigger is reset first
    EXPECT_TRUE(animator->GetTrigger("stay3"));
    // The end of the battle leaves the turned-back node as it was.
    EXPECT_NEAR(monster->mShowNode()->LocalEulerAngles().y, 135.0f, 1e-3f);
    monster->OnHide();
    // The map data is held by a singleton, so it is dropped before the next test looks up a slot.
    MapConfigMgr::Instance().map_Data = nullptr;
}

TEST_F(CityElementsTest, WorldBossIsOnLayerThirtyThroughout) {
    auto boss = ShownElement<WorldMapBoss>(10);
    ASSERT_NE(boss->Entity(), nullptr);
    engine::Transform* t = boss->Entity()->Obj()->GetTransform();
    EXPECT_EQ(t->GetGameObject()->Layer(), 30);
    // Without a child the loop below would pass having checked nothing.
    ASSERT_GT(t->ChildCount(), 0);
    for (int i = 0; i < t->ChildCount(); ++i)
        EXPECT_EQ(t->GetChild(i)->GetGameObject()->Layer(), 30);
}

// Rivers take the water colours and water the map grid's, and a river turns by its data's yaw.
TEST_F(CityElementsTest, RiversAndWaterTakeTheirOwnColoursAndRiversTheirYaw) {
    using GameMap::Things::Rivers;
    // The two palettes differ, so an element that took the other's colours would fail the
    // comparison.
    ElementRendererSetting setting = Setting();
    setting.WaterColor.Winter = {Rgba(0.1f, 0.2f, 0.9f, 1.0f), Rgba(0.0f, 0.1f, 0.5f, 1.0f)};
    setting.MapGrid.Winter = {Rgba(0.3f, 0.6f, 0.3f, 1.0f), Rgba(0.1f, 0.3f, 0.1f, 1.0f)};
    // The changed setting is written to disk and the cached one dropped, so the next use reads the
    // new file. This has to happen before the elements ask for their colours.
    dir.Write("Resources/Setting/Element Renderer Setting.json", setting.ToJson());
    ElementRendererSetting::ResetCurrent();
    // Built step by step and not through ShownElement, because the yaw has to be in the data
    // before the river is shown.
    auto rivers = std::make_unique<Rivers>(transform);
    rivers->Data()->SetId(14);
    rivers->Data()->SetWorldMapResId(chain_test::kTintedRes);
    rivers->Data()->SetAngle(37.0f);
    rivers->InitData(false);
    rivers->OnShow(root.Get());
    auto water = ShownElement<Water>(15);
    Frames(1);
    ASSERT_NE(rivers->Entity(), nullptr);
    EXPECT_FLOAT_EQ(rivers->Entity()->Obj()->GetTransform()->LocalEulerAngles().y, 37.0f);
    // Read once, so that both expected colours are worked out with the same day and night ratio.
    const float dayNight = DayNightMgr::Instance().DayNightOldRatio();
    // A progress of 1 is the end of the change, so the colours are those of Winter with nothing of
    // Spring mixed in.
    rivers->SeasonChange(SeasonEnum::Spring, SeasonEnum::Winter, 1.0f);
    water->SeasonChange(SeasonEnum::Spring, SeasonEnum::Winter, 1.0f);
    const int mainColor = engine::Shader::PropertyToID("_MainColor");
    EXPECT_EQ(BlockOf(Renderers(*rivers)[0]).GetColor(mainColor),
              setting.WaterColor.GetColor(SeasonEnum::Winter, dayNight));
    EXPECT_EQ(BlockOf(Renderers(*water)[0]).GetColor(mainColor),
              setting.MapGrid.GetColor(SeasonEnum::Winter, dayNight));
    rivers->OnHide();
    water->OnHide();
}

TEST_F(CityElementsTest, RiversScaleByTheShownMapsObstacleScale) {
    using GameMap::Things::Rivers;
    WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::WorldMap);
    EXPECT_FLOAT_EQ(Rivers::RiverScale(), 1.0f);  // no entry
    WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::MiniCampMap);
    EXPECT_FLOAT_EQ(Rivers::RiverScale(), 0.7f);
    // The river is shown while the mini camp map is set, and its model takes the 0.7 of that map.
    auto river = ShownElement<Rivers>(11);
    ASSERT_NE(river->Entity(), nullptr);
    EXPECT_FLOAT_EQ(river->Entity()->Obj()->GetTransform()->LocalScale().x, 0.7f);
    // The scene type is global state, so it is set back for the tests that follow.
    WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::WorldMap);
}

}  // namespace

namespace {

class FoodAnimTest : public chain_test::ChainFixture {
protected:
    // Makes an animal whose kind is told by its object's name. The animator is added before
    // FoodAnim, so it is there when the component looks for it. The scene object owns the returned
    // component.
    FoodAnim* Animal(const std::string& name, bool withParameter) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::Animator* a = go->AddComponent<engine::Animator>();
        if (withParameter) {  // makes the parameter known
            a->SetTrigger("sp");
            // The reset leaves the parameter known but not set, so a trigger found later comes
            // from a play.
            a->ResetTrigger("sp");
        }
        return go->AddComponent<FoodAnim>();
    }
};

TEST_F(FoodAnimTest, PausesByAnimalAndNeverPlaysWithoutParameters) {
    Frames(1);
    // The pauses are random, so the limits are tried on twenty pairs and not on one.
    for (int round = 0; round < 20; ++round) {
        FoodAnim* big = Animal("dazhu", true);
        FoodAnim* small = Animal("yang", true);
        Frames(1);
        // No frame runs between this reading and the checks, so playTime - now is the pause just
        // drawn: 30 to 40 s for "dazhu", 20 to 30 s for "yang".
        const float now = engine::Time::GetTime();
        big->NextTime();
        small->NextTime();
        EXPECT_GE(big->playTime - now, 30.0f);
        EXPECT_LE(big->playTime - now, 40.0f);
        EXPECT_GE(small->playTime - now, 20.0f);
        EXPECT_LE(small->playTime - now, 30.0f);
    }
    FoodAnim* mute = Animal("dazhu", false);
    FoodAnim* playing = Animal("yang", true);
    Frames(1);
    const float firstMute = mute->playTime;
    const float firstPlay = playing->playTime;
    // With frames of one second, 45 of them go past the longest pause of either animal, 40 s and
    // 30 s, so both come due at least once.
    Frames(45);
    EXPECT_EQ(mute->playTime, firstMute);  // never played: no new pause drawn
    EXPECT_EQ(mute->Animator()->Triggers().count("sp"), 0u);
    EXPECT_GT(playing->playTime, firstPlay);  // played at least once
}

// A play shows the big animals' and the alpaca's extra effect one second later and hides it
// after their time (frames are one second); other animals have none.
TEST_F(FoodAnimTest, APlayShowsTheEffectForTheAnimalsTime) {
    struct Case {
        const char* name;
        int shownFrom;  // frames after the play; 0: never shown
        int hiddenFrom;
    };
    // For "dazhu" the effect is visible after frames 1 to 9 and gone at 10; for "dayangtuo" it is
    // visible after frame 1 alone; "yang" keeps it hidden.
    for (const Case& c : {Case{"dazhu", 1, 10}, Case{"dayangtuo", 1, 2}, Case{"yang", 0, 0}}) {
        FoodAnim* animal = Animal(c.name, true);
        engine::GameObject* fx = engine::GameObject::Create("effect");
        fx->SetActive(false);
        animal->effect = fx;
        Frames(1);
        // NextTime plays at once besides drawing the next pause, so the frames are counted from
        // this call.
        animal->NextTime();
        for (int k = 1; k <= 11; ++k) {
            Frames(1);
            const bool shown = c.shownFrom > 0 && k >= c.shownFrom && k < c.hiddenFrom;
            EXPECT_EQ(fx->ActiveSelf(), shown) << c.name << " after " << k << " s";
        }
        // The animal is removed so that it plays no further part while the next case runs.
        engine::Destroy(animal->GetGameObject());
    }
}

// The next play cancels a pending hide: the effect stays until the later play's time is up.
TEST_F(FoodAnimTest, TheNextPlayCancelsThePendingHide) {
    FoodAnim* animal = Animal("dazhu", true);
    engine::GameObject* fx = engine::GameObject::Create("effect");
    animal->effect = fx;
    Frames(1);
    animal->NextTime();
    Frames(5);
    ASSERT_TRUE(fx->ActiveSelf());
    // The second play comes 5 s after the first. Its effect lasts until 10 s after this call,
    // which is 15 s after the first.
    animal->NextTime();
    Frames(7);  // beyond the first play's 10 s
    EXPECT_TRUE(fx->ActiveSelf());
    // Now 7 + 4 = 11 s have passed since the second play, one more than the effect's time.
    Frames(4);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(FoodAnimTest, TheSharedGeneratorIsUntouched) {
    // A fixed seed gives a known starting state, and comparing states shows even a single draw
    // from the shared generator.
    engine::Random::InitState(1234);
    const engine::RandomState before = engine::Random::State();
    Animal("dazhu", true);
    Animal("dayangtuo", true);
    // Sixty seconds are longer than the 40 s that "dazhu" waits at most, so pauses are drawn again
    // during the run and not just at the start.
    Frames(60);
    EXPECT_EQ(engine::Random::State(), before);
}

}  // namespace
