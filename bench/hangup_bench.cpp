// A minute of the demo idle battle (the squad, the player heroes, the two-enemy refill, the coin
// flight and the background routine), run headless from a fresh session as battle-sim runs it:
// game seconds per wall second of its frames, against an empty player running as many frames of
// the same step.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/gameclient/battle_run.h"
#include "bench/bench_paths.h"
#include "platform/core/player.h"

namespace {

constexpr double kHangUpBenchStep = 0.02;
constexpr std::int64_t kHangUpBenchFrames = 3000;  // a minute at the fixed step

void BM_HangUpMinute(benchmark::State& state) {
    double gameSeconds = 0.0;
    double frameSeconds = 0.0;
    std::int64_t frames = 0;
    std::int32_t seed = 1;
    for (auto _ : state) {
        gameclient::BattleRunOptions options;
        options.mode = "hangup";
        options.seed = seed++;
        options.frames = kHangUpBenchFrames;
        options.fixedDt = kHangUpBenchStep;
        const gameclient::BattleOutcome outcome =
            gameclient::RunFreshStageBattle(bench::DemoContentDir(), options);
        gameSeconds += outcome.gameTime;
        frameSeconds += outcome.wallMs / 1000.0;
        frames += outcome.frames;
        benchmark::DoNotOptimize(outcome.digest);
    }
    state.counters["gameSecondsPerWallSecond"] =
        benchmark::Counter(frameSeconds > 0.0 ? gameSeconds / frameSeconds : 0.0);
    state.counters["framesPerSecond"] =
        benchmark::Counter(frameSeconds > 0.0 ? static_cast<double>(frames) / frameSeconds : 0.0);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HangUpMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HangUpEmptyPlayerLoop(benchmark::State& state) {
    for (auto _ : state) {
        engine::Player::Settings settings;
        settings.fixedDeltaTime = kHangUpBenchStep;
        engine::Player player(settings);
        player.RunFrames(static_cast<int>(kHangUpBenchFrames));
    }
    const double frames = static_cast<double>(state.iterations()) * static_cast<double>(kHangUpBenchFrames);
    state.counters["framesPerSecond"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["gameSecondsPerWallSecond"] =
        benchmark::Counter(frames * kHangUpBenchStep, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HangUpEmptyPlayerLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
