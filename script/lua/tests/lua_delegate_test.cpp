// Delegates with identity: the same Lua function gives equal delegates, so a timer started from
// Lua is stopped by handing in the same function.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/mono/timer_manager.h"
#include "platform/core/player.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"

namespace {

int Triple(int v) {
    return 3 * v;
}

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet(const std::string& name) = 0;
};

// A script table seen as an IGreeter: operations by name.
class LuaGreeter : public IGreeter {
public:
    explicit LuaGreeter(lua::LuaRef table) : m_table(std::move(table)) {}
    std::string Greet(const std::string& name) override { return m_table.Invoke<std::string>("Greet", name); }

private:
    lua::LuaRef m_table;
};

struct Host {
    static std::string Welcome(std::shared_ptr<IGreeter> greeter) { return greeter->Greet("Ann"); }
};

TEST(LuaDelegate, SameFunctionGivesEqualDelegates) {
    lua::LuaEnv env;
    env.DoString("f = function() end; g = function() end", "d");
    const auto a = env.Global("f").As<TimerCallBack>();
    const auto b = env.Global("f").As<TimerCallBack>();
    const auto c = env.Global("g").As<TimerCallBack>();
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(std::hash<TimerCallBack>()(a), std::hash<TimerCallBack>()(b));
    // Back to Lua, a delegate made from a Lua function is that function.
    env.SetGlobal("h", a);
    EXPECT_TRUE(env.DoString("return rawequal(h, f)", "d").at(0).As<bool>());
}

TEST(LuaDelegate, CppDelegateIsCallableFromLua) {
    lua::LuaEnv env;
    env.SetGlobal("triple", Delegate<int(int)>(&Triple));
    EXPECT_EQ(env.DoString("return triple(14)", "d").at(0).As<int>(), 42);
}

// The scripts find a delegate of this side again by ==, as a listener list removing it does: the same
// callable is one script value however often it is handed over; another callable is another.
TEST(LuaDelegate, ACallableHandedOverTwiceIsOneScriptValue) {
    lua::LuaEnv env;
    int reached = 0;
    const auto action = Delegate<void()>::FromCallable([&reached] { ++reached; });
    const auto other = Delegate<void()>::FromCallable([&reached] { reached += 10; });
    env.SetGlobal("a", action);
    env.SetGlobal("b", action);
    env.SetGlobal("c", other);
    EXPECT_TRUE(env.DoString("return a == b, rawequal(a, b)", "d").at(0).As<bool>());
    EXPECT_TRUE(env.DoString("return rawequal(a, b)", "d").at(0).As<bool>());
    EXPECT_FALSE(env.DoString("return a == c", "d").at(0).As<bool>());
    env.DoString("a() c()", "d");
    EXPECT_EQ(reached, 11);
    // Back on this side it is the same delegate.
    EXPECT_TRUE(env.Global("b").As<Delegate<void()>>() == action);
}

TEST(LuaDelegate, TimerStartedFromLuaIsStoppedWithTheSameFunction) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.1;
    engine::Player player(settings);
    TimerManager::GetInstance()->Init();
    lua::LuaEnv env;
    env.Binder()
        .Class<TimerManager>()
        .Static("StartTimer",
                static_cast<void (*)(const TimerCallBack&, float, bool)>(&TimerManager::StartTimer))
        .Static("StopTimer", static_cast<void (*)(const TimerCallBack&)>(&TimerManager::StopTimer));
    env.DoString(
        "hits, other = 0, 0\n"
        "function tick() hits = hits + 1 end\n"
        "function tock() other = other + 1 end\n"
        "CS.TimerManager.StartTimer(tick, 0.1, true)\n"
        "CS.TimerManager.StartTimer(tock, 0.1, true)",
        "timers");
    player.RunFrames(3);
    const int before = env.Global("hits").As<int>();
    EXPECT_GT(before, 0);
    env.DoString("CS.TimerManager.StopTimer(tick)", "timers");
    player.RunFrames(3);
    EXPECT_EQ(env.Global("hits").As<int>(), before);
    EXPECT_GT(env.Global("other").As<int>(), before);
    env.DoString("CS.TimerManager.StopTimer(tock)", "timers");
    player.RunFrames(1);
}

TEST(LuaDelegate, ScriptTableBindsToAnInterfaceByOperationName) {
    lua::LuaEnv env;
    env.Binder().Interface<IGreeter>(
        [](lua::LuaRef t) { return std::make_shared<LuaGreeter>(std::move(t)); });
    env.Binder().Class<Host>().Static("Welcome", &Host::Welcome);
    const auto r = env.DoString(
        "local greeter = { prefix = '你好 ' }\n"
        "function greeter:Greet(name) return self.prefix .. name end\n"
        "return CS.Host.Welcome(greeter)",
        "iface");
    EXPECT_EQ(r.at(0).As<std::string>(), "你好 Ann");
}

}  // namespace
