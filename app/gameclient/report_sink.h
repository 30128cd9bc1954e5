#pragma once
// Where the battle-log reports go in the client: to the host through the bridge
// (SDKManager.gameLogPassReportByCS), and, with --reports DIR, each also written as
// DIR/report-<n>.json (n from 1, in hand-over order).

#include <cstdint>
#include <memory>
#include <string>

namespace gameclient {

class ReportSinkRun {
public:
    // An empty folder writes no files. The folder is made when missing.
    explicit ReportSinkRun(std::string folder);
    ~ReportSinkRun();
    ReportSinkRun(const ReportSinkRun&) = delete;
    ReportSinkRun& operator=(const ReportSinkRun&) = delete;

    // Waits (handing main-thread work on) until every report asked for is handed over, at most
    // ten seconds of real time.
    void Flush();
    // Reports handed over so far.
    std::int32_t Count() const { return *m_count; }

private:
    std::shared_ptr<std::int32_t> m_count;
};

}  // namespace gameclient
