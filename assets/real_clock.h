#pragma once
// Real time since start-up in seconds, as the cache policies and handle expiries count it: a double,
// since a float clock loses whole seconds after days of uptime.

#include "platform/core/time.h"

inline double RealNow() {
    return engine::Time::RealtimeSinceStartup();
}
