#pragma once
// A rigid body as state. Nothing is simulated: the body's position and rotation are its object's
// world pose, and moving the body moves the object at once (the engine would apply MovePosition
// and MoveRotation at the next physics step; headless there is no step to wait for). Velocities,
// mass and the switches are kept for the code that reads them back.

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;
    ~Rigidbody() override;

    // The object's world position and rotation.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    void MovePosition(Vector3 position) { SetPosition(position); }
    void MoveRotation(Quaternion rotation) { SetRotation(rotation); }

    Vector3 Velocity() const { return m_velocity; }
    void SetVelocity(Vector3 velocity) { m_velocity = velocity; }
    // Radians per second about each axis.
    Vector3 AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vector3 velocity) { m_angularVelocity = velocity; }
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic) { m_isKinematic = kinematic; }
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    float Mass() const { return m_mass; }
    void SetMass(float mass) { m_mass = mass; }

private:
    Vector3 m_velocity{};
    Vector3 m_angularVelocity{};
    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
};

}  // namespace engine
