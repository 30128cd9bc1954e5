#pragma once
// How a cull object is assigned to a loader: the loader of the cull cell containing its position
// (Block), or the one world loader that no cell switches off (World).

#include <cstdint>

enum class eElementCullType : std::int32_t { Block = 0, World = 1 };
