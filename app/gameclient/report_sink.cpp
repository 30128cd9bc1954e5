/*
 * Installs the sink that FightLog hands finished battle reports to, for as long as the
 * ReportSinkRun lives. The sink counts each report, passes it to the host and may write it to a
 * file. Flush belongs before destruction, since the destructor removes the sink.
 */
#include "app/gameclient/report_sink.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "battle/targeting/fight_log.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"

namespace gameclient {

ReportSinkRun::ReportSinkRun(std::string folder) : m_count(std::make_shared<std::int32_t>(0)) {
    if (!folder.empty()) std::filesystem::create_directories(folder);
    // The sink holds its own copy of the folder and shares the counter, so it does not refer back
    // to this object.
    TbqStatistic::FightLog::SetReportSink([folder, count = m_count](const std::string& text) {
        // Counted first, so the number grows even without an SDKManager or a folder; the third
        // report is report-3.json.
        const std::int32_t n = ++*count;
        if (SDKManager* sdk = SDKManager::instance()) sdk->gameLogPassReportByCS(text);
        if (folder.empty()) return;
        const std::filesystem::path path =
            std::filesystem::path(folder) / ("report-" + std::to_string(n) + ".json");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) engine::Debug::LogError("could not write " + path.string());
    });
}

void ReportSinkRun::Flush() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TbqStatistic::FightLog::Instance().PendingReports() > 0) {
        // Drained on every turn, because the hand-over waits on main-thread work that this loop
        // would otherwise hold up.
        engine::MainThread::Drain();
        if (std::chrono::steady_clock::now() > giveUp) {
            engine::Debug::LogError("battle-log reports still building after 10 s: not written");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ReportSinkRun::~ReportSinkRun() {
    TbqStatistic::FightLog::SetReportSink(nullptr);
}

}  // namespace gameclient
