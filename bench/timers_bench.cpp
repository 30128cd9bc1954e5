// Timer manager per-frame cost, and what the patch-hook check adds to an unpatched operation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/player.h"

namespace {

struct Owner {
    int hits = 0;
    void Hit() { ++hits; }
};

engine::Player::Settings FixedSettings() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 1.0 / 60.0;
    return s;
}

// Empties the class-wide timer lists between benchmarks.
void DropAllTimers(TimerManager* manager) {
    for (const auto& t : TimerManager::TimerList())
        TimerManager::StopTimer(t.get());
    for (const auto& t : TimerManager::AddList())
        TimerManager::StopTimer(t.get());
    manager->Update();
    manager->Update();
}

// N timers, each re-armed (found by its callback and restarted) every frame, then the frame's pass.
void BM_TimersRearmedEveryFrame(benchmark::State& state) {
    engine::Player player(FixedSettings());
    player.RunFrame();  // a real frame delta for the passes
    TimerManager* manager = TimerManager::GetInstance();
    const int n = static_cast<int>(state.range(0));
    std::vector<Owner> owners(static_cast<std::size_t>(n));
    std::vector<TimerCallBack> callbacks;
    callbacks.reserve(owners.size());
    for (Owner& o : owners)
        callbacks.emplace_back(&o, &Owner::Hit);
    for (const TimerCallBack& cb : callbacks)
        TimerManager::StartTimer(cb, 1.0f);
    manager->Update();
    for (auto _ : state) {
        for (const TimerCallBack& cb : callbacks)
            TimerManager::StartTimer(cb, 1.0f);
        manager->Update();
    }
    state.SetItemsProcessed(state.iterations() * n);
    DropAllTimers(manager);
}
BENCHMARK(BM_TimersRearmedEveryFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The pass alone: N live timers advanced, none due.
void BM_TimerPass(benchmark::State& state) {
    engine::Player player(FixedSettings());
    player.RunFrame();
    TimerManager* manager = TimerManager::GetInstance();
    const int n = static_cast<int>(state.range(0));
    std::vector<Owner> owners(static_cast<std::size_t>(n));
    for (Owner& o : owners)
        TimerManager::StartTimer(TimerCallBack(&o, &Owner::Hit), 1.0e9f);
    manager->Update();
    for (auto _ : state)
        manager->Update();
    state.SetItemsProcessed(state.iterations() * n);
    DropAllTimers(manager);
}
BENCHMARK(BM_TimerPass)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same small operation with and without its patch-hook line, unpatched.
class Hot {
public:
    __attribute__((noinline)) int Hooked(int a) {
        RW_PATCH(Hot, Hooked, a);
        return a + m_k;
    }
    __attribute__((noinline)) int Plain(int a) { return a + m_k; }
    int HookedInline(int a) {
        RW_PATCH(Hot, HookedInline, a);
        return a + m_k;
    }
    int PlainInline(int a) { return a + m_k; }

private:
    int m_k = 1;
};

template <int (Hot::*Op)(int)>
void BM_Operation(benchmark::State& state) {
    Hot hot;
    int x = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            x = (hot.*Op)(x);
            benchmark::DoNotOptimize(x);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Operation<&Hot::Plain>)->Name("BM_CalledOperation/without_hook_line");
BENCHMARK(BM_Operation<&Hot::Hooked>)->Name("BM_CalledOperation/with_hook_line");
BENCHMARK(BM_Operation<&Hot::PlainInline>)->Name("BM_InlinedOperation/without_hook_line");
BENCHMARK(BM_Operation<&Hot::HookedInline>)->Name("BM_InlinedOperation/with_hook_line");

}  // namespace

BENCHMARK_MAIN();
