#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "ui/framework/windows/tests/lua_window_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class LuaWindowTest : public window_test::LuaWindowFixture {};

TEST_F(LuaWindowTest, ATemplateBindsTheTableOfItsNameAndTheFirstOpenRunsInOrder) {
    ScriptTemplate("MailWindow", {{"OpenAnimation", 0}});
    MakeScene();
    Lua("Recorder('MailWindow')");
    const WindowArgs args = {Env().Make(3), Env().Make(std::string("x"))};
    LuaWindowBase* w = OpenScript("MailWindow", args);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetGameObject()->Name(), "MailWindow(Clone)");
    EXPECT_EQ(w->mLuaName, "MailWindow");
    Lines heard = Heard();
    // Updates run every frame; the order of the rest is what counts. A freshly loaded template's
    // instance is enabled, parked (disabled) and enabled again by the manager's open flow.
    std::erase_if(heard, [](const std::string& s) { return s.starts_with("MailWindow.Update"); });
    const Lines firstOpen = {"MailWindow.OnEnable()", "MailWindow.OnOpen(3,x)", "OnWindowOpen(MailWindow)",
                             "MailWindow.OnActive()", "MailWindow.Start()"};
    ASSERT_GE(heard.size(), firstOpen.size() + 1) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard[0], "MailWindow.Awake(userdata)") << "with the window component";
    EXPECT_EQ(heard[1], "MailWindow.OnEnable()");
    EXPECT_EQ(Lines(heard.end() - static_cast<std::ptrdiff_t>(firstOpen.size()), heard.end()), firstOpen)
        << ::testing::PrintToString(heard);

    player.RunFrame();
    const Lines update = Heard();
    ASSERT_EQ(update.size(), 1u);
    EXPECT_TRUE(update[0].starts_with("MailWindow.Update(0.05")) << update[0] << ": the unscaled frame time";

    WindowManager::CloseWindow(w);
    player.RunFrame();
    heard = Heard();
    const auto close = std::find(heard.begin(), heard.end(), "MailWindow.OnClose()");
    ASSERT_NE(close, heard.end()) << ::testing::PrintToString(heard);
    EXPECT_EQ(*(close + 1), "OnWindowClose(MailWindow)");
}

TEST_F(LuaWindowTest, AMissingTableIsLoggedAndTheWindowStillTellsItsOpenAndClose) {
    ScriptTemplate("NoScriptWindow", {{"OpenAnimation", 0}});
    MakeScene();
    LuaWindowBase* w = OpenScript("NoScriptWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(capture.Contains("没有找到Lua UI脚本！NoScriptWindow(Clone)"));
    EXPECT_TRUE(w->mScriptEnv.IsNil());
    WindowManager::CloseWindow(w);
    player.RunFrame();
    EXPECT_EQ(Heard(), (Lines{"OnWindowOpen(NoScriptWindow)", "OnWindowClose(NoScriptWindow)"}));
}

TEST_F(LuaWindowTest, EntriesAreLookedUpOnceAndScriptErrorsReachTheCaller) {
    ScriptTemplate("LateWindow", {{"OpenAnimation", 0}});
    MakeScene();
    Lua("Recorder('LateWindow', {'OnOpen'})");
    LuaWindowBase* w = OpenScript("LateWindow");
    ASSERT_NE(w, nullptr);
    Heard();
    Lua("LateWindow.OnActive = function() heard[#heard + 1] = 'late' end");
    w->OnActive();
    EXPECT_TRUE(Heard().empty()) << "added after the binding: not seen";
    Lua("LateWindow.OnOpen = nil");
    Lua("function LateWindow.Boom() error('boom') end");
    w->mluaOnOpen = Env().Global("LateWindow.Boom");
    EXPECT_THROW(w->OnOpen({}), std::exception) << "the window does not catch script errors";
}

TEST_F(LuaWindowTest, TheSkillSoundIsMutedOnOpenAndUnmutedOnlyOnTheMainWindowOutsideAFight) {
    ScriptTemplate("MainWindow", {{"OpenAnimation", 0}}, {{{"name", "Top"}}});
    ScriptTemplate("BagWindow", {{"OpenAnimation", 0}, {"IsFullWindow", false}});
    MakeScene();
    LuaWindowBase* main = OpenScript("MainWindow");
    EXPECT_FALSE(main->Closed) << "no battle controller: nothing to mute, no error";
    engine::GameObject* ctrlObject = engine::GameObject::Create("GameCtrl");
    ctrlObject->SetActive(false);
    GameCtrl* ctrl = ctrlObject->AddComponent<GameCtrl>();
    GameCtrl::instance = ctrl;
    LuaWindowBase* bag = OpenScript("BagWindow");
    EXPECT_TRUE(ctrl->muteSkillAudio);
    // Closing while another window than the main one is current keeps the mute.
    bag->OnClose();
    EXPECT_TRUE(ctrl->muteSkillAudio);
    WindowManager::CloseWindow(bag);
    player.RunFrame();
    ASSERT_TRUE(WindowManager::IsOnlyMainWindow());
    ctrl->muteSkillAudio = true;
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    main->OnClose();
    EXPECT_TRUE(ctrl->muteSkillAudio) << "a fight keeps the sound muted";
    ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
    main->OnClose();
    EXPECT_FALSE(ctrl->muteSkillAudio) << "only the main window left, no fight";
    GameCtrl::instance = nullptr;
}

}  // namespace
