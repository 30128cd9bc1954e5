#pragma once
// Application switches the server address list may change at start-up.

struct AppConst {
    // Retry a failed script load once.
    static inline bool isCheckLuaFail = true;
};
