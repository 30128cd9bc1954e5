#pragma once
// Real time since start-up in seconds, as the cache policies and handle expiries count it.

#include "platform/core/time.h"

inline float RealNow() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}
