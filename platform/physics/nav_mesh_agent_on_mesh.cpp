// Whether an agent stands on the navigation mesh.

#include "platform/physics/nav_mesh_agent_on_mesh.h"

#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"

namespace engine {

bool IsOnNavMesh(const NavMeshAgent* agent) {
    if (!agent || !agent->IsActiveAndEnabled()) return false;
    NavMeshHit hit;
    return NavMesh::SamplePosition(agent->GetTransform()->Position(), hit, kNavAgentOnMeshDistance,
                                   agent->AreaMask());
}

}  // namespace engine
