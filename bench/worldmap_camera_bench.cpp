// The map's touch dispatch: one moved sample of the dispatcher (the ray through the map camera,
// the collection of every hit transform and the broadcast to a handler) over 5,000 box colliders
// against Physics::RaycastAll alone on the same rays. The map camera's zoom: a sweep from 0 to 1
// in 100 steps through CameraZoom (clamps, level walk with its fan-out, messages, callbacks)
// against setting the zoom object's depth alone.
#include <benchmark/benchmark.h>

#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

namespace {

constexpr int kSide = 71;  // 71 x 71 boxes, about 5,000
constexpr int kLayer = 8;

// Plain pointers into objects that the engine holds; the struct frees nothing.
struct MapScene {
    engine::Camera* camera = nullptr;
    Scene3DTouchEvent* touch = nullptr;
};

// A camera looking down on a field of boxes a unit apart on the layer "WorldMap".
MapScene MakeScene() {
    // Screen and input are process-wide state, and the library may call a benchmark function
    // several times while it settles the iteration count, so each scene starts by resetting them.
    engine::Screen::Reset();
    engine::Input::Reset();
    // The name has to be registered before GetMask looks it up below. It is global too, which is
    // why both benchmarks reset the project layers when they finish.
    engine::LayerMask::SetLayerName(kLayer, "WorldMap");
    MapScene scene;
    engine::GameObject* eye = engine::GameObject::Create("MapCamera");
    scene.camera = eye->AddComponent<engine::Camera>();
    scene.camera->SetOrthographic(true);
    scene.camera->SetOrthographicSize(40.0f);
    eye->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
    eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            engine::GameObject* go = engine::GameObject::Create("Box");
            go->SetLayer(kLayer);
            // Integer halving of 71 gives 35, so columns and rows run from -35 to 35 and the
            // middle box sits over the origin. At height 0.5 and one unit tall, each box stands on
            // the ground plane.
            go->GetTransform()->SetPosition(
                {static_cast<float>(column - kSide / 2), 0.5f, static_cast<float>(row - kSide / 2)});
            // Boxes 0.8 wide at a spacing of 1 leave gaps of 0.2, so neighbours never touch.
            go->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
        }
    }
    engine::GameObject* go = engine::GameObject::Create("MapClickController");
    scene.touch = go->AddComponent<Scene3DTouchEvent>();
    scene.touch->OnInit(scene.camera, engine::LayerMask::GetMask({"WorldMap"}));
    return scene;
}

// Back and forth between two boxes, so the ground point changes every sample.
engine::Vector3 SamplePoint(const engine::Camera& camera, int step) {
    // Even steps aim at (0, 0, 2) and odd steps at (3, 0, 2). Both are centres of boxes in the
    // field, so each ray passes through a box.
    return camera.WorldToScreenPoint({static_cast<float>(step % 2) * 3.0f, 0.0f, 2.0f});
}

void BM_TouchFrameOverFiveThousandBoxes(benchmark::State& state) {
    engine::Player player;
    MapScene scene = MakeScene();
    player.RunFrame();
    // The handler captures this by reference, so it has to stay alive as long as touches are
    // dispatched.
    int heard = 0;
    scene.touch->AddEvent(Touch3DEventType::Moved, Scene3DTouchEvent::Handler::FromCallable(
                                                       [&heard](Scene3DTouchEvent*) { ++heard; }));
    // The gesture has to be opened with Began before Moved samples follow. It uses sample 0 and
    // the loop starts at step 1, so the first move already lands on a different point.
    scene.touch->SetTouchPosition(engine::TouchPhase::Began, SamplePoint(*scene.camera, 0));
    scene.touch->curBeganTime = -1.0f;  // past the drag delay
    int step = 1;
    for (auto _ : state)
        scene.touch->SetTouchPosition(engine::TouchPhase::Moved, SamplePoint(*scene.camera, step++));
    // Reports 1 when the handler ran at least once; a 0 would mean that the timing covers
    // dispatches which never reached a listener.
    state.counters["moved"] = heard > 0 ? 1 : 0;
    engine::LayerMask::ResetProjectLayers();
}
BENCHMARK(BM_TouchFrameOverFiveThousandBoxes)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllOverFiveThousandBoxes(benchmark::State& state) {
    engine::Player player;
    MapScene scene = MakeScene();
    player.RunFrame();
    const int mask = engine::LayerMask::GetMask({"WorldMap"});
    int step = 0;
    for (auto _ : state) {
        // The sample point is computed inside the loop here as well, so the projection cost
        // appears in both figures, and the ray uses the dispatcher's own distance constant and the
        // same layer mask.
        const engine::Ray ray = scene.camera->ScreenPointToRay(SamplePoint(*scene.camera, step++));
        benchmark::DoNotOptimize(engine::Physics::RaycastAll(ray, Scene3DTouchEvent::kRayDistance, mask));
    }
    engine::LayerMask::ResetProjectLayers();
}
BENCHMARK(BM_RaycastAllOverFiveThousandBoxes)->Unit(benchmark::kMicrosecond);

// A rig of nine levels (depths -380 .. -1200) over the map's origin.
MapCameraController* MakeRig() {
    engine::GameObject* root = engine::GameObject::Create("MapCameraRoot");
    engine::GameObject* zoom = engine::GameObject::Create("CameraZoom");
    // The nesting is root, zoom, eye. Passing false keeps local values when parenting, so moving
    // the zoom object along its local z carries the camera with it.
    zoom->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* eye = engine::GameObject::Create("MapCamera");
    eye->GetTransform()->SetParent(zoom->GetTransform(), false);
    auto* rig = root->AddComponent<MapCameraController>();
    rig->m_camera = eye->AddComponent<engine::Camera>();
    rig->m_CameraRootAndRotation = root;
    rig->m_CamerZoom = zoom;
    rig->_CameraRootTransform = root->GetTransform();
    // The depths are ordered from nearest to farthest, and the first and last entries become the
    // two zoom limits below.
    const float depths[] = {-380, -420, -480, -560, -650, -760, -880, -1020, -1200};
    for (float d : depths)
        rig->m_CameraAngleOfView.push_back({"", d, 1.0f, 1.0f, ""});
    // LOWEST_Y is numerically the larger value (-380 against -1200). Interpolating from it to
    // HIGHEST_Y means zoom 0 is -380, zoom 0.5 is -790 and zoom 1 is -1200.
    rig->LOWEST_Y = depths[0];
    rig->HIGHEST_Y = depths[8];
    return rig;
}

void BM_ZoomSweepWithFanOut(benchmark::State& state) {
    engine::Player player;
    MapCameraController* rig = MakeRig();
    player.RunFrame();
    int levels = 0;
    for (auto _ : state) {
        // Both ends are included, so a sweep makes 101 calls.
        for (int step = 0; step <= 100; ++step)
            rig->SetCameraZoom(static_cast<float>(step) / 100.0f);
        // Read at full zoom, before the return to 0, and summed so that the result is used after
        // the loop.
        levels += rig->CurZoomType();
        // Returns to the near end so each iteration starts from the same level. This jump is timed
        // with the sweep, and it means that the counter after the loop shows the level at zoom 0.
        rig->SetCameraZoom(0.0f);
    }
    state.counters["level"] = static_cast<double>(rig->CurZoomType());
    benchmark::DoNotOptimize(levels);
    // The controller keeps static state that would otherwise carry over into the next benchmark.
    MapCameraController::ResetStatics();
}
BENCHMARK(BM_ZoomSweepWithFanOut)->Unit(benchmark::kMicrosecond);

void BM_ZoomSweepDepthOnly(benchmark::State& state) {
    engine::Player player;
    MapCameraController* rig = MakeRig();
    player.RunFrame();
    // The transform is fetched once up front, so the loop pays for the interpolation and the
    // position write alone.
    engine::Transform* zoom = rig->m_CamerZoom->GetTransform();
    for (auto _ : state) {
        for (int step = 0; step <= 100; ++step) {
            const float depth =
                engine::Mathf::Lerp(rig->LOWEST_Y, rig->HIGHEST_Y, static_cast<float>(step) / 100.0f);
            zoom->SetLocalPosition({0.0f, 0.0f, depth});
        }
        benchmark::DoNotOptimize(zoom->LocalPosition());
    }
    MapCameraController::ResetStatics();
}
BENCHMARK(BM_ZoomSweepDepthOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
