#pragma once
// Physics and navigation as state: colliders, rigid bodies, trigger and collision notices, navigation
// agents.

#include "platform/physics/collider.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/rigidbody.h"
