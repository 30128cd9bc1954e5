// The environment: loaders, native modules, chunk names, lookups, calls with an argument array,
// collection and disposal.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "script/lua/lua_env.h"

namespace {

int OpenAnswer(lua_State* L) {
    lua_newtable(L);
    lua_pushinteger(L, 42);
    lua_setfield(L, -2, "value");
    return 1;
}

TEST(LuaEnv, LoadersAndNativeModulesServeRequire) {
    lua::LuaEnv env;
    std::map<std::string, std::string> files{{"Common/entry", "return { name = ... }"},
                                             {"Common/broken", "local x =\n\n error('broken at load')"}};
    env.AddLoader([&](std::string_view name) -> std::optional<std::string> {
        auto it = files.find(std::string(name));
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
    env.AddModule("answer", OpenAnswer);
    EXPECT_EQ(env.DoString("return require('Common/entry').name", "t").at(0).As<std::string>(),
              "Common/entry");
    EXPECT_EQ(env.DoString("return require('answer').value", "t").at(0).As<int>(), 42);
    try {
        env.DoString("require('Common/broken')", "t");
        FAIL();
    } catch (const lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("Common/broken:3: broken at load"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(env.DoString("require('Common/missing')", "t"), lua::LuaException);
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnv, GlobalLookupAndCallsWithAnArgumentArray) {
    lua::LuaEnv env;
    env.DoString(
        "AttrMgr = { scale = 3 }\nfunction AttrMgr.mul(a, b) return a * b * AttrMgr.scale, 'done' end", "m");
    const lua::LuaRef fn = env.Global("AttrMgr.mul");
    ASSERT_TRUE(fn.IsFunction());
    const lua::LuaRef args[] = {env.Make(2), env.Make(7)};
    const auto results = fn.CallArray(args);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].As<int>(), 42);
    EXPECT_EQ(results[1].As<std::string>(), "done");
    EXPECT_EQ(fn.Call<int>(1, 1), 3);
    EXPECT_TRUE(env.Global("AttrMgr.nothing").IsNil());
    EXPECT_TRUE(env.Global("Nowhere.deeper").IsNil());
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnv, DisposedEnvironmentLeavesDeadReferences) {
    lua::LuaEnv env;
    env.DoString("t = {}; setmetatable(t, {__gc = function() collected = true end}); t = nil", "gc");
    env.FullGc();
    EXPECT_TRUE(env.Global("collected").As<bool>());
    const lua::LuaRef fn = env.DoString("return function() return 1 end", "f").at(0);
    env.Dispose();
    EXPECT_TRUE(env.IsDisposed());
    EXPECT_TRUE(fn.IsNil());
    EXPECT_THROW(fn.Call<int>(), lua::LuaException);
    EXPECT_THROW(env.DoString("return 1", "x"), lua::LuaException);
}

}  // namespace
