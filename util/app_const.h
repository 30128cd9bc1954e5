#pragma once
// Application switches the server address list may change at start-up.

#include <string>

struct AppConst {
    // Base address of the log-report service; error-log paths are appended as they are.
    static inline std::string logReportUrl;
    // Retry a failed script load once.
    static inline bool isCheckLuaFail = true;
};
