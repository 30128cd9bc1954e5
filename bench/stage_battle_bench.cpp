// The demo stage battle, fought headless from a fresh state as the simulator's loop fights it:
// battles per second and game seconds per wall second, split into the set-up (per battle, until
// the first frame of the fight), the fight (game seconds and frames per wall second of its frames
// alone) and the teardown, against an empty player running as many frames of the same step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "app/gameclient/battle_run.h"
#include "bench/bench_paths.h"
#include "platform/core/player.h"

namespace {

// The frames of the last battle, so the empty loop runs as many.
std::int64_t g_battleFrames = 3000;

void BM_StageBattle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0.0;
    double setupSeconds = 0.0;
    double fightSeconds = 0.0;
    double teardownSeconds = 0.0;
    std::int64_t frames = 0;
    std::int32_t seed = 1;
    for (auto _ : state) {
        gameclient::BattleRunOptions options;
        options.seed = seed++;
        // Set-up runs until the fight's first frame; the fight is the battle's own wall time; the
        // rest is the teardown.
        const Clock::time_point start = Clock::now();
        Clock::time_point fightStart = start;
        options.beforeFight = [&fightStart] { fightStart = Clock::now(); };
        const gameclient::BattleOutcome outcome =
            gameclient::RunFreshStageBattle(bench::DemoContentDir(), options);
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        const double setup = std::chrono::duration<double>(fightStart - start).count();
        setupSeconds += setup;
        fightSeconds += outcome.wallMs / 1000.0;
        teardownSeconds += total - setup - outcome.wallMs / 1000.0;
        gameSeconds += outcome.gameTime;
        frames += outcome.frames;
        g_battleFrames = outcome.frames;
        benchmark::DoNotOptimize(outcome.digest);
    }
    const double battles = static_cast<double>(state.iterations());
    state.counters["battlesPerSecond"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
    state.counters["gameSecondsPerWallSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["framesPerBattle"] = benchmark::Counter(static_cast<double>(frames) / battles);
    state.counters["setupMs"] = benchmark::Counter(setupSeconds * 1000.0 / battles);
    state.counters["teardownMs"] = benchmark::Counter(teardownSeconds * 1000.0 / battles);
    state.counters["fightGameSecondsPerWallSecond"] =
        benchmark::Counter(fightSeconds > 0.0 ? gameSeconds / fightSeconds : 0.0);
    state.counters["fightFramesPerSecond"] =
        benchmark::Counter(fightSeconds > 0.0 ? static_cast<double>(frames) / fightSeconds : 0.0);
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
    state.counters["framesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(g_battleFrames),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyPlayerLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
