#pragma once
// Keeps its node looking at a world point: at each physics step the forward axis is turned toward
// TargetVec3, with the world's up as up.

#include "platform/core/mono_behaviour.h"
#include "platform/math/vector3.h"

class LookAtVector : public engine::MonoBehaviour {
public:
    LookAtVector();

    void FixedUpdate() override;

    engine::Vector3 TargetVec3{0.0f, 0.0f, 1.0f};
};
