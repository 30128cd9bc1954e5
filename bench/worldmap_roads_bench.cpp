// The zoom-interval refresh of road point paths (UpRoadPointActive over 100 roads of 100 points,
// the interval switching between 1 and 3 each iteration, so every point moves or parks) beside a
// plain loop writing the same transforms' positions and angles; and the per-frame follow of 500
// march lines behind moving armies beside plain writes of their transforms (position, yaw,
// scale). An iteration is one pass over all roads or all lines.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "worldmap/core/map/map_roads.h"

namespace {

// Times road point refreshes and march line updates, each beside a loop that writes the transforms
// directly. BenchRoads and BenchLines build the scene objects before timing and keep raw pointers
// to them, so each benchmark creates its engine::Player first. The road loops flip the interval on
// every pass, and the line loops shift the near end a little on every pass, so successive passes
// do not repeat the same values.
constexpr int kBenchRoads = 100;
constexpr int kBenchPoints = 100;
constexpr int kBenchLines = 500;

struct BenchRoads {
    BenchRoads() {
        for (int r = 0; r < kBenchRoads; ++r) {
            auto* path = engine::GameObject::Create("road")->AddComponent<MapRoadPointPath>();
            path->roadId = 40002 + r;
            for (int i = 0; i < kBenchPoints; ++i) {
                // The y component carries the yaw in degrees, not a height: the plain loop writes
                // it as the Y angle and places the point at height 0. Point 5 of road 2 is (25,
                // 30, -5), so it stands at (25, 0, -5) turned by 30 degrees.
                const engine::Vector3 p{static_cast<float>(r * 10 + i), 30.0f, -static_cast<float>(i)};
                path->m_roadPointList.push_back(p);
                engine::GameObject* point = engine::GameObject::Create("point");
                auto* muv = point->AddComponent<ModelUV_ST>();
                muv->Tiling = {2, 2};
                path->CreateRoadPoint(point->GetTransform(), p, i, muv);
                // Both lists are flat and run road by road, so point i of road r sits at r *
                // kBenchPoints + i.
                transforms.push_back(point->GetTransform());
                points.push_back(p);
            }
            paths.push_back(path);
        }
    }
    std::vector<MapRoadPointPath*> paths;
    std::vector<engine::Transform*> transforms;
    std::vector<engine::Vector3> points;
};

void BM_RoadPointActive(benchmark::State& state) {
    engine::Player player;
    BenchRoads roads;
    int interval = 1;
    for (auto _ : state) {
        // Flipped before the pass, so the first one runs with 3. At 3, points 0, 3, ... 99 stay on
        // the road, 34 of each 100, and the other 66 are parked; at 1 all of them return.
        interval = interval == 1 ? 3 : 1;
        for (MapRoadPointPath* path : roads.paths)
            path->UpRoadPointActive(interval);
    }
    state.SetItemsProcessed(state.iterations() * kBenchRoads * kBenchPoints);
}
BENCHMARK(BM_RoadPointActive)->Unit(benchmark::kMicrosecond);

void BM_RoadPointPlainLoop(benchmark::State& state) {
    engine::Player player;
    BenchRoads roads;
    int interval = 1;
    for (auto _ : state) {
        interval = interval == 1 ? 3 : 1;
        for (std::size_t i = 0; i < roads.transforms.size(); ++i) {
            engine::Transform* t = roads.transforms[i];
            const engine::Vector3 p = roads.points[i];
            // The index is reduced to the point's number within its road first, as the interval
            // counts from each road's start. Flat index 100 is point 0 of the second road and is
            // placed, whereas 100 % 3 = 1 would park it.
            if (static_cast<int>(i % kBenchPoints) % interval == 0) {
                t->SetLocalPosition({p.x, 0.0f, p.z});
                t->SetLocalEulerAngles({0.0f, p.y, 0.0f});
            } else {
                t->SetPosition(MapRoadPointPath::recycleV3);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchRoads * kBenchPoints);
}
BENCHMARK(BM_RoadPointPlainLoop)->Unit(benchmark::kMicrosecond);

// A march target whose position the benchmark sets directly through at. Life returns the army's
// own token, so the token lasts exactly as long as the army.
class BenchArmy : public ICityPathPosTarget {
public:
    engine::Vector3 PathPosition() const override { return at; }
    std::int64_t TragetLegionIndex() const override { return 0; }
    std::int64_t TragetRoleId() const override { return 0; }
    const engine::LifeToken& Life() const override { return life; }
    engine::Vector3 at{};
    engine::LifeToken life;
};

struct BenchLines {
    // The vector gets its full size here because SetEndPath is given pointers to its elements;
    // growing it later would move the armies and leave those pointers dangling.
    BenchLines() : armies(kBenchLines) {
        for (int i = 0; i < kBenchLines; ++i) {
            engine::GameObject* go = engine::GameObject::Create("line");
            go->AddComponent<engine::MeshRenderer>();
            auto* line = go->AddComponent<CityPath>();
            line->Awake();
            line->color = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
            // Each line runs straight along z from -1 to -200 at its own x, which lets the plain
            // loop use a fixed yaw.
            armies[static_cast<std::size_t>(i)].at = {static_cast<float>(i), 0.0f, -1.0f};
            line->SetEndPath(&armies[static_cast<std::size_t>(i)], {static_cast<float>(i), 0.0f, -200.0f},
                             2.0f, CityPathColorType::Enemy);
            lines.push_back(line);
        }
    }
    std::vector<BenchArmy> armies;
    std::vector<CityPath*> lines;
};

void BM_MarchLinesFollow(benchmark::State& state) {
    engine::Player player;
    BenchLines set;
    float step = 0.0f;
    for (auto _ : state) {
        step += 0.01f;
        // The armies move before the lines update, so each Update sees a position that differs
        // from the last pass.
        for (BenchArmy& army : set.armies)
            army.at.z = -1.0f - step;
        for (CityPath* line : set.lines)
            line->Update();
    }
    state.SetItemsProcessed(state.iterations() * kBenchLines);
}
BENCHMARK(BM_MarchLinesFollow)->Unit(benchmark::kMicrosecond);

void BM_MarchLinesPlainWrites(benchmark::State& state) {
    engine::Player player;
    BenchLines set;
    float step = 0.0f;
    for (auto _ : state) {
        step += 0.01f;
        for (std::size_t i = 0; i < set.lines.size(); ++i) {
            const engine::Vector3 a{static_cast<float>(i), 0.0f, -1.0f - step};
            const engine::Vector3 b{static_cast<float>(i), 0.0f, -200.0f};
            // On the first pass a.z is -1.01, so the length is 198.99 and the midpoint z is
            // -100.505. The absolute value keeps the scale positive whichever end has the larger
            // z.
            const float length = std::fabs(b.z - a.z);
            engine::Transform* t = set.lines[i]->GetTransform();
            // The far end lies towards negative z, so the yaw is 180 degrees for every line.
            t->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            t->SetLocalPosition({a.x, 0.1f, (a.z + b.z) * 0.5f});
            t->SetLocalScale({1.0f, 1.0f, length});
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchLines);
}
BENCHMARK(BM_MarchLinesPlainWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
