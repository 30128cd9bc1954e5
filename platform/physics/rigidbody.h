#pragma once
// A rigid body. While a scene holds a body that is not kinematic, each fixed step (after
// FixedUpdate) moves every such body through the dynamics world (platform/physics/body_world.h):
// gravity when used, the forces and torques added since the last step, drag, the freezes, and
// solid contacts with the other colliders. Kinematic bodies are moved by game code only and push
// the dynamic ones. Moving a body moves its object at once; the next step starts from there.
// The body's shape is the solid box, sphere and capsule colliders on its own object.

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes a body may not move along or turn about, as flags.
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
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
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    float Mass() const { return m_mass; }
    // Below 1e-7 counts as 1e-7.
    void SetMass(float mass) { m_mass = mass; }
    // Speed lost per second: each step the velocity is divided by 1 + drag x step.
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag; }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag; }
    int Constraints() const { return m_constraints; }
    void SetConstraints(int constraints) { m_constraints = constraints; }
    // Off: the body takes part in no contact (it still moves).
    bool DetectCollisions() const { return m_detectCollisions; }
    void SetDetectCollisions(bool detect) { m_detectCollisions = detect; }
    CollisionDetectionMode GetCollisionDetectionMode() const { return m_collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode) { m_collisionDetectionMode = mode; }
    // The most speed a contact may give to push the body out of another.
    float MaxDepenetrationVelocity() const { return m_maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float speed) { m_maxDepenetrationVelocity = speed; }

    // Kept until the next step, which applies them once: a force (Force, Acceleration) over that
    // step, an impulse (Impulse, VelocityChange) at its start.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // What the next step applies, mass included (newtons and newton-seconds).
    Vector3 PendingForce() const { return m_force; }
    Vector3 PendingImpulse() const { return m_impulse; }
    Vector3 PendingTorque() const { return m_torque; }
    Vector3 PendingTorqueImpulse() const { return m_torqueImpulse; }
    void ClearPending();

    // Every live body, in no particular order.
    static const std::vector<Rigidbody*>& All();

private:
    void Enlist();

    Vector3 m_velocity{};
    Vector3 m_angularVelocity{};
    Vector3 m_force{};
    Vector3 m_impulse{};
    Vector3 m_torque{};
    Vector3 m_torqueImpulse{};
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxDepenetrationVelocity = 1e32f;
    int m_constraints = RigidbodyConstraintsNone;
    CollisionDetectionMode m_collisionDetectionMode = CollisionDetectionMode::Discrete;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    bool m_detectCollisions = true;
    std::size_t m_index = 0;  // in All()
};

}  // namespace engine
