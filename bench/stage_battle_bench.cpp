// The demo stage battle, fought headless from a fresh state as the simulator's loop fights it:
// battles per second and game seconds per wall second (the goal: at least 1,000x real time),
// against an empty player running as many frames of the same step.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/gameclient/battle_run.h"
#include "platform/core/player.h"

namespace {

// The frames of the last battle, so the empty loop runs as many.
std::int64_t g_battleFrames = 3000;

void BM_StageBattle(benchmark::State& state) {
    double gameSeconds = 0.0;
    std::int64_t frames = 0;
    std::int32_t seed = 1;
    for (auto _ : state) {
        gameclient::BattleRunOptions options;
        options.seed = seed++;
        const gameclient::BattleOutcome outcome =
            gameclient::RunFreshStageBattle(RW_DEMO_CONTENT_DIR, options);
        gameSeconds += outcome.gameTime;
        frames += outcome.frames;
        g_battleFrames = outcome.frames;
        benchmark::DoNotOptimize(outcome.digest);
    }
    state.counters["battlesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["gameSecondsPerWallSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["framesPerBattle"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StageBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyPlayerLoop(benchmark::State& state) {
    for (auto _ : state) {
        engine::Player::Settings settings;
        settings.fixedDeltaTime = 0.02;
        engine::Player player(settings);
        player.RunFrames(static_cast<int>(g_battleFrames));
    }
    state.counters["battlesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(g_battleFrames);
}
BENCHMARK(BM_EmptyPlayerLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
