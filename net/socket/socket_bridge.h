#pragma once
// A scene component of the network layer; it has no behaviour of its own.

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"

class SocketBridge : public engine::MonoBehaviour {
public:
    void Start() override;

    RW_PATCH_BASE(SocketBridge, engine::MonoBehaviour, Start, void());
};
