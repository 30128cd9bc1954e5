// The map battles' skill queue: one tick of a room's SkillEnv holding 200 contexts, a quarter of
// them due each tick as a chain of two (whose caster has no render, so each is dropped after its
// lookup), with 15 sound names asked for a tick (ten drawn), against a plain walk that only lowers
// the same 200 waits. Counter: µs a tick.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/random.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/skill_env.h"
#include "worldmap/battle/skill_mgr.h"

namespace {

constexpr int kScreenBenchContexts = 200;

std::shared_ptr<SkillContextDefault> ScreenBenchContext(float wait) {
    auto c = std::make_shared<SkillContextDefault>();
    c->SetSkillId(1);
    c->SetUserId(1);
    c->SetAwaitTime(wait);
    return c;
}

// Refills the queue to 200: every fourth context due now, with a chained one due at once.
void ScreenBenchFill(SkillEnv& env, int tick) {
    for (int i = static_cast<int>(env.list().size()); i < kScreenBenchContexts; ++i) {
        const bool due = (i + tick) % 4 == 0;
        auto c = ScreenBenchContext(due ? 0.0f : 10.0f);
        if (due) c->SetNext(ScreenBenchContext(0.0f));
        env.Add(1, std::move(c));
    }
}

void BM_SkillQueueTick(benchmark::State& state) {
    engine::Random::InitState(1);
    SkillEnv env;
    env.SetBattleIndex(-1);  // no room: every due context is dropped after its render lookup
    std::vector<std::string> names;
    for (int i = 0; i < 15; ++i)
        names.push_back("snd" + std::to_string(i));
    int tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScreenBenchFill(env, tick++);
        state.ResumeTiming();
        env.Tick(0.016f);
        // The casts of a tick ask for their sounds; the next tick draws ten of them.
        std::vector<std::string>& sounds = SkillMgr::soundHashSet();
        for (const std::string& n : names)
            sounds.push_back(n);
    }
}
BENCHMARK(BM_SkillQueueTick)->Unit(benchmark::kMicrosecond);

void BM_PlainWalkOfTheQueue(benchmark::State& state) {
    std::vector<std::shared_ptr<ISkillContext>> list;
    for (int i = 0; i < kScreenBenchContexts; ++i)
        list.push_back(ScreenBenchContext(10.0f));
    for (auto _ : state) {
        for (const auto& c : list)
            c->SetAwaitTime(c->AwaitTime() - 0.016f);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_PlainWalkOfTheQueue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
