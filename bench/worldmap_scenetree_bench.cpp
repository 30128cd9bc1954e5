// Camera walks of the spatial scene library's linear quadtree and node quadtree (depth 6) holding
// 50,000 boxes over a 2080 x 3120 map region, while a map camera pans 200 steps, against testing
// every box with BoundsEx::IsBoundsInCamera. An iteration is the whole pan; the counters are
// per walk: reports (a linear tree reports a box once per leaf the walk reaches), distinct
// boxes, and the boxes the scan finds in view.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/i_scene_object.h"
#include "worldmap/elements/scenetree/i_so_linked_list_node.h"
#include "worldmap/elements/scenetree/linear_scene_quad_tree.h"
#include "worldmap/elements/scenetree/scene_camera_detector.h"
#include "worldmap/elements/scenetree/scene_tree.h"

namespace {

using namespace WorldMapFrameWork;

// Times a camera pan over the same seeded boxes through two quadtrees and through a full scan.
// MakeMap supplies the boxes and MapCamera the 200 positions; Walks adds the boxes to the tree it
// is given, runs Trigger at each position and counts what is reported. A second, untimed pan then
// counts distinct boxes, which can be set against the scan's in-view count.
constexpr int kBoxes = 50000;
constexpr int kSteps = 200;
constexpr float kWidth = 2080.0f;
constexpr float kDepth = 3120.0f;
constexpr int kTreeDepth = 6;

// A box that loads nothing: OnShow and OnHide have no effect, since the walks only count. It can
// record one list node per Morton code, so a box that lies in several leaves can find its node in
// each.
class MapBox final : public ISceneObject, public ISOLinkedListNode {
public:
    explicit MapBox(engine::Bounds box) : m_box(box) {}
    engine::Bounds Bounds() const override { return m_box; }
    bool OnShow(engine::Transform*) override { return false; }
    void OnHide() override {}
    // Null until the first SetLinkedListNode call creates the map.
    SONodeMap* GetNodes() override { return m_nodes.get(); }
    std::shared_ptr<LinkedListNodeBase> GetLinkedListNode(uint32_t morton) override {
        if (!m_nodes) return nullptr;
        const auto it = m_nodes->find(morton);
        // The map holds weak references, so a node that has since been destroyed comes back as
        // null, just like an unknown code.
        return it == m_nodes->end() ? nullptr : it->second.lock();
    }
    void SetLinkedListNode(uint32_t morton, const std::shared_ptr<LinkedListNodeBase>& node) override {
        if (!m_nodes) m_nodes = std::make_unique<SONodeMap>();
        (*m_nodes)[morton] = node;
    }

private:
    engine::Bounds m_box;
    std::unique_ptr<SONodeMap> m_nodes;
};

// The map: buildings of 4 to 24 on a side, up to 30 high, seeded.
std::vector<std::unique_ptr<MapBox>> MakeMap() {
    // The fixed seed gives all three benchmarks the same boxes, so their counters can be compared.
    std::mt19937 draw(418);
    std::uniform_real_distribution<float> x(0.0f, kWidth), z(0.0f, kDepth), side(2.0f, 12.0f),
        height(1.0f, 15.0f);
    std::vector<std::unique_ptr<MapBox>> boxes;
    boxes.reserve(kBoxes);
    for (int i = 0; i < kBoxes; ++i) {
        // Serves as both centre height and half height, so each box stands on the ground: h = 10
        // spans y from 0 to 20.
        const float h = height(draw);
        boxes.push_back(
            std::make_unique<MapBox>(engine::Bounds{{x(draw), h, z(draw)}, {side(draw), h, side(draw)}}));
    }
    return boxes;
}

// A portrait map camera 260 above the ground, pitched 50 degrees, sweeping the region.
struct MapCamera {
    // Members are initialised in the order they are declared: the player must exist before the
    // game object is created, and the object before its components are added.
    engine::Player player{engine::Player::Settings{}};
    engine::GameObject* go = engine::GameObject::Create("MapCamera");
    engine::Camera* camera = go->AddComponent<engine::Camera>();
    SceneCameraDetector* detector = go->AddComponent<SceneCameraDetector>();

    MapCamera() {
        camera->SetFieldOfView(40.0f);
        camera->SetAspect(9.0f / 16.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(1500.0f);
        player.RunFrame();  // the detector takes its camera
    }
    // Swings sideways through one full sine while moving forward in z. Step 50 gives t = 0.25, px
    // = 2080 * 0.92 = 1913.6 and pz = 3120 * 0.3 - 220 = 716. Pitched 50 degrees at height 260,
    // the camera looks at ground about 218 ahead, so the 220 set back keeps the view centre near
    // 0.1 to 0.9 of the depth.
    void Step(int i) {
        const float t = static_cast<float>(i) / kSteps;
        const float px = kWidth * (0.5f + 0.42f * std::sin(6.2831853f * t));
        const float pz = kDepth * (0.1f + 0.8f * t) - 220.0f;
        go->GetTransform()->SetPositionAndRotation({px, 260.0f, pz},
                                                   engine::Quaternion::Euler(50.0f, 0.0f, 0.0f));
    }
};

template <class Tree>
void Walks(benchmark::State& state, Tree& tree) {
    const auto boxes = MakeMap();
    for (const auto& b : boxes)
        tree.Add(b.get());
    MapCamera cam;
    std::int64_t reports = 0;
    const TriggerHandle<MapBox> count = [&](MapBox*) { ++reports; };
    for (auto _ : state) {
        // Reset for each pan, so after the loop it holds the last pan's total and not a sum over
        // all iterations.
        reports = 0;
        for (int i = 0; i < kSteps; ++i) {
            cam.Step(i);
            tree.Trigger(cam.detector, count);
        }
        benchmark::DoNotOptimize(reports);
    }
    // Distinct boxes, counted outside the timing.
    std::unordered_set<MapBox*> seen;
    const TriggerHandle<MapBox> collect = [&](MapBox* box) { seen.insert(box); };
    std::int64_t distinct = 0;
    for (int i = 0; i < kSteps; ++i) {
        cam.Step(i);
        // Cleared at every step: a box reported from several leaves counts once per step, but
        // counts again in each later step that reports it.
        seen.clear();
        tree.Trigger(cam.detector, collect);
        distinct += static_cast<std::int64_t>(seen.size());
    }
    state.counters["reports_per_walk"] = static_cast<double>(reports) / kSteps;
    state.counters["distinct_per_walk"] = static_cast<double>(distinct) / kSteps;
}

void BM_LinearQuadTreeCameraWalk(benchmark::State& state) {
    // Centre and full size of the region: x from 0 to 2080, y from 0 to 100 and z from 0 to 3120,
    // tall enough for the highest box at 30.
    LinearSceneQuadTree<MapBox> tree({kWidth / 2, 50.0f, kDepth / 2}, {kWidth, 100.0f, kDepth}, kTreeDepth);
    Walks(state, tree);
}

void BM_NodeQuadTreeCameraWalk(benchmark::State& state) {
    SceneTree<MapBox> tree({kWidth / 2, 50.0f, kDepth / 2}, {kWidth, 100.0f, kDepth}, kTreeDepth, false);
    Walks(state, tree);
}

void BM_ScanEveryBox(benchmark::State& state) {
    const auto boxes = MakeMap();
    MapCamera cam;
    std::int64_t inView = 0;
    for (auto _ : state) {
        inView = 0;
        for (int i = 0; i < kSteps; ++i) {
            cam.Step(i);
            // Tests all 50,000 boxes at each of the 200 steps, ten million tests per iteration.
            // Each box adds at most one per step, as in the distinct count of the tree walks.
            for (const auto& b : boxes)
                inView += BoundsEx::IsBoundsInCamera(b->Bounds(), *cam.camera) ? 1 : 0;
        }
        benchmark::DoNotOptimize(inView);
    }
    state.counters["in_view_per_walk"] = static_cast<double>(inView) / kSteps;
}

BENCHMARK(BM_LinearQuadTreeCameraWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeQuadTreeCameraWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanEveryBox)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
