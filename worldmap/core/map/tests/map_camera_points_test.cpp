// The rig and the map controller together: the controller's camera points are the real rig's
// (installed when the rig starts, gone with it), the rig's start-up starts the map game once and
// each of the rig's physics passes drains the road points' wait queue once.

#include <vector>

#include "foundation/mono/map_cs_update_mgr.h"
#include "worldmap/core/map/map_camera_points.h"
#include "worldmap/core/map/map_roads.h"
#include "worldmap/core/map/tests/camera_fixture.h"

namespace camera_test {
namespace {

using CameraPoints = CameraFixture;

TEST_F(CameraPoints, TheControllerReadsTheRigsRootZoomLevelCityAndRoadNodes) {
    engine::GameObject* allPoints = engine::GameObject::Create("RoadAllPoint");
    engine::GameObject* recycled = engine::GameObject::Create("RecycleRoad");
    rig->m_RoadAllPoint = allPoints;
    rig->m_RecycleRoad = recycled;
    Init();
    IMapCameraPoints* points = MapGameController::CameraPoints();
    ASSERT_NE(points, nullptr) << "the started rig hands its points in";
    rig->SetCameraRootPosition({1200.0f, 0.0f, -1700.0f});
    EXPECT_EQ(points->CameraRootPosition(), rig->CameraRootPosition());
    EXPECT_EQ(points->CameraRootPosition(), (engine::Vector3{1200.0f, 0.0f, -1700.0f}));
    EXPECT_FLOAT_EQ(points->CameraZoom(), 0.2916f);
    EXPECT_EQ(points->CurZoomType(), MapConstant::OutExtra);
    EXPECT_EQ(points->MyCityPosition(), (engine::Vector3{1000.0f, 0.0f, 1500.0f}));
    EXPECT_EQ(points->RoadAllPoint(), allPoints->GetTransform());
    EXPECT_EQ(points->RecycleRoad(), recycled->GetTransform());
    points->SetFogBoundary(2080.0f, 3120.0f);
    EXPECT_FLOAT_EQ(rig->FogWidth, 2080.0f);
    EXPECT_FLOAT_EQ(rig->FogHeight, 3120.0f);
}

TEST_F(CameraPoints, TheControllerStoresTheRigsPointOnResetAndPutsTheRigBackThere) {
    Init();
    MapGameController& controller = MapGameController::Instance();
    controller.InitMap();
    rig->SetCameraRootPosition({1200.0f, 0.0f, -1700.0f});
    controller.Reset();
    float x = 0.0f;
    float z = 0.0f;
    ASSERT_TRUE(controller.GetCameraLastPointAanZoom(x, z));
    EXPECT_FLOAT_EQ(x, 1200.0f);
    EXPECT_FLOAT_EQ(z, -1700.0f);
    std::int32_t type = 0;
    EXPECT_TRUE(controller.GetCameraLastZoomType(type));
    EXPECT_EQ(type, MapConstant::OutExtra);

    rig->SetCameraRootPosition({900.0f, 0.0f, -1400.0f});
    rig->SetCameraZoom(0.6f);
    controller.SetCameraLastPointAanZoom();
    Frames(40);  // a scripted move may take its time
    EXPECT_NEAR(rig->CameraRootPosition().x, 1200.0f, 1e-3f);
    EXPECT_NEAR(rig->CameraRootPosition().z, -1700.0f, 1e-3f);
    EXPECT_NEAR(rig->CameraZoom(), 0.2916f, 1e-4f);
}

TEST_F(CameraPoints, ADestroyedRigTakesItsPointsBackAndLeavesOthersInstalled) {
    Init();
    ASSERT_NE(MapGameController::CameraPoints(), nullptr);
    auto other = std::make_shared<MapCameraPoints>(nullptr);
    MapGameController::SetCameraPoints(other);
    engine::Destroy(rootObject);
    player.RunFrame();
    EXPECT_EQ(MapGameController::CameraPoints(), other.get()) << "only the rig's own points are removed";
    EXPECT_EQ(other->CameraRootPosition(), engine::Vector3{});
    EXPECT_FLOAT_EQ(other->CameraZoom(), 0.0f);
    EXPECT_EQ(other->RoadAllPoint(), nullptr);
    MapGameController::SetCameraPoints(nullptr);
}

TEST_F(CameraPoints, ADestroyedRigLeavesTheControllerWithoutACamera) {
    Init();
    auto* points = dynamic_cast<MapCameraPoints*>(MapGameController::CameraPoints());
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->Rig(), rig);
    engine::Destroy(rootObject);
    player.RunFrame();
    EXPECT_EQ(MapGameController::CameraPoints(), nullptr);
    float x = 1.0f;
    float z = 1.0f;
    EXPECT_FALSE(MapGameController::Instance().GetCameraLastPointAanZoom(x, z));
}

TEST_F(CameraPoints, TheRigsStartUpStartsTheMapGameOnce) {
    MapGameController& controller = MapGameController::Instance();
    EXPECT_FALSE(controller.IsRuning);
    Init();
    EXPECT_TRUE(controller.IsRuning);
    // Each start queues the creation poll once and takes the per-frame object.
    EXPECT_EQ(controller._waitEvents.size(), 1u);
    engine::GameObject* go = engine::GameObject::Find("MapGameController");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<MapGameEvent>(), nullptr);
    EXPECT_EQ(controller.mEvent.Get(), go->GetComponent<MapGameEvent>());
    controller.Stop();
}

// Records the road wait queue at each of the rig's physics passes (the registry runs just before
// the roads).
class RoadQueueWatch : public engine::MonoBehaviour, public ICsFixedUpdate {
public:
    using engine::MonoBehaviour::FixedUpdate;
    void FixedUpdate(float) override { seen.push_back(MapCityRoadController::WaitCount()); }
    std::vector<std::size_t> seen;
};

TEST_F(CameraPoints, EachPhysicsPassOfTheRigDrainsFiftyWaitingRoadPoints) {
    Init();
    for (int i = 0; i < 120; ++i) {
        WaitShowRoadPoint point;
        point.Pos = {static_cast<float>(i), 0.0f, 0.0f};
        point._index = i;
        MapCityRoadController::AddWaitShowRoadPoint(point, point.Pos);
    }
    auto* watch = engine::GameObject::Create("Watch")->AddComponent<RoadQueueWatch>();
    MapCsUpdateMgr::RegisterFixedUpdate(watch);
    for (int i = 0; i < 200 && watch->seen.size() < 8; ++i)
        player.RunFrame();
    MapCsUpdateMgr::UnregisterFixedUpdate(watch);
    ASSERT_GE(watch->seen.size(), 8u);
    // A drain gives up its handed-out entries at the next drain, so a pass may still see the last
    // count; the counts passed through are 50 apart: one drain of 50 a pass (none would stay at
    // 120, two would skip a count).
    std::vector<std::size_t> counts;
    for (const std::size_t n : watch->seen)
        if (counts.empty() || counts.back() != n) counts.push_back(n);
    EXPECT_EQ(counts, (std::vector<std::size_t>{120, 70, 20, 0}));
    EXPECT_EQ(MapCityRoadController::WaitCount(), 0u);
}

}  // namespace
}  // namespace camera_test
