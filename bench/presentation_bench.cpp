// Tweens and ray casts of the engine stand-in, beside a plain loop doing the tweens' work by hand.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"

namespace {

engine::Player::Settings FixedSettings() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 1.0 / 60.0;
    return s;
}

std::vector<engine::Transform*> MakeTransforms(int n) {
    std::vector<engine::Transform*> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(engine::GameObject::Create("t")->GetTransform());
    return out;
}

// A frame of the player with n endless yoyo move tweens, minus the same frame without them.
void BM_TweensPerFrame(benchmark::State& state) {
    engine::Player player(FixedSettings());
    const int n = static_cast<int>(state.range(0));
    for (engine::Transform* t : MakeTransforms(n))
        engine::DOLocalMove(t, engine::Vector3{1.0f, 2.0f, 3.0f}, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
    player.RunFrame();
    for (auto _ : state)
        player.RunFrame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same moves written by hand: lerp of each local position, per frame.
void BM_HandMovesPerFrame(benchmark::State& state) {
    engine::Player player(FixedSettings());
    const int n = static_cast<int>(state.range(0));
    const std::vector<engine::Transform*> transforms = MakeTransforms(n);
    float elapsed = 0.0f;
    for (auto _ : state) {
        player.RunFrame();
        elapsed += 1.0f / 60.0f;
        const float k = elapsed - static_cast<float>(static_cast<int>(elapsed));
        for (engine::Transform* t : transforms)
            t->SetLocalPosition(
                engine::Vector3::LerpUnclamped(engine::Vector3::Zero(), {1.0f, 2.0f, 3.0f}, k));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HandMovesPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1k ray casts into a scene of 500 boxes on a grid, a fixed set of rays.
void BM_Raycasts(benchmark::State& state) {
    engine::Player player(FixedSettings());
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* go = engine::GameObject::Create("box");
        go->GetTransform()->SetPosition(
            {static_cast<float>(i % 25) * 3.0f, 0.0f, static_cast<float>(i / 25) * 3.0f});
        go->AddComponent<engine::BoxCollider>();
    }
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 1000; ++i)
        rays.emplace_back(engine::Vector3{static_cast<float>(i % 75), 10.0f, static_cast<float>(i % 60)},
                          engine::Vector3{0.01f * static_cast<float>(i % 7), -1.0f, 0.0f});
    for (auto _ : state) {
        int hits = 0;
        engine::RaycastHit hit;
        for (const engine::Ray& ray : rays)
            hits += engine::Physics::Raycast(ray, hit, 100.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
