#pragma once
// VexaLib's host of callers' routines, on its own kept-alive component, and a fixed-rate repeat.

#include "foundation/base/delegate.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace VexaLib {

class CoroutineMgr : public engine::MonoBehaviour {
public:
    // Made on first use on the kept object "[CoroutineMgr]".
    static CoroutineMgr* Instance();

    static engine::CoroutineHandle AddCoroutine(engine::Coroutine routine);
    static void RemoveCoroutine(const engine::CoroutineHandle& routine);
    // Calls `action` after `time` seconds of game time, then every `repeatRate` seconds, until the
    // routine is removed. Rw::ArgumentNullException naming "action" when absent;
    // Rw::ArgumentOutOfRangeException naming "time" (below 0) or else "repeatRate" (not positive).
    static engine::CoroutineHandle InvokeRepeating(Delegate<void()> action, float time, float repeatRate);

private:
    static engine::Ref<CoroutineMgr> _instance;
};

}  // namespace VexaLib
