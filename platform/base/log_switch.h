#pragma once
// The engine's log switch: while off, log lines still reach the captures and listeners but not the
// console. On at start. Thread-safe.

namespace engine {

struct LogSwitch {
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

}  // namespace engine
