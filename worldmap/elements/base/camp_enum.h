#pragma once
// Camp of an element towards the player, and the event kind of a building.

#include <cstdint>

enum class CampEnum : std::int32_t { Neutral = 0, Friend = 1, Enemy = 2, My = 3 };

enum class SceneEventType : std::int32_t { None = 0, Inner = 1, Outer = 2 };
