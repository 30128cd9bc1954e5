// A name with one overload is called straight through that overload: it still checks every
// argument by the value rule, still reaches the operation's patch hook, and chooses among
// overloads again once the name gains more. The config lookups inlined where they are called
// still answer with a hook set from Lua.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"
#include "script/lua/script_binder.h"

namespace boundtest {

// Add and Length carry patch points, so a hook can replace them; Scale, Twice and TwiceText have
// none. TwiceText is not bound by the fixture: a test adds it later under the name Twice.
struct Counter {
    static int Add(int a, int b) {
        RW_PATCH_STATIC(Counter, Add, a, b);
        return a + b;
    }
    static std::size_t Length(std::string_view s) {
        RW_PATCH_STATIC(Counter, Length, s);
        return s.size();
    }
    int Scale(std::int8_t by) { return value * by; }
    static int Twice(int v) { return 2 * v; }
    static std::string TwiceText(const std::string& s) { return s + s; }

    int value = 3;
};

}  // namespace boundtest

namespace {

using boundtest::Counter;

class LuaBoundCallTest : public ::testing::Test {
protected:
    // The native modules have to be there before the chunk can require 'patch'. The result is kept
    // in a global because the later chunks of each test use it.
    LuaBoundCallTest() {
        lua::AddNativeModules(env);
        env.Binder()
            .Class<Counter>()
            .Constructor<>()
            .Static("Add", &Counter::Add)
            .Static("Length", &Counter::Length)
            .Method("Scale", &Counter::Scale)
            .Static("Twice", &Counter::Twice);
        env.DoString("patch = require 'patch'", "setup");
    }
    // The hook registry is one per process, so a hook left behind would reach the next test. This
    // body runs before env is destroyed, so the hooks go while their Lua state still exists.
    ~LuaBoundCallTest() override { Rw::Patch::Registry::Instance().ClearAll(); }

    // Takes an expression, not a whole chunk, since "return " is put in front of it.
    template <class R>
    R Eval(const std::string& code) {
        return env.DoString("return " + code, "test").at(0).As<R>();
    }
    std::string ErrorOf(const std::string& code) {
        try {
            env.DoString(code, "test");
        } catch (const lua::LuaException& e) {
            return e.what();
        }
        // A chunk that unexpectedly succeeds yields this text, which contains none of the expected
        // messages, so the comparison fails.
        return "no error";
    }

    lua::LuaEnv env;
};

TEST_F(LuaBoundCallTest, APatchedOperationAnswersWithItsHook) {
    EXPECT_EQ(Eval<int>("CS.boundtest.Counter.Add(3, 4)"), 7);
    EXPECT_EQ(Eval<long long>("CS.boundtest.Counter.Length('twelve chars')"), 12);
    // A hook gets self first even for a static operation, and the arguments after it. The results
    // differ from the C++ bodies on purpose: 3 * 4 is 12 where Add gives 7, and 'abc' gives 3 +
    // 100 = 103.
    env.DoString(
        "patch.set('boundtest.Counter', 'Add', function(self, a, b) return a * b end)\n"
        "patch.set('boundtest.Counter', 'Length', function(self, s) return #s + 100 end)",
        "hooks");
    EXPECT_EQ(Eval<int>("CS.boundtest.Counter.Add(3, 4)"), 12);
    EXPECT_EQ(Eval<long long>("CS.boundtest.Counter.Length('abc')"), 103);
    // Setting nil takes the hook away, and the C++ body answers again.
    env.DoString("patch.set('boundtest.Counter', 'Add', nil)", "hooks");
    EXPECT_EQ(Eval<int>("CS.boundtest.Counter.Add(3, 4)"), 7);
}

TEST_F(LuaBoundCallTest, EveryArgumentIsStillCheckedAndNamed) {
    // Argument numbers leave out self: the 300 in Scale(300) is #1. It exceeds the int8 maximum of
    // 127, as 1 << 40 exceeds int32. The last case calls with a dot, so 7 lands in the place of
    // self.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CS.boundtest.Counter.Add(1, 'x')",
         "bad argument #2 to 'boundtest.Counter.Add' (int32 expected, got string)"},
        {"CS.boundtest.Counter.Add(1.5, 2)",
         "bad argument #1 to 'boundtest.Counter.Add' (int32 expected, got number)"},
        {"CS.boundtest.Counter.Add(1)",
         "bad argument #2 to 'boundtest.Counter.Add' (int32 expected, got no value)"},
        {"CS.boundtest.Counter.Add(1, 1 << 40)",
         "bad argument #2 to 'boundtest.Counter.Add' (int32 expected, got integer 1099511627776 out of "
         "range)"},
        {"CS.boundtest.Counter.Length(12)",
         "bad argument #1 to 'boundtest.Counter.Length' (string expected, got integer)"},
        {"CS.boundtest.Counter():Scale(300)",
         "bad argument #1 to 'boundtest.Counter.Scale' (int8 expected, got integer 300 out of range)"},
        {"CS.boundtest.Counter.Scale(7, 2)", "bad self to 'boundtest.Counter.Scale'"},
    };
    for (const auto& [code, message] : cases)
        EXPECT_NE(ErrorOf(code).find(message), std::string::npos) << code << "\n" << ErrorOf(code);
    EXPECT_EQ(Eval<int>("CS.boundtest.Counter():Scale(-2)"), -6);
    // The failed calls above must not leave values behind on the stack.
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaBoundCallTest, ANameThatGainsAnOverloadChoosesAmongThem) {
    // Keeps the function value made while Twice had a single overload. Adding the second one puts
    // another entry into the class table, but this global still holds the first, which must choose
    // among overloads too.
    env.DoString("early = CS.boundtest.Counter.Twice", "keep");
    // A second builder for the same class adds to the existing operation; it does not start the
    // class over.
    env.Binder().Class<Counter>().Static("Twice", &Counter::TwiceText);
    for (const char* fn : {"early", "CS.boundtest.Counter.Twice"}) {
        EXPECT_EQ(Eval<int>(std::string(fn) + "(4)"), 8) << fn;
        EXPECT_EQ(Eval<std::string>(std::string(fn) + "('ab')"), "abab") << fn;
        EXPECT_NE(ErrorOf(std::string(fn) + "(true)")
                      .find("no overload of boundtest.Counter.Twice takes (boolean)"),
                  std::string::npos)
            << fn;
    }
}

// Has no fixture, so it adds the modules and clears the hooks itself.
TEST(LuaPatchedLookup, AnInlinedDataManagerLookupAnswersWithTheHookSetFromLua) {
    lua::LuaEnv env;
    lua::AddNativeModules(env);
    env.Binder().Class<DataManager>().Method("GetSkillById", &DataManager::GetSkillById);
    DataManager dm;
    // The test keeps its own share of the rows, so it can compare lookups with the address of the
    // only row, Id 5.
    auto rows = std::make_shared<DataIndex::RowList<skill>>();
    rows->push_back(std::make_unique<skill>());
    rows->back()->Id = 5;
    dm.skillData = rows;
    ASSERT_EQ(dm.GetSkillById(5), rows->front().get());  // the index is built and in step

    env.SetGlobal("dm", &dm);
    // The hook writes to the global asked so that C++ can check which id it was given.
    env.DoString(
        "local patch = require 'patch'\n"
        "patch.set('DataManager', 'GetSkillById', function(self, id)\n"
        "  asked = id\n"
        "  return nil\n"
        "end)",
        "hooks");
    // The row exists, so a null answer can only come from the hook's nil. The same must hold for
    // the call made from Lua below.
    EXPECT_EQ(dm.GetSkillById(5), nullptr);
    EXPECT_EQ(env.Global("asked").As<int>(), 5);
    EXPECT_TRUE(env.DoString("return dm:GetSkillById(5) == nil", "test").at(0).As<bool>());
    Rw::Patch::Registry::Instance().ClearAll();
    // With the hook gone the same call finds the row again.
    EXPECT_EQ(dm.GetSkillById(5), rows->front().get());
}

}  // namespace
