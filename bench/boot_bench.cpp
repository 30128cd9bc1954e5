// The boot's hot paths: GameEntry's per-frame walk over 1000 callbacks (by index, the length read
// at each step, target checks and a guard per call) against a plain loop over the same delegates;
// and 10^6 procedure steps that each read a named value of the machine against as many virtual
// calls that read a member; and the resource check over a 20,000-entry version list whose files
// are all in the read-write folder, against a plain stat of the same files.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "platform/framework/procedure_component.h"
#include "platform/http/download_component.h"
#include "platform/resource/resource_updater.h"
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

// 20,000 small files with their version list and read-write list, made once.
struct BenchResourceFolder {
    std::filesystem::path root;
    std::vector<std::string> names;
    BenchResourceFolder() {
        root = std::filesystem::temp_directory_path() / ("rw-bench-resources-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        engine::VersionList list;
        list.internalResourceVersion = 1;
        for (int i = 0; i < 20000; ++i) {
            const std::string name = "g" + std::to_string(i % 50) + "/r" + std::to_string(i) + ".bin";
            const std::string bytes = "resource " + std::to_string(i);
            std::filesystem::create_directories((root / "rw" / name).parent_path());
            std::ofstream(root / "rw" / name, std::ios::binary) << bytes;
            list.entries.push_back(engine::VersionList::Describe(
                name, {"Base"}, std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
            names.push_back((root / "rw" / name).string());
        }
        const auto bytes = list.Write();
        for (const char* file :
             {engine::ResourceUpdater::kVersionListName, engine::ResourceUpdater::kReadWriteListName})
            std::ofstream(root / "rw" / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        std::filesystem::create_directories(root / "ro");
    }
    ~BenchResourceFolder() { std::filesystem::remove_all(root); }
};

BenchResourceFolder& BenchResources() {
    static BenchResourceFolder folder;
    return folder;
}

void BM_CheckResources20000(benchmark::State& state) {
    BenchResourceFolder& folder = BenchResources();
    engine::DownloadComponent downloads;
    engine::ResourceUpdater updater(folder.root / "ro", folder.root / "rw", downloads);
    for (auto _ : state) {
        const auto result = updater.CheckResources();
        if (result.updateCount != 0) state.SkipWithError("the files should be current");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CheckResources20000)->Unit(benchmark::kMillisecond);

void BM_Stat20000(benchmark::State& state) {
    BenchResourceFolder& folder = BenchResources();
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const std::string& name : folder.names) {
            struct stat info {};
            if (::stat(name.c_str(), &info) == 0) total += info.st_size;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Stat20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
