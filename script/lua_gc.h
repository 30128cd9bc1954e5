#pragma once
// A full garbage collection of the script environment every 10 seconds of real time, from the
// start of its component until it is destroyed.

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"

class LuaGC : public engine::MonoBehaviour {
public:
    void Start() override;
    void OnDestroy() override;

    static constexpr float kIntervalSeconds = 10.0f;

private:
    engine::Coroutine Collect();

    engine::CoroutineHandle cts;  // the waiting routine; stopped with the component
};
