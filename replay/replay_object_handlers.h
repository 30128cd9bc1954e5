#pragma once
// The handlers of the per-object replay kinds, put into ReplayObject's table on its first use.

#include <cstdint>
#include <unordered_map>

#include "replay/replay_object.h"

namespace ReplayObjectHandlers {

// Where a wall's HP panel sits beside the point it follows.
inline constexpr float kWallOffsetX = 30.0f;
inline constexpr float kWallOffsetY = 100.0f;

// The index whose absolute position events are traced, and the range of the offset bytes.
inline constexpr std::uint16_t kTracedIndex = 30010;
inline constexpr float kOffsetRange = 0.25f;

// How long a sprite the replay showed stays cached after its last handle went back (seconds).
inline constexpr float kSpriteExpiry = 60.0f;

// Handlers no kind reaches (kept for patches and old recordings).
void ReplayPostion(ReplayObject& o, const ReplayObjectEventBase& evt);
void ReplayPostionShirk(ReplayObject& o, const ReplayObjectEventBase& evt);
void ReplayPostionOffset(ReplayObject& o, const ReplayObjectEventBase& evt);
void ReplayScaleOffset(ReplayObject& o, const ReplayObjectEventBase& evt);
// Position, rotation and scale; a missing element is the type's default.
void ReplayTransform(ReplayObject& o, const ReplayObjectEventBase& evt);
// The engine object goes at the end of the frame; the replayed object ends with it.
void ReplayDestroyObject(ReplayObject& o, const ReplayObjectEventBase& evt);

void Regist(std::unordered_map<ReplayObjectEventKind, ReplayObject::Handler>& table);

}  // namespace ReplayObjectHandlers
