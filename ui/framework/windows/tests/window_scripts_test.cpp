/*
 * Drives WindowManager from Lua and checks that scripts and C++ see the same windows and
 * containers. The fixture runs UIFramework::Startup before the script manager's Init, so the
 * environment carries the window bindings when a chunk runs. Run evaluates a chunk and hands back
 * its answer as one string. The tests join several results with bars in the script, compare the
 * whole line, and then look at the C++ side.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/lua_window_base.h"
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
    // Takes the chunk's first return value as a string, so a chunk must return one: the callers
    // pass other values through tostring and join them.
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
    // Home has to be open before the next chunk, which looks it up as the parent of Tab.
    player.RunFrames(2);
    ZluaMgr::Instance().LoadString(
        R"(CS.WindowManager.OpenSubWindow("Tab" .. suffix, CS.WindowManager.GetWindow("Home" .. suffix)))");
    player.RunFrames(2);
    // Only the Home open has a callback, so opened holds one entry. Tab was opened last, yet Back
    // stays the current window, because a sub-window does not take that place.
    EXPECT_EQ(Run(R"(
        local m = CS.WindowManager
        local home = m.GetWindow("Home" .. suffix)
        return table.concat(opened, ",") .. "|" .. tostring(m.IsWindowOpen("Back" .. suffix)) .. "|" ..
               m.Instance.CurrentWindowName .. "|" .. m.Instance:CurrentOpenWindow().WindowID .. "|" ..
               tostring(m.IsLastSubWindow("Tab" .. suffix)) .. "|" .. tostring(home.IsFullWindow))"),
              N("Home") + "|true|" + N("Back") + "|" + N("Back") + "|true|true");
    // Closing Back makes Home current again; closing an unknown name is tolerated, and the path
    // lookup answers x because its table is empty.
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

TEST_F(WindowScriptsTest, TheScriptsReadAndWriteTheManagersDictionaries) {
    MakeScene();
    engine::GameObject* fx = engine::GameObject::Create("Fx");
    auto* window = engine::GameObject::Create("FxWindow")->AddComponent<LuaWindowBase>();
    auto* env = ZluaMgr::Instance().LuaEnv();
    env->SetGlobal("fx", fx);
    env->SetGlobal("window", window);
    // The entry under the effect's full path serves LoadEffect("Fx") at once, which is why got is
    // already filled when the same chunk reads it.
    EXPECT_EQ(Run(R"(
        local m = CS.WindowManager
        local models = m.UIModelDict
        models:set_Item("Assets/Art/Effect/Prefab/Fx.prefab", fx)
        got = {}
        window:LoadEffect("Fx", function(go) got[#got + 1] = go.name end, 0)
        local waits = m.Instance.WaitLoadWindowsDic
        waits:Add("Home", "Assets/Home.prefab")
        m.Instance.PreLoadWindows:Add("Home")
        m.mDestroyWindows:Add("Gone", 2)
        local layers = m.parentDic
        return tostring(#got) .. "|" .. got[1] .. "|" .. tostring(models:ContainsKey("Assets/Art/Effect/Prefab/Fx.prefab")) ..
               "|" .. tostring(models.Count) .. "|" .. waits:get_Item("Home") .. "|" .. tostring(layers.Count) ..
               "|" .. tostring(m.UIModelCamera ~= nil) .. "|" .. tostring(m.Instance.CommonPannel ~= nil))"),
              "1|Fx(Clone)|true|1|Assets/Home.prefab|4|true|true")
        << "answered inside the call from the entered template";
    // The script added to the manager's own containers, not to copies.
    EXPECT_EQ(manager->WaitLoadWindowsDic.at("Home"), "Assets/Home.prefab");
    EXPECT_EQ(manager->PreLoadWindows, std::vector<std::string>{"Home"});
    EXPECT_EQ(WindowManager::mDestroyWindows.at("Gone"), 2);
    EXPECT_EQ(Run(R"(
        local m = CS.WindowManager
        m.UIModelDict:Remove("Assets/Art/Effect/Prefab/Fx.prefab")
        m.Instance.CommonPannel = nil
        return tostring(m.UIModelDict.Count))"),
              "0");
    EXPECT_EQ(manager->CommonPannel.Get(), nullptr);
    // UIModelDict is static and outlives the scene. A failed check above does not end the test, so
    // this still runs and leaves no entry behind.
    WindowManager::UIModelDict.clear();
}

}  // namespace
