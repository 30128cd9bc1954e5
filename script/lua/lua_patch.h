#pragma once
// The hook API of the scripts (module "patch"): replaces game-layer operations from Lua.
//
//   local patch = require "patch"
//   patch.set("TimerManager", "StopTimer", 1, function(self, callback) ... end)  -- overload 1
//   patch.set("Hero", "Attack", function(self, target) return 0 end)              -- overload 0
//   patch.ctor("MyTimer", function(self, callback, interval, repeat_, realTime) ... end)
//   local baseUpdate = patch.base("TimerManager", "Update")   -- callable: baseUpdate(self, ...)
//   patch.set("Hero", "Attack", nil)                            -- clears; patch.clear does too
//
// A hook gets the instance (nil for statics) and the arguments by the value rule; its result,
// converted to the operation's result type, is the operation's. A hook that raises is logged
// through P and the operation answers its null or zero.

#include <lua.hpp>

namespace lua {

// Pushes the module table.
int OpenPatch(lua_State* L);

}  // namespace lua
