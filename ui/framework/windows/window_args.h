#pragma once
// The arguments a window is opened with: script values, in order (may be empty).

#include <vector>

#include "script/lua/lua_ref.h"

using WindowArgs = std::vector<lua::LuaRef>;
