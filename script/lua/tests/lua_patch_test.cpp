// Patch hooks set from Lua on test classes of the game layer.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"
#include "script/lua/script_binder.h"
#include "util/dictionary_extend.h"

namespace hooktest {

// Small classes carry patch slots through the RW_PATCH macros, and the tests fill those slots from
// Lua by class name, operation name and overload number. A call to a patched method gives the
// hook's result in place of the body's, or runs the body when no hook is set; a constructor hook
// runs after the initialisation instead. The bodies return values that differ from the hooks', so
// each result tells which one ran. Hooks live in a process-wide registry, so they must be cleared
// between tests.
class Base {
public:
    virtual ~Base() = default;
    virtual int Score(int x) {
        RW_PATCH(Base, Score, x);
        return x;
    }
};

// This type is not bound to Lua, so a hook on Unit::Open, which takes it, is refused.
struct Secret {
    int code = 0;
};

class Unit : public Base {
public:
    Unit() = default;
    // hp is set in the initialiser list, so the hook already sees the start value. The default
    // constructor has no slot.
    explicit Unit(int start) : hp(start) { RW_PATCH_CTOR(Unit, start); }
    int Score(int x) override {
        RW_PATCH(Unit, Score, x);
        return x * 10;
    }
    static std::string Label(int id) {
        RW_PATCH_STATIC(Unit, Label, id);
        return "unit " + std::to_string(id);
    }
    int Hit(int damage) {
        // The number tells the two Hit slots apart; Lua passes it after the name, and leaving it
        // out means 0.
        RW_PATCH_OVERLOAD(Unit, Hit, 0, damage);
        hp -= damage;
        return hp;
    }
    int Hit(const std::string& why) {
        RW_PATCH_OVERLOAD(Unit, Hit, 1, why);
        return static_cast<int>(why.size()) * 1000;
    }
    int Open(const Secret& s) {
        RW_PATCH(Unit, Open, s);
        return s.code;
    }

    int hp = 100;
    // Makes Base::Score reachable through patch.base for a hook on Unit. Hit has no such line, so
    // asking for its base call is an error.
    RW_PATCH_BASE(Unit, Base, Score, int(int));
};

// A config row and the value parsed once from it, as the parse-once caches keep them.
struct Row {
    int id = 0;
    std::string text;
};
struct Parsed {
    // The text is taken over unchanged, so it can be told from the hook's, which adds ' #' and the
    // key.
    void InitTable(const Row& row) { text = row.text; }
    std::string text;
};
using ParsedCache = std::unordered_map<int, Parsed>;

}  // namespace hooktest

namespace {

using hooktest::Unit;

class LuaPatchTest : public ::testing::Test {
protected:
    LuaPatchTest() {
        lua::AddNativeModules(env);
        env.Binder().Class<Unit>().Field("hp", &Unit::hp);
        env.DoString("patch = require 'patch'", "setup");
    }
    // The destructor body runs before the members are destroyed, so the hooks are gone before the
    // Lua state they call into.
    ~LuaPatchTest() override { Rw::Patch::Registry::Instance().ClearAll(); }
    void Run(const std::string& code) { env.DoString(code, "hooks"); }
    std::string ErrorOf(const std::string& code) {
        try {
            Run(code);
        } catch (const lua::LuaException& e) {
            return e.what();
        }
        // A chunk that wrongly succeeds gives this text, in which the searches for the expected
        // message find nothing.
        return "no error";
    }

    lua::LuaEnv env;
    Unit unit;
};

TEST_F(LuaPatchTest, HooksReplaceInstanceStaticAndOverloadedOperations) {
    Run("patch.set('hooktest.Unit', 'Score', function(self, x) return self.hp + x end)\n"
        "patch.set('hooktest.Unit', 'Label', function(self, id) assert(self == nil); return '补丁 ' .. id "
        "end)\n"
        "patch.set('hooktest.Unit', 'Hit', 1, function(self, why) return #why end)");
    // hp is 100, so the hook gives 101 where the body would give 10. The hooked Hit below gives
    // the length 3 instead of 3000.
    EXPECT_EQ(unit.Score(1), 101);
    EXPECT_EQ(Unit::Label(3), "补丁 3");
    EXPECT_EQ(unit.Hit("abc"), 3);
    EXPECT_EQ(unit.Hit(5), 95);  // overload 0 untouched
    Run("patch.set('hooktest.Unit', 'Score', nil)");
    EXPECT_EQ(unit.Score(5), 50);  // cleared: the body again
}

TEST_F(LuaPatchTest, ConstructorHookRunsAfterTheBody) {
    Run("patch.ctor('hooktest.Unit', function(self, start) seen = self.hp; self.hp = start * 2 end)");
    Unit made(7);
    EXPECT_EQ(env.Global("seen").As<int>(), 7);
    // The hook saw 7 and wrote 14, and the write shows here because self is the object under
    // construction, not a copy.
    EXPECT_EQ(made.hp, 14);
}

TEST_F(LuaPatchTest, BaseCallStubIsCallableFromAHook) {
    // The stub calls Base's version directly: 5 + 1 = 6. A virtual call from inside the hook would
    // land in the hook again.
    Run("local base = patch.base('hooktest.Unit', 'Score')\n"
        "patch.set('hooktest.Unit', 'Score', function(self, x) return base(self, x) + 1 end)");
    EXPECT_EQ(unit.Score(5), 6);  // Base::Score gives x
}

TEST_F(LuaPatchTest, RaisingHookIsLoggedAndAnswersZero) {
    engine::LogCapture log;
    Run("patch.set('hooktest.Unit', 'Score', function() error('hook broke') end)\n"
        "patch.set('hooktest.Unit', 'Label', function() return 12 end)");
    // The error does not reach the C++ caller, and the body is not used as a fallback, since that
    // would give 50.
    EXPECT_EQ(unit.Score(5), 0);
    EXPECT_TRUE(log.Contains("hook broke"));
    EXPECT_TRUE(log.Contains("hooktest.Unit.Score#0"));
    EXPECT_EQ(Unit::Label(1), "");  // a result of the wrong kind: logged, the empty result
    EXPECT_TRUE(log.Contains("string expected, got integer"));
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaPatchTest, UnknownSlotsAndTypesWithoutConverterAreLuaErrors) {
    EXPECT_NE(ErrorOf("patch.set('hooktest.Unit', 'Nope', function() end)")
                  .find("no patch slot hooktest.Unit.Nope#0"),
              std::string::npos);
    EXPECT_NE(ErrorOf("patch.set('hooktest.Unit', 'Hit', 7, function() end)").find("no patch slot"),
              std::string::npos);
    EXPECT_NE(
        ErrorOf("patch.set('hooktest.Unit', 'Open', function() end)").find("no Lua converter for Secret"),
        std::string::npos);
    EXPECT_NE(ErrorOf("patch.base('hooktest.Unit', 'Hit')").find("no base call"), std::string::npos);
    // The refused calls left no hook behind, so the body answers 1 * 10.
    EXPECT_EQ(unit.Score(1), 10);
}

TEST_F(LuaPatchTest, DisposedEnvironmentClearsItsHooks) {
    {
        lua::LuaEnv other;
        lua::AddNativeModules(other);
        other.Binder().Class<Unit>();
        other.DoString("require('patch').set('hooktest.Unit', 'Score', function() return -1 end)", "other");
        // unit belongs to the fixture, not to the other environment, so the hook acts on objects
        // of the whole process until that environment goes at the end of the block.
        EXPECT_EQ(unit.Score(1), -1);
    }
    EXPECT_EQ(unit.Score(1), 10);
}

// A free function template's hook has no instance: Lua sees nil and the bound arguments.
TEST_F(LuaPatchTest, AFreeFunctionTemplateTakesAHook) {
    using hooktest::Parsed;
    using hooktest::ParsedCache;
    using hooktest::Row;
    // The hook receives the map and the row and returns a Parsed, so all three types are bound
    // before it is set.
    env.Binder().Class<Row>().Field("id", &Row::id).Field("text", &Row::text);
    env.Binder().Class<Parsed>().Field("text", &Parsed::text);
    env.Binder().Class<ParsedCache>();
    ParsedCache cache;
    EXPECT_EQ(Dictionary_Extend::GetOrAdd(cache, 1, Row{1, "one"}).text, "one");

    // The operation name spells out the template arguments, so it is looked up in the registry
    // instead of written here. With no match it stays empty and the assertion stops the test.
    std::string operation;
    for (const auto& entry : Rw::Patch::Registry::Instance().Entries())
        if (entry.className == "Dictionary_Extend" &&
            entry.operation.find("hooktest.Row") != std::string::npos)
            operation = entry.operation;
    ASSERT_EQ(operation.rfind("GetOrAdd<", 0), 0u) << operation;

    Parsed fallback;
    // The address is passed, so Lua works on this very object; GetOrAdd then returns a reference
    // to it, and it has to outlive the hook's use.
    env.SetGlobal("fallback", &fallback);
    Run("patch.set('Dictionary_Extend', '" + operation +
        "', function(self, map, key, row)\n"
        "  assert(self == nil)\n"
        "  fallback.text = row.text .. ' #' .. key\n"
        "  return fallback\n"
        "end)");
    Parsed& hooked = Dictionary_Extend::GetOrAdd(cache, 2, Row{2, "two"});
    EXPECT_EQ(&hooked, &fallback) << "the hook's object itself";
    EXPECT_EQ(fallback.text, "two #2");
    EXPECT_FALSE(cache.contains(2)) << "the body did not run";

    Run("patch.set('Dictionary_Extend', '" + operation + "', nil)");
    // The hooked call stored nothing under key 2, so the body now adds the row's own text.
    EXPECT_EQ(Dictionary_Extend::GetOrAdd(cache, 2, Row{2, "two"}).text, "two");
    EXPECT_TRUE(cache.contains(2));
}

}  // namespace
