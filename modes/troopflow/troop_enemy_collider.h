#pragma once
// A trigger that lifts the rigid bodies staying in it: a force of 10 upwards per physics step.
// The running mode does not use it. Main thread only.

#include "platform/core/mono_behaviour.h"
#include "platform/physics/physics_events.h"

class TroopEnemyCollider : public engine::MonoBehaviour, public engine::PhysicsReceiver {
public:
    void Start() override {}
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static constexpr float kLift = 10.0f;
};
