#pragma once
// The engine console's level: the lowest level of the lines it writes (Info until set). Captures
// and log-message listeners see every line whatever it is. Thread-safe.

#include "platform/base/debug_log.h"

namespace engine {

void SetConsoleLevel(LogLevel level);

}  // namespace engine
