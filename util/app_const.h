#pragma once
// Application addresses and switches (AppConst): filled from the server address list at start-up,
// read by every later step and by the scripts. The URLs the build ships with are settings:
// "boot.webUrl", "boot.webUrl8021", "boot.jsonUrlImage" and "boot.versionUrl" (empty by default;
// the demo run sets them).

#include <chrono>
#include <optional>
#include <string>

// The start-up stopwatch: started by the launch procedure, stopped when the main procedure is left.
class Stopwatch {
public:
    static Stopwatch StartNew();
    void Stop();
    bool IsRunning() const { return m_running; }
    // Milliseconds measured so far.
    double ElapsedMilliseconds() const;

private:
    std::chrono::steady_clock::time_point m_start{};
    std::chrono::steady_clock::duration m_kept{};
    bool m_running = false;
};

struct AppConst {
    // Address-list URLs: the release list, and the test list fetched while useUrlDebug is true.
    static std::string webUrl();
    static std::string webUrl8021();
    // The loading-background list (both the same).
    static std::string jsonUrlImage();
    static std::string jsonUrlImageDebug();
    static inline const std::string webSuffix = "gameServer100/";

    static inline std::string simulatorGameBaseUrl;
    // The version sent with the peak PVP service's polls as "appver".
    static inline std::string peakPVPVersion = "1";
    static inline std::string loginUrl;
    static inline std::string gameUrl;
    static inline std::string ucenterUrl;
    // Base address of the log-report service; error-log paths are appended as they are.
    static inline std::string logReportUrl;
    // Base of the cloud-control requests and of the download start notice.
    static inline std::string gatewayUrl;
    static inline std::string defaultGameUrl;
    static inline std::string gameUrl2;
    static inline std::string gameUrl3;
    // Base address of the peak PVP mid-service.
    static inline std::string peakPVPUrl;
    // Base of the agreement texts (the list's "staticUrl").
    static inline std::string yunyingStaticUrl;
    // The whole address list as received.
    static inline std::string allUrlData;
    // Retry a failed script load once.
    static inline bool isCheckLuaFail = true;
    // Sent as "packtype" in the cloud-control requests.
    static inline std::string packageType = "full";
    static inline bool useUrlDebug = false;
    static inline bool useUrlDebug8021 = false;
    // The resource version file; its start value is the setting "boot.versionUrl".
    static std::string& versionUrl();
    static inline std::optional<Stopwatch> stopwatch;
    static inline int loginMode = 0;
    static inline int limitDays = 15;

    // Empty.
    static std::string GetPayWay() { return {}; }
};
