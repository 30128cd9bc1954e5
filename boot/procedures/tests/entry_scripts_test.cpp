// The entry component, the environment, the address list and the network dialog as the scripts
// use them: a real Lua VM over the bound surfaces.
#include <gtest/gtest.h>

#include <string>

#include "boot/procedures/boot_startup.h"
#include "boot/procedures/game_environment.h"
#include "boot/procedures/network_window.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "platform/http/download_component.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "util/app_const.h"
#include "util/game_entry.h"

namespace {

// Gives each test its own Lua environment with the boot and util surfaces bound into it. Tests
// write from one side, C++ or Lua, and read back from the other, so an assertion covers the
// binding as well as the value behind it.
class EntryScriptsTest : public boot_test::BootTest {
protected:
    // Both binders fill the same environment, so one chunk can reach the entry, the dialog and the
    // constants through the single CS table.
    void SetUp() override {
        BootTest::SetUp();
        Vornis::BootStartup::BindScript(env.Binder());
        ScriptBindings::BindUtil(env.Binder());
    }
    // The values put back here are static and outlive the test, so whatever a chunk wrote would
    // otherwise be read by the next test. The Lua environment is a member and is still alive at
    // this point; it goes with the fixture object afterwards.
    void TearDown() override {
        GameEntry::NotchScreenHeight = 0.0f;
        GameEnvironment::Reset();
        AppConst::gameUrl.clear();
        AppConst::loginMode = 0;
        BootTest::TearDown();
    }
    // Takes the first result by index, so a chunk has to return at least one value. That is why
    // chunks run only for their effect end in "return true".
    lua::LuaRef Run(const std::string& chunk) { return env.DoString(chunk, "probe")[0]; }
    // The error a chunk raises, or empty.
    std::string Error(const std::string& chunk) {
        // pcall catches only what the chunk raises while running; a chunk that does not compile
        // breaks the wrapper itself. The text is pasted in front of "end" on the same line, so a
        // Lua line comment inside it would swallow the rest.
        return Run("local ok, e = pcall(function() " + chunk + " end) return ok and '' or tostring(e)")
            .As<std::string>();
    }

    // Globals set by one Run stay readable by the next Run of the same test, which is how the
    // chunks hand over their results.
    lua::LuaEnv env;
};

TEST_F(EntryScriptsTest, TheEntryAsTheScriptsUseIt) {
    engine::GameObject* camera = engine::GameObject::Create("UICamera");
    entry->uiCamera = camera->AddComponent<engine::Camera>();
    auto downloads = std::make_shared<engine::DownloadComponent>();
    GameEntry::SetDownload(downloads);
    // The names without "local" are deliberate: seen, ticks, tick and the others are read or
    // removed by later chunks. tick is added twice to probe how duplicates are treated.
    Run(R"(
        local entry = CS.GameEntry.Instance
        seen = entry.uiCamera ~= nil and entry.uiCamera == CS.GameEntry.Instance.uiCamera
        entry.hpCamera = entry.uiCamera
        CS.GameEntry.NotchScreenHeight = 88.5
        ticks, lates = 0, 0
        function tick(dt) ticks = ticks + 1 end
        function late(dt) lates = lates + 1 end
        CS.GameEntry.AddUpdateEvent(tick)
        CS.GameEntry.AddUpdateEvent(tick)
        CS.GameEntry.AddLateUpdateEvent(late)
        components = {CS.GameEntry.Download ~= nil, CS.GameEntry.Procedure ~= nil, CS.GameEntry.Config == nil,
                      CS.GameEntry.Fsm == nil, CS.GameEntry.IsUseZlua, CS.GameEntry.Base.EditorResourceMode}
        return true
    )");
    EXPECT_TRUE(Run("return seen").As<bool>());
    EXPECT_EQ(GameEntry::HpCamera(), entry->uiCamera.Get()) << "an instance field the scripts write";
    EXPECT_FLOAT_EQ(GameEntry::NotchScreenHeight, 88.5f);
    EXPECT_EQ(GameEntry::UpdateEventCount(), 1u) << "the same script function is one entry";
    // One frame calls each registered function once. Had the duplicate been kept, ticks would be 2
    // here.
    player->RunFrame();
    EXPECT_EQ(Run("return ticks").As<int>(), 1);
    EXPECT_EQ(Run("return lates").As<int>(), 1);
    // The first two components are present, Config and Fsm read as nil, and the last two are plain
    // flags. tostring is needed because table.concat refuses booleans.
    EXPECT_EQ(
        Run("return table.concat({tostring(components[1]), tostring(components[2]), tostring(components[3]), "
            "tostring(components[4]), tostring(components[5]), tostring(components[6])}, ' ')")
            .As<std::string>(),
        "true true true true true false");
    // Removal finds the entry by the same function value that was added, so the globals must still
    // hold the original functions. The next frame then leaves ticks at 1.
    Run("CS.GameEntry.RemoveUpdateEvent(tick) CS.GameEntry.RemoveLateUpdateEvent(late) return true");
    EXPECT_EQ(GameEntry::UpdateEventCount(), 0u);
    player->RunFrame();
    EXPECT_EQ(Run("return ticks").As<int>(), 1);
    EXPECT_NE(Error("CS.GameEntry.Download = nil"), "") << "component properties are read only";
    // The component is held in static state, so it is taken out again before the test ends.
    GameEntry::SetDownload(nullptr);
}

TEST_F(EntryScriptsTest, TheAddressListAndTheEnvironmentAsTheScriptsUseThem) {
    Run(R"(
        CS.AppConst.gameUrl = "http://game/"
        CS.AppConst.loginMode = 3
        return true
    )");
    EXPECT_EQ(AppConst::gameUrl, "http://game/");
    EXPECT_EQ(AppConst::loginMode, 3);
    // Lua's .. turns the numeric version into text, so one string compares three values, with the
    // bars marking where each begins.
    EXPECT_EQ(Run("return CS.AppConst.webSuffix .. '|' .. CS.AppConst.GetPayWay() .. '|' .. "
                  "CS.AppConst.peakPVPVersion")
                  .As<std::string>(),
              "gameServer100/||1");
    // Each assignment is tried separately, because the first error in a shared chunk would hide
    // whether the later names are protected too.
    for (const char* constant : {"webUrl", "webUrl8021", "jsonUrlImage", "jsonUrlImageDebug", "webSuffix"})
        EXPECT_NE(Error(std::string("CS.AppConst.") + constant + " = 'x'"), "")
            << constant << " is a constant";
    AppConst::stopwatch = Stopwatch::StartNew();
    EXPECT_TRUE(
        Run("return CS.AppConst.stopwatch.IsRunning and CS.AppConst.stopwatch.ElapsedMilliseconds >= 0")
            .As<bool>());
    // An unset stopwatch has to reach the scripts as nil rather than as an object, so that they
    // can test for it before reading its members.
    AppConst::stopwatch.reset();
    EXPECT_TRUE(Run("return CS.AppConst.stopwatch == nil").As<bool>());

    // Read before anything set it, the platform is Android, whose scripts sit at the root.
    EXPECT_EQ(Run("return CS.GameEnvironment.CurrentGamePlatform == CS.GamePlatform.Android and "
                  "CS.GameEnvironment.LuaRootPath == ''")
                  .As<bool>(),
              true);
    // The scripts write the backing field directly. LuaRootPath follows it at the next read, with
    // no separate refresh.
    Run("CS.GameEnvironment.m_CurGamePlatform = CS.GamePlatform.Windows return true");
    EXPECT_EQ(GameEnvironment::m_CurGamePlatform, GamePlatform::Windows);
    EXPECT_EQ(Run("return CS.GameEnvironment.LuaRootPath").As<std::string>(),
              GameEnvironment::GamePlatformPath().at(GamePlatform::Windows));
    // The platform is still Windows here, so this holds only while OSX and Windows map to the same
    // script path.
    EXPECT_EQ(Run("return CS.GameEnvironment.GamePlatformPath[CS.GamePlatform.OSX]").As<std::string>(),
              GameEnvironment::LuaRootPath());
    // The root path is derived from the platform and cannot be assigned; changing the platform is
    // the way to change it.
    EXPECT_NE(Error("CS.GameEnvironment.LuaRootPath = 'x'"), "");
}

// A download offer from the scripts: the press runs the script's function, then the dialog forgets it.
TEST_F(EntryScriptsTest, AScriptsDownloadOfferRunsItsFunctionOnThePress) {
    engine::GameObject* go = engine::GameObject::Create("NetworkWindow");
    // The object stays inactive until its fields are wired, so the component wakes with its button
    // and texts in place.
    go->SetActive(false);
    auto* window = go->AddComponent<NetworkWindow>();
    window->offset = engine::GameObject::Create("offset");
    window->okBtn = engine::GameObject::Create("okBtn")->AddComponent<engine::Button>();
    window->contentText = engine::GameObject::Create("content")->AddComponent<engine::Text>();
    window->okbtntext = engine::GameObject::Create("caption")->AddComponent<engine::Text>();
    go->SetActive(true);
    // The function closes over the global pressed, so the count survives the chunk and shows how
    // often the dialog called back into Lua.
    Run(R"(
        pressed = 0
        local dialog = CS.NetworkWindow.Instance
        dialog:ShowDownLoad("有新版本", "下载", function() pressed = pressed + 1 end)
        offered = dialog.gotoDownLoad
        return true
    )");
    EXPECT_TRUE(Run("return offered").As<bool>());
    EXPECT_EQ(window->contentText->text(), "有新版本");
    EXPECT_EQ(window->okbtntext->text(), "下载");
    EXPECT_TRUE(window->offset->ActiveSelf());
    EXPECT_TRUE(window->okBtn->Press());
    EXPECT_EQ(Run("return pressed").As<int>(), 1);
    EXPECT_FALSE(window->offset->ActiveSelf());
    window->okBtn->Press();
    EXPECT_EQ(Run("return pressed").As<int>(), 1) << "one press runs a waiting action once";
    // The first action added 1 and is gone; this one adds 10. Close hides the dialog without
    // running it, so the click below brings the count from 1 to 11, and a rerun of the old action
    // would show up as 12.
    Run("CS.NetworkWindow.Instance:Show(function() pressed = pressed + 10 end) "
        "CS.NetworkWindow.Instance:Close() "
        "return true");
    EXPECT_FALSE(window->offset->ActiveSelf());
    EXPECT_FALSE(window->gotoDownLoad);
    window->OkClick();
    EXPECT_EQ(Run("return pressed").As<int>(), 11) << "closing keeps the waiting action";
}

}  // namespace
