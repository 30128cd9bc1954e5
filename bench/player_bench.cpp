// Frame loop and transform hot paths of the engine stand-in.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"

namespace {

class Spinner : public engine::MonoBehaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

engine::Player::Settings FixedSettings() {
    engine::Player::Settings s;
    s.mode = engine::Player::Mode::FixedDelta;
    s.fixedDeltaTime = 1.0 / 60.0;
    return s;
}

// One frame of the player with N objects, each holding one per-frame component.
void BM_PlayerFrame(benchmark::State& state) {
    engine::Player player(FixedSettings());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        engine::GameObject::Create("obj")->AddComponent<Spinner>();
    player.RunFrame();  // Awake/Start out of the way
    for (auto _ : state)
        player.RunFrame();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moving the root of a deep chain, then reading the world position of the deepest leaf.
void BM_DeepHierarchyWorldPosition(benchmark::State& state) {
    engine::Player player(FixedSettings());
    const int depth = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> chain;
    engine::Transform* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
        auto* t = engine::GameObject::Create("node")->GetTransform();
        if (parent) t->SetParent(parent, false);
        t->SetLocalPosition({0.0f, 1.0f, 0.0f});
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 3.0f, 0.0f));
        chain.push_back(t);
        parent = t;
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        chain.front()->SetPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(chain.back()->Position());
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_DeepHierarchyWorldPosition)->Arg(64)->Arg(512);

// Setting every node's local position down the chain, then reading every world position.
void BM_DeepHierarchyUpdateAll(benchmark::State& state) {
    engine::Player player(FixedSettings());
    const int depth = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> chain;
    engine::Transform* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
        auto* t = engine::GameObject::Create("node")->GetTransform();
        if (parent) t->SetParent(parent, false);
        chain.push_back(t);
        parent = t;
    }
    float y = 0.0f;
    for (auto _ : state) {
        y += 0.001f;
        for (auto* t : chain)
            t->SetLocalPosition({0.0f, y, 0.0f});
        for (auto* t : chain)
            benchmark::DoNotOptimize(t->Position());
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_DeepHierarchyUpdateAll)->Arg(64)->Arg(512);

}  // namespace

BENCHMARK_MAIN();
