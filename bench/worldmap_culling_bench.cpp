// One culling step of a cull group holding 20,000 spheres over a 2000 x 3000 ground region while
// the map camera (tilted down, 40 degrees) pans, plus the show queue's drain, against a plain loop
// testing each sphere against the camera's six planes. An iteration is one pan step.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/geometry_utility.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/render/culling_group.h"
#include "worldmap/elements/culling/culling.h"

namespace {

using namespace Game::SceneCull;

constexpr int kBenchSpheres = 20000;

class BenchElement : public ISceneObject, public IElementRenderQueue {
public:
    BenchElement(engine::Vector3 pos, float radius) : bound(radius, pos) {}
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
        return true;
    }
    void OnHide() override {
        showing = false;
        showQueue = hideQueue = false;
    }
    bool IsReqistryElement() const override { return true; }

    CullBound bound;
    int index = -1;
    bool showing = false, showQueue = false, hideQueue = false;
};

struct CullingBenchScene {
    engine::Player player{engine::Player::Settings{}};
    engine::Camera* camera = nullptr;
    std::vector<std::unique_ptr<BenchElement>> elements;
    std::vector<ISceneObject*> objects;

    CullingBenchScene() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0.0f, 2000.0f), z(-3000.0f, 0.0f), r(1.0f, 6.0f);
        for (int i = 0; i < kBenchSpheres; ++i) {
            elements.push_back(std::make_unique<BenchElement>(engine::Vector3{x(rng), 0.0f, z(rng)}, r(rng)));
            objects.push_back(elements.back().get());
        }
        engine::GameObject* go = engine::GameObject::Create("MapCamera");
        go->GetComponent<engine::Transform>()->SetRotation(engine::Quaternion::Euler(40.0f, 0.0f, 0.0f));
        camera = go->AddComponent<engine::Camera>();
        camera->SetAspect(16.0f / 9.0f);
        camera->SetFieldOfView(30.0f);
        camera->SetFarClipPlane(3000.0f);
    }
    void PanTo(int step) {
        const float t = static_cast<float>(step % 400);
        camera->GetComponent<engine::Transform>()->SetPosition(
            {200.0f + 4.0f * t, 300.0f, -600.0f - 5.0f * t});
    }
};

void BM_CullGroupStepAndQueueDrain(benchmark::State& state) {
    CullingBenchScene scene;
    WorldMapCullGroupController group;
    group.Init(scene.objects, scene.camera, nullptr);
    int step = 0;
    for (auto _ : state) {
        scene.PanTo(step++);
        engine::CullingGroup::CullAll();
        ElementsShowQueue::FixedUpdate();
    }
    int shown = 0;
    for (const auto& e : scene.elements)
        shown += e->showing ? 1 : 0;
    state.counters["shown"] = shown;
    group.Destroy();
    ElementsShowQueue::Clear();
}
BENCHMARK(BM_CullGroupStepAndQueueDrain);

void BM_PlainSixPlaneLoop(benchmark::State& state) {
    CullingBenchScene scene;
    std::vector<unsigned char> visible(kBenchSpheres, 0);
    int step = 0;
    for (auto _ : state) {
        scene.PanTo(step++);
        const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(scene.camera->CullingMatrix());
        int seen = 0;
        for (int i = 0; i < kBenchSpheres; ++i) {
            const CullBound b = scene.elements[i]->bound;
            const engine::Vector3 p{b.pos.x, 0.0f, b.pos.y};
            bool in = true;
            for (const engine::Plane& plane : planes)
                in = in && plane.GetDistanceToPoint(p) >= -b.Radius;
            visible[i] = in ? 1 : 0;
            seen += in ? 1 : 0;
        }
        benchmark::DoNotOptimize(seen);
        state.counters["visible"] = seen;
    }
}
BENCHMARK(BM_PlainSixPlaneLoop);

}  // namespace

BENCHMARK_MAIN();
