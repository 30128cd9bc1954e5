// The other script hosts and services: the periodic collector, the service registry, the patch
// script runner and its loaders, the earlier host, the test host, the file loader component, the
// records and the patch-hook samples, on a real Lua VM.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "script/custom_lua_loader.h"
#include "script/hot_test.h"
#include "script/lua/lua_modules.h"
#include "script/lua/script_binder.h"
#include "script/lua_component.h"
#include "script/lua_engine.h"
#include "script/lua_gc.h"
#include "script/lua_mgr.h"
#include "script/lua_value_info.h"
#include "script/register_service.h"
#include "script/test_lua.h"
#include "script/world_lua_gen.h"
#include "script/zlua_hotfix_flag.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace {

// Gives each test its own data, persistent and streaming folders and points the process-wide
// Application and GameEntry at them.
class ScriptHostsTest : public ::testing::Test {
public:
    ScriptHostsTest() {
        engine::Application::SetDataPath(data.Path().string());
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        resource = std::make_shared<engine::ResourceComponent>(streaming.Path(),
                                                               engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
    }
    // Resource and platform are global, so they are put back here. Without this, a test that
    // switches to the Windows editor would change how the following tests look up scripts.
    ~ScriptHostsTest() override {
        GameEntry::SetResource(nullptr);
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    // Seconds of frames at the player's fixed delta (1/30 s).
    void Run(double seconds) { player.RunFrames(static_cast<int>(seconds * 30.0 + 0.5)); }

    // Members are destroyed in reverse order: log and player go first, then the resource
    // component, and the folders it reads from last.
    engine::test::ScratchDir data, persistent, streaming;
    std::shared_ptr<engine::ResourceComponent> resource;
    engine::Player player;
    engine::LogCapture log;
};

TEST_F(ScriptHostsTest, TheCollectorRunsEveryTenSecondsUntilDestroyed) {
    engine::GameObject* early = engine::GameObject::Create("early");
    early->AddComponent<LuaGC>();
    engine::GameObject* kept = engine::GameObject::Create("kept");
    kept->AddComponent<LuaGC>();
    Run(5);
    // Destroyed after 5 s, before its first collection at 10 s, this one must add nothing to the
    // count.
    engine::Object::Destroy(early);
    // The extra half second keeps the end clear of a ten-second mark: 150 + 615 frames at 1/30 s
    // make 25.5 s, past the collections at 10 and 20 and well before 30.
    Run(20.5);  // kept has lived 25 s: two collections, the destroyed one none
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "LUA_GCCOLLECT"), 2u);
}

TEST_F(ScriptHostsTest, TheReadOnlyLoadersAndTheEditorLoader) {
    // The two files differ only in letter case, so this needs a case-sensitive file system. Their
    // contents show that the Android loader lowers the name and the iOS loader keeps it.
    streaming.Write("lua/ui/main.lua.bytes", "return 'android'");
    streaming.Write("lua/UI/Main.lua.bytes", "return 'ios'");
    data.Write("Lua/UI/Main.lua", "return 'editor'");
    const std::string root = resource->ReadOnlyPath();
    // A loader takes the module name by reference and, on success, replaces it with the path it
    // read, which is why each call below gets its own copy.
    struct Case {
        std::optional<std::string> (*loader)(std::string&);
        std::string path;
        const char* bytes;
    };
    const Case cases[] = {
        {&LuaMgr::AndroidLoader, root + "lua/ui/main.lua.bytes", "return 'android'"},
        {&LuaMgr::IOSLoader, root + "lua/UI/Main.lua.bytes", "return 'ios'"},
        {&LuaMgr::WinEditorLoader, data.Path().string() + "/Lua/UI/Main.lua", "return 'editor'"},
    };
    for (const auto& c : cases) {
        std::string name = "UI.Main";
        EXPECT_EQ(c.loader(name), std::optional<std::string>(c.bytes));
        EXPECT_EQ(name, c.path);
        std::string missing = "UI.None";
        EXPECT_FALSE(c.loader(missing));  // the next loader is asked
        // Names that would leave the folder are refused.
        for (const char* bad : {"", "/etc/passwd", "../../x", "a/../../x", "C:\\x"}) {
            std::string unsafe = bad;
            EXPECT_FALSE(c.loader(unsafe)) << bad;
            // A refused name is left as it was, so the caller still holds what it asked for.
            EXPECT_EQ(unsafe, bad);
        }
    }
}

TEST_F(ScriptHostsTest, ThePatchScriptRunnerRunsItsScriptAgainOnEachLoad) {
    // The script counts its own runs in a global. Reaching 2 shows that LoadLua runs the file each
    // time in the same environment, where a cached require would stop at 1.
    data.Write("Lua/hotfixluaenter.lua", "runs = (runs or 0) + 1");
    // On this platform scripts are looked up below the data folder, where the file was just
    // written.
    engine::Application::SetPlatform(engine::RuntimePlatform::WindowsEditor);
    LuaMgr& mgr = LuaMgr::Instance();
    EXPECT_EQ(mgr._mainFile, "hotfixluaenter");
    mgr.LoadLua();
    mgr.LoadLua();
    EXPECT_EQ(mgr.luaenv().Global("runs").As<int>(), 2);
    EXPECT_EQ(log.CountContaining("]]fix lua code cost time----->"), 2u);
    mgr.Quit();
    log.Clear();
    mgr.LoadLua();  // no environment: nothing
    EXPECT_EQ(log.CountContaining("]]fix lua code cost time----->"), 0u);
    // LuaMgr is a single shared instance, so the environment closed by Quit is started again for
    // whatever uses it next.
    mgr.InitLua();
}

TEST_F(ScriptHostsTest, TheTestHostAndTheFileLoader) {
    // The host runs these two scripts when it starts, so both have to be in place before the
    // component is added.
    data.Write("Game/Lua/Common/class.lua", "class_loaded = true");
    data.Write("Game/Lua/System/UI/WorldMap/ArchitectureInteractionWindow.lua", "window_loaded = true");
    engine::GameObject* host = engine::GameObject::Create("host");
    host->AddComponent<LuaEngine>();
    lua::LuaEnv* env = LuaEngine::LuaEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_TRUE(env->Global("class_loaded").As<bool>());
    EXPECT_TRUE(env->Global("window_loaded").As<bool>());
    EXPECT_EQ(log.CountContaining("InitEngine"), 1u);
    try {
        // Dots in a module name become folders: No.Such is looked for as No/Such.lua, and the
        // error must carry the full path that was tried.
        env->DoString("require 'No.Such'", "t");
        ADD_FAILURE() << "no error";
    } catch (const lua::LuaException& e) {
        EXPECT_NE(
            std::string(e.what()).find("没有找到文件:" + data.Path().string() + "/Game/Lua/No/Such.lua"),
            std::string::npos)
            << e.what();
    }
    EXPECT_THROW(env->DoString("require '../secret'", "t"), lua::LuaException);
    // The shared environment goes with a component; the next use starts a new one.
    engine::Object::Destroy(host);
    // Destroy takes effect with the next frame, so one has to run before the shared environment is
    // gone.
    player.RunFrame();
    ASSERT_NE(LuaEngine::LuaEnv(), nullptr);
    EXPECT_EQ(log.CountContaining("InitEngine"), 2u);

    engine::GameObject* holder = engine::GameObject::Create("loader");
    // The callback returns false when it has no such file, and otherwise fills bytes and returns
    // true. It is given the name with the extension already added.
    auto* loader = holder->AddComponent<CustomLuaLoader>([](const std::string& name, std::string& bytes) {
        if (name != "Common/a.lua") return false;
        bytes = "A";
        return true;
    });
    EXPECT_EQ(loader->ReadFile("Common/a"), "A");
    EXPECT_EQ(loader->ReadFile("Common/a.lua"), "A");  // not appended twice
    try {
        // When the callback declines, ReadFile throws and names the completed file, so "b" is
        // reported as b.lua.
        loader->ReadFile("b");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "File 'b.lua' not loaded.");
    }
}

TEST_F(ScriptHostsTest, TheEarlierHostLoadsTheListIntoItsOwnMap) {
    // The list has backslashes, CRLF ends and a blank line, and yields just the one script.
    streaming.Write("Assets/Configs/LuaPath.txt", "Assets\\Art\\Lua\\Common\\entry.lua.txt\r\n\r\n");
    streaming.Write("Assets/Art/Lua/Common/entry.lua.txt", "entry_ran = true");
    GameEntry::EnsureUpdateRunner();
    LuaComponent component;
    component.StartLoad();  // does nothing
    component.LoadLua();
    // Loading finishes over several frames. The limit of ten turns a load that never completes
    // into a failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && !component.IsReady; ++i)
        player.RunFrame();
    ASSERT_TRUE(component.IsReady);
    // Stored under the asset's own name; nothing cached on disk.
    EXPECT_TRUE(component.CachedScripts().contains("entry.lua"));
    EXPECT_FALSE(std::filesystem::exists(persistent.Path() / "LuaPersistent"));
    component.Init();  // "Common/entry" is not a key of its map: the require fails, logged
    ASSERT_NE(component.LuaEnv(), nullptr);
    component.FirLuaMsg("x", {});  // no message manager: nothing
    component.LoadString("answer = 41 + 1");
    EXPECT_EQ(component.LuaEnv()->Global("answer").As<int>(), 42);
}

TEST_F(ScriptHostsTest, TheServiceRegistryAndTheRecordsFromLua) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    mgr.Init();  // an environment without scripts
    // A small Lua table stands in for the service scripts. GetService is declared with a colon, so
    // it has to be called with the table as self.
    mgr.LoadString(
        "RegisterService = { services = { chat = { name = 'chat' } } }\n"
        "function RegisterService:GetService(name) return self.services[name] end");
    lua::LuaRef chat = RegisterService::GetService("chat");
    ASSERT_TRUE(chat.IsTable());
    EXPECT_EQ(chat.Get("name").As<std::string>(), "chat");
    // An unknown service gives a value that is not a table and does not throw, so callers can test
    // the result.
    EXPECT_FALSE(RegisterService::GetService("none").IsTable());
    // After Dispose, lookups find nothing, even a service that was found a moment ago.
    RegisterService::Inst().Dispose();
    EXPECT_FALSE(RegisterService::GetService("chat").IsTable());

    lua::LuaEnv& env = *mgr.LuaEnv();  // the bridge's classes are bound in it
    // The flag is read before it is cleared, so the script returns the old value while the C++
    // side sees the new one. The record nested in hit and the table in value must both survive the
    // trip.
    const auto out = env.DoString(R"(
        local info = CS.LuaValueInfo()
        info.name = "hp"; info.valueType = "number"; info.valueStr = "10"; info.isValue = true
        local hit = CS.SearchValueInfo()
        hit.key = "k"; hit.value = { 1 }; hit.luaValueInfo = info
        local flag = CS.ZluaHotfixFlag.Hotfix_Enable
        CS.ZluaHotfixFlag.Hotfix_Enable = false
        return hit.luaValueInfo.valueStr, hit.value[1], flag
    )",
                                  "t");
    EXPECT_EQ(out.at(0).As<std::string>(), "10");
    EXPECT_EQ(out.at(1).As<int>(), 1);
    EXPECT_TRUE(out.at(2).As<bool>());
    EXPECT_FALSE(ZluaHotfixFlag::Hotfix_Enable);
    // The flag is static and would stay off for later tests.
    ZluaHotfixFlag::Hotfix_Enable = true;
    EXPECT_EQ(WorldLuaGen::LuaCallCSharp[1], "ProtoHelper");
    EXPECT_EQ(WorldLuaGen::CSharpCallLua.size(), 7u);
}

TEST_F(ScriptHostsTest, PatchHookSamples) {
    // Every sample class has its slots.
    auto& registry = Rw::Patch::Registry::Instance();
    // How a compiler spells std::string as a template argument varies, so this class name is asked
    // for at run time. The other names can be written out.
    const std::string echoClass(Rw::Patch::CppTypeName<HotTemplate4<std::string>>());
    // Each instantiation of a template has a slot of its own, hence separate entries for
    // Format<int> and Format<float>. An operation without a slot could not be hooked from Lua.
    for (const auto& [cls, op] : std::vector<std::pair<std::string, const char*>>{
             {"HotTestBase", "CallInter1"},
             {"HotTestBase", "Value"},
             {"HotTest", "TransValue"},
             {"HotTest", "TransValueStatic"},
             {"HotTest", "Format<int>"},
             {"HotTest", "Format<float>"},
             {"HotTest", "CallBack"},
             {"HotTest", "CallBackFloat"},
             {"HotTest2", "Name"},
             {"HotTemplate", "DoSomoting1"},
             {"HotTemplate1", "DoSomoting1"},
             {"HotTemplate2", "DoSomoting2"},
             {"HotTemplate3<int>", "DoSomoting1"},
             {echoClass, "Echo"},
             {"HotTemplate5", "DoSomoting1"},
             {"TestLua", "OnDestroy"},
             {"LuaGC", "Start"},
         })
        EXPECT_NE(registry.Find(cls, op, 0), nullptr) << cls << "." << op;
    EXPECT_NE(registry.FindBase("HotTemplate1", "DoSomoting1"), nullptr);

    HotTest test(3);
    EXPECT_EQ(test.Value(), 3);
    EXPECT_EQ(test.TransValue(1), 100001);
    EXPECT_EQ(HotTest::TransValueStatic(1), 200001);
    EXPECT_EQ(test.Format(7), "pppppppppppp=7");
    // Static, so that the lambda can reach it without a capture.
    static int got = 0;
    test.CallBack([](int v) { got = v; }, 9);
    EXPECT_EQ(got, 9);
    HotTest::Test();
    EXPECT_TRUE(log.Contains("HotTemplate1 DoSomoting1"));

    // A Lua hook replaces HotTemplate1.DoSomoting1 and reaches the base through its stub.
    lua::LuaEnv env;
    // This must come before the script, which gets the patch functions through require "patch".
    lua::AddNativeModules(env);
    env.Binder().Bind<HotTemplate1>();
    // base calls the parent's DoSomoting1 and not the replaced one, so the result ends in
    // HotTemplate's text. Calling the method itself from inside the hook would enter the hook
    // again.
    env.DoString(R"(
        local patch = require "patch"
        local base = patch.base("HotTemplate1", "DoSomoting1")
        patch.set("HotTemplate1", "DoSomoting1", function(self) return "patched, then " .. base(self) end)
    )",
                 "t");
    HotTemplate1 one;
    EXPECT_EQ(one.DoSomoting1(), "patched, then HotTemplate DoSomoting1");
    EXPECT_EQ(one.DoSomoting2(), "HotTemplate1 DoSomoting2");
    // Disposing the environment takes its hooks out, so the C++ body answers again and no call
    // reaches a closed VM.
    env.Dispose();
    EXPECT_EQ(one.DoSomoting1(), "HotTemplate1 DoSomoting1");
}

TEST_F(ScriptHostsTest, ALuaHookReachesOneInstantiationOfAMemberTemplate) {
    lua::LuaEnv env;
    lua::AddNativeModules(env);
    env.Binder().Bind<HotTest>();
    // The slot name includes the template argument, so this hook covers int values only. The " on
    // self" suffix proves that the object was handed to the function.
    env.DoString(R"(
        local patch = require "patch"
        patch.set("HotTest", "Format<int>", function(self, value)
            return "lua " .. value .. (self and " on self" or "")
        end)
    )",
                 "t");
    HotTest test(3);
    EXPECT_EQ(test.Format(7), "lua 7 on self");
    EXPECT_EQ(test.Format(1.5f), "pppppppppppp=1.500000");  // the float instantiation is untouched
    env.Dispose();
    // Once the environment is gone, the int version is back to its C++ result.
    EXPECT_EQ(test.Format(7), "pppppppppppp=7");
}

TEST_F(ScriptHostsTest, TheReflectionLogFileIsASettingBelowThePersistentFolder) {
    std::vector<std::filesystem::path> written;
    // The callback records paths instead of writing files. It holds a reference to a local vector,
    // so it must be cleared before the test returns.
    TestLua::ReflectionToFile = [&written](const std::filesystem::path& p) { written.push_back(p); };
    // An unset key and an empty value are different cases: without a setting the default test.txt
    // is used, while an empty one names no file and nothing is written. The same goes for paths
    // that climb out or are absolute.
    struct Case {
        std::optional<std::string> setting;
        std::optional<std::filesystem::path> file;
    };
    const Case cases[] = {
        {std::nullopt, persistent.Path() / "test.txt"},
        {"logs/reflection.txt", persistent.Path() / "logs/reflection.txt"},
        {"../outside.txt", std::nullopt},
        {"/tmp/abs.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // The key is removed for the default case, as settings outlive one round of the loop and
        // the previous value would otherwise still apply.
        if (c.setting)
            engine::Settings::Set(TestLua::kSettingKey, *c.setting);
        else
            engine::Settings::Unset(TestLua::kSettingKey);
        written.clear();
        engine::GameObject* go = engine::GameObject::Create("TestLua");
        go->AddComponent<TestLua>();
        player.RunFrame();
        EXPECT_TRUE(go->KeptOnLoad());  // kept across scene loads
        engine::Object::Destroy(go);
        // This frame carries out the Destroy, so each round starts without the component of the
        // one before.
        player.RunFrame();
        if (c.file)
            EXPECT_EQ(written, std::vector<std::filesystem::path>{*c.file});
        else
            EXPECT_TRUE(written.empty());
    }
    engine::Settings::Unset(TestLua::kSettingKey);
    TestLua::ReflectionToFile = nullptr;
}

}  // namespace
