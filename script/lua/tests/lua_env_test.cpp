// The environment: loaders, native modules, chunk names, lookups, calls with an argument array,
// collection and disposal.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "script/lua/lua_chunk_cache.h"
#include "script/lua/lua_env.h"

namespace {

// Each test drives a real LuaEnv by running small Lua chunks through DoString and checking the
// values, error texts or stack height from C++. Module texts come from in-memory maps that the
// loaders capture by reference, so require reads what the map holds at that moment. Compiled
// chunks sit in lua::ChunkCache, which outlasts an environment, so the cache test clears it before
// and after. The native module opener leaves its table on the stack and returns 1, the number of
// results.
int OpenAnswer(lua_State* L) {
    lua_newtable(L);
    lua_pushinteger(L, 42);
    // With 42 on top the table sits at -2; lua_setfield pops the value, which leaves the table on
    // top as the result.
    lua_setfield(L, -2, "value");
    return 1;
}

TEST(LuaEnv, LoadersAndNativeModulesServeRequire) {
    lua::LuaEnv env;
    std::map<std::string, std::string> files{{"Common/entry", "return { name = ... }"},
                                             {"Common/broken", "local x =\n\n error('broken at load')"}};
    env.AddLoader([&](std::string_view name) -> std::optional<std::string> {
        auto it = files.find(std::string(name));
        // An empty optional means this loader does not know the name; for 'Common/missing' below,
        // require then ends in a LuaException.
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

// A module text is compiled once a process: a second state runs the kept form, which behaves as the
// text (own globals, upvalues, the same chunk name and lines in errors); a changed text compiles again
// and text that does not compile is never kept.
TEST(LuaEnv, ChunksCompiledOnceServeEveryFreshState) {
    lua::ChunkCache::Clear();
    std::map<std::string, std::string> files{
        {"Cache/counter",
         "local n = 0\nCounted = (Counted or 0) + 1\nreturn function() n = n + 1 return n end"},
        {"Cache/fails", "return function()\n\n  error('third line')\nend"}};
    auto run = [&files] {
        lua::LuaEnv env;
        env.AddLoader([&files](std::string_view name) -> std::optional<std::string> {
            auto it = files.find(std::string(name));
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
        // In a fresh state the two calls of f give 1 and 2 and Counted is 1, so 2 * 10 + 1 = 21. A
        // global left over from an earlier state would raise Counted and change the sum.
        const int counted =
            env.DoString("local f = require('Cache/counter'); f(); return f() * 10 + Counted", "t")
                .at(0)
                .As<int>();
        std::string error;
        try {
            env.DoString("require('Cache/fails')()", "t");
        } catch (const lua::LuaException& e) {
            error = e.what();
        }
        return std::make_pair(counted, error);
    };
    const auto first = run();
    EXPECT_EQ(first.first, 21);
    EXPECT_NE(first.second.find("Cache/fails:3: third line"), std::string::npos) << first.second;
    const std::size_t kept = lua::ChunkCache::Count();
    EXPECT_EQ(run(), first);  // the same results from the kept form, in a state of its own
    EXPECT_EQ(lua::ChunkCache::Count(), kept);

    files["Cache/counter"] = "Counted = 5\nreturn function() return 7 end";
    // The new text sets Counted to 5 and returns 7, so 7 * 10 + 5 = 75; the old form under the
    // same name would still give 21.
    EXPECT_EQ(run().first, 75);
    files["Cache/counter"] = "return function(";
    lua::LuaEnv broken;
    broken.AddLoader(
        [&files](std::string_view name) { return std::optional<std::string>(files[std::string(name)]); });
    // The second round shows that a failed compile left nothing behind that a later require could
    // pick up.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(broken.DoString("require('Cache/counter')", "t"), lua::LuaException);
    // A precompiled chunk from outside is still refused, also where the same name was kept.
    std::string dumped;
    {
        lua::LuaEnv env;
        lua_State* L = env.L();
        ASSERT_EQ(luaL_loadstring(L, "return 1"), LUA_OK);
        // lua_dump hands the function on top of the stack to the writer in pieces, hence the
        // append; returning 0 lets it go on.
        lua_dump(
            L,
            [](lua_State*, const void* p, std::size_t n, void* out) {
                static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
                return 0;
            },
            &dumped, 0);
    }
    lua::LuaEnv env;
    env.DoString("return 1", "same");
    EXPECT_THROW(env.DoString(dumped, "same"), lua::LuaException);
    lua::ChunkCache::Clear();
}

TEST(LuaEnv, GlobalLookupAndCallsWithAnArgumentArray) {
    lua::LuaEnv env;
    env.DoString(
        "AttrMgr = { scale = 3 }\nfunction AttrMgr.mul(a, b) return a * b * AttrMgr.scale, 'done' end", "m");
    const lua::LuaRef fn = env.Global("AttrMgr.mul");
    ASSERT_TRUE(fn.IsFunction());
    const lua::LuaRef args[] = {env.Make(2), env.Make(7)};
    // CallArray keeps both results: 2 * 7 * 3 = 42 and 'done'. Call<int> further down takes the
    // first one alone.
    const auto results = fn.CallArray(args);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].As<int>(), 42);
    EXPECT_EQ(results[1].As<std::string>(), "done");
    EXPECT_EQ(fn.Call<int>(1, 1), 3);
    EXPECT_TRUE(env.Global("AttrMgr.nothing").IsNil());
    // A path whose first part is already missing reads nil too, instead of raising an error for
    // indexing nil.
    EXPECT_TRUE(env.Global("Nowhere.deeper").IsNil());
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnv, DisposedEnvironmentLeavesDeadReferences) {
    lua::LuaEnv env;
    // __gc has to be in the metatable when setmetatable runs, or Lua does not mark the table for
    // finalization.
    env.DoString("t = {}; setmetatable(t, {__gc = function() collected = true end}); t = nil", "gc");
    env.FullGc();
    EXPECT_TRUE(env.Global("collected").As<bool>());
    const lua::LuaRef fn = env.DoString("return function() return 1 end", "f").at(0);
    // fn is still held here, so a reference that outlives its state must read nil and throw when
    // called.
    env.Dispose();
    EXPECT_TRUE(env.IsDisposed());
    EXPECT_TRUE(fn.IsNil());
    EXPECT_THROW(fn.Call<int>(), lua::LuaException);
    EXPECT_THROW(env.DoString("return 1", "x"), lua::LuaException);
}

}  // namespace
