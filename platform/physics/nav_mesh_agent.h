#pragma once
// The navigation-mesh agent component. Headless it moves nothing; the type is what game code
// looks up and caches. State is added as callers need it.

#include "platform/core/behaviour.h"

namespace engine {

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other) = default;
    ~NavMeshAgent() override;
};

}  // namespace engine
