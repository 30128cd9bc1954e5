/*
 * Exercises road paths drawn as rows of points: which points show, which atlas cell they carry,
 * how a cut connection flickers before it settles, and how queued points are made and recycled.
 * Most tests load a path through the fixture, drain the static wait queue with FixedUpdate, then
 * replace the Lua table `connect` and call UpRoadPointType to see the cells follow. The road
 * manager is a singleton, so its flicker flag, pools and queue are shared by the steps of a test.
 * The later groups check how templates are refused and what scripts can reach.
 */
#include <gtest/gtest.h>

#include "worldmap/core/map/tests/roads_fixture.h"

namespace {

using roads_test::RoadRow;

class RoadPointPathTest : public roads_test::RoadsFixture {
protected:
    // The path of the road with its points made (the drain run until nothing waits).
    MapRoadPointPath* ShownPath(const Game::DB::map_road& road) {
        // Null when the model did not load, so callers assert before using it. The ten steps are a
        // bound against a queue that never empties; at fifty points a step they cover 500 points.
        MapRoadPointPath* path = PathFor(road);
        for (int i = 0; i < 10 && MapCityRoadController::WaitCount() > 0; ++i)
            MapCityRoadController::FixedUpdate();
        return path;
    }
    // The same manager that PathFor loads through, so a flag set here also affects paths already
    // handed out.
    MapCityRoadController& roads = MapCityRoadController::Instance();
};

TEST_F(RoadPointPathTest, IntervalRuleShowsEveryNthPointAndTreatsMinusOneAndZeroWithoutDividing) {
    struct Case {
        std::int32_t interval;
        std::vector<bool> shown;  // indices 0..9
    } cases[] = {
        {1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {1, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
        {-1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    MapRoadPointPath* path = ShownPath(RoadRow(40002, 10));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetGameObject()->Name(), "road_40002");
    ASSERT_EQ(path->roadPoint.size(), 10u);
    for (const Case& c : cases) {
        // One path goes through all the intervals, so each call must also bring back what the one
        // before hid: after 3 leaves only 0, 3, 6 and 9, the -1 case needs the other six again.
        path->UpRoadPointActive(c.interval);
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(!Parked(*path, i), c.shown[i]) << "interval " << c.interval << " index " << i;
            if (!c.shown[i]) continue;
            const engine::Vector3 p = path->m_roadPointList[i];
            const engine::Transform* tf = path->roadPoint.find(p)->second.roadObj.TF.Get();
            // The middle number of a path position is a heading, not a height. Point 3 of road
            // 40002 is {9, 45, -8}: it lies at {9, 0, -8} and is turned by 45 degrees about y.
            EXPECT_EQ(tf->LocalPosition(), (engine::Vector3{p.x, 0.0f, p.z}));
            EXPECT_NEAR(tf->LocalEulerAngles().y, 45.0f, 1e-3f);
        }
    }
}

TEST_F(RoadPointPathTest, KingRoadsShowCellsOneAndTwoOtherRoadsThreeAndFour) {
    // Road 40002 follows the key "1_2" and road 40003 the key "1_3", so both start connected and
    // show the lower cell of their pair.
    Lua(R"(connect = {["1_2"] = true, ["1_3"] = true})");
    MapRoadPointPath* ordinary = ShownPath(RoadRow(40002, 10));
    MapRoadPointPath* king = ShownPath(RoadRow(40003, 4));
    ASSERT_TRUE(ordinary && king);
    EXPECT_EQ(Cells(*ordinary), std::vector<std::int32_t>(10, 3));
    EXPECT_EQ(Cells(*king), std::vector<std::int32_t>(4, 1));
    // A 2 x 2 atlas: cell 1 is the top-left quarter.
    const ModelUV_ST* muv = king->roadPoint.begin()->second.roadObj.MUV.Get();
    EXPECT_EQ(muv->TilingOffset, (engine::Vector4{2.0f, 2.0f, 0.0f, 0.0f}));
    Lua(R"(connect = {})");
    ordinary->UpRoadPointType();
    king->UpRoadPointType();
    EXPECT_EQ(Cells(*ordinary), std::vector<std::int32_t>(10, 4));
    EXPECT_EQ(Cells(*king), std::vector<std::int32_t>(4, 2));
    // Cell 2 is one column to the right: the tiling stays 2 and the x offset becomes 1/2.
    EXPECT_EQ(muv->TilingOffset, (engine::Vector4{2.0f, 2.0f, 0.5f, 0.0f}));
}

TEST_F(RoadPointPathTest, UnchangedConnectionDoesNothing) {
    MapRoadPointPath* path = ShownPath(RoadRow(40002, 10));
    ASSERT_NE(path, nullptr);
    // With flicker on, a change taken by mistake would also start a flicker and show in IsChange.
    roads.IsFlicker = true;
    ModelUV_ST* muv = path->roadPoint.begin()->second.roadObj.MUV.Get();
    // 99 is a mark that no cell uses; rewriting the cells, even with the same look, would put 3
    // back over it.
    muv->Index = 99;
    path->UpRoadPointType();
    EXPECT_EQ(muv->Index, 99);
    EXPECT_FALSE(path->IsChange);
}

TEST_F(RoadPointPathTest, CutWithoutFlickerTurnsGrayAtOnce) {
    MapRoadPointPath* path = ShownPath(RoadRow(40002, 10));
    ASSERT_NE(path, nullptr);
    Lua(R"(connect = {})");
    path->UpRoadPointType();
    // No frame runs between the call and this check, so the cells must have changed inside
    // UpRoadPointType itself.
    EXPECT_EQ(Cells(*path), std::vector<std::int32_t>(10, 4));
    EXPECT_FALSE(path->IsChange);
    EXPECT_FALSE(path->IsInvoking("Flicker"));
}

TEST_F(RoadPointPathTest, CutWithFlickerFlipsSixTimesAndSettlesCutAfterTwoPointOneSecondsEveryTime) {
    MapRoadPointPath* path = ShownPath(RoadRow(40002, 10));
    ASSERT_NE(path, nullptr);
    roads.IsFlicker = true;
    engine::Time::SetTimeScale(0.01f);  // 10 ms frames: each step is late by less than a frame
    // The second round shows that a path which has flickered and settled can be connected and cut
    // again with the same timing.
    for (int round = 0; round < 2; ++round) {
        Lua(R"(connect = {["1_2"] = true})");
        path->UpRoadPointType();
        ASSERT_EQ(Cells(*path)[0], 3) << round;
        Lua(R"(connect = {})");
        // Read before the call, because the flicker starts inside it.
        const float cutAt = engine::Time::GetTime();
        path->UpRoadPointType();
        EXPECT_EQ(Cells(*path)[0], 4) << "the cut look at once";
        int flips = 0;
        // The cut look is already on, so only later changes count: 4 to 3, 4, 3, 4, 3 and 4 is six
        // flips, and an even number ends on the cut look.
        std::int32_t last = 4;
        float settledAfter = -1.0f;
        // 400 frames of 10 ms are 4 seconds, well past the expected 2.1. If the flicker never
        // ends, settledAfter stays -1 and the check below fails instead of the loop hanging.
        for (int frame = 0; frame < 400 && settledAfter < 0.0f; ++frame) {
            player.RunFrame();
            const std::int32_t now = Cells(*path)[0];
            if (now != last) ++flips;
            last = now;
            if (!path->IsChange) settledAfter = engine::Time::GetTime() - cutAt;
        }
        EXPECT_EQ(flips, 6) << round;
        // The tolerance is seven and a half frames, which leaves room for the lateness of single
        // steps to add up.
        EXPECT_NEAR(settledAfter, 2.1f, 0.075f) << round;
        EXPECT_EQ(Cells(*path), std::vector<std::int32_t>(10, 4)) << round;
        EXPECT_FALSE(path->isEnabled);
    }
}

TEST_F(RoadPointPathTest, RecycledPathStopsItsFlickerAndLeavesTheNextRoadAlone) {
    MapRoadPointPath* path = ShownPath(RoadRow(40002, 10));
    ASSERT_NE(path, nullptr);
    roads.IsFlicker = true;
    Lua(R"(connect = {})");
    path->UpRoadPointType();
    // Four frames of 0.1 s are 0.4 s, well short of the 2.1 s the flicker takes.
    player.RunFrames(4);  // mid-flicker
    ASSERT_TRUE(path->IsChange);
    // The object goes back to the pool and serves another road next, so its flicker has to end
    // here and not when its time runs out.
    roads.RecycleMapRoad(path);
    EXPECT_FALSE(path->IsChange);
    Lua(R"(connect = {["1_3"] = true})");
    MapRoadPointPath* again = ShownPath(RoadRow(40003, 4));
    ASSERT_EQ(again, path) << "taken from the pool";
    EXPECT_EQ(again->GetGameObject()->Name(), "road_40003");
    // 30 frames are 3 s, longer than a whole flicker. A step left over from the first road would
    // by now have changed the cells or disabled the path.
    player.RunFrames(30);
    EXPECT_EQ(Cells(*again), std::vector<std::int32_t>(4, 1)) << "the connected king road stays connected";
    EXPECT_TRUE(again->isEnabled);
}

TEST_F(RoadPointPathTest, WaitingPointsAreMadeFiftyAStepInQueueOrder) {
    MapRoadPointPath* path = PathFor(RoadRow(80004, 120));
    ASSERT_NE(path, nullptr);
    // Nothing is drained when PathFor returns, so each FixedUpdate in the loop below is one
    // counted step.
    EXPECT_EQ(MapCityRoadController::WaitCount(), 120u);
    EXPECT_TRUE(path->roadPoint.empty());
    std::vector<std::size_t> made;
    for (int step = 0; step < 3; ++step) {
        MapCityRoadController::FixedUpdate();
        made.push_back(path->roadPoint.size());
    }
    // Two full steps of 50 and a last one with the remaining 20.
    EXPECT_EQ(made, (std::vector<std::size_t>{50, 100, 120}));
    const auto first = path->roadPoint.begin();
    EXPECT_EQ(first->first, path->m_roadPointList[0]) << "the first queued point is made first";
    EXPECT_EQ(first->second._index, 0);
    // One more step runs with no points left to make, and the queue must be empty after it.
    MapCityRoadController::FixedUpdate();
    EXPECT_EQ(MapCityRoadController::WaitCount(), 0u);
}

TEST_F(RoadPointPathTest, HiddenRoadsWaitingPointsAreDroppedAtTheNextStep) {
    MapRoadPointPath* path = PathFor(RoadRow(80004, 120));
    ASSERT_NE(path, nullptr);
    // Makes 50 of the 120 points, so that recycling meets both made points and 70 that still wait.
    MapCityRoadController::FixedUpdate();
    roads.RecycleMapRoad(path);
    MapCityRoadController::FixedUpdate();
    EXPECT_EQ(MapCityRoadController::WaitCount(), 0u);
    EXPECT_TRUE(path->roadPoint.empty());
    // The 50 made points went back to the point pool: the next road needs no new objects.
    EXPECT_EQ(roads.RoadObjPool.size(), 50u);
    MapRoadPointPath* next = PathFor(RoadRow(40002, 10));
    // These ten are there without a FixedUpdate: points taken from the pool do not go through the
    // wait queue.
    EXPECT_EQ(next->roadPoint.size(), 10u);
    EXPECT_EQ(MapCityRoadController::WaitCount(), 0u);
}

TEST_F(RoadPointPathTest, HidingTheBossLayerParksEveryRoadPointAndShowingBringsThemBack) {
    auto camera = std::make_shared<roads_test::TestCamera>();
    // Set before the path is loaded, so that its points are made under this camera's transform.
    MapGameController::SetCameraPoints(camera);
    MapRoadPointPath* path = ShownPath(RoadRow(40002, 10));
    ASSERT_NE(path, nullptr);
    const engine::Transform* point = path->roadPoint.begin()->second.roadObj.TF.Get();
    EXPECT_EQ(point->Parent(), camera->allPoints.Get());
    const engine::Vector3 before = point->Position();
    // Only the shared parent moves. The points keep their local places and are carried along,
    // which is why showing the layer again restores their exact world positions.
    MapCityRoadController::HeidBossLayer();
    EXPECT_EQ(camera->allPoints->Position(), MapCityRoadController::clearPos);
    EXPECT_FALSE(point->Position() == before);
    MapCityRoadController::ShowBossLayer();
    EXPECT_EQ(point->Position(), before);
}

TEST_F(RoadPointPathTest, RoadTypeOfASlotPair) {
    // The keys have a direction: "3_1" connects 3 to 1 but not 1 to 3, so the two king lookups
    // below differ.
    Lua(R"(connect = {["3_1"] = true, ["1_2"] = true})");
    EXPECT_EQ(roads.GetRoadType(3, 1), RoadType::King);
    EXPECT_EQ(roads.GetRoadType(1, 3), RoadType::KingGray);
    EXPECT_EQ(roads.GetRoadType(1, 2), RoadType::Default);
    EXPECT_EQ(roads.GetRoadType(2, 4), RoadType::Gray);
    // Holds although `connect` has no "2_1"; slots 3 and 4 do not list each other as related.
    EXPECT_TRUE(roads.HaveRoad(2, 1));
    EXPECT_FALSE(roads.HaveRoad(3, 4));
}

TEST_F(RoadPointPathTest, CheckPathStateWritesEachRelatedRoadsRangeAndClampsBadRanges) {
    MapGameController& controller = MapGameController::Instance();
    controller.InitMap();
    MapBase* map = controller.CurrentMap();
    ASSERT_NE(map, nullptr);
    // 10, 4 and 120 points in the order of the road rows, which gives the ranges 0 to 9, 10 to 13
    // and 14 to 133.
    ASSERT_EQ(MapConfigMgr::Instance().GetAllRoadPoint()->size(), 134u);
    // 3 is a value that the check below does not write, so untouched entries stand out.
    map->roadRenderStatus.assign(134, 3);
    Lua(R"(connect = {["1_2"] = true})");
    // Slot 1 is related to slots 2 and 3. The connected road to 2 gets status 2 over its ten
    // points and the unconnected road to 3 gets 1 over its four; index 14 begins a road that does
    // not touch slot 1.
    roads.CheckPathState(1);
    const auto& status = map->roadRenderStatus;
    EXPECT_EQ(std::vector<std::int32_t>(status.begin(), status.begin() + 10),
              std::vector<std::int32_t>(10, 2));
    EXPECT_EQ(std::vector<std::int32_t>(status.begin() + 10, status.begin() + 14),
              std::vector<std::int32_t>(4, 1));
    EXPECT_EQ(status[14], 3);
    // Bad ranges stay inside the array.
    controller.SetMapRoadRenderStatus(-5, 1000, 0);
    EXPECT_EQ(status, std::vector<std::int32_t>(134, 0));
    // The second argument is an end, not a length: from 100 to 20 is an empty range, whereas a
    // length of 20 would have written 100 to 119.
    controller.SetMapRoadRenderStatus(100, 20, 1);
    EXPECT_EQ(status, std::vector<std::int32_t>(134, 0));
}

TEST_F(RoadPointPathTest, ModelThatFailsToLoadIsLoggedAndNothingIsCalledBack) {
    RoadPathData data;
    data.SetConfig(RoadRow(40002, 10));
    data.SetWorldMapResId(map_test::kTreeRes);  // a model without the component
    bool called = false;
    // On failure the callback is not run at all, not even with null, so a caller cannot count on
    // it to learn that the load ended.
    roads.InitRoadPointPath(data, [&called](MapRoadPointPath*) { called = true; });
    player.RunFrames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("has no MapRoadPointPath") || log.Contains("did not load"));
}

TEST_F(RoadPointPathTest, SlotChangeCallbacksRunAndGoByOwner) {
    int a = 0;
    int b = 0;
    roads.AddSlotChangeEvent(&a, [&a] { ++a; });
    roads.AddSlotChangeEvent(&b, [&b] { ++b; });
    roads.InvokeSlotChangeEvent();
    roads.RemoveSlotChangeEvent(&a);
    roads.InvokeSlotChangeEvent();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // The manager outlives the test and the callback refers to a local variable, so it must be
    // gone before the test returns.
    roads.RemoveSlotChangeEvent(&b);
}

TEST_F(RoadPointPathTest, SlotChangeCallbacksRunInTheOrderTheirOwnersCame) {
    // The scripts' path queries follow these calls: the order is the owners', not their addresses'.
    int owners[4] = {};
    std::vector<int> order;
    // The owners are added out of address order: sorting by address would give 10, 1, 2, 3.
    for (int i : {3, 0, 2, 1})
        roads.AddSlotChangeEvent(&owners[i], [&order, i] { order.push_back(i); });
    roads.AddSlotChangeEvent(&owners[0], [&order] { order.push_back(10); });  // replaced in its place
    roads.InvokeSlotChangeEvent();
    EXPECT_EQ(order, (std::vector<int>{3, 10, 2, 1}));
    for (int& owner : owners)
        roads.RemoveSlotChangeEvent(&owner);
}

TEST_F(RoadPointPathTest, MeshRoadLoadsActOnlyThroughTheirPatchHooks) {
    bool called = false;
    roads.LoadRoadConfig(RoadRow(40002, 2), [&called] { called = true; });
    roads.LoadRoadAsset(RoadRow(40002, 2), [&called](MapRoadPath*) { called = true; });
    // Without a hook both calls return without running the callback they were given.
    EXPECT_FALSE(called);
    auto* slot = Rw::Patch::Registry::Instance().Find("MapCityRoadController", "LoadRoadConfig");
    ASSERT_NE(slot, nullptr);
    // The hook's signature takes the object first, then the method's own arguments.
    slot->Set<void(MapCityRoadController*, const Game::DB::map_road&, MapCityRoadController::Action)>(
        [](MapCityRoadController*, const Game::DB::map_road&, MapCityRoadController::Action done) {
            done();
        });
    roads.LoadRoadConfig(RoadRow(40002, 2), [&called] { called = true; });
    // The registry is shared by the whole program, so the hook is removed before the check, and
    // later tests do not meet it.
    Rw::Patch::Registry::Instance().ClearAll();
    EXPECT_TRUE(called);
}

}  // namespace

namespace {

class RoadTemplateTest : public roads_test::RoadsFixture {};

TEST_F(RoadTemplateTest, BadAtlasAndTintFieldsRefuseTheTemplateNamingThePlace) {
    struct Case {
        const char* path;
        const char* text;
        const char* says;
    } cases[] = {
        {"Assets/Art/Prefab/WorldMap/BadTiling.prefab",
         R"({"name": "P", "components": ["MeshRenderer", {"type": "ModelUV_ST", "Tiling": [2]}]})",
         "not two integers"},
        {"Assets/Art/Prefab/WorldMap/BadTint.prefab",
         R"({"name": "L", "components": ["MeshRenderer", {"type": "CityPath", "color": [[1, 0, 0]]}]})",
         "not [r, g, b, a]"},
        {"Assets/Art/Prefab/WorldMap/BadTintPart.prefab",
         R"({"name": "L", "components": [{"type": "CityPath", "color": [[1, 0, "red", 1]]}]})",
         "not a number"},
    };
    for (const Case& c : cases) {
        dir.Write(c.path, c.text);
        bool arrived = false;
        engine::Object* got = nullptr;
        ::SceneEntityBase::CurAssetLoader()->LoadPrefab(
            c.path,
            [&arrived, &got](engine::Object* obj) {
                // A refused template still calls back, with null. `got` starts as null as well, so
                // only this flag tells a refusal from a load that never ended.
                arrived = true;
                got = obj;
            },
            eResCachePolicy::SceneCache);
        for (int i = 0; i < 10 && !arrived; ++i)
            player.RunFrame();
        EXPECT_TRUE(arrived) << c.path;
        EXPECT_EQ(got, nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.says)) << c.path;
    }
}

}  // namespace

namespace {

class RoadScriptsTest : public roads_test::RoadsFixture {};

TEST_F(RoadScriptsTest, ScriptsSetTheFlickerAndAskTheRoadManagerAndTheController) {
    // kind, have and distance are globals on purpose: the later chunks read them back, and a local
    // would end with this chunk.
    Lua(R"(
        local roads = CS.MapCityRoadController.Instance
        roads.IsFlicker = true
        kind = roads:GetRoadType(3, 1)
        have = roads:HaveRoad(1, 2)
        CS.MapGameController.Instance.ShieldWorldMap = false
        distance = CS.MapEventMgr.Instance:GetSlotDistance(3, 4)
    )");
    EXPECT_TRUE(MapCityRoadController::Instance().IsFlicker);
    EXPECT_FALSE(MapGameController::Instance().ShieldWorldMap);
    auto* env = ZluaMgr::Instance().LuaEnv();
    // The starting table holds only "1_2", so the king road from 3 to 1 is unconnected.
    EXPECT_EQ(env->DoString("return kind", "k")[0].As<std::int32_t>(),
              static_cast<std::int32_t>(RoadType::KingGray));
    EXPECT_TRUE(env->DoString("return have", "h")[0].As<bool>());
    // Slots 3 and 4 lie at (400, 500) and (130, 160): the square root of 270² + 340² = 188500 is
    // about 434.166.
    EXPECT_NEAR(env->DoString("return distance", "d")[0].As<float>(), 434.166f, 1e-2f);
}

}  // namespace
