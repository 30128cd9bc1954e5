// One culling step of a cull group holding 20,000 spheres over a 2000 x 3000 ground region while
// the map camera (tilted down, 40 degrees) pans, plus the show queue's drain, against a plain loop
// testing each sphere against the camera's six planes. An iteration is one pan step. Then the grid
// render's emulated culling kernel over 16,224 cells against a plain loop over the same boxes.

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
#include "worldmap/elements/base/gpu_culling_kernels.h"
#include "worldmap/elements/base/map_grid_render.h"
#include "worldmap/elements/culling/culling.h"

namespace {

using namespace Game::SceneCull;

constexpr int kBenchSpheres = 20000;

// A minimal element for the cull group and the show queue: its bound never moves, and showing or
// hiding merely flips flags, so the timing contains no model loading.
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
    // Clears both queue flags as it shows, as OnHide does, so the element no longer reads as
    // queued once its state has changed. Returning true reports the show as successful.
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
    // -1 stands for no index until SetCullIndex assigns one.
    int index = -1;
    bool showing = false, showQueue = false, hideQueue = false;
};

struct CullingBenchScene {
    // Declared first so that it is built before the camera object and destroyed after the other
    // members.
    engine::Player player{engine::Player::Settings{}};
    engine::Camera* camera = nullptr;
    std::vector<std::unique_ptr<BenchElement>> elements;
    // Non-owning views in the same order as elements. Each element has its own heap allocation, so
    // these pointers stay valid while the owning vector grows.
    std::vector<ISceneObject*> objects;

    CullingBenchScene() {
        // The fixed seed gives every benchmark in this program the same spheres, so their figures
        // refer to the same layout.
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
        // The pan repeats every 400 steps: it goes from (200, 300, -600) at t = 0 to (1796, 300,
        // -2595) at t = 399, then jumps back. Its ground position stays inside the region holding
        // the spheres.
        const float t = static_cast<float>(step % 400);
        camera->GetComponent<engine::Transform>()->SetPosition(
            {200.0f + 4.0f * t, 300.0f, -600.0f - 5.0f * t});
    }
};

void BM_CullGroupStepAndQueueDrain(benchmark::State& state) {
    CullingBenchScene scene;
    // Declared after the scene, because it works on raw pointers to the scene's elements and
    // camera, which have to outlive it.
    WorldMapCullGroupController group;
    group.Init(scene.objects, scene.camera, nullptr);
    int step = 0;
    for (auto _ : state) {
        // The order matters: the camera moves first, the culling pass then judges the new view,
        // and the queue is drained last, so changes queued by the pass are handled in the same
        // iteration.
        scene.PanTo(step++);
        engine::CullingGroup::CullAll();
        ElementsShowQueue::FixedUpdate();
    }
    // Counted before the group is destroyed, so it reflects the elements left showing at the last
    // pan position.
    int shown = 0;
    for (const auto& e : scene.elements)
        shown += e->showing ? 1 : 0;
    state.counters["shown"] = shown;
    group.Destroy();
    // The queue is static and outlives this function, so it is emptied before the scene frees the
    // elements it may refer to.
    ElementsShowQueue::Clear();
}
BENCHMARK(BM_CullGroupStepAndQueueDrain);

void BM_PlainSixPlaneLoop(benchmark::State& state) {
    CullingBenchScene scene;
    std::vector<unsigned char> visible(kBenchSpheres, 0);
    int step = 0;
    for (auto _ : state) {
        scene.PanTo(step++);
        // Recomputed in each iteration because the pan has just moved the camera.
        const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(scene.camera->CullingMatrix());
        int seen = 0;
        for (int i = 0; i < kBenchSpheres; ++i) {
            const CullBound b = scene.elements[i]->bound;
            // The bound stores a ground position in two components, so its y is the world z.
            const engine::Vector3 p{b.pos.x, 0.0f, b.pos.y};
            bool in = true;
            // A sphere is dropped once its centre lies more than its radius behind a plane. With
            // radius 4, a distance of -3 still counts as visible and -5 does not.
            for (const engine::Plane& plane : planes)
                in = in && plane.GetDistanceToPoint(p) >= -b.Radius;
            visible[i] = in ? 1 : 0;
            seen += in ? 1 : 0;
        }
        benchmark::DoNotOptimize(seen);
        // Overwritten on each pass, so the reported value belongs to the last pan step.
        state.counters["visible"] = seen;
    }
}
BENCHMARK(BM_PlainSixPlaneLoop);

// The grid render's CPU kernel over the 104 x 156 cells of the world map under the same camera,
// against a plain loop over the same boxes.
void BM_GridKernel16224(benchmark::State& state) {
    CullingBenchScene scene;
    engine::Camera* camera = scene.camera;
    // Kernels are registered globally under this name, so registration comes before the shader
    // that uses it and is undone at the end.
    engine::ComputeShader::RegisterKernels("BenchGrid", {gpu_render::MapGridCullingKernel()});
    engine::ComputeShader shader("BenchGrid");
    // Room for 104 * 156 = 16224 four-byte ids, enough for the case where every cell is visible.
    auto ids = std::make_shared<engine::ComputeBuffer>(16224, 4, engine::ComputeBufferType::Append);
    shader.SetBuffer(0, "_VisibleIDsBuffer", ids);
    // The grid size and cell size here, and the height of 4 below, are repeated as literals in the
    // plain loop; both places have to change together for the boxes to match.
    shader.SetVector("_WHRS", {104.0f, 156.0f, 90.0f, 20.0f});
    shader.SetVector("_BoundMax", {0.0f, 4.0f, 0.0f, 0.0f});
    // The camera is not panned in this benchmark, so the planes are computed once and stay valid
    // for the whole loop.
    const auto planes = gpu_render::OutwardFrustumPlanes(*camera);
    shader.SetVectorArray("_FrustumPlanes", {planes.begin(), planes.end()});
    for (auto _ : state) {
        // An append buffer goes on from its counter, so it has to return to zero or the ids of
        // earlier passes would use up the capacity.
        ids->SetCounterValue(0);
        shader.Dispatch(0, 254, 1, 1);
        benchmark::DoNotOptimize(ids->CounterValue());
    }
    engine::ComputeShader::UnregisterKernels("BenchGrid");
}
BENCHMARK(BM_GridKernel16224)->Unit(benchmark::kMicrosecond);

void BM_PlainGridLoop16224(benchmark::State& state) {
    CullingBenchScene scene;
    engine::Camera* camera = scene.camera;
    const auto planes = gpu_render::OutwardFrustumPlanes(*camera);
    std::vector<std::uint32_t> ids(16224);
    for (auto _ : state) {
        std::size_t n = 0;
        for (std::uint32_t id = 0; id < 16224; ++id) {
            // Ids run row by row, and rows extend towards negative z. Id 210 is column 2, row 2,
            // so its box spans x 40 to 60 and z -60 to -40.
            const float cx = static_cast<float>(id % 104), cy = static_cast<float>(id / 104);
            const engine::Vector3 lo{cx * 20.0f, 0.0f, -(cy + 1.0f) * 20.0f};
            const engine::Vector3 hi{(cx + 1.0f) * 20.0f, 4.0f, -cy * 20.0f};
            bool in = true;
            for (const engine::Vector4& p : planes) {
                // The normals point outwards, so the corner tested is the one lying farthest
                // inside. If even that corner is beyond a plane, the whole box is out. For the
                // plane x = 50, a box from 40 to 60 gives -10 and stays, while one from 60 to 80
                // gives 10 and goes.
                const float d = p.x * (p.x > 0 ? lo.x : hi.x) + p.y * (p.y > 0 ? lo.y : hi.y) +
                                p.z * (p.z > 0 ? lo.z : hi.z) + p.w;
                in = in && d <= 0.0f;
            }
            // Visible ids are packed at the front, with n as both write position and count.
            if (in) ids[n++] = id;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainGridLoop16224)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
