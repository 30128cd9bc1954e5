// The bond factor of team skills on general-on-general hits: 10^6 hits over a table of 32 pairs,
// with the "{0}_{1}" text key built and looked up for every hit as the damage formula does,
// against the same hits without the lookup.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/records/battle/hero_growth.h"

namespace {

constexpr int kHits = 1000000;
constexpr int kPairs = 32;

struct Hit {
    std::int32_t attacker;
    std::int32_t target;
    float damage;
};

std::vector<Hit> Hits() {
    std::vector<Hit> hits;
    hits.reserve(kHits);
    for (int i = 0; i < kHits; ++i)
        hits.push_back({1001 + i % 8, 2001 + (i / 8) % 8, 100.0f + static_cast<float>(i % 13)});
    return hits;
}

BattleRules::RestraintFactors Table() {
    BattleRules::RestraintFactors table;
    for (int i = 0; i < kPairs; ++i)
        table[BattleRules::RestraintKey(1001 + i % 8, 2001 + i / 8)] = 1.1f + 0.01f * static_cast<float>(i);
    return table;
}

void BM_HitsWithBondLookup(benchmark::State& state) {
    const std::vector<Hit> hits = Hits();
    const BattleRules::RestraintFactors table = Table();
    for (auto _ : state) {
        float total = 0;
        for (const Hit& h : hits) {
            float damage = h.damage;
            const auto it = table.find(BattleRules::RestraintKey(h.attacker, h.target));
            if (it != table.end()) damage *= it->second;
            total += damage;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_HitsWithBondLookup)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HitsWithoutLookup(benchmark::State& state) {
    const std::vector<Hit> hits = Hits();
    for (auto _ : state) {
        float total = 0;
        for (const Hit& h : hits)
            total += h.damage;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_HitsWithoutLookup)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
