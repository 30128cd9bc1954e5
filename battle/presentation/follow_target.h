#pragma once
// Copies the engine's main camera's world position and rotation onto its own object every frame
// (the HUD camera rides on the battle camera this way).

#include "platform/core/mono_behaviour.h"

class FollowTarget : public engine::MonoBehaviour {
public:
    void LateUpdate() override;
};
