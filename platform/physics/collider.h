#pragma once
// A collision shape's state as game code sees it: whether it is on and whether it is a trigger
// (overlaps are reported, nothing is pushed). Nothing is simulated: contacts are reported through
// PhysicsEvents (platform/physics_events.h), by hand or by the dynamics step. Collision is the record a solid
// contact hands over.

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {

// Not a scene component: the base of the shapes.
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

// A point where two solid colliders touch, seen from one side: the normal points from the other
// collider toward this one; separation is negative while they overlap.
struct ContactPoint {
    Vector3 point{};
    Vector3 normal{};
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// One side's view of a solid contact: the other collider, the velocity of the other body
// relative to this one and the points they touch at (none when a contact was reported by hand).
class Collision {
public:
    Collision() = default;
    Collision(Collider* other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts = {})
        : m_collider(other), m_relativeVelocity(relativeVelocity), m_contacts(std::move(contacts)) {}

    // Null once the other collider is freed.
    Collider* GetCollider() const { return m_collider.Get(); }
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    Vector3 RelativeVelocity() const { return m_relativeVelocity; }
    int ContactCount() const { return static_cast<int>(m_contacts.size()); }
    // i in [0, ContactCount()).
    const ContactPoint& GetContact(int i) const { return m_contacts.at(static_cast<std::size_t>(i)); }
    const std::vector<ContactPoint>& Contacts() const { return m_contacts; }

private:
    Ref<Collider> m_collider;
    Vector3 m_relativeVelocity{};
    std::vector<ContactPoint> m_contacts;
};

}  // namespace engine
