/*
 * Defines the NavMeshAgent destructor out of line, with default behaviour.
 */
#include "platform/nav_mesh_agent.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() = default;

}  // namespace engine
