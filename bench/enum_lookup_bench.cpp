// The enumeration lookups that skill, buff and targeting settings go through while a battle runs.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/table_id.h"
#include "util/enum_reflection_extend.h"
#include "util/fast_utility.h"

namespace {

// Text to value through FastUtility's own table: the per-setting path.
void BM_GetEnumByValue(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < kTableIDCount; i += 7)
        texts.push_back(std::to_string(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FastUtility::GetEnumByValue<TableID>(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_GetEnumByValue);

// A table request that hits the cache: what each caller pays to get the shared table.
void BM_ValueToNameCacheHit(benchmark::State& state) {
    const auto* type = &Rw::Reflection::TypeOf<TableID>();
    for (auto _ : state)
        benchmark::DoNotOptimize(&EnumReflectionExtend::ValueToName(type));
}
BENCHMARK(BM_ValueToNameCacheHit);

}  // namespace

BENCHMARK_MAIN();
