// PoolManager: 10k Pop + Push a frame of pooled models against Instantiate + Destroy of the same
// template, and a full clear of 10k pooled objects against destroying 10k plain objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "assets/pool_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

// Objects handled per iteration, and the item count behind every rate below. An item is one whole
// model, so its three parts are not counted separately.
constexpr int kObjects = 10000;

// A player, a pool and a model template of a root and three parts, registered under "Unit".
struct World {
    // Declared first, so the player exists before the constructor body creates any object and is
    // destroyed last of the members.
    engine::Player player;
    PoolManager* pool = nullptr;
    engine::GameObject* prototype = nullptr;
    World() {
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->m_DicEntityPath.emplace();  // no config to read: every key is its own path
        prototype = engine::GameObject::Create("Unit");
        for (const char* part : {"Body", "Weapon", "Shadow"})
            engine::GameObject::Create(part)->GetTransform()->SetParent(prototype->GetTransform());
        // Switched off once its parts are attached; Instantiate_Destroy10k therefore has to
        // activate each copy itself.
        prototype->SetActive(false);
        auto record = std::make_shared<::ReLoadGameObject>();
        record->ReLoadObj = prototype;
        // The key has to match the "Unit" passed to Pop and Push, since the template is looked up
        // by that name.
        pool->Dic_MergerObj["Unit"] = record;
    }
    // Turns the callback form into a return value. The lambda writes to a local by reference, so
    // the callback has to run before the pool's Pop returns; if it does not run, the result is
    // null.
    engine::GameObject* Pop() {
        engine::GameObject* got = nullptr;
        pool->Pop("Unit", engine::Unowned([&got](engine::GameObject* go) { got = go; }));
        return got;
    }
};

void PoolManager_PopPush10k(benchmark::State& state) {
    World world;
    std::vector<engine::GameObject*> live(kObjects);
    // One untimed round of the same cycle, so the loop measures reuse and not the first creation
    // of 10,000 models.
    for (auto& go : live)
        go = world.Pop();
    for (auto* go : live)
        world.pool->Push("Unit", go);
    world.player.RunFrame();
    for (auto _ : state) {
        for (auto& go : live)
            go = world.Pop();
        for (auto* go : live)
            world.pool->Push("Unit", go);
        // The frame is timed here and in Instantiate_Destroy10k, so its cost weighs on both sides.
        world.player.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PoolManager_PopPush10k)->Unit(benchmark::kMillisecond);

void Instantiate_Destroy10k(benchmark::State& state) {
    World world;
    std::vector<engine::GameObject*> live(kObjects);
    for (auto _ : state) {
        for (auto& go : live) {
            go = engine::Object::Instantiate(world.prototype);
            go->SetActive(true);
        }
        for (auto* go : live)
            engine::Object::Destroy(go);
        world.player.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(Instantiate_Destroy10k)->Unit(benchmark::kMillisecond);

void PoolManager_FullClear10k(benchmark::State& state) {
    World world;
    std::vector<engine::GameObject*> live(kObjects);
    for (auto _ : state) {
        // ClearPool empties the pool each time, so it is refilled with the clock stopped; only the
        // clear and the frame after it are measured.
        state.PauseTiming();
        for (auto& go : live)
            go = world.Pop();
        for (auto* go : live)
            world.pool->Push("Unit", go);
        state.ResumeTiming();
        world.pool->ClearPool();
        world.player.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PoolManager_FullClear10k)->Unit(benchmark::kMillisecond);

void Destroy10kPlainObjects(benchmark::State& state) {
    World world;
    std::vector<engine::GameObject*> live(kObjects);
    for (auto _ : state) {
        state.PauseTiming();
        // The copies stay inactive like the template, and making them is not timed. Only the
        // Destroy calls and the following frame count.
        for (auto& go : live)
            go = engine::Object::Instantiate(world.prototype);
        state.ResumeTiming();
        for (auto* go : live)
            engine::Object::Destroy(go);
        world.player.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(Destroy10kPlainObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
