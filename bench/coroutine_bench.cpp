// Coroutine scheduler hot paths: resuming waiting routines each frame, starting and stopping them.
#include <benchmark/benchmark.h>

#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"

namespace {

class Host : public engine::MonoBehaviour {};

engine::Player::Settings FixedSettings() {
    engine::Player::Settings s;
    s.mode = engine::Player::Mode::FixedDelta;
    s.fixedDeltaTime = 1.0 / 60.0;
    return s;
}

engine::Coroutine EveryFrame(long& steps) {
    for (;;) {
        co_await engine::NextFrame();
        ++steps;
    }
}

engine::Coroutine Timer(float seconds, long& steps) {
    for (;;) {
        co_await engine::WaitForSeconds(seconds);
        ++steps;
    }
}

// One frame with N routines that each go on every frame (a nested level every other one).
engine::Coroutine Nested(long& steps) {
    co_await EveryFrame(steps);
}

void BM_CoroutineResumeEachFrame(benchmark::State& state) {
    engine::Player player(FixedSettings());
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    const int n = static_cast<int>(state.range(0));
    long steps = 0;
    for (int i = 0; i < n; ++i)
        host->StartCoroutine(i % 2 ? Nested(steps) : EveryFrame(steps));
    player.RunFrame();
    for (auto _ : state)
        player.RunFrame();
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CoroutineResumeEachFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame with N routines waiting on timers that are mostly not due.
void BM_CoroutineTimersWaiting(benchmark::State& state) {
    engine::Player player(FixedSettings());
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    const int n = static_cast<int>(state.range(0));
    long steps = 0;
    for (int i = 0; i < n; ++i)
        host->StartCoroutine(Timer(0.5f + static_cast<float>(i % 7), steps));
    player.RunFrame();
    for (auto _ : state)
        player.RunFrame();
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CoroutineTimersWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Start (runs to its first wait) and stop again.
void BM_CoroutineStartStop(benchmark::State& state) {
    engine::Player player(FixedSettings());
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    long steps = 0;
    for (auto _ : state)
        host->StopCoroutine(host->StartCoroutine(EveryFrame(steps)));
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_CoroutineStartStop);

}  // namespace

BENCHMARK_MAIN();
