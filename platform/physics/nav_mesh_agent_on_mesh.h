#pragma once
// Whether a navigation-mesh agent stands on the mesh (the agent's isOnNavMesh).

namespace engine {

class NavMeshAgent;

// Within this distance of a mesh point an agent counts as on the mesh.
inline constexpr float kNavAgentOnMeshDistance = 0.05f;

// Active, enabled and standing on an added mesh; false for none.
bool IsOnNavMesh(const NavMeshAgent* agent);

}  // namespace engine
