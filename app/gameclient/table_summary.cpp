/*
 * Loads the config tables through TableMgr, waits for them on the calling thread and prints what
 * arrived. LoadTables hands the manager its services, starts the load and drains the main-thread
 * queue until nothing is pending. It then prints a line for each table and the totals, and notes
 * the totals in the run summary. Its answer is the manager's IsReady, not the count of failures.
 */
#include "app/gameclient/table_summary.h"

#include <fmt/format.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "app/gameclient/run_summary.h"
#include "assets/resource_manager.h"
#include "config/data_manager.h"
#include "config/generated/table_registry.h"
#include "config/map_formation.h"
#include "config/table_asset_loader.h"
#include "config/table_mgr.h"
#include "platform/base/main_thread.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "replay/record_key.h"
#include "replay/replay_serialize.h"
#include "util/game_entry.h"

namespace gameclient {

namespace {

// A wait for the asset store ends even if it never calls back.
constexpr auto kTimeout = std::chrono::seconds(120);

// The table loader's asset store: the facade's Load, uncached (the table engine holds the bytes
// while it reads them and gives them back).
class FacadeTableLoader final : public ITableAssetLoader {
public:
    void Load(const std::string& path, Callback callback, eResCachePolicy cachePolicy) override {
        ResourceManager::Load<engine::TextAsset>(
            path, engine::Unowned([callback = std::move(callback)](engine::TextAsset* asset) {
                // A null asset is passed on as null, so the loader still gets an answer.
                // shared_from_this joins the asset's existing ownership; a new shared_ptr over the
                // raw pointer would free it a second time.
                if (callback) callback(asset ? asset->shared_from_this() : nullptr);
            }),
            cachePolicy);
    }
    void UnLoadAsset(const std::shared_ptr<const engine::TextAsset>& asset) override {
        // The facade takes a non-const pointer; the cast changes nothing in the asset.
        ResourceManager::UnLoadAsset(const_cast<engine::TextAsset*>(asset.get()));
    }
};

}  // namespace

bool LoadTables(std::FILE* out, std::shared_ptr<IScriptMessenger> scripts) {
    using Clock = std::chrono::steady_clock;
    TableMgr& mgr = TableMgr::Instance();
    const engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) {
        fmt::print(out, "tables: no resource component\n");
        return false;
    }
    fmt::print(out, "tables: loading from {}\n", resource->Root().string());

    TableLoadServices services;
    services.assets = std::make_shared<FacadeTableLoader>();
    // The one DataManager, lent to the loader for the life of the process.
    DataManager& dataManager = DataManager::Instance();
    // The deleter does nothing because the singleton is not the loader's to free; an ordinary
    // shared_ptr would delete it with its last copy.
    services.dataManager = std::shared_ptr<IDataManager>(&dataManager, [](IDataManager*) {});
    services.scripts = std::move(scripts);
    services.replaySerializeRegist = &ReplaySerialize::Regist;
    services.recordKeyLoadKeys = &RecordKey::LoadKeys;
    // The services go in before StartLoad, since the load works through them.
    mgr.SetServices(std::move(services));

    const auto start = Clock::now();
    mgr.StartLoad();
    // Both tests are needed: the state may leave Loading while requests are still on their way,
    // and the records below are read only once those are in.
    while (mgr.State() == TableMgr::LoadState::Loading || mgr.PendingLoads() > 0) {
        // As long as work arrives the loop goes straight round; the time limit and the short
        // sleep, which spares the processor, come only when the queue was empty.
        if (engine::MainThread::Drain() > 0) continue;
        if (Clock::now() - start > kTimeout) {
            fmt::print(out, "tables: no answer from the asset store after {} s\n", kTimeout.count());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    // The last arrival of each table (a must-wait table may have been asked for more than once).
    std::map<TableID, TableMgr::TableLoadRecord> last;
    // A later record replaces an earlier one of the same table, so a table that failed and then
    // loaded counts once, as loaded.
    for (const auto& r : mgr.LoadRecords())
        last[r.table] = r;
    std::size_t loaded = 0;
    std::size_t failed = 0;
    for (const auto& [id, r] : last) {
        const auto* table = FindTable(id);
        // An id the registry does not know is shown as "?" and still counted.
        const std::string_view name = table ? table->name : "?";
        if (r.loaded) {
            ++loaded;
            fmt::print(out, "table {} {} rows\n", name, r.rows);
        } else {
            ++failed;
            fmt::print(out, "table {} failed: {}\n", name, r.error);
        }
    }
    if (const auto& formations = dataManager.mapFormationData)
        fmt::print(out, "map_formation {} formations\n", formations->Count());
    fmt::print(out, "replay keys: {} asset paths\n", RecordKey::LoadCount());
    // Missing means no record at all: of 100 ids with 97 in the map, 3 are missing, while a failed
    // table has its record and is not counted here. The subtraction is unsigned, so it relies on
    // the map never holding more than kTableIDCount ids.
    const std::size_t missing = static_cast<std::size_t>(kTableIDCount) - last.size();
    fmt::print(out, "tables: {} loaded, {} failed, {} missing, in {:.1f} ms\n", loaded, failed, missing, ms);
    RunSummary::Note("tables", fmt::format("{} loaded, {} failed, {} missing", loaded, failed, missing));
    const bool ready = mgr.IsReady();
    if (!ready) fmt::print(out, "tables: start-up stops: {}\n", mgr.FailureMessage());
    std::fflush(out);
    return ready;
}

}  // namespace gameclient
