#pragma once
// The observer components: each turns one engine event of its object into a call of its
// callbacks (newest first, see ObserverBase). ObserverMono registers on the trigger and lifecycle
// ones; the collision and per-frame ones are used directly.

#include "foundation/scene/observer_base.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"

namespace Rw::Mono {

// Another collider enters, stays inside (each physics step) or leaves the object's trigger.
class ObserverTriggerEnter : public ObserverBase<engine::Collider*>, public engine::PhysicsReceiver {
public:
    void OnTriggerEnter(engine::Collider* other) override { Excute(other); }
};
class ObserverTriggerStay : public ObserverBase<engine::Collider*>, public engine::PhysicsReceiver {
public:
    void OnTriggerStay(engine::Collider* other) override { Excute(other); }
};
class ObserverTriggerExit : public ObserverBase<engine::Collider*>, public engine::PhysicsReceiver {
public:
    void OnTriggerExit(engine::Collider* other) override { Excute(other); }
};

// A collision of the object begins, continues or ends.
class ObserverColldierEnter : public ObserverBase<const engine::Collision&>, public engine::PhysicsReceiver {
public:
    void OnCollisionEnter(const engine::Collision& collision) override { Excute(collision); }
};
class ObserverColldierStay : public ObserverBase<const engine::Collision&>, public engine::PhysicsReceiver {
public:
    void OnCollisionStay(const engine::Collision& collision) override { Excute(collision); }
};
class ObserverColldierExit : public ObserverBase<const engine::Collision&>, public engine::PhysicsReceiver {
public:
    void OnCollisionExit(const engine::Collision& collision) override { Excute(collision); }
};

class ObserverEnable : public ObserverBase<> {
public:
    void OnEnable() override { Excute(); }
};
class ObserverDisable : public ObserverBase<> {
public:
    void OnDisable() override { Excute(); }
};
// Runs its callbacks as the object goes, then drops them.
class ObserverDestroy : public ObserverBase<> {
public:
    void OnDestroy() override {
        Excute();
        ObserverBase::OnDestroy();
    }
};

// Every frame, every frame after all Updates, every physics step; with the delta time read then.
class ObserverUpdate : public ObserverBase<float> {
public:
    void Update() override { Excute(engine::Time::DeltaTime()); }
};
class ObserverLateUpdate : public ObserverBase<float> {
public:
    void LateUpdate() override { Excute(engine::Time::DeltaTime()); }
};
class ObserverFixedUpdate : public ObserverBase<float> {
public:
    void FixedUpdate() override { Excute(engine::Time::DeltaTime()); }
};

}  // namespace Rw::Mono
