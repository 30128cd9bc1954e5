// The boot's hot paths: GameEntry's per-frame walk over 1000 callbacks (by index, the length read
// at each step, target checks and a guard per call) against a plain loop over the same delegates;
// and 10^6 procedure steps that each read a named value of the machine against as many virtual
// calls that read a member.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "platform/framework/procedure_component.h"
#include "util/game_entry.h"

namespace {

struct BootCounter {
    std::int64_t sum = 0;
    void Tick(float dt) { sum += static_cast<std::int64_t>(dt * 1000.0f); }
};

void BM_GameEntryWalk(benchmark::State& state) {
    GameEntry::ResetForTests();
    std::vector<std::unique_ptr<BootCounter>> counters;
    for (int i = 0; i < 1000; ++i) {
        counters.push_back(std::make_unique<BootCounter>());
        GameEntry::AddUpdateEvent(UpdateEvent(counters.back().get(), &BootCounter::Tick));
    }
    for (auto _ : state)
        GameEntry::RunUpdateEvents(0.016f);
    benchmark::DoNotOptimize(counters.front()->sum);
    GameEntry::ResetForTests();
}
BENCHMARK(BM_GameEntryWalk);

void BM_PlainDelegateLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<BootCounter>> counters;
    std::vector<UpdateEvent> events;
    for (int i = 0; i < 1000; ++i) {
        counters.push_back(std::make_unique<BootCounter>());
        events.emplace_back(counters.back().get(), &BootCounter::Tick);
    }
    for (auto _ : state)
        for (const UpdateEvent& e : events)
            e(0.016f);
    benchmark::DoNotOptimize(counters.front()->sum);
}
BENCHMARK(BM_PlainDelegateLoop);

// Reads one named value a step, as the waiting procedures read their flags.
class BenchReader : public Vornis::ProcedureBase {
public:
    std::string TypeName() const override { return "Bench.Reader"; }
    bool UseNativeDialog() const override { return true; }
    void OnUpdate(engine::ProcedureComponent& owner, float, float) override {
        if (const auto zip = owner.Data().GetInt("IsStartDownloadZip")) seen += *zip;
    }
    std::int64_t seen = 0;
};

void BM_ProcedureStepsReadingData(benchmark::State& state) {
    engine::ProcedureComponent machine;
    machine.RegisterProcedure(std::make_unique<BenchReader>());
    machine.SetData("VersionUrl", std::string("http://127.0.0.1/"));
    machine.SetData("IsStartDownloadZip", std::int32_t{1});
    machine.SetEntranceProcedureName("Bench.Reader");
    machine.StartProcedure();
    for (auto _ : state)
        for (int i = 0; i < 1'000'000; ++i)
            machine.Update(0.016f, 0.016f);
    benchmark::DoNotOptimize(machine.GetProcedure<BenchReader>()->seen);
}
BENCHMARK(BM_ProcedureStepsReadingData)->Unit(benchmark::kMillisecond);

struct BenchStep {
    virtual ~BenchStep() = default;
    virtual void Step(float dt) = 0;
};
struct BenchStepImpl : BenchStep {
    std::int32_t flag = 1;
    std::int64_t seen = 0;
    void Step(float) override { seen += flag; }
};

// Made out of sight of the loop, so the call stays a virtual call.
[[gnu::noinline]] std::unique_ptr<BenchStep> MakeBenchStep() {
    return std::make_unique<BenchStepImpl>();
}

void BM_VirtualCalls(benchmark::State& state) {
    std::unique_ptr<BenchStep> step = MakeBenchStep();
    for (auto _ : state) {
        for (int i = 0; i < 1'000'000; ++i) {
            step->Step(0.016f);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(static_cast<BenchStepImpl*>(step.get())->seen);
}
BENCHMARK(BM_VirtualCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
