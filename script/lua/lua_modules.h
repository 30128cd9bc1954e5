#pragma once
// The native modules every script environment gets: "rapidjson", "pb" and "patch" (the hooks).

#include "script/lua/lua_env.h"

namespace lua {

void AddNativeModules(LuaEnv& env);

}  // namespace lua
