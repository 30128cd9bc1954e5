// DataManager's domain lookups: 1M lookups by "_"-joined text keys, by 64-bit keys and by packed
// keys against std::unordered_map::find of the same keys, and the JSON export of the demo hero
// rows against TableJson::RecordToJson over the same rows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/miniCamp_level.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "config/generated/table_registry.h"
#include "config/table_json.h"
#include "platform/io/asset_folder.h"

namespace {

constexpr std::int32_t kRows = 4000;
constexpr std::int64_t kLookups = 1'000'000;

std::vector<std::int32_t> Queries() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int32_t> pick(0, kRows - 1);
    std::vector<std::int32_t> q(4096);
    for (auto& v : q)
        v = pick(rng);
    return q;
}

template <class T, class Fill>
DataIndex::BoundList<T> Rows(Fill fill) {
    auto list = std::make_shared<DataIndex::RowList<T>>();
    for (std::int32_t i = 0; i < kRows; ++i) {
        list->push_back(std::make_unique<T>());
        fill(*list->back(), i);
    }
    return list;
}

void TokenLevel(TowerDefenseLingPaiLevel1& r, std::int32_t i) {
    r.tokenid = i / 10;
    r.level = i % 10;
}
void BagPage(type_soldierBagConfig_Attr& r, std::int32_t i) {
    r.Id = i / 10;
    r.page = i % 10;
}
void RankPosition(miniCamp_level& r, std::int32_t i) {
    r.rank = i / 100;
    r.position = i % 100;
}

void BM_TextKeyLookup(benchmark::State& state) {
    DataManager dm;
    dm.TowerDefenseLingPaiLevel1s = Rows<TowerDefenseLingPaiLevel1>(TokenLevel);
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(dm.GetTowerDefenseLingPaiLv1(v / 10, v % 10));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_TextKeyLookup);

void BM_TextKeyPlainFind(benchmark::State& state) {
    const auto rows = Rows<TowerDefenseLingPaiLevel1>(TokenLevel);
    std::unordered_map<std::string, const TowerDefenseLingPaiLevel1*> map;
    for (const auto& r : *rows)
        map.emplace(DataIndex::TextKey(r->tokenid, r->level), r.get());
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(map.find(DataIndex::TextKey(v / 10, v % 10)));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_TextKeyPlainFind);

void BM_Key64Lookup(benchmark::State& state) {
    DataManager dm;
    dm.mtype_soldierBagConfig_Attrs = Rows<type_soldierBagConfig_Attr>(BagPage);
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(dm.GetSoldierBagConfig_Attr(v / 10, v % 10));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_Key64Lookup);

void BM_Key64PlainFind(benchmark::State& state) {
    const auto rows = Rows<type_soldierBagConfig_Attr>(BagPage);
    std::unordered_map<std::uint64_t, const type_soldierBagConfig_Attr*> map;
    for (const auto& r : *rows)
        map.emplace(DataIndex::Key64(r->Id, r->page), r.get());
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(map.find(DataIndex::Key64(v / 10, v % 10)));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_Key64PlainFind);

void BM_PackedKeyLookup(benchmark::State& state) {
    DataManager dm;
    dm.MiniCampPositions = Rows<miniCamp_level>(RankPosition);
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(dm.GetMiniCampLevelByRankWithPosition(v / 100, v % 100));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PackedKeyLookup);

void BM_PackedKeyPlainFind(benchmark::State& state) {
    const auto rows = Rows<miniCamp_level>(RankPosition);
    std::unordered_map<std::int32_t, const miniCamp_level*> map;
    for (const auto& r : *rows)
        map.emplace(r->rank * 10000 + r->position, r.get());
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(map.find(v / 100 * 10000 + v % 100));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PackedKeyPlainFind);

DataIndex::BoundList<hero> DemoHeroes() {
    engine::AssetFolder folder(RW_DEMO_ASSETS_DIR, engine::AssetFolder::ReadOn::Caller);
    for (const TableDescriptor& t : AllTables()) {
        if (t.id != TableID::hero) continue;
        auto r = folder.Read("Assets/Art/TableAsset/" + std::string(t.name) + "Serialize.bytes");
        if (!r.Succeeded()) break;
        std::shared_ptr<TableDataBase> read = t.Read(r.asset->Bytes());
        auto table = std::static_pointer_cast<heroSerialize>(read);
        return DataIndex::BoundList<hero>(table, &table->mheros);
    }
    return std::make_shared<DataIndex::RowList<hero>>();
}

void BM_ExportAllHeroes(benchmark::State& state) {
    DataManager dm;
    dm.heroData = DemoHeroes();
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.GetConfigByTableNameAndId("hero", ""));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dm.heroData->size()));
}
BENCHMARK(BM_ExportAllHeroes);

void BM_RecordToJsonAllHeroes(benchmark::State& state) {
    const auto heroes = DemoHeroes();
    for (auto _ : state) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& row : *heroes)
            out.push_back(TableJson::RecordToJson(*row));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(heroes->size()));
}
BENCHMARK(BM_RecordToJsonAllHeroes);

}  // namespace

BENCHMARK_MAIN();
