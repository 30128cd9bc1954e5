// Element streaming by cull cell: 30,000 elements over the default 2080 x 3120 map (169 cells of
// 160 x 240) while the map camera (tilted 40 degrees down) pans and zooms through 200 steps. An
// iteration is one camera move: the engine's culling step over the cells' group and every cell's
// element group (cells switching their loaders on and off), then the show queue drained. Against
// it, a brute-force move: every element's sphere tested against the camera's six planes and the
// shown set diffed. Counters: elements streamed (shown or hidden) per move, elements shown.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/geometry_utility.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/render/culling_group.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/elements/culling/culling.h"
#include "worldmap/elements/scene_element_ctrl.h"

namespace {

using namespace Game::SceneCull;

constexpr int kStreamElements = 30000;
constexpr int kStreamMoves = 200;

class StreamBenchElement : public ISceneObject, public IElementRenderQueue {
public:
    StreamBenchElement(engine::Vector3 pos, float radius, long* streamed)
        : bound(radius, pos), streamed(streamed) {}
    void UpdatePos() override {}
    CullBound Bounds() const override { return bound; }
    void Destroy() override {}
    int CullIndex() const override { return index; }
    void SetCullIndex(int i) override { index = i; }
    int CullPriority() const override { return 2; }
    int CullLayer() const override { return 8; }
    bool IsShowing() const override { return showing; }
    bool IsShowQueue() const override { return showQueue; }
    void SetIsShowQueue(bool w) override { showQueue = w; }
    bool IsHideQueue() const override { return hideQueue; }
    void SetIsHideQueue(bool w) override { hideQueue = w; }
    bool OnShow(engine::Transform*) override {
        showing = true;
        showQueue = hideQueue = false;
        ++*streamed;
        return true;
    }
    void OnHide() override {
        showing = false;
        showQueue = hideQueue = false;
        ++*streamed;
    }
    bool IsReqistryElement() const override { return true; }

    CullBound bound;
    long* streamed;
    int index = -1;
    bool showing = false, showQueue = false, hideQueue = false;
};

struct StreamBenchScene {
    engine::Player player{engine::Player::Settings{}};
    engine::Camera* camera = nullptr;
    std::vector<std::unique_ptr<StreamBenchElement>> elements;
    long streamed = 0;

    StreamBenchScene() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(0.0f, 2080.0f), z(-3120.0f, 0.0f), r(1.0f, 6.0f);
        for (int i = 0; i < kStreamElements; ++i)
            elements.push_back(std::make_unique<StreamBenchElement>(engine::Vector3{x(rng), 0.0f, z(rng)},
                                                                    r(rng), &streamed));
        engine::GameObject* go = engine::GameObject::Create("MapCamera");
        go->GetComponent<engine::Transform>()->SetRotation(engine::Quaternion::Euler(40.0f, 0.0f, 0.0f));
        camera = go->AddComponent<engine::Camera>();
        camera->SetAspect(16.0f / 9.0f);
        camera->SetFieldOfView(30.0f);
        camera->SetFarClipPlane(3000.0f);
    }
    // A pan along the map's diagonal and back, the height swinging between 300 and 900.
    void MoveTo(int step) {
        const int s = step % (2 * kStreamMoves);
        const float t = static_cast<float>(s < kStreamMoves ? s : 2 * kStreamMoves - s) / kStreamMoves;
        const float height = 300.0f + 600.0f * (0.5f - 0.5f * std::cos(6.2831853f * 2.0f * t));
        camera->GetComponent<engine::Transform>()->SetPosition(
            {150.0f + 1800.0f * t, height, -300.0f - 2700.0f * t});
    }
};

void BM_StreamingByCullCell(benchmark::State& state) {
    StreamBenchScene scene;
    // The cells would ask the map controller for their blocks: there is no map database here.
    Rw::Patch::Registry::Instance()
        .Find("MapGameController", "CreateBlockElement")
        ->Set<void(MapGameController*, std::int32_t)>([](MapGameController*, std::int32_t) {});
    ElementsShowQueue::ShowMax = 1 << 30;
    ElementsShowQueue::HideMax = 1 << 30;
    ElementsShowQueue::IsImmediatelyHide = false;
    SceneElementCtrl::Start(scene.camera);
    for (const auto& e : scene.elements)
        SceneElementCtrl::Add(e.get(), 0);
    int step = 0;
    scene.MoveTo(step);
    engine::CullingGroup::CullAll();
    ElementsShowQueue::FixedUpdate();
    scene.streamed = 0;
    long moves = 0;
    for (auto _ : state) {
        scene.MoveTo(++step);
        engine::CullingGroup::CullAll();
        ElementsShowQueue::FixedUpdate();
        ++moves;
    }
    int shown = 0;
    for (const auto& e : scene.elements)
        shown += e->showing ? 1 : 0;
    state.counters["streamedPerMove"] = static_cast<double>(scene.streamed) / static_cast<double>(moves);
    state.counters["shown"] = shown;
    state.counters["cellsInView"] = SceneElementCtrl::Instance().ShownCellCount();
    SceneElementCtrl::Instance().Reset();
    ElementsShowQueue::Clear();
    Rw::Patch::Registry::Instance().ClearAll();
}
BENCHMARK(BM_StreamingByCullCell);

void BM_BruteForceScanAndDiff(benchmark::State& state) {
    StreamBenchScene scene;
    std::vector<unsigned char> shown(kStreamElements, 0);
    int step = 0;
    long changed = 0, moves = 0;
    for (auto _ : state) {
        scene.MoveTo(++step);
        const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(scene.camera->CullingMatrix());
        for (int i = 0; i < kStreamElements; ++i) {
            const CullBound b = scene.elements[i]->bound;
            const engine::Vector3 p{b.pos.x, 0.0f, b.pos.y};
            bool in = true;
            for (const engine::Plane& plane : planes)
                in = in && plane.GetDistanceToPoint(p) >= -b.Radius;
            if (static_cast<unsigned char>(in) != shown[i]) {
                shown[i] = in ? 1 : 0;
                ++changed;
            }
        }
        ++moves;
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["streamedPerMove"] = static_cast<double>(changed) / static_cast<double>(moves);
}
BENCHMARK(BM_BruteForceScanAndDiff);

}  // namespace

BENCHMARK_MAIN();
