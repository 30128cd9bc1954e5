#pragma once
// Contact notices. No physics is simulated here: whoever stands in for the simulation (a test, a
// scripted scene) reports contacts between two colliders, and each side's receivers are told of
// the other, as the engine's physics step would tell them.
//
//   class Projectile : public engine::MonoBehaviour, public engine::PhysicsReceiver {
//       void OnTriggerEnter(engine::Collider* other) override { ... }
//   };
//   engine::PhysicsEvents::TriggerEnter(projectileCollider, unitCollider);

#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace engine {

// The contact callbacks a MonoBehaviour takes by also deriving from this interface.
class PhysicsReceiver {
public:
    virtual ~PhysicsReceiver() = default;

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// Reports a contact between a and b. Both must be able to touch (Collider::CanTouch), otherwise
// nothing is delivered. Trigger notices need at least one trigger, collision notices none (a
// contact of the wrong kind is logged as an error and dropped). a's object hears first.
struct PhysicsEvents {
    static void TriggerEnter(Collider* a, Collider* b);
    // Once per physics step while the two overlap.
    static void TriggerStay(Collider* a, Collider* b);
    static void TriggerExit(Collider* a, Collider* b);
    // relativeVelocity: b's velocity relative to a (a's side gets it, b's side its negation).
    static void CollisionEnter(Collider* a, Collider* b, Vector3 relativeVelocity = {});
    static void CollisionStay(Collider* a, Collider* b, Vector3 relativeVelocity = {});
    static void CollisionExit(Collider* a, Collider* b, Vector3 relativeVelocity = {});
    // The same with the touching points as a sees them (b hears them turned round).
    enum class Phase { Enter, Stay, Exit };
    static void CollisionAt(Phase phase, Collider* a, Collider* b, Vector3 relativeVelocity,
                            const std::vector<ContactPoint>& contacts);
};

}  // namespace engine
