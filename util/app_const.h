#pragma once
// Application switches the server address list may change at start-up.

#include <string>

struct AppConst {
    // Base address of the log-report service; error-log paths are appended as they are.
    static inline std::string logReportUrl;
    // Retry a failed script load once.
    static inline bool isCheckLuaFail = true;
    // Base address of the peak PVP mid-service and the version sent with its polls as "appver".
    static inline std::string peakPVPUrl;
    static inline std::string peakPVPVersion = "1";
};
