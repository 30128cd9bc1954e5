// After the client's start-up, one script in a fresh environment, with no mode run, reaches a class
// of every library (its class table and one of its operations or fields), makes a game object, adds
// components by name and by class table and finds them again (tests/data/reach_every_library.lua,
// which the client's runs in each mode take as --script too). A library whose surface came only
// with its own mode shows by name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/startup/client_libraries.h"
#include "platform/core/player.h"
#include "platform/testing/test_paths.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

TEST(LibrarySurfaces, OneScriptWithoutAModeReachesEveryLibrary) {
    engine::Player player;
    gameclient::StartClientLibraries();
    lua::LuaEnv env;
    ZluaMgr::PrepareEnv(env);
    std::ifstream in(std::string(engine::test::TestDataDir()) + "/reach_every_library.lua");
    ASSERT_TRUE(in);
    const std::string probe{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NO_THROW(env.DoString(probe, "reach_every_library.lua"));
}

}  // namespace
