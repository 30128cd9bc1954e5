#pragma once
// A collision shape's state as game code sees it: whether it is on and whether it is a trigger
// (overlaps are reported, nothing is pushed). Nothing is simulated: contacts are reported through
// PhysicsEvents (platform/physics_events.h). Collision is the record a solid contact hands over.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other) = default;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    // Enabled, on an object active in the hierarchy and not being destroyed: it can touch others.
    bool CanTouch() const;

private:
    bool m_enabled = true;
    bool m_isTrigger = false;
};

// One side's view of a solid contact: the other collider and the velocity of the other body
// relative to this one.
class Collision {
public:
    Collision() = default;
    Collision(Collider* other, Vector3 relativeVelocity)
        : m_collider(other), m_relativeVelocity(relativeVelocity) {}

    // Null once the other collider is freed.
    Collider* GetCollider() const { return m_collider.Get(); }
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    Vector3 RelativeVelocity() const { return m_relativeVelocity; }

private:
    Ref<Collider> m_collider;
    Vector3 m_relativeVelocity{};
};

}  // namespace engine
