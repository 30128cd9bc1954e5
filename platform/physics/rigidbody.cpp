/*
 * Keeps the live bodies in one shared list and gathers the pushes asked of each. Both constructors
 * enlist the body, and the destructor takes it off again. The pose has no copy here: it is read
 * from and written to the Transform. Forces and torques only add to four pending sums, which stay
 * until ClearPending zeroes them; velocity is not touched.
 */
#include "platform/physics/rigidbody.h"

#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/body_world.h"

namespace engine {

namespace {

std::vector<Rigidbody*>& RigidbodyRegistry() {
    // Never destroyed: a player torn down at exit still takes its components off it.
    static NoDestructor<std::vector<Rigidbody*>> all;
    return all.get();
}

}  // namespace

Rigidbody::Rigidbody() {
    Enlist();
}

// Pending forces and torques are left out, so a copy does not inherit pushes meant for the
// original. m_index is left out too, as Enlist gives the copy its own slot.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      m_velocity(other.m_velocity),
      m_angularVelocity(other.m_angularVelocity),
      m_mass(other.m_mass),
      m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag),
      m_maxDepenetrationVelocity(other.m_maxDepenetrationVelocity),
      m_constraints(other.m_constraints),
      m_collisionDetectionMode(other.m_collisionDetectionMode),
      m_isKinematic(other.m_isKinematic),
      m_useGravity(other.m_useGravity),
      m_detectCollisions(other.m_detectCollisions) {
    Enlist();
}

void Rigidbody::Enlist() {
    // Taken before the push, so it is the slot this body is about to fill.
    m_index = RigidbodyRegistry().size();
    RigidbodyRegistry().push_back(this);
    // The running player's physics step moves the bodies from now on.
    if (Player* player = Player::Current()) player->GetService<BodyWorld>();
}

Rigidbody::~Rigidbody() {
    std::vector<Rigidbody*>& all = RigidbodyRegistry();
    // The last body fills the gap, so removal needs no search or shifting, but the list's order
    // changes: with four bodies, removing slot 1 moves the one from slot 3 there. Its m_index must
    // follow, or its own removal would hit the wrong slot. For the last body both assignments
    // change nothing.
    all[m_index] = all.back();
    all[m_index]->m_index = m_index;
    all.pop_back();
}

const std::vector<Rigidbody*>& Rigidbody::All() {
    return RigidbodyRegistry();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    m_isKinematic = kinematic;
}

Vector3 Rigidbody::Position() const {
    return GetTransform()->Position();
}

void Rigidbody::SetPosition(Vector3 position) {
    GetTransform()->SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform()->Rotation();
}

void Rigidbody::SetRotation(Quaternion rotation) {
    GetTransform()->SetRotation(rotation);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            m_force += force;
            break;
        case ForceMode::Acceleration:
            // Mass is applied at the call, so a later mass change does not rescale it:
            // acceleration 3 at mass 2 adds 6.
            m_force += force * m_mass;
            break;
        case ForceMode::Impulse:
            m_impulse += force;
            break;
        case ForceMode::VelocityChange:
            m_impulse += force * m_mass;
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    // Acceleration and VelocityChange are taken as per unit mass (no inertia tensor is exposed).
    switch (mode) {
        case ForceMode::Force:
            m_torque += torque;
            break;
        case ForceMode::Acceleration:
            m_torque += torque * m_mass;
            break;
        case ForceMode::Impulse:
            m_torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            m_torqueImpulse += torque * m_mass;
            break;
    }
}

void Rigidbody::ClearPending() {
    m_force = m_impulse = m_torque = m_torqueImpulse = Vector3{};
}

}  // namespace engine
