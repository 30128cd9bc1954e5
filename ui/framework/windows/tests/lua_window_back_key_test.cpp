/*
 * Opens script windows on a Lua VM, presses the back key and checks which window closes, what the
 * scripts hear and whether the close time is stamped. The parameterized test puts one window on
 * top and runs a table of cases, while the plain tests cover an empty back stack, two stacked
 * windows and a key that is switched off. Templates are written before the scene is made and the
 * windows opened. Tests that compare messages call Heard() before the press, because opening a
 * window can add lines of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "ui/framework/windows/tests/lua_window_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// One window on top of the back stack, one press of the back key.
struct BackCase {
    // The name is part of the case: with the same empty table, SoldierBagWindow and MailWindow
    // expect different messages.
    const char* window;
    // Pasted as Lua source into the Recorder() call, so it must be a valid Lua expression. "{}"
    // gives a table that records nothing.
    const char* entries;  // the recorded entries of its table (a Lua list), or nil for no table
    bool center;          // a "Center" child
    Lines heard;          // what the scripts hear
    bool closes;          // the window closes at once (the shrink close takes a tween)
    bool shrinks;         // the shrink-and-move close runs
};

// GoogleTest finds this overload by argument type, so it must stay in the namespace of BackCase.
// Failures then show the window's name instead of raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.window;
}

// A closed plain window is destroyed at once: ask through a reference that knows when it is gone.
bool ClosedOrGone(const engine::Ref<LuaWindowBase>& window) {
    // The reference has to be tested first, since Closed cannot be read once the window is
    // destroyed.
    return !window || window->Closed;
}

class BackKeyCaseTest : public window_test::LuaWindowFixture,
                        public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyCaseTest, TheTopWindowClosesOrHandsTheKeyOn) {
    const BackCase& c = GetParam();
    nlohmann::json children = nlohmann::json::array();
    if (c.center) children.push_back({{"name", "Center"}, {"components", {{{"type", "RectTransform"}}}}});
    ScriptTemplate(c.window, {{"OpenAnimation", 0}, {"IsCloseByReturn", true}, {"IsFullWindow", false}},
                   children);
    MakeScene();
    // Puts the recording table into the Lua globals under the window's name before the window of
    // that name opens.
    Lua(std::string("Recorder('") + c.window + "', " + c.entries + ")");
    // Held as a Ref because the press may destroy the window, and a raw pointer would then dangle
    // in the checks below.
    const engine::Ref<LuaWindowBase> w(OpenScript(c.window));
    ASSERT_TRUE(w);
    player.RunFrame();
    // Drops what was heard while opening, such as PlainWindow's OnOpen, so only the press is
    // compared.
    Heard();
    PressBack();
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(ClosedOrGone(w), c.closes);
    EXPECT_EQ(w && w->isClosing, c.shrinks);
    // A call on a window table is recorded with a dot, as in "QuitWindow.OnQuit()", while a
    // message such as "AndroidBack()" has none. One dotted line therefore means the script took
    // over the closing.
    const bool scriptClosed = c.heard.size() == 1 && c.heard[0].find('.') != std::string::npos;
    const bool closedItself = c.closes || c.shrinks || scriptClosed;
    // The fixture starts the stamp at 0 and the clock at 1,000,000. AnimWindow neither closes at
    // once nor shrinks, but its script call makes closedItself true, so 1,000,000 is expected; for
    // MailWindow the stamp stays 0.
    EXPECT_EQ(LuaWindowBase::lastCloseWindowTs, closedItself ? *now : 0) << "only a closing window stamps";
}

// The window name becomes the test name, so each must be unique and made of letters, digits or
// underscores. QuitWindow lists two entries but expects only OnQuit, which shows that OnQuit comes
// before StartCloseAnimation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyCaseTest,
    ::testing::Values(
        // No "Update" entry: the check runs all the same and the window closes.
        BackCase{"PlainWindow", "{'OnOpen'}", false, {"OnWindowClose(PlainWindow)"}, true, false},
        BackCase{
            "QuitWindow", "{'OnQuit', 'StartCloseAnimation'}", false, {"QuitWindow.OnQuit()"}, false, false},
        BackCase{"AnimWindow",
                 "{'StartCloseAnimation'}",
                 false,
                 {"AnimWindow.StartCloseAnimation()"},
                 false,
                 false},
        BackCase{"ShrinkWindow", "{}", true, {}, false, true},
        BackCase{"SoldierBagWindow", "{}", false, {"AndroidSoldierBagBack()"}, false, false},
        BackCase{"FightTeamWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"LoginWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"FightWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"FightPauseWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"GodKingGeneralWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"MailWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"RobCityReportWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"RobCityMyListWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"GodLvbuGeneralWindow", "{}", false, {"AndroidBack()"}, false, false},
        BackCase{"ShopDiamondGiftWindow", "{}", false, {"AndroidBack()"}, false, false}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.window); });

class BackKeyTest : public window_test::LuaWindowFixture {};

TEST_F(BackKeyTest, WithNothingOnTheBackStackEveryActiveScriptWindowAsksOnce) {
    ScriptTemplate("HomeWindow", {{"OpenAnimation", 0}, {"IsFullWindow", false}});
    ScriptTemplate("InfoWindow", {{"OpenAnimation", 0}, {"IsFullWindow", false}});
    MakeScene();
    OpenScript("HomeWindow");
    OpenScript("InfoWindow");
    player.RunFrame();
    Heard();
    PressBack();
    // One line for each of the two open windows.
    EXPECT_EQ(Heard(), (Lines{"ShowExitGameTip()", "ShowExitGameTip()"}));
    player.RunFrame();
    EXPECT_TRUE(Heard().empty()) << "the key went down in one frame only";
}

TEST_F(BackKeyTest, OnePressClosesOnlyTheTopOfTwoStackedWindows) {
    ScriptTemplate("LowerWindow", {{"OpenAnimation", 0}, {"IsCloseByReturn", true}, {"IsFullWindow", false}});
    ScriptTemplate("UpperWindow", {{"OpenAnimation", 0}, {"IsCloseByReturn", true}, {"IsFullWindow", false}});
    MakeScene();
    const engine::Ref<LuaWindowBase> lower(OpenScript("LowerWindow"));
    const engine::Ref<LuaWindowBase> upper(OpenScript("UpperWindow"));
    player.RunFrame();
    PressBack();
    // With the upper window closed, the lower one is on top within the same frame. The clock has
    // not moved since the stamp, so its own check still refuses the key.
    EXPECT_TRUE(ClosedOrGone(upper));
    EXPECT_FALSE(ClosedOrGone(lower)) << "the window that came up in the same frame sees the guard";
    // Within 50 ms of the close the key is ignored; after it the lower window closes.
    *now += 50;
    // The limit itself still counts as too early: the stamp is 1,000,000, so a press at 1,000,050
    // is ignored and one at 1,000,051 closes the window.
    PressBack();
    EXPECT_FALSE(ClosedOrGone(lower));
    *now += 1;
    PressBack();
    EXPECT_TRUE(ClosedOrGone(lower));
}

TEST_F(BackKeyTest, TheLoadingMaskAndAWindowNotClosedByReturnIgnoreTheKey) {
    ScriptTemplate("TopWindow", {{"OpenAnimation", 0}, {"IsCloseByReturn", true}, {"IsFullWindow", false}});
    MakeScene();
    LuaWindowBase* w = OpenScript("TopWindow");
    player.RunFrame();
    Heard();
    // Set from Lua to show that scripts reach the same static flag the C++ side reads, which the
    // next check confirms.
    Lua("CS.LuaWindowBase.enableEscape = false");
    EXPECT_FALSE(LuaWindowBase::enableEscape);
    PressBack();
    EXPECT_FALSE(w->Closed);
    // Switched back on so that the second press is stopped by IsCloseByReturn alone. That field is
    // changed on the open window, so it has to be read at the press and not only on opening.
    LuaWindowBase::enableEscape = true;
    w->IsCloseByReturn = false;
    PressBack();
    EXPECT_FALSE(w->Closed);
    EXPECT_TRUE(Heard().empty());
    // An ignored key must not stamp, or it would start the guard time for a close that never
    // happened.
    EXPECT_EQ(LuaWindowBase::lastCloseWindowTs, 0);
}

}  // namespace
