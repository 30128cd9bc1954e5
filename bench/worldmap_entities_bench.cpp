// The shown-entity registry's vision broadcast over 10,000 shown entities whose vision does not
// change (no parts), beside a plain loop making one virtual call on each; and one step of the map
// effect manager over 2,000 timed effects that do not end, beside a loop adding the frame time to
// each. An iteration is one broadcast or one step.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/generated/records/map_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "worldmap/core/map/map.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_pos_tramsform.h"

namespace {

constexpr int kBenchEntities = 10000;
constexpr int kBenchEffects = 2000;

class BenchEntity : public WorldMapSystem::SceneEntityBase {
public:
    using SceneEntityBase::SceneEntityBase;
    std::int32_t GetHashId() override { return Data()->HashId(); }
};

struct ShownEntities {
    ShownEntities() {
        auto transform = std::make_shared<ElementPosTramsform>();
        for (int i = 1; i <= kBenchEntities; ++i) {
            auto e = std::make_unique<BenchEntity>(transform);
            auto data = std::make_shared<ElementDataBase>();
            data->SetId(i);
            e->Init(data);
            e->OnShow(nullptr);  // no model path: shown and loaded at once
            entities.push_back(std::move(e));
        }
    }
    ~ShownEntities() {
        for (auto& e : entities)
            e->OnHide();
    }
    std::vector<std::unique_ptr<BenchEntity>> entities;
};

void BM_VisionBroadcast(benchmark::State& state) {
    ShownEntities shown;
    for (auto _ : state)
        SceneActiveElementRegistry::OnChangedVision();
    state.SetItemsProcessed(state.iterations() * kBenchEntities);
}
BENCHMARK(BM_VisionBroadcast)->Unit(benchmark::kMicrosecond);

void BM_VisionPlainLoop(benchmark::State& state) {
    ShownEntities shown;
    std::vector<WorldMapSystem::SceneEntityBase*> list;
    for (auto& e : shown.entities)
        list.push_back(e.get());
    for (auto _ : state) {
        int hashes = 0;
        for (auto* e : list)
            hashes += e->GetHashId();
        benchmark::DoNotOptimize(hashes);
    }
    state.SetItemsProcessed(state.iterations() * kBenchEntities);
}
BENCHMARK(BM_VisionPlainLoop)->Unit(benchmark::kMicrosecond);

void BM_MapEffectUpdate(benchmark::State& state) {
    engine::Player player;
    player.RunFrame();
    map_effect row;
    row.Id = 1;
    row.MaxTime = 1e9f;
    row.Size = 1.0f;
    MapEffectMgr& mgr = MapEffectMgr::Instance();
    for (int i = 0; i < kBenchEffects; ++i) {
        auto effect = std::make_shared<MapEffect>();
        effect->effectObj = engine::GameObject::Create("BenchEffect");
        effect->Init(&row);
        effect->OnInit();
        mgr.ShowingEffects.push_back(effect);
    }
    for (auto _ : state)
        mgr.Update();
    state.SetItemsProcessed(state.iterations() * kBenchEffects);
    mgr.ShowingEffects.clear();
}
BENCHMARK(BM_MapEffectUpdate)->Unit(benchmark::kMicrosecond);

void BM_MapEffectPlainLoop(benchmark::State& state) {
    std::vector<float> times(kBenchEffects, 0.0f);
    for (auto _ : state) {
        const float dt = engine::Time::DeltaTime();
        for (float& t : times)
            t += dt;
        benchmark::DoNotOptimize(times.data());
    }
    state.SetItemsProcessed(state.iterations() * kBenchEffects);
}
BENCHMARK(BM_MapEffectPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
