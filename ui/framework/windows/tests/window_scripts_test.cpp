#include <gtest/gtest.h>

#include <string>

#include "script/zlua_mgr.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "ui/framework/windows/ui_framework_links.h"

namespace {

class WindowScriptsTest : public window_test::WindowFixture {
protected:
    WindowScriptsTest() {
        UIFramework::Startup();  // the script surface joins every new environment
        ZluaMgr::Instance().Init();
    }
    ~WindowScriptsTest() override { UIFramework::Reset(); }
    std::string Run(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "window script")[0].As<std::string>();
    }
};

TEST_F(WindowScriptsTest, TheScriptsOpenQueryAndCloseWindows) {
    Template("Home");
    Template("Tab", {{"IsFullWindow", false}});
    Template("Back", {{"IsFullWindow", false}, {"IsCloseByReturn", true}});
    MakeScene();
    ZluaMgr::Instance().LuaEnv()->SetGlobal("suffix", suffix);
    ZluaMgr::Instance().LoadString(R"(
        opened = {}
        local m = CS.WindowManager
        m.OpenWindowAsync("Home" .. suffix, function(w) opened[#opened + 1] = w and w.WindowID or "none" end)
        m.OpenWindow("Back" .. suffix, { 1, "two" }))");
    player.RunFrames(2);
    ZluaMgr::Instance().LoadString(
        R"(CS.WindowManager.OpenSubWindow("Tab" .. suffix, CS.WindowManager.GetWindow("Home" .. suffix)))");
    player.RunFrames(2);
    EXPECT_EQ(Run(R"(
        local m = CS.WindowManager
        local home = m.GetWindow("Home" .. suffix)
        return table.concat(opened, ",") .. "|" .. tostring(m.IsWindowOpen("Back" .. suffix)) .. "|" ..
               m.Instance.CurrentWindowName .. "|" .. m.Instance:CurrentOpenWindow().WindowID .. "|" ..
               tostring(m.IsLastSubWindow("Tab" .. suffix)) .. "|" .. tostring(home.IsFullWindow))"),
              N("Home") + "|true|" + N("Back") + "|" + N("Back") + "|true|true");
    EXPECT_EQ(Run(R"(
        local m = CS.WindowManager
        m.InitDestroyWindows({ [-1] = { "Back" .. suffix } })
        m.Instance:CurrentOpenWindow():Close(false)
        m.CloseWindow("Nothing")
        return tostring(m.GetCurrentWindow().WindowID) .. "|" .. tostring(m.AllowDestroyWhenCloseWindow(m.GetWindow("Home" .. suffix), false)) ..
               "|" .. tostring(m.GetUIPathValueByKey("x")) .. "|" .. tostring(m.IsUICheckParentWindow))"),
              N("Home") + "|true|x|true");
    EXPECT_EQ(Ids(manager->KeptList()), std::vector<std::string>{"Back"});
}

}  // namespace
