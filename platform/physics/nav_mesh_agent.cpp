#include "platform/physics/nav_mesh_agent.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() = default;

}  // namespace engine
