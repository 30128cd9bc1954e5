// PrefabLoader: handing out a parked instance and giving it back, against instantiating the
// template and destroying the copy.
#include <benchmark/benchmark.h>

#include <memory>

#include "assets/worldmap/prefab_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"

namespace {

constexpr const char* kTree = "Assets/Art/Prefab/Map/Tree.prefab";
// Five nodes in all, with Bark two levels below the root.
constexpr const char* kTemplate = R"({"name": "Tree", "children": [
    {"name": "Trunk", "children": [{"name": "Bark"}]}, {"name": "Crown"}, {"name": "Shadow"}]})";

struct World {
    // Declared first so that the directory outlives the player and the loader.
    engine::test::ScratchDir dir;
    engine::Player player;
    WorldMapSystem::AssetLoad::PrefabLoader loader;
    engine::GameObject* original = nullptr;

    World() {
        dir.Write(kTree, kTemplate);
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
        engine::GameObject* first = nullptr;
        loader.LoadPrefab<engine::GameObject>(
            kTree, [&first](engine::GameObject* go) { first = go; }, eResCachePolicy::SceneCache);
        // The load reports through a callback, so up to three frames are run for it to arrive;
        // none is run if it was already called.
        for (int i = 0; i < 3 && !first; ++i)
            player.RunFrame();
        // Gives the first instance back, so the timed loop starts with one parked and needs no
        // load from disk.
        loader.Recive(kTree, first, false, {});
        // Still the parked object: Instantiate_Destroy copies it without taking it from the
        // loader.
        original = first;
    }
    // Runs before the members are destroyed, so the global resource is cleared while its directory
    // still exists.
    ~World() { GameEntry::SetResource(nullptr); }
};

void PrefabLoader_HandOutGiveBack(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        engine::Object* obj = world.loader.LoadPrefab(kTree, eResCachePolicy::SceneCache);
        benchmark::DoNotOptimize(obj);
        world.loader.Recive(kTree, obj, false, {});
    }
}
BENCHMARK(PrefabLoader_HandOutGiveBack);

void Instantiate_Destroy(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        engine::GameObject* copy = engine::Object::Instantiate(world.original);
        benchmark::DoNotOptimize(copy);
        // Destroys the copy on the spot, because this loop runs no frames that could finish a
        // deferred destruction.
        engine::Object::DestroyImmediate(copy);
    }
}
BENCHMARK(Instantiate_Destroy);

}  // namespace

BENCHMARK_MAIN();
