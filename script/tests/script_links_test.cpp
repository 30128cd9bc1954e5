// The script sides of the lower layers' seams on a real Lua VM: messages, update tables, the
// map-battle log function, the chunk runner, named calls and script functions called with values.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/pool_manager.h"
#include "assets/pool_manager_links.h"
#include "foundation/mono/timer_service.h"
#include "net/socket/net_script_link.h"
#include "platform/base/application.h"
#include "platform/base/main_thread.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/math/vector2.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_value.h"
#include "script/script_call.h"
#include "script/script_links.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "util/game_utility_ui_links.h"

namespace {

constexpr const char* kEntry = R"(
MessageManager = { fired = {} }
function MessageManager.FireMessage(id, args)
  if id == 'Boom' then error('bad message') end
  table.insert(MessageManager.fired, { id = id, n = #args, args = args })
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
LuaUpdate = { frames = 0, paused = nil }
function LuaUpdate:Update(dt) self.frames = self.frames + 1; self.dt = dt end
function LuaUpdate:OnPause(p) self.paused = p end
LuaLateUpdate = { frames = 0 }
function LuaLateUpdate:Update(dt)
  self.frames = self.frames + 1
  if fail_late then error('late update failed') end
end
BattleService = {}
function BattleService.LuaLogReceive(cmds)
  local lines = {}
  for i = 0, #cmds - 1 do lines[#lines + 1] = 'cmd ' .. i end
  return lines
end
Calc = {}
function Calc.Add(a, b) return a + b end
)";

class ScriptLinksTest : public ::testing::Test {
public:
    ScriptLinksTest() {
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        engine::Settings::Set("app.version", "1.0");
        assets.Write("Assets/Configs/LuaPath.txt", "Assets/Art/Lua/Common/entry.lua.txt\r\n");
        assets.Write("Assets/Art/Lua/Common/entry.lua.txt", kEntry);
        GameEntry::EnsureUpdateRunner();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(assets.Path(), engine::AssetFolder::ReadOn::Caller));
    }
    ~ScriptLinksTest() override {
        UninstallScriptLinks();
        GameEntry::SetResource(nullptr);
        engine::Settings::Unset("app.version");
    }
    void Start() {
        mgr.StartLoad();
        for (int i = 0; i < 10 && mgr.State() == ZluaMgr::LoadState::Loading; ++i)
            player.RunFrame();
        ASSERT_TRUE(mgr.IsReady()) << mgr.FailReason();
    }
    lua::LuaRef Global(std::string_view path) { return mgr.LuaEnv()->Global(path); }

    engine::test::ScratchDir assets;
    engine::test::ScratchDir persistent;
    engine::Player player;
    ZluaMgr mgr;
    std::vector<std::string> errors;
};

TEST_F(ScriptLinksTest, MessagesCarryTheirValuesAsOneArray) {
    std::vector<std::string> heard;
    ScriptMessenger messenger(
        mgr, [&](std::string_view id) { heard.emplace_back(id); },
        [&](const std::exception& e) { errors.emplace_back(e.what()); });
    messenger.FirLuaMsg("Early", {});  // before the scripts start: heard, nothing raised
    Start();
    messenger.FirLuaMsg("TableLoadFinished", {});
    using Rw::Reflection::Value;
    messenger.FirLuaMsg("Args", {Value::From(std::int32_t{7}), Value::From(std::string("text")),
                                 Value::From(true), Value::From(2.5f), Value(),
                                 Value::From(Rw::Reflection::ValueList{Value::From(std::int64_t{1} << 40)})});
    EXPECT_EQ(heard, (std::vector<std::string>{"Early", "TableLoadFinished", "Args"}));
    const auto check = mgr.LuaEnv()->DoString(R"(
      local f = MessageManager.fired
      local a = f[2].args
      return #f, f[1].id, f[1].n, f[2].n, a[1], a[2], a[3], a[4], a[5] == nil, a[6][1]
    )",
                                              "check");
    ASSERT_EQ(check.size(), 10u);
    EXPECT_EQ(check[0].As<int>(), 2);  // "Early" never reached the scripts, "TableLoadFinished" once
    EXPECT_EQ(check[1].As<std::string>(), "TableLoadFinished");
    EXPECT_EQ(check[2].As<int>(), 0);
    EXPECT_EQ(check[4].As<int>(), 7);
    EXPECT_EQ(check[5].As<std::string>(), "text");
    EXPECT_TRUE(check[6].As<bool>());
    EXPECT_EQ(check[7].As<double>(), 2.5);
    EXPECT_TRUE(check[8].As<bool>());
    EXPECT_EQ(check[9].As<std::int64_t>(), std::int64_t{1} << 40);

    // A script error is heard by the sink and reaches the caller.
    EXPECT_THROW(messenger.FirLuaMsg("Boom", {}), lua::LuaException);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad message"), std::string::npos);
}

TEST_F(ScriptLinksTest, TimerServiceCallsTheUpdateTables) {
    Start();
    InstallScriptLinks(mgr, [&](const std::exception& e) { errors.emplace_back(e.what()); });
    TimerService* service = TimerService::Inst();
    ASSERT_NE(service, nullptr);
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    // The first frame only binds the tables (a missing one is looked up again later).
    EXPECT_GE(Global("LuaUpdate").Get("frames").As<int>(), 2);
    EXPECT_GE(Global("LuaLateUpdate").Get("frames").As<int>(), 2);
    EXPECT_TRUE(errors.empty());
    LuaUpdateBinder binder(mgr);
    EXPECT_EQ(binder.BindLuaFixedUpdate("LuaFixedUpdate"), nullptr);  // not defined by the scripts
    auto update = binder.BindLuaUpdate("LuaUpdate");
    ASSERT_NE(update, nullptr);
    update->OnPause(true);
    EXPECT_TRUE(Global("LuaUpdate").Get("paused").As<bool>());

    mgr.LuaEnv()->DoString("fail_late = true", "chunk");
    player.RunFrame();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("late update failed"), std::string::npos);
    engine::Destroy(service->GetGameObject());
    player.RunFrame();
}

// An update table the scripts never define is looked up every frame: one defined later, even
// after frames without it, is bound and called from then on; a global that is no table is not.
TEST_F(ScriptLinksTest, AnUpdateTableDefinedLaterIsCalled) {
    Start();
    InstallScriptLinks(mgr, [&](const std::exception& e) { errors.emplace_back(e.what()); });
    TimerService* service = TimerService::Inst();
    LuaUpdateBinder binder(mgr);
    mgr.LuaEnv()->DoString("LuaFixedUpdate = 5", "chunk");
    player.RunFrames(3);
    EXPECT_EQ(binder.BindLuaFixedUpdate("LuaFixedUpdate"), nullptr);
    mgr.LuaEnv()->DoString(
        "LuaFixedUpdate = { steps = 0 } function LuaFixedUpdate:Update() self.steps = self.steps + 1 end",
        "chunk");
    EXPECT_NE(binder.BindLuaFixedUpdate("LuaFixedUpdate"), nullptr);
    player.RunFrames(3);
    EXPECT_GE(Global("LuaFixedUpdate").Get("steps").As<int>(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
    engine::Destroy(service->GetGameObject());
    player.RunFrame();
}

// The binder keeps the names it looks up, per environment: a missing table is found as soon as
// it exists, in the same environment and in the next one.
TEST_F(ScriptLinksTest, AMissingTableIsFoundOnceItExistsInThisOrTheNextEnvironment) {
    Start();
    LuaUpdateBinder binder(mgr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(binder.BindLuaFixedUpdate("LuaFixedUpdate"), nullptr);
        EXPECT_EQ(binder.BindLuaLateUpdate("NoLateUpdate"), nullptr);
    }
    mgr.LuaEnv()->DoString("NoLateUpdate = {}", "chunk");
    EXPECT_EQ(binder.BindLuaFixedUpdate("LuaFixedUpdate"), nullptr);
    EXPECT_NE(binder.BindLuaLateUpdate("NoLateUpdate"), nullptr);
    mgr.LuaEnv()->DoString("NoLateUpdate = nil", "chunk");
    EXPECT_EQ(binder.BindLuaLateUpdate("NoLateUpdate"), nullptr);

    assets.Write("Assets/Art/Lua/Common/entry.lua.txt",
                 std::string(kEntry) +
                     "LuaFixedUpdate = { steps = 0 } "
                     "function LuaFixedUpdate:Update() self.steps = self.steps + 1 end");
    Start();
    const auto fixed = binder.BindLuaFixedUpdate("LuaFixedUpdate");
    ASSERT_NE(fixed, nullptr);
    fixed->Update(0.02f);
    EXPECT_EQ(Global("LuaFixedUpdate").Get("steps").As<int>(), 1);
    EXPECT_EQ(binder.BindLuaLateUpdate("NoLateUpdate"), nullptr);
    mgr.LuaEnv()->DoString("NoLateUpdate = {}", "chunk");
    EXPECT_NE(binder.BindLuaLateUpdate("NoLateUpdate"), nullptr);
}

// The missing tables in one look: a null slot whose global is a table now is bound as the single
// call binds it, a bound one is left as it is, a global that is no table or absent leaves null,
// and the stack is as it was.
TEST_F(ScriptLinksTest, BindingTheMissingTablesAtOnceAnswersAsEachCall) {
    Start();
    LuaUpdateBinder binder(mgr);
    lua_State* L = mgr.LuaEnv()->L();
    const int top = lua_gettop(L);
    std::unique_ptr<ILuaUpdate> update;
    std::unique_ptr<ILuaLateUpdate> late;
    std::unique_ptr<ILuaFixedUpdate> fixed;
    mgr.LuaEnv()->DoString("NoFixedUpdate = 5", "chunk");
    binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(late, nullptr);
    EXPECT_EQ(fixed, nullptr);
    EXPECT_EQ(lua_gettop(L), top);
    const ILuaUpdate* bound = update.get();
    mgr.LuaEnv()->DoString(
        "NoLateUpdate = { steps = 0 } function NoLateUpdate:Update() self.steps = self.steps + 1 end",
        "chunk");
    binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
    EXPECT_EQ(update.get(), bound);
    ASSERT_NE(late, nullptr);
    late->Update(0.1f);
    EXPECT_EQ(Global("NoLateUpdate").Get("steps").As<int>(), 1);
    EXPECT_EQ(fixed, nullptr);
    mgr.LuaEnv()->DoString("NoFixedUpdate = {}", "chunk");
    binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
    EXPECT_NE(fixed, nullptr);
    EXPECT_EQ(lua_gettop(L), top);
}

// The missing tables are looked at afresh every time: however a global comes to be a table
// between two looks (by a plain assignment, rawset, a chunk with its own environment, the C API, a
// table replaced in between, keys that went through full collections), the next look binds it,
// and one that stops being a table before a look is not bound.
TEST_F(ScriptLinksTest, TheMissingTablesSeeEveryWayAGlobalComesToBe) {
    struct Case {
        const char* how;
        const char* before;  // run before the first look
        const char* define;  // run between the looks (null: lua_setglobal from C++)
        bool bound;
    };
    const Case cases[] = {
        {"assignment", "", "NoLateUpdate = {}", true},
        {"rawset", "", "rawset(_G, 'NoLateUpdate', {})", true},
        {"through _G", "", "_G['NoLate' .. 'Update'] = {}", true},
        {"a chunk with the global table as its environment", "", "load('NoLateUpdate = {}', 'c', 't', _G)()",
         true},
        {"from C++", "", nullptr, true},
        {"after a number", "NoLateUpdate = 5", "NoLateUpdate = {}", true},
        {"after a removal", "NoLateUpdate = 5 NoLateUpdate = nil collectgarbage()",
         "collectgarbage() rawset(_G, 'NoLateUpdate', {}) collectgarbage()", true},
        {"set and removed again", "", "NoLateUpdate = {} NoLateUpdate = nil collectgarbage()", false},
        {"turned into a function", "", "NoLateUpdate = function() end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Start();
        LuaUpdateBinder binder(mgr);
        lua_State* L = mgr.LuaEnv()->L();
        const int top = lua_gettop(L);
        std::unique_ptr<ILuaUpdate> update;
        std::unique_ptr<ILuaLateUpdate> late;
        std::unique_ptr<ILuaFixedUpdate> fixed;
        mgr.LuaEnv()->DoString(c.before, "before");
        for (int i = 0; i < 3; ++i) {
            binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
            EXPECT_EQ(late, nullptr);
        }
        ASSERT_NE(update, nullptr);
        if (c.define) {
            mgr.LuaEnv()->DoString(c.define, "define");
        } else {
            lua_newtable(L);
            lua_setglobal(L, "NoLateUpdate");
        }
        binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
        EXPECT_EQ(late != nullptr, c.bound);
        EXPECT_EQ(fixed, nullptr);
        // The fixed table's name is still looked at after the late one's was bound.
        mgr.LuaEnv()->DoString("collectgarbage() NoFixedUpdate = {}", "fixed");
        binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
        EXPECT_NE(fixed, nullptr);
        EXPECT_EQ(lua_gettop(L), top);
    }
}

// A look with a name the binder never saw in that environment, or a dotted path among them,
// answers as the single calls do.
TEST_F(ScriptLinksTest, TheMissingTablesTakeNewNamesAndPaths) {
    Start();
    LuaUpdateBinder binder(mgr);
    lua_State* L = mgr.LuaEnv()->L();
    const int top = lua_gettop(L);
    std::unique_ptr<ILuaUpdate> update;
    std::unique_ptr<ILuaLateUpdate> late;
    std::unique_ptr<ILuaFixedUpdate> fixed;
    mgr.LuaEnv()->DoString("Holder = { Late = {} } Other = {}", "chunk");
    binder.BindMissing({update, "NoUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
    EXPECT_EQ(update, nullptr);
    binder.BindMissing({update, "Other", late, "Holder.Late", fixed, "Holder.Fixed"});
    EXPECT_NE(update, nullptr);
    EXPECT_NE(late, nullptr);
    EXPECT_EQ(fixed, nullptr);
    mgr.LuaEnv()->DoString("Holder.Fixed = {}", "chunk");
    binder.BindMissing({update, "Other", late, "Holder.Late", fixed, "Holder.Fixed"});
    EXPECT_NE(fixed, nullptr);
    // Names of one length that differ only in their first or last bytes are told apart.
    mgr.LuaEnv()->DoString("TableNameTwo = {} XableNameOne = {}", "chunk");
    std::unique_ptr<ILuaUpdate> one;
    std::unique_ptr<ILuaLateUpdate> two;
    std::unique_ptr<ILuaFixedUpdate> first;
    binder.BindMissing({one, "TableNameOne", two, "TableNameTwo", first, "XableNameOne"});
    EXPECT_EQ(one, nullptr);
    EXPECT_NE(two, nullptr);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(lua_gettop(L), top);
}

// The missing tables in one look after a restart of the scripts: the names are those of the new
// environment, and the table bound is the new environment's.
TEST_F(ScriptLinksTest, BindingTheMissingTablesAtOnceLooksInTheCurrentEnvironment) {
    Start();
    LuaUpdateBinder binder(mgr);
    std::unique_ptr<ILuaUpdate> update;
    std::unique_ptr<ILuaLateUpdate> late;
    std::unique_ptr<ILuaFixedUpdate> fixed;
    binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(late, nullptr);
    assets.Write("Assets/Art/Lua/Common/entry.lua.txt",
                 std::string(kEntry) +
                     "NoLateUpdate = { steps = 0 } "
                     "function NoLateUpdate:Update() self.steps = self.steps + 1 end");
    Start();
    lua_State* L = mgr.LuaEnv()->L();
    const int top = lua_gettop(L);
    binder.BindMissing({update, "LuaUpdate", late, "NoLateUpdate", fixed, "NoFixedUpdate"});
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(fixed, nullptr);
    EXPECT_EQ(lua_gettop(L), top);
    late->Update(0.1f);
    EXPECT_EQ(Global("NoLateUpdate").Get("steps").As<int>(), 1);
}

// Each call reads the table's operation afresh: one the scripts replace is the one called next, a
// missing one is an error naming it, and the stack is left as it was either way.
TEST_F(ScriptLinksTest, AnUpdateTableCallsItsOperationAsItIsNow) {
    Start();
    LuaUpdateBinder binder(mgr, [&](const std::exception& e) { errors.emplace_back(e.what()); });
    const auto update = binder.BindLuaUpdate("LuaUpdate");
    ASSERT_NE(update, nullptr);
    lua_State* L = mgr.LuaEnv()->L();
    const int top = lua_gettop(L);
    const int frames = Global("LuaUpdate").Get("frames").As<int>();
    update->Update(0.5f);
    EXPECT_EQ(Global("LuaUpdate").Get("frames").As<int>(), frames + 1);
    EXPECT_EQ(Global("LuaUpdate").Get("dt").As<float>(), 0.5f);
    mgr.LuaEnv()->DoString("function LuaUpdate:Update(dt) self.replaced = dt * 2 end", "chunk");
    update->Update(0.25f);
    EXPECT_EQ(Global("LuaUpdate").Get("replaced").As<float>(), 0.5f);
    EXPECT_EQ(Global("LuaUpdate").Get("frames").As<int>(), frames + 1);
    update->OnPause(true);
    EXPECT_TRUE(Global("LuaUpdate").Get("paused").As<bool>());
    mgr.LuaEnv()->DoString("LuaUpdate.Update = nil", "chunk");
    EXPECT_THROW(update->Update(0.25f), lua::LuaException);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("script table has no operation 'Update'"), std::string::npos) << errors[0];
    mgr.LuaEnv()->DoString("function LuaUpdate:Update() error('update failed') end", "chunk");
    EXPECT_THROW(update->Update(0.25f), lua::LuaException);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("update failed"), std::string::npos) << errors[1];
    EXPECT_EQ(lua_gettop(L), top);
}

// A second start closes the first environment: the service's tables follow the new one.
TEST_F(ScriptLinksTest, ARestartRebindsTheUpdateTablesToTheNewEnvironment) {
    Start();
    InstallScriptLinks(mgr, [&](const std::exception& e) { errors.emplace_back(e.what()); });
    TimerService* service = TimerService::Inst();
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    const lua::LuaRef old = Global("LuaUpdate");
    ASSERT_GE(old.Get("frames").As<int>(), 2);

    Start();
    ASSERT_TRUE(old.IsNil()) << "the first environment is closed";
    const int updates = Global("LuaUpdate").Get("frames").As<int>();
    const int lateUpdates = Global("LuaLateUpdate").Get("frames").As<int>();
    player.RunFrames(3);
    EXPECT_EQ(Global("LuaUpdate").Get("frames").As<int>(), updates + 3);
    EXPECT_EQ(Global("LuaLateUpdate").Get("frames").As<int>(), lateUpdates + 3);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A new environment without the tables: the calls wait for them, nothing is raised.
    assets.Write("Assets/Art/Lua/Common/entry.lua.txt", "MessageManager = {}");
    Start();
    player.RunFrames(2);
    mgr.LuaEnv()->DoString(
        "LuaUpdate = { frames = 0 } function LuaUpdate:Update() self.frames = self.frames + 1 end", "chunk");
    player.RunFrames(2);
    EXPECT_EQ(Global("LuaUpdate").Get("frames").As<int>(), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
    engine::Destroy(service->GetGameObject());
    player.RunFrame();
}

TEST_F(ScriptLinksTest, TheMapBattleLogFunctionGetsACopyOfTheCommands) {
    ScriptNetLink link(mgr);
    std::vector<CmdData> commands(3);
    EXPECT_THROW(link.LuaLogReceive(commands), lua::LuaException);  // scripts not started
    Start();
    EXPECT_EQ(link.LuaLogReceive(commands), (std::vector<std::string>{"cmd 0", "cmd 1", "cmd 2"}));
    mgr.LuaEnv()->DoString("BattleService = nil", "chunk");
    try {
        link.LuaLogReceive(commands);
        ADD_FAILURE() << "no error";
    } catch (const lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("BattleService.LuaLogReceive"), std::string::npos);
    }
}

TEST_F(ScriptLinksTest, ChunksAndNamedCalls) {
    ScriptChunkRunner runner(mgr);
    EXPECT_THROW(runner.DoString("x = 1", "chunk"), lua::LuaException);
    EXPECT_FALSE(ScriptCall::Has("Calc", "Add", mgr));
    Start();
    InstallScriptLinks(mgr);
    ScriptChunkLinks::Runner()->DoString("ran = 'yes'", "chunk");
    EXPECT_EQ(Global("ran").As<std::string>(), "yes");
    try {
        runner.DoString("error('no')", "mine");
        ADD_FAILURE() << "no error";
    } catch (const lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("mine:1:"), std::string::npos);
    }
    EXPECT_EQ((ScriptCall::On<int>(mgr, "Calc", "Add", 2, 3)), 5);
    EXPECT_TRUE(ScriptCall::Has("Calc", "Add", mgr));
    EXPECT_FALSE(ScriptCall::Has("Calc", "Sub", mgr));
    EXPECT_FALSE(ScriptCall::Has("Nowhere", "Add", mgr));
    EXPECT_THROW(ScriptCall::On(mgr, "Calc", "Sub"), lua::LuaException);
}

// A named call's function is read raw along the table's dotted path and from the table, and the
// look-up leaves the stack as it was.
TEST_F(ScriptLinksTest, NamedCallsReadTheirFunctionRaw) {
    Start();
    lua::LuaEnv& env = *mgr.LuaEnv();
    env.DoString(
        "Game = { Calc = { Add = function(a, b) return a + b end, Sub = 1 } }\n"
        "Inherit = setmetatable({}, { __index = Game.Calc })\n"
        "Proxy = setmetatable({}, { __index = { Calc = Game.Calc } })",
        "chunk");
    lua_State* L = env.L();
    const int top = lua_gettop(L);
    struct Case {
        std::string_view table, function;
        bool found;
    };
    const Case cases[] = {
        {"Game.Calc", "Add", true}, {"Game.Calc", "Sub", false},   {"Game.Calc", "Mul", false},
        {"Game", "Calc", false},    {"Game.Calc.Add", "x", false}, {"Game.Nowhere.Calc", "Add", false},
        {"Inherit", "Add", false},  {"Proxy.Calc", "Add", false},  {"", "Game", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptCall::Has(c.table, c.function, mgr), c.found) << c.table << " " << c.function;
        EXPECT_EQ(lua_gettop(L), top) << c.table << " " << c.function;
    }
    EXPECT_EQ((ScriptCall::On<int>(mgr, "Game.Calc", "Add", 4, 5)), 9);
    env.DoString("function Top(a) return a * 2 end", "chunk");
    EXPECT_EQ((ScriptCall::On<int>(mgr, "", "Top", 21)), 42);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptLinksTest, AScriptFunctionGetsItsArgumentValuesAsOneArray) {
    Start();
    lua::LuaEnv& env = *mgr.LuaEnv();
    env.DoString("function onClick(args) got = { n = #args, a = args[1], b = args[2] } end", "chunk");
    const auto fn = Global("onClick").As<ScriptFunction>();
    ASSERT_TRUE(fn);
    using Rw::Reflection::Value;
    const std::vector<Value> args{Value::From(std::string("ok")), Value::From(std::int32_t{3})};
    fn(args);
    EXPECT_EQ(Global("got").Get("n").As<int>(), 2);
    EXPECT_EQ(Global("got").Get("a").As<std::string>(), "ok");
    EXPECT_EQ(Global("got").Get("b").As<int>(), 3);
    // A value Lua cannot hold is a clear error, not a crash.
    EXPECT_THROW(fn(std::vector<Value>{Value::From(engine::Vector2{1, 2})}), std::exception);
}

// The model pool's full clear reaches the running VM: the tick, then "CallCollectGarbage" (twice
// at the first clear), and the garbage the scripts dropped is collected.
TEST_F(ScriptLinksTest, ThePoolsFullClearCollectsTheScriptHeap) {
    InstallScriptLinks(mgr, [&](const std::exception& e) { errors.emplace_back(e.what()); });
    IPoolScriptRuntime& runtime = PoolManagerLinks::ScriptRuntime();
    EXPECT_FALSE(runtime.HasRuntime()) << "before the scripts start";
    EXPECT_FALSE(runtime.HasFunction("CallCollectGarbage"));
    Start();
    ASSERT_TRUE(runtime.HasRuntime());
    EXPECT_FALSE(runtime.HasFunction("CallCollectGarbage"));
    mgr.LuaEnv()->DoString(R"(
      collections = 0
      function CallCollectGarbage() collections = collections + 1; collectgarbage('collect') end
      garbage = {} for i = 1, 200000 do garbage[i] = {i} end
      garbage = nil
      heapBefore = collectgarbage('count')
    )",
                           "chunk");
    EXPECT_TRUE(runtime.HasFunction("CallCollectGarbage"));
    PoolManager* pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    pool->ClearPool();
    EXPECT_EQ(Global("collections").As<int>(), 2) << "the first full clear collects twice";
    EXPECT_LT(mgr.LuaEnv()->DoString("return collectgarbage('count')", "chunk").at(0).As<double>(),
              Global("heapBefore").As<double>() / 2);
    pool->ClearPool();
    EXPECT_EQ(Global("collections").As<int>(), 3);
    mgr.LuaEnv()->DoString("function CallCollectGarbage() error('collector broke') end", "chunk");
    pool->ClearPool();  // the clear goes on; the error is heard
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("collector broke"), std::string::npos);
    engine::Destroy(pool->GetGameObject());
    player.RunFrame();
    UninstallScriptLinks();
    EXPECT_FALSE(PoolManagerLinks::ScriptRuntime().HasRuntime());
}

}  // namespace
