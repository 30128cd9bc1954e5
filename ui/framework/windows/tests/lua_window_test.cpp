/*
 * Opens script windows through the real manager and checks what reaches their Lua tables, in which
 * order and with which arguments. A test writes a template, makes the scene, defines the window's
 * table where it needs one and then opens the window, which binds to the table while opening.
 * Scripts add lines to the Lua list heard, and Heard() returns those gathered since its previous
 * call, so a bare Heard() serves to empty it. Clicks go through a fake button registered under the
 * name the window looks up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/framework/windows/lua_click_binder.h"
#include "ui/framework/windows/tests/lua_window_fixture.h"
#include "util/ui_widget.h"

namespace {

using Lines = std::vector<std::string>;

class LuaWindowTest : public window_test::LuaWindowFixture {};

// Stands in for the controls' script click button: calls the function as a click would.
class FakeLuaButton : public engine::MonoBehaviour, public ILuaClickBinder {
public:
    void AddClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args) override {
        ++binds;
        fn = func;
        values = std::move(args);
    }
    // CallArray spreads the stored values, so the function gets them as separate arguments and not
    // as one table.
    void Click() { fn.CallArray(values); }
    int binds = 0;
    lua::LuaRef fn;
    std::vector<lua::LuaRef> values;
};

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
    // OnWindowOpen has no table prefix: it is a global message sent between the table's OnOpen and
    // OnActive. The two open arguments arrive separately, 3 and x, and are joined in the recorded
    // line.
    const Lines firstOpen = {"MailWindow.OnEnable()", "MailWindow.OnOpen(3,x)", "OnWindowOpen(MailWindow)",
                             "MailWindow.OnActive()", "MailWindow.Start()"};
    // The guard keeps the indexing and the subtraction below in range. With just six lines left,
    // the last five begin at index 1, so the same OnEnable answers both checks; extra lines from
    // the parking fall in between.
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
    // The log names the instance, suffix included, while the two global messages below carry the
    // bare name. They are sent even though there is no table to call.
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
    // Changing the table no longer matters after the binding, so the failing function is put
    // straight into the field that holds the bound entry.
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
    // Switched off before the component is added, so the controller does not start up by itself;
    // the static instance is therefore set by hand.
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
    // Muted again by hand, since closing the bag may already have lifted it. From here the fight
    // is the one condition that differs between the two closes: Fighting keeps the mute, Menu
    // lifts it.
    ctrl->muteSkillAudio = true;
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    main->OnClose();
    EXPECT_TRUE(ctrl->muteSkillAudio) << "a fight keeps the sound muted";
    ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
    main->OnClose();
    EXPECT_FALSE(ctrl->muteSkillAudio) << "only the main window left, no fight";
    // The pointer is static and would lead later tests to this test's controller.
    GameCtrl::instance = nullptr;
}

TEST_F(LuaWindowTest, TheControlsEventsReachTheirScriptFunctions) {
    // OnClick adds the click component by this registered name, so the fake has to be registered
    // before the first click is bound.
    engine::ComponentTypes::Register<FakeLuaButton>("UILuaButton");
    ScriptTemplate("FormWindow", {{"OpenAnimation", 0}});
    MakeScene();
    LuaWindowBase* w = OpenScript("FormWindow");
    Heard();
    engine::GameObject* buttonObject = engine::GameObject::Create("Ok");
    buttonObject->AddComponent<engine::Button>();
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    // select('#', ...) counts the arguments, nils included, so each line shows how many were
    // passed: the array { 3, 'x' } gives click:2.
    Lua("function Rec(tag) return function(...) heard[#heard + 1] = tag .. ':' .. select('#', ...) end end");
    const lua::LuaRef args = Env().DoString("return { 3, 'x' }", "args")[0];
    w->OnClick(buttonObject, Env().Global("Rec").Call<lua::LuaRef>(std::string("click")), args);
    w->OnClick(plain, Env().Global("Rec").Call<lua::LuaRef>(std::string("none")), args);
    auto* fake = buttonObject->GetComponent<FakeLuaButton>();
    ASSERT_NE(fake, nullptr) << "added by its registered name";
    EXPECT_EQ(plain->GetComponent<FakeLuaButton>(), nullptr) << "no button: left alone";
    fake->Click();
    EXPECT_EQ(Heard(), (Lines{"click:2"})) << "the array's elements handed over";

    auto* field = engine::GameObject::Create("Field")->AddComponent<engine::InputField>();
    int others = 0;
    // Added ahead of the window's own listener to show that OnValueChanged replaces what was
    // there: others stays 0 when the text changes.
    field->onValueChanged.AddListener(engine::Unowned([&others](const std::string&) { ++others; }));
    w->OnValueChanged(field, Env().Global("Rec").Call<lua::LuaRef>(std::string("value")));
    w->OnEndEdit(field, Env().Global("Rec").Call<lua::LuaRef>(std::string("end")));
    field->SetText("abc");
    field->EndEdit();
    EXPECT_EQ(others, 0) << "earlier listeners removed";
    EXPECT_EQ(Heard(), (Lines{"value:1", "end:1"})) << "with the field's object only";

    auto* scroll = engine::GameObject::Create("List")->AddComponent<engine::ScrollRect>();
    // Bound twice on purpose: unlike the input field's value event, the scroll keeps its earlier
    // listeners, so one move calls both, without arguments.
    w->OnDragScroll(scroll->GetGameObject(), Env().Global("Rec").Call<lua::LuaRef>(std::string("drag")));
    w->OnDragScroll(scroll->GetGameObject(), Env().Global("Rec").Call<lua::LuaRef>(std::string("drag")));
    scroll->SetNormalizedPosition(engine::Vector2{0.0f, 0.5f});
    EXPECT_EQ(Heard(), (Lines{"drag:0", "drag:0"})) << "listeners accumulate";

    // Defined long after the window opened, yet it is called: the global is looked up when the
    // references are cleared.
    Lua("function DestroyWindowLogic(name) heard[#heard + 1] = 'destroy:' .. name end");
    w->OnClearRefer();
    EXPECT_EQ(Heard(), (Lines{"destroy:FormWindow"}));
    EXPECT_TRUE(w->mScriptEnv.IsNil());
}

// The way a window's table reaches its controls: its object's widget, a slot's object for a click.
TEST_F(LuaWindowTest, ATableFillsTheWidgetOfItsObjectAndBindsAClickOnASlotsObject) {
    engine::ComponentTypes::Register<FakeLuaButton>("UILuaButton");
    // Written out by hand because the window needs a UIWidget and children with components of
    // their own. An array entry pairs a child's name with a component type, and its position is
    // the slot: Title is 0, Buy is 1.
    const nlohmann::json widgetWindow = {
        {"name", "ShopWindow"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "LuaWindowBase"}, {"OpenAnimation", 0}},
          {{"type", "UIWidget"}, {"array", {"Title:Text", "Buy:Button"}}}}},
        {"children",
         {{{"name", "Title"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
          {{"name", "Buy"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}}}}}}}};
    dir.Write(WindowManager::WindowTemplatePath("ShopWindow"), widgetWindow.dump());
    MakeScene();
    // Awake runs with the sibling components already present, so the widget can be fetched there
    // and used in OnOpen. The arguments 2 and gems become the text gems x2.
    Lua(R"(
ShopWindow = {}
function ShopWindow.Awake(window)
    ShopWindow.window = window
    ShopWindow.widget = window.gameObject:GetComponent("UIWidget")
    heard[#heard + 1] = "no input field: " .. tostring(window.gameObject:GetComponent("InputField"))
end
function ShopWindow.OnOpen(count, what)
    ShopWindow.widget:SetText(0, what .. " x" .. count)
    ShopWindow.window:OnClick(ShopWindow.widget:Get(1).gameObject, function()
        heard[#heard + 1] = "bought"
    end, { count })
end
)");
    LuaWindowBase* w = OpenScript("ShopWindow", {Env().Make(2), Env().Make(std::string("gems"))});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Heard(), (Lines{"no input field: nil", "OnWindowOpen(ShopWindow)"}));
    auto* widget = w->GetGameObject()->GetComponent<UIWidget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Text*>(widget->Get(0))->text(), "gems x2");
    auto* click = widget->Get(1)->GetGameObject()->GetComponent<FakeLuaButton>();
    ASSERT_NE(click, nullptr) << "bound on the slot's own object";
    click->Click();
    EXPECT_EQ(Heard(), (Lines{"bought"}));
    // A registered class that is absent gives nil, as InputField did in Awake; an unregistered
    // name raises a script error instead.
    EXPECT_THROW(Lua("ShopWindow.window.gameObject:GetComponent('NoSuchClass')"), std::exception)
        << "a class name nobody registered";
}

TEST_F(LuaWindowTest, AWindowDestroyedAfterTheScriptsShutDownTellsNoOne) {
    ScriptTemplate("LastWindow", {{"OpenAnimation", 0}});
    MakeScene();
    Lua("Recorder('LastWindow')");
    LuaWindowBase* w = OpenScript("LastWindow");
    ASSERT_NE(w, nullptr);
    // The VM goes first while the window still lives. Clearing the capture afterwards limits the
    // counts to what the destruction itself logs.
    Env().Dispose();
    capture.Clear();
    engine::Object::DestroyImmediate(w->GetGameObject());
    EXPECT_EQ(capture.Count(engine::LogLevel::Exception) + capture.Count(engine::LogLevel::Error), 0u)
        << "no message fired into the disposed scripts";
}

}  // namespace
