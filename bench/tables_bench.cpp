// Loading the config tables: every demo table, then a synthetic 50 MB set of the same tables,
// each read into its table objects (MB/s, and the longest stall one table puts on the main thread)
// side by side with a memcpy of the same bytes; a 13 MB map_skill table the same way; the whole
// start-up load through TableMgr from a folder, with the file reads on the asset workers; and one
// wide table: 50k Arpg_Skill rows read by its Reader, beside a memcpy of the same bytes and
// protobuf's parse of an equivalent message. A counting operator new (this program only) gives the
// allocations each row costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/arena.h>
#include <nlohmann/json.hpp>

#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"
#include "config/generated/table_registry.h"
#include "config/table_asset_loader.h"
#include "config/table_io.h"
#include "config/table_json.h"
#include "config/table_mgr.h"
#include "platform/base/main_thread.h"
#include "platform/io/asset_folder.h"

#include "bench/bench_paths.h"
#include "tables_bench.pb.h"

namespace {

// Allocations made on this thread; per thread so the count costs no atomic on the hot path.
thread_local std::uint64_t tAllocations = 0;

}  // namespace

// Not inlined: g++ would otherwise see free() on what new returned and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++tAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct TableFile {
    const TableDescriptor* table;
    std::vector<std::uint8_t> bytes;
};

std::string FileName(const TableDescriptor& t) {
    return "Assets/Art/TableAsset/" + std::string(t.name) + "Serialize.bytes";
}

std::vector<TableFile> DemoTables() {
    std::vector<TableFile> files;
    engine::AssetFolder folder(bench::DemoAssetsDir(), engine::AssetFolder::ReadOn::Caller);
    for (const TableDescriptor& t : AllTables()) {
        auto r = folder.Read(FileName(t));
        if (r.Succeeded()) files.push_back({&t, r.asset->Bytes()});
    }
    return files;
}

// A typical value for a column of a plain type; null for the others (enumerations and nested
// records keep their defaults).
nlohmann::json SampleValue(std::string_view type, int salt) {
    using nlohmann::json;
    if (type == "int32" || type == "int64") return 1000 + salt;
    if (type == "float32" || type == "float64") return 1.25 + salt;
    if (type == "bool") return salt % 2 == 0;
    if (type == "string") return "样例文本_sample_" + std::to_string(salt);
    if (type == "int32[]") return json::array({1, 2, 3, salt});
    if (type == "int32[][]") return json::array({json::array({1, 2}), json::array({3, salt})});
    if (type == "int32[][][]") return json::array({json::array({json::array({1, 2}), json::array({salt})})});
    if (type == "float32[]") return json::array({0.5, 1.5, 2.5});
    if (type == "float32[][]") return json::array({json::array({0.5, 1.5}), json::array({2.5})});
    if (type == "string[]") return json::array({"甲", "乙乙", "text"});
    if (type == "string[][]") return json::array({json::array({"a", "b"}), json::array({"c"})});
    if (type == "vector2") return json::array({1.0, 2.0});
    if (type == "vector3") return json::array({1.0, 2.0, 3.0});
    if (type == "vector3[]") return json::array({json::array({1.0, 2.0, 3.0})});
    return nullptr;
}

// One sample row per table, written again and again by the table's own Writer until the file has
// about `bytesPerTable` bytes.
std::vector<TableFile> SyntheticTables(std::size_t totalBytes) {
    std::vector<TableFile> files;
    const std::size_t perTable = totalBytes / AllTables().size();
    for (const TableDescriptor& t : AllTables()) {
        std::unique_ptr<TableData> row = t.record->create();
        int salt = 0;
        for (const TableColumnInfo& column : t.record->columns) {
            nlohmann::json v = SampleValue(column.type, ++salt);
            if (!v.is_null()) column.set(*row, v);
        }
        const std::size_t rowBytes =
            TableIO::WriteTableFile(*t.record, std::vector<const TableData*>{row.get()}).size();
        const std::size_t rows =
            std::max<std::size_t>(1, (perTable + rowBytes - 1) / std::max<std::size_t>(rowBytes, 1));
        std::vector<const TableData*> view(rows, row.get());
        files.push_back({&t, TableIO::WriteTableFile(*t.record, view)});
    }
    return files;
}

const std::vector<TableFile>& Set(int which) {
    static const std::vector<TableFile> demo = DemoTables();
    static const std::vector<TableFile> synthetic = SyntheticTables(50u << 20);
    return which == 0 ? demo : synthetic;
}

std::int64_t TotalBytes(const std::vector<TableFile>& files) {
    std::int64_t n = 0;
    for (const auto& f : files)
        n += static_cast<std::int64_t>(f.bytes.size());
    return n;
}

void Label(benchmark::State& state, const std::vector<TableFile>& files, const std::string& more = {}) {
    state.SetLabel((state.range(0) == 0 ? "demo " : "synthetic ") + std::to_string(files.size()) +
                   " tables, " + std::to_string(TotalBytes(files) / 1024) + " KiB" + more);
}

// Allocations per row over one read of every file (the table objects themselves included).
double AllocationsPerRow(const std::vector<TableFile>& files) {
    std::uint64_t allocations = 0;
    std::uint64_t rows = 0;
    for (const TableFile& f : files) {
        const std::uint64_t before = tAllocations;
        auto table = f.table->Read(f.bytes);
        allocations += tAllocations - before;
        rows += table->RowCount();
    }
    return rows == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(rows);
}

// Each file into its table object, as the loader's callback does on the main thread; the stall of
// one table is its read and the release of the table it replaces.
void BM_ReadTables(benchmark::State& state) {
    const auto& files = Set(static_cast<int>(state.range(0)));
    double longest = 0;
    const TableDescriptor* longestTable = nullptr;
    for (auto _ : state) {
        for (const TableFile& f : files) {
            const auto start = std::chrono::steady_clock::now();
            auto table = f.table->Read(f.bytes);
            benchmark::DoNotOptimize(table.get());
            table.reset();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (ms > longest) {
                longest = ms;
                longestTable = f.table;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
    state.counters["longest_table_ms"] = longest;
    state.counters["allocs_per_row"] = AllocationsPerRow(files);
    Label(state, files, longestTable ? ", longest " + std::string(longestTable->name) : std::string());
}
BENCHMARK(BM_ReadTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same bytes copied, for scale.
void BM_MemcpyTables(benchmark::State& state) {
    const auto& files = Set(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> target;
    for (auto _ : state) {
        for (const TableFile& f : files) {
            target.resize(f.bytes.size());
            std::memcpy(target.data(), f.bytes.data(), f.bytes.size());
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
    Label(state, files);
}
BENCHMARK(BM_MemcpyTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The widest world table, map_skill (77 columns, floats among ints, 15 strings): 50k distinct rows,
// about 13 MB, decoded into its table against a memcpy of the same bytes.
const std::vector<std::uint8_t>& MapSkillFile() {
    static const std::vector<std::uint8_t> bytes = [] {
        constexpr int kRows = 50000;
        std::vector<std::unique_ptr<map_skill>> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            auto row = std::make_unique<map_skill>();
            row->Id = 100000 + i;
            row->PrimaryID = i / 10;
            row->level = i % 10 + 1;
            row->BasicsDamage = 1.5f + static_cast<float>(i % 7);
            row->Distance = 3.25f;
            row->Radius = 2.0f;
            row->ExecuteDelay = 0.125f;
            row->Duration = 1500;
            row->SkillIcon = "i" + std::to_string(i % 97);
            row->SkillEffcet = "fx" + std::to_string(i % 113);
            rows.push_back(std::move(row));
        }
        std::vector<const TableData*> view;
        for (const auto& r : rows)
            view.push_back(r.get());
        return TableIO::WriteTableFile(map_skill::RecordInfo(), view);
    }();
    return bytes;
}

void BM_MapSkillDecode(benchmark::State& state) {
    const auto& bytes = MapSkillFile();
    const TableDescriptor* table = FindTable(TableID::map_skill);
    for (auto _ : state) {
        auto read = table->Read(bytes);
        benchmark::DoNotOptimize(read.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.SetLabel("50000 rows, " + std::to_string(bytes.size() / 1024) + " KiB");
}
BENCHMARK(BM_MapSkillDecode)->Unit(benchmark::kMillisecond);

void BM_MapSkillMemcpy(benchmark::State& state) {
    const auto& bytes = MapSkillFile();
    std::vector<std::uint8_t> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.SetLabel("50000 rows, " + std::to_string(bytes.size() / 1024) + " KiB");
}
BENCHMARK(BM_MapSkillMemcpy)->Unit(benchmark::kMillisecond);

// The whole start-up load from a folder through DataManager: requests, worker reads, main-thread
// reads into tables, the binding.
void BM_TableMgrLoad(benchmark::State& state) {
    const auto& files = Set(static_cast<int>(state.range(0)));
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "rw-bench-tables";
    std::filesystem::remove_all(root);
    for (const TableFile& f : files) {
        const auto file = root / FileName(*f.table);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()),
                   static_cast<std::streamsize>(f.bytes.size()));
    }
    {
        const auto formations = root / "Assets/Configs/map_formation.txt";
        std::filesystem::create_directories(formations.parent_path());
        std::ofstream(formations, std::ios::binary).write("\x01\0\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\0\0", 19);
        // DataManager's start-up data files, as the demo has them.
        for (const char* name : {"boundaryPointJson.area", "boundaryPointJson_v3.area", "intersectJson.txt"})
            std::filesystem::copy_file(
                std::filesystem::path(bench::DemoAssetsDir()) / "Assets/Configs" / name,
                root / "Assets/Configs" / name, std::filesystem::copy_options::overwrite_existing);
    }
    TableMgr& mgr = TableMgr::Instance();
    TableLoadServices services;
    services.assets = std::make_shared<AssetFolderTableLoader>(engine::AssetFolder(root));
    double longest = 0;
    for (auto _ : state) {
        // The tables go where the client sends them: a new DataManager takes 228, the loader the rest.
        services.dataManager = std::make_shared<DataManager>();
        mgr.SetServices(services);
        mgr.Init();
        mgr.StartLoad();
        while (mgr.State() == TableMgr::LoadState::Loading || mgr.PendingLoads() > 0)
            if (engine::MainThread::Drain() == 0) std::this_thread::yield();
        if (!mgr.IsReady()) state.SkipWithError(mgr.FailureMessage().c_str());
        for (const auto& r : mgr.LoadRecords())
            longest = std::max(longest, r.readSeconds * 1000.0);
    }
    mgr.Init();
    mgr.SetServices(TableLoadServices{});
    std::filesystem::remove_all(root);
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
    state.counters["longest_table_ms"] = longest;
    Label(state, files);
}
BENCHMARK(BM_TableMgrLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kSkillRows = 50000;

// One sample Arpg_Skill row with every column set, written kSkillRows times.
struct SkillTable {
    std::vector<std::uint8_t> file;
    std::string proto;
};

const SkillTable& Skills() {
    static const SkillTable table = [] {
        const TableDescriptor* t = FindTable("Arpg_Skill");
        std::unique_ptr<TableData> row = t->record->create();
        rwbench::ArpgSkill message;
        const auto* fields = message.GetDescriptor();
        const auto* reflection = message.GetReflection();
        int salt = 0;
        for (std::size_t i = 0; i < t->record->columns.size(); ++i) {
            const TableColumnInfo& column = t->record->columns[i];
            const nlohmann::json v = SampleValue(column.type, ++salt);
            column.set(*row, v);
            const auto* field = fields->field(static_cast<int>(i));
            if (column.type == "int32") reflection->SetInt32(&message, field, v.get<std::int32_t>());
            if (column.type == "float32") reflection->SetFloat(&message, field, v.get<float>());
            if (column.type == "bool") reflection->SetBool(&message, field, v.get<bool>());
            if (column.type == "string") reflection->SetString(&message, field, v.get<std::string>());
        }
        SkillTable out;
        out.file = TableIO::WriteTableFile(*t->record, std::vector<const TableData*>(kSkillRows, row.get()));
        rwbench::ArpgSkillTable all;
        for (int i = 0; i < kSkillRows; ++i)
            *all.add_rows() = message;
        all.SerializeToString(&out.proto);
        return out;
    }();
    return table;
}

void SkillCounters(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSkillRows,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadArpgSkillRows(benchmark::State& state) {
    const auto& file = Skills().file;
    const TableDescriptor* t = FindTable("Arpg_Skill");
    for (auto _ : state) {
        auto table = t->Read(file);
        benchmark::DoNotOptimize(table.get());
    }
    SkillCounters(state, file.size());
}
BENCHMARK(BM_ReadArpgSkillRows)->Unit(benchmark::kMillisecond);

void BM_MemcpyArpgSkillRows(benchmark::State& state) {
    const auto& file = Skills().file;
    std::vector<std::uint8_t> target(file.size());
    for (auto _ : state) {
        std::memcpy(target.data(), file.data(), file.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SkillCounters(state, file.size());
}
BENCHMARK(BM_MemcpyArpgSkillRows)->Unit(benchmark::kMillisecond);

void BM_ProtobufParseArpgSkillRows(benchmark::State& state) {
    const auto& proto = Skills().proto;
    for (auto _ : state) {
        google::protobuf::Arena arena;
        auto* table = google::protobuf::Arena::CreateMessage<rwbench::ArpgSkillTable>(&arena);
        if (!table->ParseFromString(proto)) state.SkipWithError("protobuf parse failed");
        benchmark::DoNotOptimize(table);
    }
    SkillCounters(state, proto.size());
}
BENCHMARK(BM_ProtobufParseArpgSkillRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
