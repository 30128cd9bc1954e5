/*
 * Reads a script file whole, runs it as one chunk in a new Lua environment and hands that
 * environment to the caller, who then owns it.
 */
#include "app/gameclient/script_runner.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "script/lua/lua_modules.h"

namespace gameclient {

std::unique_ptr<lua::LuaEnv> RunScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "gameclient: cannot read script '%s'\n", path.c_str());
        return nullptr;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto env = std::make_unique<lua::LuaEnv>();
    // Added before the chunk runs, as it may use the modules from its first line.
    lua::AddNativeModules(*env);
    try {
        env->DoString(text, path);
    } catch (const lua::LuaException& e) {
        // Puts what the script printed before it failed ahead of the error.
        std::fflush(stdout);
        std::fprintf(stderr, "gameclient: script error: %s\n", e.what());
        return nullptr;
    }
    std::fflush(stdout);
    return env;
}

}  // namespace gameclient
