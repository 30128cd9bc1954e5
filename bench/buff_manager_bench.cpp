// The buff manager's per-frame sweep of its records and the routine host's waiting routines,
// against the plain forms they stand for: a loop over the same end times, a binary-heap timer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_coroutine.h"
#include "battle/units/fake_mono.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace {

// With a fixed step, a frame moves game time by 0.02 s however long the iteration really took, so
// the number of frames run decides how far the waits have come.
engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.mode = engine::Player::Mode::FixedDelta;
    s.fixedDeltaTime = 0.02;
    return s;
}

// Managers with live counter records (each sweep tests every end time, removes none).
struct Managers {
    // Record keys start at 1 and are reused from manager to manager, since a manager has its own
    // dictionary. The same end times are also appended to ends in the same order, so both sweeps
    // test equal values.
    Managers(int units, int records) {
        for (int u = 0; u < units; ++u) {
            auto m = std::make_unique<BuffManager>(nullptr);
            for (int r = 0; r < records; ++r) {
                auto record = std::make_shared<CounterCtor>();
                // A float near 1e9 can only hold multiples of 64, so neighbouring records mostly
                // share an end time: r = 0 to 32 all give 1e9, and r = 999 gives 1000001024. What
                // matters is that they lie far beyond any game time reached here.
                record->mBuffRecoverTime = 1e9f + static_cast<float>(r);
                m->mCounterBuffDic[r + 1] = record;
                ends.push_back(record->mBuffRecoverTime);
            }
            all.push_back(std::move(m));
        }
    }
    std::vector<std::unique_ptr<BuffManager>> all;
    // One flat, contiguous list for all units, so 300 units of 10 records give 3000 floats in a
    // row.
    std::vector<float> ends;
};

void Sweep(benchmark::State& state, int units, int records) {
    // The player is declared first and therefore destroyed last, after the managers built while it
    // was current.
    engine::Player player(Frames());
    Managers managers(units, records);
    // No frame is run inside the loop, so the benchmark does not move game time and an iteration
    // repeats the same comparisons.
    for (auto _ : state)
        for (auto& m : managers.all)
            m->Update();
    // The rate is per record, not per manager: 300 units of 10 records count as 3000 items an
    // iteration.
    state.SetItemsProcessed(state.iterations() * units * records);
}

void PlainSweep(benchmark::State& state, int units, int records) {
    engine::Player player(Frames());
    // Built just as for Sweep, though the timed loop reads only its ends.
    Managers managers(units, records);
    std::vector<std::int32_t> finished;
    for (auto _ : state) {
        // The clock is read once per sweep, ahead of the loop over all end times.
        const float now = engine::Time::GetTime();
        for (float end : managers.ends)
            if (now >= end) finished.push_back(0);
        // Nothing reaches the end time, so the vector stays empty, but exposing its pointer keeps
        // the comparisons from being dropped as dead code.
        benchmark::DoNotOptimize(finished.data());
        finished.clear();
    }
    state.SetItemsProcessed(state.iterations() * units * records);
}

void BM_UpdateOneUnit1000Records(benchmark::State& state) {
    Sweep(state, 1, 1000);
}
BENCHMARK(BM_UpdateOneUnit1000Records)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopOneUnit1000Records(benchmark::State& state) {
    PlainSweep(state, 1, 1000);
}
BENCHMARK(BM_PlainLoopOneUnit1000Records)->Unit(benchmark::kMicrosecond);

// The same kind of work as the single-unit case, spread over many small dictionaries instead of
// one large one.
void BM_Update300Units10Records(benchmark::State& state) {
    Sweep(state, 300, 10);
}
BENCHMARK(BM_Update300Units10Records)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop300Units10Records(benchmark::State& state) {
    PlainSweep(state, 300, 10);
}
BENCHMARK(BM_PlainLoop300Units10Records)->Unit(benchmark::kMicrosecond);

// ---- the routine host: 10,000 live routines of mixed waits, one frame per iteration

constexpr int kRoutines = 10000;

// The loop has no exit, so the routine lives until its host stops it, and the counter behind steps
// has to stay valid until then.
engine::Coroutine Timed(float seconds, long* steps) {
    for (;;) {
        co_await engine::WaitForSeconds(seconds);
        ++*steps;
    }
}
engine::Coroutine EveryFrame(long* steps) {
    for (;;) {
        co_await engine::NextFrame();
        ++*steps;
    }
}
engine::Coroutine EveryStep(long* steps) {
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        ++*steps;
    }
}
// Ends after a single wait, which is what lets the Follower waiting on it go on.
engine::Coroutine Sleeper(float seconds) {
    co_await engine::WaitForSeconds(seconds);
}
// Waits for a short routine of its own host, again and again.
engine::Coroutine Follower(engine::MonoBehaviour* host, float seconds, long* steps) {
    for (;;) {
        // A fresh routine is started for each round, so a Follower usually keeps a second one
        // alive. The 2500 Followers thus come on top of their sleepers, and the host holds more
        // than kRoutines routines.
        co_await host->StartCoroutine(Sleeper(seconds));
        ++*steps;
    }
}

void BM_RoutineHost10000MixedWaits(benchmark::State& state) {
    engine::Player player(Frames());
    BattleUnits::Startup();
    auto* host = engine::GameObject::Create("host")->AddComponent<FakeMono>();
    FakeCoroutine cm(host);
    long steps = 0;
    for (int i = 0; i < kRoutines; ++i) {
        // Waits run from 1 to 50 frames. Because i % 4 picks the kind, Timed gets the odd
        // multiples (0.02, 0.06 up to 0.98 s) and Follower the even ones (0.04 up to 1.00 s).
        const float seconds = 0.02f * static_cast<float>(1 + i % 50);
        switch (i % 4) {
            case 0:
                cm.StartCoroutine(Timed(seconds, &steps));
                break;
            case 1:
                cm.StartCoroutine(EveryFrame(&steps));
                break;
            case 2:
                cm.StartCoroutine(EveryStep(&steps));
                break;
            default:
                cm.StartCoroutine(Follower(host, seconds, &steps));
                break;
        }
    }
    // One frame ahead of the timed loop keeps the first frame after starting 10,000 routines out
    // of the measurement.
    player.RunFrame();
    for (auto _ : state)
        player.RunFrame();
    benchmark::DoNotOptimize(steps);
    // Items are routines held, not routines resumed: most timed waits sleep through a given frame.
    state.SetItemsProcessed(state.iterations() * kRoutines);
    // The routines hold the address of the local steps, so they are stopped before it goes out of
    // scope and before the startup state is reset.
    cm.StopAllCoroutines();
    BattleUnits::Reset();
}
BENCHMARK(BM_RoutineHost10000MixedWaits)->Unit(benchmark::kMicrosecond);

// The baseline: the same due times in a binary heap of timers, popped and pushed again each frame
// (every-frame and every-step routines are timers of one step).
void BM_BinaryHeapTimers10000(benchmark::State& state) {
    struct Timer {
        double due;
        double period;
        // Together with std::greater this turns the queue, by default largest first, into one with
        // the earliest due time on top.
        bool operator>(const Timer& o) const { return due > o.due; }
    };
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> heap;
    for (int i = 0; i < kRoutines; ++i) {
        const double seconds = 0.02 * (1 + i % 50);
        // For example i = 3 keeps its 0.08 s, while i = 5 would have 0.12 s but counts as an
        // every-frame routine and gets 0.02 s.
        const double period = (i % 4 == 1 || i % 4 == 2) ? 0.02 : seconds;
        heap.push({period, period});
    }
    double now = 0.0;
    long steps = 0;
    std::vector<Timer> due;
    for (auto _ : state) {
        now += 0.02;
        // Both now and the due times are running sums of values that binary floating point cannot
        // hold exactly. The 1e-9 margin stops a timer from slipping a whole frame because of a
        // last-bit difference.
        while (!heap.empty() && heap.top().due <= now + 1e-9) {
            due.push_back(heap.top());
            heap.pop();
        }
        // Timers go back only after the heap has been drained of due ones, so a timer fires at
        // most once per iteration.
        for (Timer& t : due) {
            ++steps;
            t.due += t.period;
            heap.push(t);
        }
        due.clear();
    }
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_BinaryHeapTimers10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
