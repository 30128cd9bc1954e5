// The road's later steps: the pulsing merge object after the window opens, the start routine's
// wait for the window, and the start of fighting with its messages and replay events in order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "modes/tower/tests/tower_fixture.h"
#include "modes/tower/tower_defense_entry.h"
#include "modes/tower/tower_defense_manager.h"
#include "platform/core/time.h"

namespace {

using TDM = TowerDefenseManager;

struct EventSpy : IReplayLinks {
    bool IsRecording() const override { return true; }
    void RecordValuesEvent(const EventFactory& factory) override {
        if (auto e = factory()) kinds.push_back(e->evt);
    }
    std::vector<std::int32_t> kinds;
};

struct WindowSpy : IUIFrameworkLinks {
    bool IsWindowOpen(const std::string& name) override {
        ++polls;
        return open && name == "TowerDefenseWindow";
    }
    bool open = false;
    int polls = 0;
};

class TowerDefenseEntryTest : public tower_test::TowerFixture {
protected:
    TowerDefenseEntryTest() {
        TDM::ResetState();
        BattleLinks::SetReplay(events);
        BattleLinks::SetUIFramework(window);
    }
    ~TowerDefenseEntryTest() override { TDM::ResetState(); }

    std::shared_ptr<EventSpy> events = std::make_shared<EventSpy>();
    std::shared_ptr<WindowSpy> window = std::make_shared<WindowSpy>();
};

TEST_F(TowerDefenseEntryTest, TheMergeObjectPulsesFromOneToThreeInHalfASecondOutCircAndBack) {
    TowerDefenseEntry::OnLoadOver("missing_map", nullptr);
    EXPECT_FALSE(TDM::trans_merge);
    player.RunFrame();
    ASSERT_TRUE(TDM::trans_merge);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    const float start = engine::Time::GetTime();
    const auto scaleAt = [&](float t) {
        RunUntil(start + t);
        return TDM::trans_merge->LocalScale().x;
    };
    EXPECT_NEAR(scaleAt(0.25f), 1.0f + 2.0f * std::sqrt(0.75f), 0.05f);
    EXPECT_NEAR(scaleAt(0.5f), 3.0f, 0.02f);
    EXPECT_NEAR(scaleAt(1.0f), 1.0f, 0.02f);
    EXPECT_NEAR(scaleAt(1.5f), 3.0f, 0.02f);
}

TEST_F(TowerDefenseEntryTest, TheStartRoutineWaitsForTheWindowThenStartsTheFightInOrder) {
    Run("TowerDefenseWindow = { UpdateTeamSkillItemView = function() MessageManager.FireMessage("
        "'UpdateTeamSkillItemView', {}) end }");
    const std::int32_t round = team->pvpNowRound;
    ClearFired();
    const float start = engine::Time::GetTime();
    Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(TowerDefenseEntry::StartFightAnim());
    RunUntil(start + 0.95f);
    EXPECT_EQ(window->polls, 0);
    RunUntil(start + 1.35f);
    EXPECT_GE(window->polls, 3);
    EXPECT_LE(window->polls, 5);
    EXPECT_EQ(team->pvpNowRound, round);
    window->open = true;
    RunUntil(start + 1.5f);
    EXPECT_EQ(team->pvpNowRound, round + 1);
    EXPECT_EQ(Names(),
              "ShowRobCityStartFightAni|UpdateTeamSkillItemView|UpdateSliderFullValue|"
              "UpdateAliveSoldiers|UpdateSliderFullValue|StartFightMove");
    // FightStart, Scene, UpdateSliderFullValue, UpdateAliveSoldiers.
    EXPECT_EQ(events->kinds, (std::vector<std::int32_t>{5, 0, 18, 19}));
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
}

// The base window seam the demo runs on: an asynchronous open lands in the next frame.
TEST_F(TowerDefenseEntryTest, TheBaseWindowManagerOpensAWindowInTheNextFrame) {
    IUIFrameworkLinks base;
    auto opened = std::make_shared<int>(0);
    base.OpenWindowAsync("TowerDefenseWindow", [opened] { ++*opened; });
    EXPECT_FALSE(base.IsWindowOpen("TowerDefenseWindow"));
    EXPECT_EQ(*opened, 0);
    player.RunFrame();
    EXPECT_TRUE(base.IsWindowOpen("TowerDefenseWindow"));
    EXPECT_FALSE(base.IsWindowOpen("FightWindow"));
    EXPECT_EQ(*opened, 1);
    EXPECT_EQ(base.Calls().front(), "WindowManager.OpenWindowAsync TowerDefenseWindow");
}

}  // namespace
