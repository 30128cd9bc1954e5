#pragma once
// The battle debug log: its warnings print only while the battle controller's debug switch
// (GameCtrl::LogDebug, set by the scripts) is on.

#include "util/log_value.h"

class DebugMgr {
public:
    DebugMgr() = delete;

    static void Log(const LogValue& log);
    // Writes to the engine's warning log while the battle debug switch is on.
    static void LogWarning(const LogValue& log);

    // The battle controller hands in its switch at start-up; until then the switch reads false.
    static void BindLogSwitch(const bool* logDebug);

private:
    static bool LogDebugOn();
};
