// The road's later steps: the pulsing merge object after the window opens, the start routine's
// wait for the window, and the start of fighting with its messages and replay events in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/i_ui_framework_links.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tests/tower_fixture.h"
#include "modes/tower/tower_defense_entry.h"
#include "modes/tower/tower_defense_manager.h"
#include "platform/core/time.h"

namespace {

using TDM = TowerDefenseManager;
using Scope = Rw::Patch::Scope<"FightTeam">;

// Keeps the kind number of each recorded event in order, which is all the tests compare.
struct EventSpy : IReplayLinks {
    // Code that asks before it records must get true, or its events would not reach the list.
    bool IsRecording() const override { return true; }
    void RecordValuesEvent(const EventFactory& factory) override {
        // The factory runs on the spot, and a null event is skipped. Only the number is kept, so
        // the event itself need not live on.
        if (auto e = factory()) kinds.push_back(e->evt);
    }
    std::vector<std::int32_t> kinds;
};

// The steps of the road in the order they were taken.
using Steps = std::shared_ptr<std::vector<std::string>>;

// Writes window calls to a list shared with WeatherSpy and the test's hooks, so that one vector
// shows the order across all of them. The callbacks it receives are dropped and never run.
struct ControlsSpy : IUIControlsLinks {
    explicit ControlsSpy(Steps steps) : steps(std::move(steps)) {}
    void SceneLoadWindowShowJpgView(std::function<void()>, float delay, bool clearHp) override {
        // The delay is cut to whole seconds, so 0.9 would also be logged as 0.
        steps->push_back("ShowJpgView " + std::to_string(static_cast<int>(delay)) + " " +
                         (clearHp ? "1" : "0"));
    }
    void BattleArrayWindowIsShowArrayView(bool show) override {
        steps->push_back(std::string("IsShowArrayView ") + (show ? "1" : "0"));
    }
    void SceneLoadWindowCloseView(std::function<void()>) override { steps->push_back("CloseView"); }
    Steps steps;
};

struct WeatherSpy : IPresentationLinks {
    explicit WeatherSpy(Steps steps) : steps(std::move(steps)) {}
    void AddWeatherEffect(bool isShow, bool isForce) override {
        // The two flags are written together: "11" means shown and forced.
        steps->push_back(std::string("AddWeatherEffect ") + (isShow ? "1" : "0") + (isForce ? "1" : "0"));
    }
    Steps steps;
};

// A window whose state the test sets by hand, with a count of how often it was asked for.
struct WindowSpy : IUIFrameworkLinks {
    bool IsWindowOpen(const std::string& name) override {
        // Counted before the name is compared, so a question about another window counts too.
        ++polls;
        return open && name == "TowerDefenseWindow";
    }
    bool open = false;
    int polls = 0;
};

class TowerDefenseEntryTest : public tower_test::TowerFixture {
protected:
    // The members are already initialised when this body runs, so the spies can be handed over
    // here. The manager's state is static, hence a reset at both ends of a test.
    TowerDefenseEntryTest() {
        TDM::ResetState();
        BattleLinks::SetReplay(events);
        BattleLinks::SetUIFramework(window);
    }
    ~TowerDefenseEntryTest() override { TDM::ResetState(); }

    std::shared_ptr<EventSpy> events = std::make_shared<EventSpy>();
    Steps steps = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<WindowSpy> window = std::make_shared<WindowSpy>();
};

TEST_F(TowerDefenseEntryTest, TheMergeObjectPulsesFromOneToThreeInHalfASecondOutCircAndBack) {
    // No completion is passed. The merge object is still missing right after the call and is made
    // during the next frame.
    TDM::OnLoadOver("missing_map", nullptr);
    EXPECT_FALSE(TDM::trans_merge);
    player.RunFrame();
    ASSERT_TRUE(TDM::trans_merge);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    const float start = engine::Time::GetTime();
    const auto scaleAt = [&](float t) {
        // Times are measured from one start, so running slightly past one target does not shift
        // the next.
        RunUntil(start + t);
        return TDM::trans_merge->LocalScale().x;
    };
    // Halfway up, OutCirc gives sqrt(1 - 0.5 * 0.5) = 0.866, so the scale is 1 + 2 * 0.866 = 2.73;
    // a linear rise would be at 2.
    EXPECT_NEAR(scaleAt(0.25f), 1.0f + 2.0f * std::sqrt(0.75f), 0.05f);
    EXPECT_NEAR(scaleAt(0.5f), 3.0f, 0.02f);
    EXPECT_NEAR(scaleAt(1.0f), 1.0f, 0.02f);
    // A second peak one second after the first shows that the pulse repeats.
    EXPECT_NEAR(scaleAt(1.5f), 3.0f, 0.02f);
}

TEST_F(TowerDefenseEntryTest, TheStartRoutineWaitsForTheWindowThenStartsTheFightInOrder) {
    // The window's Lua function is replaced by one that fires a message, so the call into Lua
    // appears in the same ordered list as the other messages.
    Run("TowerDefenseWindow = { UpdateTeamSkillItemView = function() MessageManager.FireMessage("
        "'UpdateTeamSkillItemView', {}) end }");
    const std::int32_t round = team->pvpNowRound;
    ClearFired();
    const float start = engine::Time::GetTime();
    Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(TDM::StartFightAnim());
    RunUntil(start + 0.95f);
    // For about the first second the routine does not ask for the window at all.
    EXPECT_EQ(window->polls, 0);
    RunUntil(start + 1.35f);
    // A poll every 0.1 s from 1.0 s on fits these bounds: 1.0, 1.1, 1.2 and 1.3 make 4, with one
    // to spare on either side.
    EXPECT_GE(window->polls, 3);
    EXPECT_LE(window->polls, 5);
    // The round must not advance while the window is closed.
    EXPECT_EQ(team->pvpNowRound, round);
    window->open = true;
    RunUntil(start + 1.5f);
    EXPECT_EQ(team->pvpNowRound, round + 1);
    // UpdateSliderFullValue is fired twice, on both sides of UpdateAliveSoldiers, but the replay
    // below records it once.
    EXPECT_EQ(Names(),
              "ShowRobCityStartFightAni|UpdateTeamSkillItemView|UpdateSliderFullValue|"
              "UpdateAliveSoldiers|UpdateSliderFullValue|StartFightMove");
    // FightStart, Scene, UpdateSliderFullValue, UpdateAliveSoldiers.
    EXPECT_EQ(events->kinds, (std::vector<std::int32_t>{5, 0, 18, 19}));
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
}

// The scene-loaded steps in order, the start's completion after the map (the battle state put
// back only when there is one), and InitOver recorded last.
TEST_F(TowerDefenseEntryTest, TheSceneLoadedStepsRunInOrderAndTheBattleStateFollowsTheMap) {
    BattleLinks::SetUIControls(std::make_shared<ControlsSpy>(steps));
    BattleLinks::SetPresentation(std::make_shared<WeatherSpy>(steps));
    using over_test::Hook;
    Steps s = steps;
    // Sets the game type itself and calls done at once, so the steps after the scene follow
    // without a real load. The list is captured by value, which shares its ownership with the
    // hook.
    Hook<void(GameCtrl*, const std::string&, std::function<void()>, GameCtrl::GameType)> enter(
        "GameCtrl", "EnterTownerDefense", 0,
        [s](GameCtrl* c, const std::string& scene, std::function<void()> done, GameCtrl::GameType type) {
            s->push_back("EnterTownerDefense " + scene + " " + std::to_string(static_cast<int>(type)));
            c->SetGameType(type, 1);
            done();
        });
    // Completes on the spot, like a map that is already built; the battle state is expected
    // directly behind it.
    Hook<void(TDM*, const std::string&, std::function<void()>)> over(
        "TowerDefenseManager", "OnLoadOver", 0,
        [s](TDM*, const std::string& asset, std::function<void()> done) {
            s->push_back("OnLoadOver " + asset);
            done();
        });
    Hook<void(TDM*, const std::string&)> sync(
        "TowerDefenseManager", "LoadSyncData", 0,
        [s](TDM*, const std::string& data) { s->push_back("LoadSyncData " + data); });
    Hook<void(Scope*)> clear("FightTeam", "ClearSlots", 0, [s](Scope*) { s->push_back("ClearSlots"); });
    // Set to true so that the false checked below proves the start cleared it.
    team->bCanRevive = true;

    TDM::StartPlay({{101}}, "TD_demo", "td_map", 1, 3, R"({"heroIntensifyInfos": []})");
    // Only the loading view comes at once; the other steps wait for the one second timer.
    EXPECT_EQ(*steps, (std::vector<std::string>{"ShowJpgView 0 0"}));
    RunUntil(engine::Time::GetTime() + 1.1f);
    EXPECT_EQ(*steps, (std::vector<std::string>{"ShowJpgView 0 0", "EnterTownerDefense TD_demo 22",
                                                "IsShowArrayView 0", "ClearSlots", "OnLoadOver td_map",
                                                R"(LoadSyncData {"heroIntensifyInfos": []})",
                                                "AddWeatherEffect 11", "CloseView"}));
    EXPECT_FALSE(team->bCanRevive);
    EXPECT_EQ(events->kinds, (std::vector<std::int32_t>{8}));  // InitOver

    // Without a battle state nothing is put back.
    steps->clear();
    TDM::StartPlay({{101}}, "TD_demo", "td_map", 1, 3, "");
    RunUntil(engine::Time::GetTime() + 1.1f);
    // rfind with position 0 matches only at the beginning, so this counts LoadSyncData steps
    // whatever data follows the name.
    EXPECT_EQ(std::count_if(steps->begin(), steps->end(),
                            [](const std::string& step) { return step.rfind("LoadSyncData", 0) == 0; }),
              0);
    // The map was still loaded, so the missing LoadSyncData does not come from a start that
    // stopped early. The list was cleared before, so the first start is not counted.
    EXPECT_EQ(std::count(steps->begin(), steps->end(), "OnLoadOver td_map"), 1);
}

// The base window seam the demo runs on: an asynchronous open lands in the next frame.
TEST_F(TowerDefenseEntryTest, TheBaseWindowManagerOpensAWindowInTheNextFrame) {
    IUIFrameworkLinks base;
    // The callback runs in a later frame, so it shares ownership of the counter instead of holding
    // a reference.
    auto opened = std::make_shared<int>(0);
    base.OpenWindowAsync("TowerDefenseWindow", [opened] { ++*opened; });
    EXPECT_FALSE(base.IsWindowOpen("TowerDefenseWindow"));
    EXPECT_EQ(*opened, 0);
    player.RunFrame();
    EXPECT_TRUE(base.IsWindowOpen("TowerDefenseWindow"));
    // Opening one window must not make another one count as open.
    EXPECT_FALSE(base.IsWindowOpen("FightWindow"));
    EXPECT_EQ(*opened, 1);
    EXPECT_EQ(base.Calls().front(), "WindowManager.OpenWindowAsync TowerDefenseWindow");
}

}  // namespace
