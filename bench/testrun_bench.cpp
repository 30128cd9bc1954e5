// The test run's repeat loop against stage battles of the same stage and seeds: fights per
// second of the whole run (one fresh session, its fights one after another through the loop)
// and battles per second of fresh stage battles, so the harness's share shows.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/test_run_demo.h"
#include "bench/bench_paths.h"

namespace {

void BM_TestRunFights(benchmark::State& state) {
    std::int64_t fights = 0;
    std::int32_t seed = 1;
    for (auto _ : state) {
        fights += gameclient::RunTestRun(bench::DemoContentDir(), seed++, nullptr);
    }
    state.counters["fightsPerSecond"] =
        benchmark::Counter(static_cast<double>(fights), benchmark::Counter::kIsRate);
    state.counters["fightsPerRun"] =
        benchmark::Counter(static_cast<double>(fights) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TestRunFights)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StageBattlesOfTheSameSeeds(benchmark::State& state) {
    std::int32_t seed = 1;
    for (auto _ : state) {
        gameclient::BattleRunOptions options;
        options.seed = seed++;
        benchmark::DoNotOptimize(gameclient::RunFreshStageBattle(bench::DemoContentDir(), options).digest);
    }
    state.counters["battlesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageBattlesOfTheSameSeeds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
