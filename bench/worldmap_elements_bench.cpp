// Element creation from server records: SceneThingsData.CreateEntityElement of 10,000 village
// records (buildings row, kind, data, model id by the city-building rule falling back to the row,
// grid position, record copy, registration), against constructing the same 10,000 villages bare.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/village.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace {

constexpr int kElementsBenchRecords = 10000;

void ElementsBenchRows() {
    auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
    auto b = std::make_unique<::buildings>();
    b->Id = 200;
    b->type = 2;
    b->subtype = 1;
    b->ResId = 300;
    rows->push_back(std::move(b));
    DataManager::Instance().buildingsData = rows;
    WorldmapElements::RegisterElementClasses();
}

void BM_CreateEntityElement(benchmark::State& state) {
    ElementsBenchRows();
    std::vector<std::unique_ptr<WorldMapSystem::SceneEntityBase>> made;
    made.reserve(kElementsBenchRecords);
    for (auto _ : state) {
        for (int i = 0; i < kElementsBenchRecords; ++i) {
            SimpleElementData record;
            record.x = i % 100;
            record.y = i / 100;
            made.push_back(SceneThingsData::CreateEntityElement(i + 1, 200, record));
        }
        benchmark::DoNotOptimize(made.data());
        state.PauseTiming();
        SceneElementRegistry::Clear();
        made.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElementsBenchRecords);
}
BENCHMARK(BM_CreateEntityElement)->Unit(benchmark::kMillisecond);

void BM_ConstructBare(benchmark::State& state) {
    auto transform = std::make_shared<ElementPosTramsform>();
    std::vector<std::unique_ptr<Village>> made;
    made.reserve(kElementsBenchRecords);
    for (auto _ : state) {
        for (int i = 0; i < kElementsBenchRecords; ++i)
            made.push_back(std::make_unique<Village>(transform));
        benchmark::DoNotOptimize(made.data());
        state.PauseTiming();
        made.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElementsBenchRecords);
}
BENCHMARK(BM_ConstructBare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
