// ResCachePolicyMgr: TryCacheAsset hits against a plain map lookup, and one sweep over 10k entries.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/res_cache_policy_mgr.h"
#include "platform/render/texture.h"

namespace {

// Compares hits in ResCachePolicyMgr with hits in an unordered_map over the same names and
// textures, and times an unload sweep. Each run calls Shared() before its timed loop, so the
// entries are registered once per process and the setup is not measured.
constexpr int kEntries = 10000;

// Owns the textures whose raw pointers are handed to the manager, so they must outlive the
// lookups. names[i] and textures[i] belong together.
struct Assets {
    std::vector<std::unique_ptr<engine::Texture2D>> textures;
    std::vector<std::string> names;
    Assets() {
        for (int i = 0; i < kEntries; ++i) {
            textures.push_back(std::make_unique<engine::Texture2D>(1, 1));
            names.push_back("Assets/Art/Prefab/Models/hero_" + std::to_string(i) + ".prefab");
            // Permanent entries stay through every sweep, so each sweep visits all of them.
            ResCachePolicyMgr::AddCachePolicy(names.back(), textures.back().get(),
                                              eResCachePolicy::PermanentCache);
        }
    }
};

Assets& Shared() {
    static Assets assets;
    return assets;
}

void TryCacheAsset_Hit(benchmark::State& state) {
    auto& assets = Shared();
    std::size_t i = 0;
    for (auto _ : state) {
        engine::Object* asset = nullptr;
        benchmark::DoNotOptimize(ResCachePolicyMgr::TryCacheAsset(assets.names[i], asset));
        benchmark::DoNotOptimize(asset);
        i = (i + 1) % assets.names.size();
    }
}
BENCHMARK(TryCacheAsset_Hit);

void PlainMap_Hit(benchmark::State& state) {
    auto& assets = Shared();
    std::unordered_map<std::string, engine::Object*> map;
    for (std::size_t k = 0; k < assets.names.size(); ++k)
        map.emplace(assets.names[k], assets.textures[k].get());
    std::size_t i = 0;
    for (auto _ : state) {
        // Every name was inserted above, so find cannot return end here.
        const auto it = map.find(assets.names[i]);
        benchmark::DoNotOptimize(it->second);
        i = (i + 1) % assets.names.size();
    }
}
BENCHMARK(PlainMap_Hit);

void UnloadCachePolicy_Sweep10k(benchmark::State& state) {
    // Called only to register the entries, which matters when this benchmark is run alone.
    Shared();
    for (auto _ : state)
        ResCachePolicyMgr::UnloadCachePolicy(eResCachePolicy::ReferenceCache, false, std::nullopt);
    // One sweep counts as 10,000 items, so the rate is entries per second.
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(UnloadCachePolicy_Sweep10k);

}  // namespace

BENCHMARK_MAIN();
