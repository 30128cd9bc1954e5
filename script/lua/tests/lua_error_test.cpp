// Errors at the boundary: C++ exceptions become Lua errors after their frames are gone; Lua errors
// reach C++ as LuaException with a traceback; the stack stays balanced.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"

namespace {

int g_destroyed = 0;

struct Counted {
    ~Counted() { ++g_destroyed; }
};

struct Thrower {
    static int Boom(int n) {
        Counted local;
        std::string text = "boom " + std::to_string(n);  // on the heap: ASan sees a leak if unwound badly
        text += std::string(64, '!');
        throw std::runtime_error(text);
    }
    static void CallBack(const Delegate<void()>& cb) {
        Counted local;
        cb();
    }
};

class LuaErrorTest : public ::testing::Test {
protected:
    LuaErrorTest() {
        env.Binder().Class<Thrower>().Static("Boom", &Thrower::Boom).Static("CallBack", &Thrower::CallBack);
        g_destroyed = 0;
    }
    lua::LuaEnv env;
};

TEST_F(LuaErrorTest, ThrowingBoundCallIsALuaErrorAfterItsFramesAreGone) {
    const auto r = env.DoString("local ok, msg = pcall(CS.Thrower.Boom, 7); return ok, msg", "t");
    EXPECT_FALSE(r.at(0).As<bool>());
    EXPECT_NE(r.at(1).As<std::string>().find("boom 7!!!"), std::string::npos);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaErrorTest, LuaErrorInACallbackIsTheLibrarysException) {
    env.DoString("function fail()\n  local x = 1\n  error('bad callback')\nend", "cb_chunk");
    try {
        env.Global("fail").Call<void>();
        FAIL() << "no exception";
    } catch (const lua::LuaException& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("cb_chunk:3: bad callback"), std::string::npos) << text;
        EXPECT_NE(text.find("stack traceback"), std::string::npos) << text;
    }
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaErrorTest, ErrorsCrossBothWaysThroughNestedCalls) {
    // Lua -> C++ (frame with a destructor) -> Lua that raises -> back out to Lua's pcall.
    const auto r = env.DoString(
        "local ok, msg = pcall(CS.Thrower.CallBack, function() error('inner') end)\n"
        "return ok, msg",
        "nest");
    EXPECT_FALSE(r.at(0).As<bool>());
    EXPECT_NE(r.at(1).As<std::string>().find("nest:1: inner"), std::string::npos)
        << r.at(1).As<std::string>();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaErrorTest, ChunkSyntaxErrorsAndBytecodeAreRefused) {
    EXPECT_THROW(env.DoString("return +", "bad"), lua::LuaException);
    const std::string bytecode =
        env.DoString("return string.dump(function() return 1 end)", "d").at(0).As<std::string>();
    EXPECT_THROW(env.DoString(bytecode, "bin"), lua::LuaException);
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

}  // namespace
