#pragma once
// Put by a template handle on each instance it owns: when the instance is destroyed by anything
// but its handle, the handle hears of it and makes a new instance at its next read.

#include "assets/i_res_cache.h"
#include "platform/core/mono_behaviour.h"

class ResCacheListen : public engine::MonoBehaviour {
public:
    ResCacheListen() = default;
    // A copy of an instance belongs to no handle.
    ResCacheListen(const ResCacheListen& other) : engine::MonoBehaviour(other) {}

    void OnDestroy() override;

    IResCacheListenCallback* listenCallback = nullptr;  // the owning handle, pooled (never freed in use)
};
