#pragma once
// `--script FILE`: one chunk run in a Lua environment with the standard libraries, the native
// modules ("rapidjson", "pb") and the hook API ("patch"), before the first frame.

#include <memory>
#include <string>

#include "script/lua/lua_env.h"

namespace gameclient {

// Runs the file; on an error writes its message and traceback to standard error and answers
// null. The environment stays alive while the frames run, so hooks it set keep working.
std::unique_ptr<lua::LuaEnv> RunScriptFile(const std::string& path);

}  // namespace gameclient
