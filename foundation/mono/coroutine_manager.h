#pragma once
// Starts delayed calls, and callers' own routines, on the hidden component RwSingleMono.

#include "foundation/base/delegate.h"
#include "platform/core/coroutine.h"

class RwSingleMono;

namespace Rw::Mono {

class CoroutineManager {
public:
    // The hidden component, on which callers start and stop their own routines.
    static RwSingleMono* GetInstance();
    // Calls `action` once after `delay` seconds: real time when `realtime`, else game time (which
    // follows the game speed). Stop it with the handle on the hidden component.
    static engine::CoroutineHandle StartTimer(Delegate<void()> action, float delay, bool realtime);
};

}  // namespace Rw::Mono
