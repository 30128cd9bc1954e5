/*
 * Waits until none of the DataManager's files is pending or the time limit passes, then writes one
 * line from the table counts and each file's outcome. It must run on the main thread after the
 * table load, because the wait itself drains that thread's queue.
 */
#include "app/gameclient/data_manager_summary.h"

#include <fmt/format.h>

#include <chrono>
#include <string>
#include <thread>

#include "config/data_manager.h"
#include "config/table_mgr.h"
#include "platform/base/main_thread.h"

namespace gameclient {

namespace {

constexpr auto kDataFilesTimeout = std::chrono::seconds(30);

bool AnyPending(const DataManager& dm) {
    for (const auto& f : dm.DataFiles())
        if (f.state == DataManager::DataFileOutcome::State::Pending) return true;
    return false;
}

}  // namespace

void PrintDataManagerSummary(std::FILE* out) {
    const DataManager& dm = DataManager::Instance();
    const auto start = std::chrono::steady_clock::now();
    // Draining here lets queued main-thread work go on while this function blocks that thread; the
    // short sleep comes only when a drain returns 0.
    while (AnyPending(dm) && std::chrono::steady_clock::now() - start < kDataFilesTimeout)
        if (engine::MainThread::Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));

    std::size_t left = 0;
    for (TableID id : TableMgr::Instance().TableIDs())
        left += TableMgr::Instance().GetTableData(id) != nullptr;
    std::string line =
        fmt::format("DataManager: {} tables taken, {} left with the loader", dm.TablesTaken(), left);
    for (const auto& f : dm.DataFiles()) {
        // A file still pending when the 30 s ran out falls through to "no answer".
        const char* state = f.state == DataManager::DataFileOutcome::State::Loaded   ? "loaded"
                            : f.state == DataManager::DataFileOutcome::State::Failed ? "failed"
                                                                                     : "no answer";
        line += fmt::format("; {}: {}", f.path, state);
        if (!f.detail.empty()) line += " (" + f.detail + ")";
    }
    fmt::print(out, "{}\n", line);
    std::fflush(out);
}

}  // namespace gameclient
