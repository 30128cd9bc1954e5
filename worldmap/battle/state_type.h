#pragma once
// Whether a state change enters or leaves the state: the map battle's units and the action
// fight's entities report their state changes with it.

#include <cstdint>

enum class eStateType : std::int32_t { None = 0, EnterState = 1, LeaveState = 2 };
