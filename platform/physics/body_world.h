#pragma once
// The physics step's dynamics: after each fixed step's FixedUpdate, every rigid body moves through
// one Bullet world by the fixed step. Its shape is the solid box, sphere and capsule colliders on
// its object; every other solid collider that can touch (box, sphere, capsule, mesh) stands still.
// Bodies read their object's pose, velocities and pending forces before the step and write them
// back after; kinematic bodies follow their object and push the dynamic ones.
//
// Solid contacts are told to both objects through PhysicsEvents: OnCollisionEnter when a pair
// starts to touch, OnCollisionStay each step it still does, OnCollisionExit when it stops, in pair
// order (lower collider id, higher collider id), the lower id's object first. Pairs that
// Physics::IgnoreCollision names, and bodies with DetectCollisions off, touch nothing. Triggers stay
// with the trigger pass.
//
// Made for the running player by its first body. Nothing is built until a body that is not
// kinematic exists: scenes whose bodies are all kinematic step nothing here.

#include <memory>
#include <vector>

#include "platform/core/player.h"
#include "platform/physics/trigger_pass.h"

namespace engine {

class BodyWorld : public PlayerService {
public:
    using Pair = TriggerPass::Pair;

    BodyWorld();
    ~BodyWorld() override;

    void AfterFixedUpdate() override;

    // One step of dt seconds now.
    void Step(float dt);

    // The automatic step after each fixed step (on by default).
    bool AutoStep() const { return m_autoStep; }
    void SetAutoStep(bool autoStep) { m_autoStep = autoStep; }

    // Whether the Bullet world has been built.
    bool Running() const;
    // The collider pairs the last step found touching, in pair order.
    std::vector<Pair> Touching() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_autoStep = true;
};

}  // namespace engine
