/*
 * Checks what WindowManager answers about open, covered and named windows, and how enabling and
 * disabling windows starts and stops the idle battle. The tests declare templates, build a scene,
 * open windows and then query WindowManager directly or through the BattleLinks seam. HangUpTest
 * puts a recorder behind that seam and feeds the rules in as script functions, so the recorded
 * starts and stops show which rule applied. BattleLinks and FightTeam hold static state, which the
 * tests that set it put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "ui/framework/windows/ui_framework_links.h"

namespace {

using window_test::Log;

class WindowQueryTest : public window_test::WindowFixture {};

// Opened in the order Prompt, Screen, Tip: the full Screen hides Prompt from IsWindowOpen, yet
// GetWindow still finds Prompt, so being known and being open are separate answers.
TEST_F(WindowQueryTest, OpenMeansShownAndNamesMatchByTheirBeginning) {
    Template("Prompt", {{"IsFullWindow", false}});
    Template("Tip", {{"IsFullWindow", false}, {"SortType", "Fly"}});
    Template("Screen");
    MakeScene();
    // Every name begins with the empty string, so asking for it means asking whether any window is
    // shown.
    EXPECT_FALSE(WindowManager::IsWindowOpen("")) << "nothing open";
    WindowBase* prompt = Open("Prompt");
    EXPECT_TRUE(WindowManager::IsWindowOpen(""));
    EXPECT_TRUE(WindowManager::IsWindowOpen(N("Prompt")));
    EXPECT_TRUE(WindowManager::IsWindowOpen("Prom")) << "any beginning of the object's name";
    EXPECT_TRUE(WindowManager::IsWindowOpenExcept("Other"));
    EXPECT_FALSE(WindowManager::IsWindowOpenExcept(prompt->GetGameObject()->Name()));
    WindowBase* screen = Open("Screen");
    Open("Tip");
    EXPECT_FALSE(WindowManager::IsWindowOpen(N("Prompt"))) << "covered by a full window";
    EXPECT_EQ(WindowManager::GetCurrentFullWindow(), screen) << "the Fly tip above is not full";
    EXPECT_EQ(WindowManager::GetWindow(N("Prompt")), prompt);
    EXPECT_EQ(WindowManager::GetWindow("None"), nullptr);
    engine::GameObject* button = prompt->GetTransform()->Find("Top/Button")->GetGameObject();
    EXPECT_EQ(WindowManager::GetWindow(button), prompt) << "the closest window above the object";
    EXPECT_EQ(WindowManager::GetWindow(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

TEST_F(WindowQueryTest, ThePathTablesAnswerTheirArgumentUntilFilled) {
    EXPECT_EQ(WindowManager::GetUIPathValueByKey("Main"), "Main");
    EXPECT_EQ(WindowManager::GetUIPathKeyByValue("a/b.prefab"), "a/b.prefab");
    WindowManager::m_UIPathValueDicInfo["Main"] = "a/Main.prefab";
    WindowManager::m_UIPathKeyDicInfo["a/Main.prefab"] = "Main";
    EXPECT_EQ(WindowManager::GetUIPathValueByKey("Main"), "a/Main.prefab");
    // While the table was empty this key would have come back as itself; one entry is enough to
    // turn unknown keys into no value.
    EXPECT_EQ(WindowManager::GetUIPathValueByKey("Other"), std::nullopt);
    EXPECT_EQ(WindowManager::GetUIPathKeyByValue("a/Main.prefab"), "Main");
}

TEST_F(WindowQueryTest, WithoutAManagerIsWindowOpenReportsAndTheOthersAnswerNone) {
    // False builds the scene without a manager. The single error is counted before the other
    // queries run, so it belongs to IsWindowOpen alone.
    MakeScene(false);
    EXPECT_FALSE(WindowManager::IsWindowOpen("Any"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(WindowManager::GetWindow("Any"), nullptr);
    EXPECT_EQ(WindowManager::GetCurrentWindow(), nullptr);
    EXPECT_FALSE(WindowManager::IsOnlyMainWindow());
}

TEST_F(WindowQueryTest, TheBattleAsksThroughItsSeam) {
    Template("MainWindow");
    MakeScene();
    UIFramework::Startup();
    IUIFrameworkLinks& links = BattleLinks::UIFramework();
    EXPECT_EQ(links.CurrentWindowId(), std::nullopt);
    bool opened = false;
    links.OpenWindowAsync(N("MainWindow"), [&opened] { opened = true; });
    player.RunFrames(2);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(links.IsWindowOpen(N("MainWindow")));
    EXPECT_EQ(links.CurrentWindowId(), N("MainWindow"));
    EXPECT_TRUE(WindowManager::IsOnlyMainWindow()) << "a MainWindow with its Top shown";
    links.ClearHistoryWindow();
    EXPECT_FALSE(WindowManager::mIsFirstClearHistoryWindow);
    UIFramework::Reset();
}

// The idle battle as the troop flow would run it: every start and stop recorded.
class RecordingTroopFlow : public ITroopFlowLinks {
public:
    bool HasHangUpManager() const override { return true; }
    void StartHangUp() override { calls.push_back("start"); }
    void StopHangUp() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

class HangUpTest : public window_test::WindowFixture {
protected:
    // The recorder already exists when this body runs, because members are initialised first.
    // After the null the controls seam still answers, and ShowViews reads its calls.
    HangUpTest() {
        BattleLinks::SetTroopFlow(troop);
        BattleLinks::SetUIControls(nullptr);
        ZluaMgr::Instance().Init();
    }
    // BattleLinks and FightTeam::instance outlive the test, so what one test sets would otherwise
    // reach the next.
    ~HangUpTest() override {
        BattleLinks::SetTroopFlow(nullptr);
        BattleLinks::SetUIControls(nullptr);
        FightTeam::instance = nullptr;
    }
    // Both arguments are Lua source for a table and are pasted in after return: Rules("{}", "{ A =
    // true }") defines a HangUpMaping that returns {} and a ShowBattleArrayWindowMaping that
    // returns { A = true }. Window names stand there as bare keys, so they must be valid Lua
    // identifiers.
    void Rules(const std::string& hangUp, const std::string& arrays) {
        ZluaMgr::Instance().LoadString("WindowManager = { HangUpMaping = function() return " + hangUp +
                                       " end, ShowBattleArrayWindowMaping = function() return " + arrays +
                                       " end }");
    }
    int ShowViews() const {
        const auto& calls = BattleLinks::UIControls().Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "BattleArrayWindow.ShowView"));
    }
    std::shared_ptr<RecordingTroopFlow> troop = std::make_shared<RecordingTroopFlow>();
};

// The rule numbers give each window its behaviour: Same (1) starts the idle battle when opened and
// stops it when hidden, StopOpen (3) does the opposite.
TEST_F(HangUpTest, RulesFollowTheLastRuledWindowAndTheWorldMapStopsTheIdleBattle) {
    Template("Same", {{"IsFullWindow", false}, {"OpenAnimation", 0}});
    Template("Rev", {{"IsFullWindow", false}, {"OpenAnimation", 0}});
    Template("StopOpen", {{"IsFullWindow", false}, {"OpenAnimation", 0}});
    MakeScene();
    Rules("{ " + N("Same") + " = 1, " + N("Rev") + " = 2, " + N("StopOpen") + " = 3 }", "{}");
    // A freshly loaded template's instance is enabled, hidden, then enabled by the open: the
    // rule follows each step; what counts is where it ends.
    WindowBase* same = Open("Same");
    EXPECT_EQ(troop->calls.back(), "start");
    same->GetGameObject()->SetActive(false);
    EXPECT_EQ(troop->calls.back(), "stop");

    WindowBase* rev = Open("Rev");
    WindowBase* stopOpen = Open("StopOpen");
    EXPECT_EQ(troop->calls.back(), "stop");
    troop->calls.clear();
    // In the message, A is Rev and B is StopOpen. StopOpen was enabled last, so it holds the rule
    // and hiding Rev records nothing.
    rev->GetGameObject()->SetActive(false);
    EXPECT_TRUE(troop->calls.empty()) << "B is the last ruled window: closing A changes nothing";
    stopOpen->GetGameObject()->SetActive(false);
    EXPECT_EQ(troop->calls, (std::vector<std::string>{"start"}));

    // On the world map any window's enable or disable stops the idle battle.
    engine::GameObject* teamObject = engine::GameObject::Create("Team");
    teamObject->SetActive(false);
    FightTeam::instance = teamObject->AddComponent<FightTeam>();
    FightTeam::instance->SetIsInWorldMapScene(true);
    troop->calls.clear();
    // Rev has a rule of its own, but on the world map both steps record a stop, so the map takes
    // precedence over the rules.
    rev->GetGameObject()->SetActive(true);
    rev->GetGameObject()->SetActive(false);
    EXPECT_EQ(troop->calls, (std::vector<std::string>{"stop", "stop"}));
}

TEST_F(HangUpTest, TheBattleArrayViewComesWithListedWindowsAndLeavingTheWorldMap) {
    Template("Array", {{"IsFullWindow", false}, {"OpenAnimation", 0}});
    Template("Listed", {{"IsFullWindow", false}, {"OpenAnimation", 0}});
    MakeScene();
    // Leaving the world map with no battle-array window open starts the idle battle.
    manager->OutWorldScene();
    EXPECT_EQ(troop->calls, (std::vector<std::string>{"start"}));
    Rules("{}", "{ " + N("Array") + " = true, " + N("Listed") + " = false }");
    WindowBase* listed = Open("Listed");
    // Counted after the open, which enables the window too, so the difference covers just the one
    // enable below.
    int before = ShowViews();
    listed->GetGameObject()->SetActive(false);
    listed->GetGameObject()->SetActive(true);
    EXPECT_EQ(ShowViews(), before + 1) << "a false entry still shows the view when enabled";
    EXPECT_FALSE(manager->HasBattleArrayWindow()) << "but does not count";
    // A true entry makes the window count as a battle-array window, which turns the answer of
    // OutWorldScene from start to stop and adds one view.
    Open("Array");
    EXPECT_TRUE(manager->HasBattleArrayWindow());
    troop->calls.clear();
    before = ShowViews();
    manager->OutWorldScene();
    EXPECT_EQ(troop->calls, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(ShowViews(), before + 1);
}

TEST_F(HangUpTest, WithoutTheScriptFunctionsNoRuleAppliesAndTheyAreAskedAgain) {
    Template("Plain", {{"IsFullWindow", false}, {"OpenAnimation", 0}});
    MakeScene();
    WindowBase* plain = Open("Plain");
    plain->GetGameObject()->SetActive(false);
    EXPECT_TRUE(troop->calls.empty());
    EXPECT_TRUE(WindowManager::mHangUpMaping.empty());
    Rules("{ " + N("Plain") + " = 1 }", "{}");
    // Rules that came back empty are not taken as final: this enable asks the script again and
    // finds rule 1.
    plain->GetGameObject()->SetActive(true);
    EXPECT_EQ(troop->calls, (std::vector<std::string>{"start"})) << "read at the next enable";
    EXPECT_EQ(manager->mLastOpenWindow, N("Plain"));
}

TEST_F(HangUpTest, ARuleNumberPastTheRulesNamesNoRule) {
    Template("Huge", {{"IsFullWindow", false}, {"OpenAnimation", 0}});
    MakeScene();
    // The first three values fit no rule: 1e10 is above the largest 32-bit integer, 2147483647,
    // 0/0 is not a number and math.huge is infinite. They are dropped one by one, and Fine in the
    // same table is still stored.
    Rules("{ " + N("Huge") + " = 1e10, NotANumber = 0/0, Endless = math.huge, Fine = 2 }", "{}");
    Open("Huge");
    EXPECT_TRUE(troop->calls.empty());
    EXPECT_FALSE(WindowManager::mHangUpMaping.contains(N("Huge")));
    EXPECT_FALSE(WindowManager::mHangUpMaping.contains("NotANumber"));
    EXPECT_FALSE(WindowManager::mHangUpMaping.contains("Endless"));
    EXPECT_EQ(WindowManager::mHangUpMaping.at("Fine"), enAutoHangUp::HangUpReverseToWindow);
}

}  // namespace
