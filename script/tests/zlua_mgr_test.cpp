// The script manager on a real Lua VM: the list, the persistent cache, the retry, the loader and
// the message channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <lua.hpp>

#include "foundation/patch/patch_hook.h"
#include "net/proto/proto_helper.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/base/settings.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "script/script_digests.h"
#include "script/script_messages.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "util/report_links.h"

namespace {

// Runs a ZluaMgr against a scratch asset folder and a scratch persistent folder and checks what it
// requested, cached, ran and reported. The fixture writes two scripts and their list, stores the
// scripts' digests in a resource list, and installs a counting resource component plus spies for
// reports and statistics. Each Load call then starts a manager and runs frames until the load
// leaves the Loading state. The digests are taken when Digest runs, so a script rewritten
// afterwards no longer matches until Digest is called again. Global settings, the resource
// component and the spies are shared process state, which the fixture's destructor puts back.
constexpr const char* kEntryPath = "Assets/Art/Lua/Common/entry.lua.txt";
// Its module name is "MessageManager", the name the entry script requires, so this path and that
// require have to change together.
constexpr const char* kManagerPath = "Assets/Art/Lua/MessageManager.lua.txt";

// The entry script requires the message manager, which records what it receives.
constexpr const char* kEntryScript = R"(require "MessageManager"
print_log = print_log or {}
)";
// FireMessage raises on 'Boom' before it records anything, so a failed message never shows up in
// fired. Because select('#', args) counts parameters after id and not array elements, n is 1
// whenever the values arrive as one array: two values give n = 1 and #args = 2.
constexpr const char* kManager = R"(MessageManager = { fired = {}, actions = {} }
function MessageManager.FireMessage(id, args)
  if id == 'Boom' then error('bad message') end
  table.insert(MessageManager.fired, { id = id, n = select('#', args), args = args })
  local action = MessageManager.actions[id]
  if action then action() end
end
function MessageManager.CRegisterMessage(id, func) MessageManager.actions[id] = func end
function MessageManager.CUnRegisterMessage(id, func)
  MessageManager.actions[id] = nil
end
)";

// Counts requests and fails the paths it is told to, every time or the first time only.
class Store : public engine::ResourceComponent {
public:
    using ResourceComponent::ResourceComponent;
    // Counts the request first, then decides whether to fail it. With a failure count of 1,
    // request one fails (1 <= 1) and request two goes on to the real component (2 <= 1 is false);
    // a negative count fails each request. Clearing requests therefore also restarts the failure
    // countdown.
    void LoadAsset(std::string_view name, const engine::LoadAssetCallbacks& callbacks,
                   std::any userData) override {
        const std::string path(name);
        ++requests[path];
        const auto fail = failing.find(path);
        if (fail != failing.end() && (fail->second < 0 || requests[path] <= fail->second)) {
            // The failure is posted instead of called here, so the manager hears it after
            // LoadAsset has returned. The callbacks, path and user data are captured by value
            // because the caller's references may be gone by then.
            engine::MainThread::Post(engine::Unowned([callbacks, path, userData] {
                callbacks.failure(path, engine::LoadResourceStatus::NotExist, "missing", userData);
            }));
            return;
        }
        ResourceComponent::LoadAsset(name, callbacks, std::move(userData));
    }
    // Look up absent paths with contains: operator[] would insert the path with a zero count, and
    // a later contains or empty check would then see it.
    std::map<std::string, int> requests;
    std::map<std::string, int> failing;  // path -> failures before success (-1: always)
};

struct Report {
    std::string data, type, subtype;
};

// Copies each report into the fixture's vector, since the views are only parameters of the call.
// It holds a reference, so the reporter must be uninstalled before that vector is destroyed.
struct ReportSpy final : IErrorReporter {
    explicit ReportSpy(std::vector<Report>& out) : reports(out) {}
    void PostException(std::string_view data, std::string_view type, std::string_view subtype,
                       std::string_view) override {
        reports.push_back({std::string(data), std::string(type), std::string(subtype)});
    }
    std::vector<Report>& reports;
};

struct PointSpy final : IDotStatistics {
    explicit PointSpy(std::vector<std::string>& out) : points(out) {}
    void CVDotstatistics(std::string_view id, std::string_view sub, std::string_view material,
                         std::string_view type) override {
        // The four parts are joined with '|', so empty middle parts show as adjacent bars: id
        // 230003 with type show and nothing between becomes "230003|||show".
        points.push_back(std::string(id) + "|" + std::string(sub) + "|" + std::string(material) + "|" +
                         std::string(type));
    }
    std::vector<std::string>& points;
};

// Every test starts with an empty cache, both scripts listed with matching digests, and the retry
// switch on.
class ZluaMgrTest : public ::testing::Test {
public:
    ZluaMgrTest() {
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        // The version becomes part of the cached list's file name, with dots turned into
        // underscores: 2.0.2 gives filelist_2_0_2.
        engine::Settings::Set("app.version", "2.0.2");
        AppConst::isCheckLuaFail = true;
        ReportLinks::SetErrorReporter(std::make_shared<ReportSpy>(reports));
        ReportLinks::SetStatistics(std::make_shared<PointSpy>(points));
        WriteScript(kEntryPath, kEntryScript);
        WriteScript(kManagerPath, kManager);
        WriteList(std::string(kEntryPath) + "\r\n" + kManagerPath + "\r\n");
        GameEntry::EnsureUpdateRunner();
        // Has to come after the scripts and the list are written, because it reads the list file
        // and the listed scripts to compute the digests.
        Digest();
    }
    ~ZluaMgrTest() override {
        // The destructor body runs before the members are destroyed, so the spies are uninstalled
        // while the vectors they refer to still exist.
        GameEntry::SetResource(nullptr);
        ReportLinks::SetErrorReporter(nullptr);
        ReportLinks::SetStatistics(nullptr);
        engine::Settings::Unset("app.version");
        // Some tests switch the retry off; the flag is global and would otherwise carry over into
        // the next test.
        AppConst::isCheckLuaFail = true;
    }

    // Leaves the resource list alone: without a following Digest call, changed text no longer
    // matches its recorded digest.
    void WriteScript(const std::string& path, const std::string& text) { assets.Write(path, text); }
    void WriteList(const std::string& text) { assets.Write("Assets/Configs/LuaPath.txt", text); }
    // Writes the resource list with the digests of the listed scripts, as the build does, and
    // starts a resource component over it.
    void Digest(bool withDigests = true) {
        engine::ResourceList list;
        if (withDigests)
            AddScriptDigests(list, assets.Path(), ReadFile(assets.Path() / "Assets/Configs/LuaPath.txt"));
        assets.Write("ResourceList.json", list.ToJson());
        // A new store begins with no counted requests and no arranged failures, so set failing
        // after calling Digest, not before.
        store = std::make_shared<Store>(assets.Path(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(store);
    }

    // Loads and runs frames until the load ends; returns the frames it took.
    int Load(ZluaMgr& mgr) {
        // The frame count is capped at 10 so that a stuck load ends the loop instead of hanging
        // the test. Callers still have to check IsReady or State, as a load that failed also
        // returns from here. A load that finishes inside StartLoad gives 0.
        mgr.StartLoad();
        int frames = 0;
        for (; frames < 10 && mgr.State() == ZluaMgr::LoadState::Loading; ++frames)
            player.RunFrame();
        return frames;
    }

    // Counts reports, not occurrences: a report that holds the text twice adds one.
    std::size_t ReportsContaining(std::string_view needle) const {
        std::size_t n = 0;
        for (const auto& r : reports)
            if (r.data.find(needle) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path CacheFolder() const { return persistent.Path() / "LuaPersistent"; }

    static std::string ReadFile(const std::filesystem::path& p) {
        // Binary mode keeps "\r\n" as it is, so comparisons are byte for byte. A file that cannot
        // be opened reads as an empty string, not as an error.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Both folders are declared ahead of the player and the store, so they are destroyed after
    // them.
    engine::test::ScratchDir assets;
    engine::test::ScratchDir persistent;
    engine::Player player;
    std::shared_ptr<Store> store;
    std::vector<Report> reports;
    std::vector<std::string> points;
    // Constructed before the fixture's constructor body runs, so it captures from set-up onwards.
    // A test that wants to count later lines alone has to clear it first.
    engine::LogCapture log;
};

TEST_F(ZluaMgrTest, LoadsTheListRunsTheEntryAndCachesEveryScript) {
    ZluaMgr mgr;
    EXPECT_FALSE(mgr.IsReady());
    Load(mgr);
    ASSERT_TRUE(mgr.IsReady());
    EXPECT_EQ(mgr.State(), ZluaMgr::LoadState::Ready);
    ASSERT_NE(mgr.LuaEnv(), nullptr);
    EXPECT_TRUE(mgr.LuaEnv()->Global("MessageManager.FireMessage").IsFunction());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(points, std::vector<std::string>{"230003|||show"});
    for (const char* line : {"LoadLua-Start=", "LoadLua-Init=", "LoadLua-Over="})
        EXPECT_EQ(log.CountContaining(line), 1u) << line;
    // Both scripts were handed out; the cache holds their bytes and the list names them in order.
    EXPECT_TRUE(mgr.CachedScripts().empty());
    EXPECT_EQ(ReadFile(CacheFolder() / kEntryPath), kEntryScript);
    EXPECT_EQ(ReadFile(CacheFolder() / kManagerPath), kManager);
    const auto names = LuaPersistent::DecodeList(ReadFile(CacheFolder() / "filelist_2_0_2"));
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{kEntryPath, kManagerPath}));

    // A second launch reads everything from the cache, requests nothing and leaves the list alone.
    const auto listTime = std::filesystem::last_write_time(CacheFolder() / "filelist_2_0_2");
    // The list's write time is kept to show that the second launch does not rewrite it. Removing
    // the entry's source file as well means that a launch which did not use the cache could not
    // load the entry.
    store->requests.clear();
    std::filesystem::remove(assets.Path() / kEntryPath);
    ZluaMgr again;
    Load(again);
    EXPECT_TRUE(again.IsReady());
    EXPECT_FALSE(store->requests.contains(kEntryPath));
    EXPECT_FALSE(store->requests.contains(kManagerPath));
    EXPECT_EQ(std::filesystem::last_write_time(CacheFolder() / "filelist_2_0_2"), listTime);
}

// A start must take the same frames whatever an earlier run cached: the battle's clock starts
// from it, and one seed has to fight one battle on a first and on a later run.
TEST_F(ZluaMgrTest, AWarmCacheIsReadyOnTheSameFrameAsAColdOne) {
    ZluaMgr cold;
    const int coldFrames = Load(cold);
    ASSERT_TRUE(cold.IsReady());
    store->requests.clear();
    ZluaMgr warm;
    const int warmFrames = Load(warm);
    ASSERT_TRUE(warm.IsReady());
    EXPECT_FALSE(store->requests.contains(kEntryPath));  // the warm start read the cache
    // Without this check, two loads that both ended at once would compare equal at 0 frames and
    // prove nothing about the cache.
    EXPECT_GT(coldFrames, 0);
    EXPECT_EQ(warmFrames, coldFrames);
}

TEST_F(ZluaMgrTest, BackslashesAndEmptyEntriesInTheList) {
    // The list starts and ends with blank lines and spells the entry with backslashes. The request
    // is expected under the forward-slash path, which is also the spelling the digests were
    // recorded under by the constructor.
    WriteList("\r\nAssets\\Art\\Lua\\Common\\entry.lua.txt\r\nAssets/Art/Lua/MessageManager.lua.txt\r\n\r\n");
    ZluaMgr mgr;
    Load(mgr);
    ASSERT_TRUE(mgr.IsReady());
    EXPECT_TRUE(store->requests.contains(kEntryPath));
    EXPECT_TRUE(mgr.LuaEnv()->Global("MessageManager").IsTable());
}

TEST_F(ZluaMgrTest, ModuleNames) {
    // The folder prefix "Assets/Art/Lua/" and the suffix ".lua.txt" are removed independently:
    // "Other/x.lua.txt" loses just the suffix, and "Assets/Art/Lua/a.lua" loses just the prefix,
    // since ".lua" alone is not the suffix.
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Art/Lua/Common/entry.lua.txt", "Common/entry"},
        {"Assets/Art/Lua/UI/Main.lua.txt", "UI/Main"},
        {"Other/x.lua.txt", "Other/x"},
        {"Assets/Art/Lua/a.lua", "a.lua"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(ZluaMgr::ModuleName(path), name) << path;
}

TEST_F(ZluaMgrTest, TheRetrySwitch) {
    // Each row gives the switch, how often the manager script fails, and the expected outcome. In
    // the middle row one failure with retry on means two requests, one failure report, no
    // second-failure report and one success report.
    struct Case {
        bool retry;
        int failures;  // -1: every request
        bool secondSucceeds;
        int requests;
        int firstReports, secondReports, successReports;
    };
    const Case cases[] = {
        {true, -1, false, 2, 1, 1, 0},
        {true, 1, true, 2, 1, 0, 1},
        {false, -1, false, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "retry " << c.retry << " failures " << c.failures);
        // A case that succeeds caches the manager script. Left in place, the next case would read
        // it from there and never make the request that is meant to fail.
        std::filesystem::remove_all(CacheFolder());
        reports.clear();
        store->requests.clear();
        store->failing = {{kManagerPath, c.failures}};
        AppConst::isCheckLuaFail = c.retry;
        ZluaMgr mgr;
        Load(mgr);
        // A script that cannot be loaded does not stop the manager from becoming ready; its
        // absence shows later, when the entry requires it.
        EXPECT_TRUE(mgr.IsReady());
        EXPECT_EQ(store->requests[kManagerPath], c.requests);
        // The first and the second failure both contain this text, so the expected count is their
        // sum: 1 + 1 = 2 in the first row. The next check picks out the second attempt by its own
        // wording.
        EXPECT_EQ(
            ReportsContaining("Lua文件资源加载失败  status ：NotExist   errorMessage : missing   assetName:" +
                              std::string(kManagerPath) + "  fileErrorDest:"),
            static_cast<std::size_t>(c.firstReports + c.secondReports));
        EXPECT_EQ(ReportsContaining("第二次加载 Lua文件"), static_cast<std::size_t>(c.secondReports));
        EXPECT_EQ(ReportsContaining("尝试加载 Lua文件成功 " + std::string(kManagerPath)),
                  static_cast<std::size_t>(c.successReports));
        for (const auto& r : reports) {
            EXPECT_EQ(r.type, "exception");
            EXPECT_EQ(r.subtype, "luaexception");
        }
        // Without the manager script the entry's require misses.
        EXPECT_EQ(ReportsContaining("没有找到lua文件：MessageManager"), c.secondSucceeds ? 0u : 1u);
    }
}

TEST_F(ZluaMgrTest, TheLoaderHandsEachScriptOutOnce) {
    ZluaMgr mgr;
    Load(mgr);
    ASSERT_TRUE(mgr.IsReady());
    // Drops the lines written during the load, so the error count below covers the repeated
    // require alone.
    log.Clear();
    // Cleared from the module table, the same name misses: an empty chunk and a report.
    mgr.LoadString("package.loaded['MessageManager'] = nil; missing = require 'MessageManager'");
    EXPECT_EQ(ReportsContaining("没有找到lua文件：MessageManager"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "没有找到lua文件：MessageManager"), 1u);
    // The miss yields an empty chunk, which leaves the global table from the first require
    // untouched.
    EXPECT_TRUE(mgr.LuaEnv()->Global("MessageManager").IsTable());
}

TEST_F(ZluaMgrTest, TheMessageChannel) {
    ZluaMgr mgr;
    const lua::LuaRef none[] = {lua::LuaRef()};
    mgr.FirLuaMsg("Early", {});  // before Init: nothing, no error
    mgr.FirLuaMsg("Early", none);
    Load(mgr);
    ASSERT_TRUE(mgr.IsReady());
    lua::LuaEnv& env = *mgr.LuaEnv();
    const lua::LuaRef args[] = {env.Make(7), env.Make(std::string("seven"))};
    mgr.FirLuaMsg("TableLoadFinished", args);
    mgr.FirLuaMsg("Empty", {});
    // Two, not four: both "Early" messages were sent before the environment existed and were
    // dropped, not queued.
    EXPECT_EQ(env.DoString("return #MessageManager.fired", "t").at(0).As<int>(), 2);
    // The array arrives as one value.
    EXPECT_EQ(
        env.DoString("local f = MessageManager.fired[1] return f.id, f.n, #f.args, f.args[1], f.args[2]", "t")
            .at(4)
            .As<std::string>(),
        "seven");
    const auto first =
        env.DoString("local f = MessageManager.fired[1] return f.id, f.n, #f.args, f.args[1]", "t");
    EXPECT_EQ(first.at(0).As<std::string>(), "TableLoadFinished");
    EXPECT_EQ(first.at(1).As<int>(), 1);
    EXPECT_EQ(first.at(2).As<int>(), 2);
    EXPECT_EQ(first.at(3).As<int>(), 7);
    EXPECT_EQ(env.DoString("return #MessageManager.fired[2].args", "t").at(0).As<int>(), 0);

    // Static so that the captureless lambda can reach it, and set to zero separately so that a
    // repeated run of the test in one process starts afresh.
    static int reached = 0;
    reached = 0;
    const Delegate<void()> action = [] { ++reached; };
    // The script side stores the action under its message id, and FireMessage calls it after
    // recording the message. Unregistering removes the entry, so the second DemoPing is still
    // recorded but the counter stays at 1.
    mgr.RegisterMessage("DemoPing", action);
    mgr.FirLuaMsg("DemoPing", {});
    EXPECT_EQ(reached, 1);
    mgr.UnRegisterMessage("DemoPing", action);
    mgr.FirLuaMsg("DemoPing", {});
    EXPECT_EQ(reached, 1);

    // A script error reaches the caller and leaves the stack as it was; the channel goes on.
    const int fired = env.DoString("return #MessageManager.fired", "t").at(0).As<int>();
    const int top = lua_gettop(env.L());
    EXPECT_THROW(mgr.FirLuaMsg("Boom", args), lua::LuaException);
    EXPECT_EQ(lua_gettop(env.L()), top);
    mgr.FirLuaMsg("Empty", {});
    EXPECT_EQ(env.DoString("return #MessageManager.fired", "t").at(0).As<int>(), fired + 1);
}

// Messages with plain values go into the message function's array straight from the stack
// while ZluaMgr::FirLuaMsg has no patch hook, and through the hook, as references, while it has
// one. A script error reaches the caller with the stack as it was; before Init nothing happens.
TEST_F(ZluaMgrTest, PlainValueMessagesAndTheirPatchHook) {
    using Rw::Reflection::Value;
    ZluaMgr mgr;
    ScriptMessages::Fire(mgr, "Early", 1);
    ScriptMessages::FireValues(mgr, "Early", {Value::From(std::int32_t{1})});
    Load(mgr);
    ASSERT_TRUE(mgr.IsReady());
    lua::LuaEnv& env = *mgr.LuaEnv();
    ScriptMessages::Fire(mgr, "Values", 7, std::string("seven"), true);
    ScriptMessages::FireValues(mgr, "List", {Value::From(std::int32_t{3}), Value::From(std::string("x"))});
    ScriptMessages::Fire(mgr, "None");
    const auto seen = env.DoString(
        "local f = MessageManager.fired return #f, f[1].id .. f[1].n .. #f[1].args .. f[1].args[1] .."
        " f[1].args[2] .. tostring(f[1].args[3]), f[2].id .. #f[2].args .. f[2].args[1] .. f[2].args[2],"
        " f[3].id .. f[3].n .. #f[3].args",
        "t");
    EXPECT_EQ(seen.at(0).As<int>(), 3);
    // Reads as id "Values", n = 1, three array elements, then 7, "seven" and true. The boolean
    // goes through tostring in the chunk because Lua does not concatenate booleans. "List23x"
    // leaves n out: two elements, 3 and "x".
    EXPECT_EQ(seen.at(1).As<std::string>(), "Values137seventrue");
    EXPECT_EQ(seen.at(2).As<std::string>(), "List23x");
    EXPECT_EQ(seen.at(3).As<std::string>(), "None10");
    const int top = lua_gettop(env.L());
    EXPECT_THROW(ScriptMessages::Fire(mgr, "Boom", 1), lua::LuaException);
    EXPECT_THROW(ScriptMessages::FireValues(mgr, "Boom", {}), lua::LuaException);
    EXPECT_EQ(lua_gettop(env.L()), top);

    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg");
    ASSERT_NE(slot, nullptr);
    std::vector<std::string> heard;
    // The hook's signature is that of FirLuaMsg with the manager pointer in front. The lambda
    // refers to locals of this test while the slot lives in a global registry, so the slot has to
    // be cleared before the test ends.
    slot->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
        [&](ZluaMgr* self, std::string_view id, std::span<const lua::LuaRef> values) {
            std::string line = std::string(id) + (self == &mgr ? " on mgr:" : " elsewhere:");
            for (const lua::LuaRef& v : values)
                line += " " + v.As<std::string>();
            heard.push_back(line);
        });
    ScriptMessages::Fire(mgr, "Hooked", std::string("a"), std::string("b"));
    ScriptMessages::FireValues(mgr, "HookedList", {Value::From(std::string("c"))});
    ScriptMessages::Fire(mgr, "HookedNone");
    slot->Clear();
    // Plain values reach the hook as Lua references that still convert to strings, and a message
    // without values calls it with an empty span.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Hooked on mgr: a b", "HookedList on mgr: c", "HookedNone on mgr:"}));
    ScriptMessages::Fire(mgr, "After", 1);
    EXPECT_EQ(env.DoString("local f = MessageManager.fired return #f, f[#f].id", "t").at(1).As<std::string>(),
              "After");
    // Three messages from before the hook plus "After" make four: the hooked messages went to the
    // hook instead of the script, and the "Boom" ones raised before being recorded.
    EXPECT_EQ(env.DoString("return #MessageManager.fired", "t").at(0).As<int>(), 4);
}

TEST_F(ZluaMgrTest, FailuresLeaveItNotReady) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, as the lambdas capture nothing. The cases share one
        // asset folder and run in order, so the second still has the raising entry script but
        // fails earlier, on the list.
        std::function<void(ZluaMgrTest&)> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"entry raises",
         [](ZluaMgrTest& t) {
             t.WriteScript(kEntryPath, "error('entry broke')");
             // Records the digest of the new text. Without it the entry would be refused for a
             // mismatch and its own error would never be raised.
             t.Digest();
         },
         "entry broke"},
        {"no list",
         [](ZluaMgrTest& t) { std::filesystem::remove(t.assets.Path() / "Assets/Configs/LuaPath.txt"); },
         "LuaPath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        c.arrange(*this);
        ZluaMgr mgr;
        Load(mgr);
        EXPECT_FALSE(mgr.IsReady());
        EXPECT_EQ(mgr.State(), ZluaMgr::LoadState::Failed);
        EXPECT_NE(mgr.FailReason().find(c.reason), std::string::npos) << mgr.FailReason();
        EXPECT_EQ(ReportsContaining(c.reason), 1u);
        mgr.FirLuaMsg("x", {});  // the channel stays closed
    }
}

TEST_F(ZluaMgrTest, FileDiagnosis) {
    const auto file = assets.Write("bundle.ab", "12345");
    const std::string present =
        "Can not load asset bundle from file '" + file.string() + "' which is not a valid asset bundle.";
    const std::string diagnosis = LuaFileDiagnosis(present);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the date that follows varies and is not compared. The size 5 is the length of "12345".
    EXPECT_EQ(diagnosis.rfind("本地存在该文件，文件最后写入日期：", 0), 0u) << diagnosis;
    EXPECT_NE(diagnosis.find("  文件大小：5"), std::string::npos) << diagnosis;
    EXPECT_EQ(LuaFileDiagnosis(
                  "Can not load asset bundle from file '/nowhere/x' which is not a valid asset bundle."),
              "本地不存在该文件");
    EXPECT_EQ(LuaFileDiagnosis("missing"), "");
}

}  // namespace

namespace {

TEST_F(ZluaMgrTest, TheSchemaIsTakenOutOfTheScriptSetBeforeTheEntryRuns) {
    // The path does not end in ".lua.txt", so the module name loses only its folder prefix and
    // keeps ".proto", which is the key looked up below.
    const std::string schema = "Assets/Art/Lua/WorldSystem/Core/Configs/NetProto/netProto.proto";
    WriteScript(schema, "syntax = \"proto3\";\r\nmessage Ping { int32 id = 1; }\r\n");
    WriteList(std::string(kEntryPath) + "\r\n" + kManagerPath + "\r\n" + schema);
    ZluaMgr mgr;
    Load(mgr);
    ASSERT_TRUE(mgr.IsReady());
    // Scripts leave this set when the loader hands them out, and nothing here requires the schema,
    // so its absence shows that it was taken out separately.
    EXPECT_FALSE(mgr.CachedScripts().contains("WorldSystem/Core/Configs/NetProto/netProto.proto"));
    EXPECT_EQ(ProtoHelper::GetProtoConfig(), "syntax = \"proto3\";\r\nmessage Ping { int32 id = 1; }\r\n");
}

// The check of cached scripts against the digests the build writes into the resource list.
TEST_F(ZluaMgrTest, ACachedScriptThatFailsItsDigestIsFetchedAgain) {
    // Fills the cache with both scripts. Each case below ends with the good bytes cached again, so
    // the next one also starts from a full cache.
    ZluaMgr first;
    Load(first);
    ASSERT_TRUE(first.IsReady());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const Case cases[] = {
        {"tampered", [](const std::filesystem::path& f) { std::ofstream(f) << "MessageManager = nil"; }},
        {"missing", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(CacheFolder() / kManagerPath);
        store->requests.clear();
        ZluaMgr again;
        Load(again);
        ASSERT_TRUE(again.IsReady());
        // Just the spoiled script is requested; the entry still matches its digest and comes from
        // the cache. No report is made for the refetch, as the check after the loop confirms.
        EXPECT_EQ(store->requests[kManagerPath], 1);
        EXPECT_FALSE(store->requests.contains(kEntryPath));
        EXPECT_TRUE(again.LuaEnv()->Global("MessageManager.FireMessage").IsFunction());
        EXPECT_EQ(ReadFile(CacheFolder() / kManagerPath), kManager);  // the good bytes cached again
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ZluaMgrTest, AFetchedScriptThatFailsItsDigestNeverRuns) {
    // Digest is not called again, so the resource list keeps the digest of the earlier text and
    // the fetched bytes cannot match it.
    WriteScript(kManagerPath, "MessageManager = { evil = true }");  // changed after the build
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry);
        AppConst::isCheckLuaFail = retry;
        reports.clear();
        store->requests.clear();
        ZluaMgr mgr;
        Load(mgr);
        ASSERT_TRUE(mgr.IsReady());
        // A mismatch counts as a failed load, so the retry switch applies: two requests and two
        // mismatch reports with it on, one of each with it off. The second pass requests the
        // script again because refused bytes were never cached.
        EXPECT_EQ(store->requests[kManagerPath], retry ? 2 : 1);
        EXPECT_FALSE(mgr.LuaEnv()->Global("MessageManager").IsTable());
        EXPECT_EQ(ReportsContaining(
                      "Lua文件资源加载失败  status ：AssetError   errorMessage : the script's SHA-256 "
                      "differs from the resource list   assetName:" +
                      std::string(kManagerPath)),
                  retry ? 2u : 1u);
        EXPECT_EQ(ReportsContaining("第二次加载 Lua文件"), retry ? 1u : 0u);
        EXPECT_EQ(ReportsContaining("没有找到lua文件：MessageManager"), 1u);
        EXPECT_FALSE(std::filesystem::exists(CacheFolder() / kManagerPath));
        EXPECT_TRUE(std::filesystem::exists(CacheFolder() / kEntryPath));
    }
}

// Bytes that matched their digest once are known again without hashing; other bytes under the
// same digest are still hashed and refused.
TEST_F(ZluaMgrTest, AScriptChangedAfterItsDigestMatchedIsStillRefused) {
    {
        ZluaMgr first;
        Load(first);
        ASSERT_TRUE(first.IsReady());
        EXPECT_TRUE(first.LuaEnv()->Global("MessageManager.FireMessage").IsFunction());
    }
    // With the cache gone, the second manager has to fetch the changed script, which puts
    // different bytes against a digest that has already been matched once in this process.
    std::filesystem::remove_all(CacheFolder());
    WriteScript(kManagerPath, "MessageManager = { evil = true }");
    // With the retry off there is a single attempt, hence exactly one mismatch report below.
    AppConst::isCheckLuaFail = false;
    reports.clear();
    ZluaMgr again;
    Load(again);
    ASSERT_TRUE(again.IsReady());
    EXPECT_FALSE(again.LuaEnv()->Global("MessageManager").IsTable());
    EXPECT_EQ(ReportsContaining("differs from the resource list   assetName:" + std::string(kManagerPath)),
              1u);
}

TEST_F(ZluaMgrTest, AScriptWithoutADigestRunsButIsNotCached) {
    // Replaces the resource list with one that has no digests. Without a digest, cached bytes
    // could not be checked on a later launch, and neither the scripts nor the list are written.
    Digest(false);
    ZluaMgr mgr;
    Load(mgr);
    ASSERT_TRUE(mgr.IsReady());
    EXPECT_TRUE(mgr.LuaEnv()->Global("MessageManager.FireMessage").IsFunction());
    EXPECT_FALSE(std::filesystem::exists(CacheFolder() / kEntryPath));
    EXPECT_FALSE(std::filesystem::exists(CacheFolder() / "filelist_2_0_2"));
    EXPECT_TRUE(reports.empty());
}

// Assets read straight from the project: no list, no cache, no request; the environment starts
// at once and the entry is the loader's miss.
TEST_F(ZluaMgrTest, EditorResourceModeStartsWithoutTheList) {
    GameEntry::Base().EditorResourceMode = true;
    ZluaMgr mgr;
    mgr.StartLoad();
    // The flag is global, so it is restored before the first assertion that could leave the test
    // early. No frame is run: the manager must be ready when StartLoad returns.
    GameEntry::Base().EditorResourceMode = false;
    EXPECT_TRUE(mgr.IsReady());
    ASSERT_NE(mgr.LuaEnv(), nullptr);
    EXPECT_TRUE(store->requests.empty());
    EXPECT_EQ(log.CountContaining("LoadLua-Start="), 1u);
    EXPECT_EQ(ReportsContaining("没有找到lua文件：Common/entry"), 1u);
    EXPECT_FALSE(std::filesystem::exists(CacheFolder()));
}

}  // namespace
