#pragma once
// The navigation-mesh agent component: a destination, the path planned to it over the added
// meshes (NavMesh), and the movement along that path. Paths are planned at once when the
// destination is set (headless there is no pending phase). The running player steps every
// enabled agent on an active object once a frame after the Update pass, in scaled time, in the
// order the agents were enabled. Agents do not avoid one another: each walks its own path as if
// alone. Movement is in float arithmetic only, so one run repeats another bit for bit.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace engine {

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    // The copy has the original's settings and destination, no path and no velocity.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // The point last given to SetDestination (as given).
    Vector3 Destination() const { return m_destination; }
    // Plans the path from the object's position to target now (PathPending() stays false). False,
    // and no path, when no mesh has both ends; the destination is kept either way.
    bool SetDestination(Vector3 target);

    float Speed() const { return m_speed; }
    void SetSpeed(float v) { m_speed = v; }
    // Degrees per second about y.
    float AngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float v) { m_angularSpeed = v; }
    float Acceleration() const { return m_acceleration; }
    void SetAcceleration(float v) { m_acceleration = v; }
    float Radius() const { return m_radius; }
    void SetRadius(float v) { m_radius = v; }
    // Lower values are given way to by higher ones (0 to 99; kept, agents here do not avoid).
    int AvoidancePriority() const { return m_avoidancePriority; }
    void SetAvoidancePriority(int v) { m_avoidancePriority = v; }
    float Height() const { return m_height; }
    void SetHeight(float v) { m_height = v; }
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float v) { m_stoppingDistance = v; }
    int AreaMask() const { return m_areaMask; }
    void SetAreaMask(int v) { m_areaMask = v; }
    // A stopped agent keeps its path and stands still until it is resumed.
    bool IsStopped() const { return m_isStopped; }
    void SetIsStopped(bool v);

    bool PathPending() const { return false; }
    bool HasPath() const { return m_hasPath; }
    // Whether the planned path reaches the destination (false without a path).
    bool PathComplete() const { return m_hasPath && m_pathComplete; }
    // The corners still ahead of the agent, the last one the end of the path.
    std::vector<Vector3> RemainingCorners() const;
    // The motion of the last step (world units per second).
    Vector3 Velocity() const { return m_velocity; }
    // Along the path from the object's position through the corners ahead; 0 without a path.
    float RemainingDistance() const;
    // Whether the walk of the path is over: the remaining distance is the stopping distance or so
    // near it that Step stands (false without a path).
    bool AtStoppingDistance() const;
    void ResetPath();
    // Moves the object to the closest mesh point within NavMesh::kPathEndDistance of position and
    // drops the path; false (nothing moved) when there is none.
    bool Warp(Vector3 position);

    // One movement step of dt seconds: the speed goes toward Speed() by at most Acceleration() x dt,
    // the object moves along the corners by speed x dt without passing any, and it stands once the
    // remaining distance is StoppingDistance() or less; it turns toward its motion by at most
    // AngularSpeed() x dt degrees about y. Nothing while disabled; stopped or without a path it
    // stands (velocity 0).
    void Step(float dt);

protected:
    void SyncLifecycle() override;

private:
    void Halt();

    Vector3 m_destination{};
    float m_speed = 3.5f;
    float m_angularSpeed = 120.0f;
    float m_acceleration = 8.0f;
    float m_radius = 0.5f;
    int m_avoidancePriority = 50;
    float m_height = 2.0f;
    float m_stoppingDistance = 0.0f;
    int m_areaMask = -1;
    bool m_isStopped = false;

    std::vector<Vector3> m_corners;  // the planned path
    std::size_t m_next = 0;          // the corner walked toward
    bool m_hasPath = false;
    bool m_pathComplete = false;
    // The question the path (or its absence) answers: the object's position, the target and the
    // mask, over the meshes of that version; cleared with the path.
    struct PathQuestion {
        Vector3 from{};
        Vector3 to{};
        int areaMask = 0;
        std::uint64_t meshes = 0;
        bool asked = false;
    };
    PathQuestion m_asked;
    float m_currentSpeed = 0.0f;
    Vector3 m_velocity{};
    bool m_stepped = false;  // listed with the player's agent driver
};

}  // namespace engine
