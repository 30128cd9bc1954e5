#pragma once
// The handlers of the per-object replay kinds, put into ReplayObject's table on its first use.

#include <unordered_map>

#include "replay/replay_object.h"

namespace ReplayObjectHandlers {

// Where a wall's HP panel sits beside the point it follows.
inline constexpr float kWallOffsetX = 30.0f;
inline constexpr float kWallOffsetY = 100.0f;

void Regist(std::unordered_map<ReplayObjectEventKind, ReplayObject::Handler>& table);

}  // namespace ReplayObjectHandlers
