/*
 * Checks how MapGameController queues fog cells, works through its queue, makes roads and
 * obstacles per block, remembers the camera and loads map records. Both fixtures build on
 * RoadsFixture, whose recording objects (roadLinks, battle) collect what the controller asks for,
 * so many checks compare lists of recorded calls. The controller is a singleton whose state the
 * tests read through public fields such as WaitPreCreateObjs, insertIdx and waitIdx. Control runs
 * from Start, which fills the queue when fog is on, through polls that run queued actions, to
 * Stop, after which blocks can be made again. The load tests enter through InitData instead, once
 * from C++ and once from a Lua script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "script/zlua_mgr.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/map/map_road_configs.h"
#include "worldmap/core/map/tests/roads_fixture.h"

namespace {

// Adds a TestCamera that the controller reads and moves. The base fixture is constructed first, so
// whatever it sets up is in place before Instance() is called for the member below.
class MapGameControllerTest : public roads_test::RoadsFixture {
protected:
    // Members with initialisers are built before this body runs, so camera already points at an
    // object when it is handed over.
    MapGameControllerTest() { MapGameController::SetCameraPoints(camera); }

    // Every queued fog cell made, poll by poll, as the controller would over time.
    void DrainFog() {
        // The call answers true once the queue has nothing left to run. There is no limit on the
        // loop, so a controller that kept answering false would hang the test instead of failing
        // it.
        while (!controller.OnCreateObstacle()) {
        }
    }

    MapGameController& controller = MapGameController::Instance();
    std::shared_ptr<roads_test::TestCamera> camera = std::make_shared<roads_test::TestCamera>();
};

TEST_F(MapGameControllerTest, FogOfAMapOf2080By3120QueuesSixHundredCellsNearTheCityFirst) {
    roadLinks->fog = true;
    camera->city = {300.0f, 0.0f, -300.0f};
    controller.Start();
    // Cells lie 128 apart with centres at x = 128 * i + 64 and z = -(128 * j + 64). With i from -2
    // to 17 that is 20 columns, so 600 cells make 30 rows, including a border outside the map.
    ASSERT_EQ(controller.WaitPreCreateObjs.size(), 600u);
    EXPECT_EQ(roadLinks->fogInit, (std::vector<std::vector<std::int32_t>>{{2080, 3120}}));
    // After Start, insertIdx equals the number of cells placed in the front part of the queue,
    // those closer than 400 units to the city. It is copied before draining so that the loop below
    // can find the boundary.
    const std::int32_t near = controller.insertIdx;
    EXPECT_GT(near, 0);
    DrainFog();
    ASSERT_EQ(roadLinks->cells.size(), 600u);
    const auto sqr = [this](const FogCellSpec& c) {
        const float dx = c.pos.x - camera->city.x;
        const float dz = c.pos.z - camera->city.z;
        return dx * dx + dz * dz;
    };
    // 160000 is 400 squared, which avoids a square root. The equality checks both directions: a
    // cell before position near must be close, and one from that position on must not be.
    for (std::int32_t k = 0; k < 600; ++k)
        EXPECT_EQ(sqr(roadLinks->cells[static_cast<std::size_t>(k)]) < 160000.0f, k < near) << k;
    // Scan order within the near cells: i outer, j inner.
    EXPECT_EQ(roadLinks->cells[0].gridPos, (engine::Vector2Int{-64, -192}));  // i -1, j 1
    // Creation order is near first, so the lowest and highest columns can sit anywhere in the list
    // and have to be searched for.
    const auto minmax = std::minmax_element(
        roadLinks->cells.begin(), roadLinks->cells.end(),
        [](const FogCellSpec& a, const FogCellSpec& b) { return a.gridPos.x < b.gridPos.x; });
    EXPECT_EQ(minmax.first->gridPos.x, -192);   // i = -2
    EXPECT_EQ(minmax.second->gridPos.x, 2240);  // i = 17
    const auto inside = std::count_if(roadLinks->cells.begin(), roadLinks->cells.end(),
                                      [](const FogCellSpec& c) { return c.buildingId == 9201; });
    // The last inside column has x = 15 * 128 + 64 = 1984, and the next would be 2112, past 2080.
    // Along z, j 23 gives 3008 and j 24 gives 3136, past 3120. Building id 9201 marks an inside
    // cell, 9202 an outside one.
    EXPECT_EQ(inside, 16 * 24);  // i 0..15 (x < 2080), j 0..23 (|z| < 3120)
    EXPECT_EQ(camera->fogBoundary, (std::vector<float>{2080.0f, 3120.0f}));
}

TEST_F(MapGameControllerTest, InsideCellsCarryTheirIndexAndOutsideCellsKeepOrShiftTheirPlace) {
    roadLinks->fog = true;
    SetMapRow(1920, 3120, 2080, 3120);  // a map narrower than its fog: offsets of -160 along x
    controller.Start();
    DrainFog();
    // Looks a cell up by its final grid position, after any shift. The pointer refers into
    // roadLinks->cells, so nothing may add cells while a result is in use, which is why the queue
    // is drained first.
    const auto find = [this](std::int32_t x, std::int32_t z) -> const FogCellSpec* {
        for (const FogCellSpec& c : roadLinks->cells)
            if (c.gridPos == engine::Vector2Int{x, z}) return &c;
        return nullptr;
    };
    const FogCellSpec* inside = find(320, -704);  // i 2, j 5
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->buildingId, 9201);
    // The index joins both coordinates: 2 * 1000 + 5 = 2005. Outside cells carry -1 instead.
    EXPECT_EQ(inside->Index, 2005);
    EXPECT_EQ(inside->x, 2);
    EXPECT_EQ(inside->z, 5);
    const FogCellSpec* left = find(-64, -704);  // i -1 inside the rows: outside, kept in place
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->buildingId, 9202);
    EXPECT_EQ(left->Index, -1);
    EXPECT_EQ(left->pos, (engine::Vector3{-64.0f, 0.0f, -704.0f}));
    // i 15 (x 1984 >= 1920): outside and shifted by the offsets.
    const FogCellSpec* shifted = find(1984 - 160, -704);
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->buildingId, 9202);
    EXPECT_EQ(shifted->pos, (engine::Vector3{1824.0f, 0.0f, -704.0f}));
}

TEST_F(MapGameControllerTest, NoFogLogicQueuesNothingAndSizesNoBoundary) {
    controller.Start();
    EXPECT_TRUE(controller.WaitPreCreateObjs.empty());
    EXPECT_EQ(controller.insertIdx, 0);
    EXPECT_TRUE(camera->fogBoundary.empty());
    EXPECT_EQ(battle->poolRegistrations, 1);
    EXPECT_EQ(BattleNotes(), "start");
    // The path controller is told to resize even without fog, so that step must not depend on the
    // fog branch.
    EXPECT_EQ(roadLinks->resized, (std::vector<IWorldMapResize*>{&CityPathController::Instance()}));
}

TEST_F(MapGameControllerTest, QueuePolledFromPointTwoSecondsEveryTenthAHundredAPoll) {
    const float startedAt = engine::Time::GetTime();
    controller.Start();
    int made = 0;
    // Without fog the queue is empty after Start, so these 250 actions are its whole content. They
    // capture made by reference and have all run before the test returns.
    for (int i = 0; i < 250; ++i)
        controller.WaitPreCreateObjs.push_back([&made] { ++made; });
    std::vector<int> madeAt;
    std::vector<float> pollTimes;
    for (int frame = 0; frame < 8; ++frame) {
        const int before = made;
        const std::int32_t idx = controller.waitIdx;
        player.RunFrame();
        // A poll that runs no action can still be seen, because finishing the queue advances
        // waitIdx. That is how the fourth poll is recorded although made stays at 250.
        if (made != before || controller.waitIdx != idx)
            pollTimes.push_back(engine::Time::GetTime() - startedAt);
        madeAt.push_back(made);
    }
    // The first frame falls before the 0.2 s delay and makes nothing. Then come 100, 100 and the
    // remaining 50, and the last frames show that a finished queue is not run again.
    EXPECT_EQ(madeAt, (std::vector<int>{0, 100, 200, 250, 250, 250, 250, 250}));
    ASSERT_EQ(pollTimes.size(), 4u) << "three polls with actions and a fourth that reports done";
    EXPECT_NEAR(pollTimes[0], 0.2f, 1e-3f);
    EXPECT_EQ(controller.waitIdx, 1);
    // The vision set-up runs once over all eight frames, not once per poll.
    EXPECT_EQ(roadLinks->visionInits, 1);
}

TEST_F(MapGameControllerTest, QuickStopAndStartQueuesEachCellOnce) {
    roadLinks->fog = true;
    controller.Start();
    controller.Stop();
    EXPECT_EQ(BattleNotes(), "start exit");
    controller.Start();
    // A second Start has to begin with an empty queue. Cells left over from the first run would
    // give 1200 here.
    EXPECT_EQ(controller.WaitPreCreateObjs.size(), 600u);
    DrainFog();
    EXPECT_EQ(roadLinks->cells.size(), 600u);
    // The object must outlive the quick restart. Frames pass before the lookup, so a destruction
    // still pending from Stop would have taken effect by then.
    player.RunFrames(2);
    EXPECT_NE(engine::GameObject::Find("MapGameController"), nullptr);
}

TEST_F(MapGameControllerTest, BlockElementsAreMadeOncePerKeyAndAgainAfterStop) {
    controller.CreateBlockElement(7);
    controller.CreateBlockElement(7);
    controller.CreateBlockElement(99);  // no such block
    // The repeated call adds nothing, since the key is remembered as made. Road 12345 has no
    // configuration, so it is logged and passed over while 40002 and 40003 are still made.
    EXPECT_EQ(roadLinks->roads, (std::vector<std::int32_t>{40002, 40003}));
    EXPECT_EQ(roadLinks->obstacles, (std::vector<std::int32_t>{1})) << "2 has no building row, 3 is missing";
    EXPECT_TRUE(log.Contains("找不到路径Id:12345的配置"));
    controller.Stop();
    controller.CreateBlockElement(7);
    // Stop forgets the keys already made, so block 7 delivers its two roads again: 2 + 2 = 4. The
    // recorder keeps the entries of both runs.
    EXPECT_EQ(roadLinks->roads.size(), 4u);
}

TEST_F(MapGameControllerTest, GpuRoadsMakeOneWholeMapRoadOncePerRun) {
    GlobalSetting::IsUseComputeShader = true;
    controller.CreateBlockElement(7);
    controller.CreateBlockElement(8);
    EXPECT_TRUE(roadLinks->roads.empty());
    // The recorded values are the road id, the map's centre and its size: 2080 / 2 = 1040 and
    // -3120 / 2 = -1560, as z runs negative. Block 8 adds no second road because this one covers
    // the whole map.
    EXPECT_EQ(roadLinks->wholeRoads,
              (std::vector<std::vector<std::int32_t>>{{40002, 1040, -1560, 2080, 3120}}));
    controller.Stop();
    controller.CreateBlockElement(8);
    EXPECT_EQ(roadLinks->wholeRoads.size(), 2u);
}

TEST_F(MapGameControllerTest, CameraPointsAnswerFalseWithoutARecordOrAStoredPoint) {
    // The outputs start at 1, so the zeros checked below prove that a call answering false still
    // writes them.
    float x = 1.0f;
    float z = 1.0f;
    std::int32_t type = 1;
    EXPECT_FALSE(controller.GetCameraLastPointAanZoom(x, z));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_FALSE(controller.GetCameraLastZoomType(type));
    EXPECT_EQ(type, 0);
    controller.Reset();  // no record: nothing stored, nothing thrown
    controller.SetCameraLastPointAanZoom();
    EXPECT_TRUE(camera->moved.empty());

    // InitMap makes the records. From here on Reset has somewhere to store the camera's point,
    // zoom and zoom type.
    controller.InitMap();
    camera->root = {10.0f, 0.0f, -20.0f};
    camera->zoom = 0.0f;
    camera->zoomType = 3;
    controller.Reset();
    // A zoom of 0 counts as nothing stored, but the zoom type has its own answer and remains
    // available.
    EXPECT_FALSE(controller.GetCameraLastPointAanZoom(x, z)) << "a zoom of 0";
    EXPECT_TRUE(controller.GetCameraLastZoomType(type));
    EXPECT_EQ(type, 3);
    camera->root = {};
    camera->zoom = 0.5f;
    controller.Reset();
    EXPECT_FALSE(controller.GetCameraLastPointAanZoom(x, z)) << "a point of (0, 0, 0)";
    camera->root = {10.0f, 0.0f, -20.0f};
    controller.Reset();
    EXPECT_TRUE(controller.GetCameraLastPointAanZoom(x, z));
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(z, -20.0f);
    controller.SetCameraLastPointAanZoom();
    // The stored values go back to the camera as x, y, z and zoom in one call.
    EXPECT_EQ(camera->moved, (std::vector<std::vector<float>>{{10.0f, 0.0f, -20.0f, 0.5f}}));
    controller.ClearCameraLastPointAndZoom(Game::DB::SceneType::WorldMap);
    EXPECT_FALSE(controller.GetCameraLastPointAanZoom(x, z));
    EXPECT_FALSE(controller.GetCameraLastZoomType(type));
}

TEST_F(MapGameControllerTest, MapRecordsAreMadeOnceInTheirClasses) {
    controller.InitMap();
    ASSERT_NE(controller.mMap, nullptr);
    EXPECT_EQ(controller.mMap->size(), 8u);
    EXPECT_NE(dynamic_cast<MapWorld*>(controller.mMap->at(Game::DB::SceneType::WorldMap).get()), nullptr);
    EXPECT_NE(dynamic_cast<MapKing*>(controller.mMap->at(Game::DB::SceneType::KingPlayoffMap).get()),
              nullptr);
    // The pointer does not own the record, mMap does. The same address after a second InitMap
    // shows that existing records are kept, together with the camera values stored in them.
    MapBase* first = controller.CurrentMap();
    controller.InitMap();
    EXPECT_EQ(controller.CurrentMap(), first);
}

}  // namespace

namespace {

// Uses the shared fixture as it is. No TestCamera is set here, and each test fetches the
// controller itself.
class MapGameControllerLoadTest : public roads_test::RoadsFixture {};

TEST_F(MapGameControllerLoadTest, InitDataShowsTheSceneTypeAndLoadsItsRecordWithoutWaiting) {
    MapGameController& controller = MapGameController::Instance();
    bool loaded = false;
    controller.InitData(Game::DB::SceneType::KingMap, [&loaded] { loaded = true; });
    EXPECT_EQ(WorldMapLinks::Battle().BattleSceneType(), Game::DB::SceneType::KingMap);
    // The record is already there before a single frame has run. Only its data arrives later, so
    // code that reads the record must not take its presence as a finished load.
    MapBase* king = controller.CurrentMap();
    ASSERT_NE(dynamic_cast<MapKing*>(king), nullptr);
    player.RunFrames(3);
    // No map row 3: the load ends early, names why, and never calls back.
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(king->LoadError.has_value());
    EXPECT_NE(king->LoadError->find("no map row 3"), std::string::npos) << *king->LoadError;
}

TEST_F(MapGameControllerLoadTest, AScriptLoadsTheWorldMapAndUsesTheControllersSurface) {
    SetMapRow(640, 960, 640, 960);
    const auto db = roads_test::RoadsDatabase();
    // The data files have to exist before the script below calls InitData, because that call
    // starts the load.
    dir.Write("Assets/Configs/Map/worldmap_clientdatas_v1.bytes", std::string(db.begin(), db.end()));
    dir.Write("Assets/Configs/gridInfo.txt", std::string(11 * 4, '\0'));
    dir.Write("Assets/Configs/boundaryPointJson.area", R"({"areas": []})");
    dir.Write("Assets/Configs/Map/boundaryPointVisonJson_v1.visionArea", "");
    MapObstacleConfigMgr obstacles;
    // GetBlock makes the record on first use and returns a reference, so the assignment changes
    // the stored entry. A script gets a copy instead, as the road check in the script shows.
    obstacles.GetBlock(31).res = 5001;
    obstacles.GetBlock(32).angle = 90.0f;
    dir.Write("Assets/Configs/Map/obstacles.asset", obstacles.Save().dump());
    dir.Write("Assets/Configs/Map/broken.asset", R"({"items": []})");
    // Results are left in Lua globals so that later chunks can read them, while names marked local
    // are gone when this chunk ends. Output parameters of the C++ getters come back as extra
    // return values after the bool. Scene type 99, which has no class of its own, answers MapKing.
    Lua(R"(
        local controller = CS.MapGameController.Instance
        CS.MapObstacleConfigMgr.LoadAsset("Assets/Configs/Map/obstacles.asset", function(m) controller.mapObstacleMgrDict = m end)
        CS.MapObstacleConfigMgr.LoadAsset("Assets/Configs/Map/broken.asset", function(m) broken = m == nil end)
        loaded = 0
        controller:InitData(1, function() loaded = loaded + 1 end)
        local ok, x, z = controller:GetCameraLastPointAanZoom()
        point = tostring(ok) .. " " .. x .. " " .. z
        local typed, zoomType = controller:GetCameraLastZoomType()
        zoom = tostring(typed) .. " " .. zoomType
        polls = 0
        controller:RegisterWaitEvent(function() polls = polls + 1; return polls >= 2 end)
        controller:RegisterWaitEvent(nil)
        local scales = CS.MapGameController.ObstacleScale
        camp = scales:get_Item(8)
        scales:set_Item(1, 0.5)
        local found, scale = scales:TryGetValue(1)
        world = tostring(found) .. " " .. scale
        kinds = CS.MapGameController.CreateSceneTypes:get_Item(1) .. " " .. CS.MapGameController.CreateSceneTypes:get_Item(99)
        controller.mapRoadMgrDict = CS.MapRoadConfigMgr()
        controller.mapRoadMgrDict:GetBlock(7).Id = 100  -- a copy: the stored record keeps its id
        roads = controller.mapRoadMgrDict.Count .. " " .. tostring(controller.mapRoadMgrDict:ContainsKey(7))
            .. " " .. controller.mapRoadMgrDict:get_Item(7).Id .. " " .. tostring(controller.mapRoadMgrDict:get_Item(8))
    )");
    MapGameController& controller = MapGameController::Instance();
    auto* env = ZluaMgr::Instance().LuaEnv();
    // Evaluates a global by name and returns it as text.
    const auto text = [env](const char* name) {
        return env->DoString(std::string("return ") + name, name)[0].As<std::string>();
    };
    EXPECT_EQ(WorldMapLinks::Battle().BattleSceneType(), Game::DB::SceneType::WorldMap);
    // Waits at most 60 frames and stops at the first callback, so a load that never finishes fails
    // the checks below instead of hanging.
    for (int i = 0; i < 60 && env->DoString("return loaded", "l")[0].As<int>() == 0; ++i)
        player.RunFrame();
    ASSERT_NE(controller.CurrentMap(), nullptr);
    // The message is evaluated only when the check fails, which means LoadError holds a value, so
    // the dereference is valid there.
    EXPECT_FALSE(controller.CurrentMap()->LoadError.has_value()) << *controller.CurrentMap()->LoadError;
    EXPECT_EQ(env->DoString("return loaded", "l")[0].As<int>(), 1);
    EXPECT_EQ(text("point"), "false 0.0 0.0");
    EXPECT_EQ(text("zoom"), "false 0");
    EXPECT_FLOAT_EQ(env->DoString("return camp", "c")[0].As<float>(), 0.7f);
    EXPECT_EQ(text("world"), "true 0.5");
    EXPECT_EQ(text("kinds"), "MapWorld MapKing");
    EXPECT_EQ(text("roads"), "1 true 7 nil");
    // The saved obstacle asset came through the resource manager; the one of another form is refused.
    EXPECT_TRUE(env->DoString("return broken", "b")[0].As<bool>());
    Lua(R"(
        local obstacles = CS.MapGameController.Instance.mapObstacleMgrDict
        obstacleText = obstacles.Count .. " " .. obstacles:get_Item(31).res .. " " .. obstacles:get_Item(32).angle
    )");
    EXPECT_EQ(text("obstacleText"), "2 5001 90.0");
    ASSERT_NE(controller.mapRoadMgrDict, nullptr);
    EXPECT_TRUE(controller.mapRoadMgrDict->ContainsKey(7));

    // The script's wait event is polled every 0.1 s until it answers true; the none one is ignored.
    ASSERT_EQ(controller._waitEvents.size(), 1u);
    controller.IsRuning = true;
    controller.IsWaitEvent = true;
    // The flags and the interval are set by hand because OnWaitEvent is called directly, not by
    // frames. The event answers true on its second poll, so the other two calls must not reach it:
    // 2 polls out of 4, with waitIdx moved on to 1.
    for (int i = 0; i < 4; ++i) {
        controller.doInterval = 0.1f;
        controller.OnWaitEvent();
    }
    EXPECT_EQ(env->DoString("return polls", "p")[0].As<int>(), 2);
    EXPECT_EQ(controller.waitIdx, 1);
    // ObstacleScale is static and would keep the 0.5 set by the script after this test.
    MapGameController::ObstacleScale.erase(Game::DB::SceneType::WorldMap);
}

}  // namespace
