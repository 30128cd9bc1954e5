// The physics step's trigger pass over a battle-sized scene: 300 moving figures (capsules) among
// 200 static trigger boxes, one step at a time, the broad phase against testing every pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/trigger_pass.h"

namespace {

using engine::TriggerPass;
using engine::Vector3;

struct Scene {
    engine::Player player;
    std::vector<engine::Transform*> movers;
    std::vector<Vector3> velocity;
    std::vector<Vector3> start;
    int step = 0;

    Scene() {
        player.GetService<TriggerPass>().SetAutoStep(false);
        // 200 slot boxes, 4.2 apart on a 20 x 10 grid.
        for (int i = 0; i < 200; ++i) {
            auto* go = engine::GameObject::Create("slot");
            go->GetTransform()->SetPosition({(i % 20) * 4.2f - 40.0f, 0.0f, (i / 20) * 4.2f - 20.0f});
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetSize({4.0f, 1.0f, 4.0f});
            box->SetIsTrigger(true);
        }
        std::mt19937 draw(7u);
        std::uniform_real_distribution<float> x(-42.0f, 42.0f), z(-22.0f, 22.0f), v(-0.2f, 0.2f);
        for (int i = 0; i < 300; ++i) {
            auto* go = engine::GameObject::Create("figure");
            start.push_back({x(draw), 0.5f, z(draw)});
            go->GetTransform()->SetPosition(start.back());
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(0.8f);
            movers.push_back(go->GetTransform());
            velocity.push_back({v(draw), 0.0f, v(draw)});
        }
    }

    // Every figure walks on; after 200 steps they start over, so the scene stays as dense.
    void Move() {
        step = (step + 1) % 200;
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->SetPosition(start[i] + velocity[i] * static_cast<float>(step));
    }
};

void BM_TriggerPairs(benchmark::State& state, TriggerPass::BroadPhase phase) {
    Scene scene;
    double pairs = 0.0;
    for (auto _ : state) {
        scene.Move();
        const auto found = TriggerPass::Overlapping(phase);
        pairs += static_cast<double>(found.size());
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["pairs"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_TriggerPairs, grid, TriggerPass::BroadPhase::Grid);
BENCHMARK_CAPTURE(BM_TriggerPairs, all_pairs, TriggerPass::BroadPhase::AllPairs);

// A whole step: the pairs plus the enter, stay and exit notices (nobody listens).
void BM_TriggerStep(benchmark::State& state) {
    Scene scene;
    auto& pass = scene.player.GetService<TriggerPass>();
    for (auto _ : state) {
        scene.Move();
        pass.Step();
    }
}
BENCHMARK(BM_TriggerStep);

}  // namespace

BENCHMARK_MAIN();
