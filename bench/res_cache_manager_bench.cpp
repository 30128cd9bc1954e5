// ResCacheManager: a template handle taken, told and given back (its instance parked and reused)
// against Instantiate + DestroyImmediate of the same template.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assets/res_cache_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"

namespace {

// Times a cycle of load, notify and recycle on a prefab handle beside a bare copy and destroy of
// the same template. Both runs build a Loaded fixture before their timed loop; it writes the
// template, installs the resource component and holds one handle open until the run ends. The
// cached run takes further handles on the same path, while the other copies the object the held
// handle exposes.
constexpr const char* kPrefab = "Assets/Art/Prefab/UI/Bench.prefab";
constexpr const char* kTemplate =
    R"({"name": "Bench", "children": [{"name": "A", "children": [{"name": "B"}]}, {"name": "C"}]})";

// A player, a resource component over a scratch root holding the template, the template loaded.
struct Loaded {
    // Declared first, so destroyed last: the directory outlives the player.
    engine::test::ScratchDir dir;
    engine::Player player;
    PrefabResCache* warm = nullptr;

    Loaded() {
        dir.Write(kPrefab, kTemplate);
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
        GameEntry::EnsureUpdateRunner();
        warm = ResCacheManager::LoadPrefab(
            kPrefab, [](IResCache*) {}, nullptr, eResCachePolicy::ReferenceCache, 60.0f);
        // The load completes over frames, so frames are run until the handle is usable; Template()
        // relies on this.
        while (!warm->IsUsable())
            player.RunFrame();
    }
    ~Loaded() {
        // Given back while the resource component is still installed, undoing the setup in
        // reverse.
        ResCacheManager::Recycle(warm, true);
        GameEntry::SetResource(nullptr);
    }
    // Null if the cached asset is not a GameObject. The pointer is borrowed from the handle, so it
    // must not be destroyed by the caller.
    engine::GameObject* Template() { return dynamic_cast<engine::GameObject*>(warm->CacheAsset()); }
};

void BM_ResCacheManager_LoadPrefabRecycle(benchmark::State& state) {
    Loaded loaded;
    auto& manager = ResCacheManager::Instance();
    for (auto _ : state) {
        PrefabResCache* handle = ResCacheManager::LoadPrefab(
            kPrefab, [](IResCache*) {}, nullptr, eResCachePolicy::ReferenceCache, 60.0f);
        manager.NotifyResCache(0.0f);  // told: the parked instance is taken again
        benchmark::DoNotOptimize(handle->Instanc());
        ResCacheManager::Recycle(handle, false);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResCacheManager_LoadPrefabRecycle);

void BM_ResCacheManager_InstantiateDestroy(benchmark::State& state) {
    Loaded loaded;
    engine::GameObject* tmpl = loaded.Template();
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(tmpl);
        benchmark::DoNotOptimize(copy);
        engine::DestroyImmediate(copy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResCacheManager_InstantiateDestroy);

}  // namespace

BENCHMARK_MAIN();
