/*
 * Hands the environment three module names, each paired with the function that opens that module.
 */
#include "script/lua/lua_modules.h"

#include "script/lua/lua_json.h"
#include "script/lua/lua_patch.h"
#include "script/lua/lua_pb.h"

namespace lua {

void AddNativeModules(LuaEnv& env) {
    env.AddModule("rapidjson", OpenJson);
    env.AddModule("pb", OpenPb);
    env.AddModule("patch", OpenPatch);
}

}  // namespace lua
