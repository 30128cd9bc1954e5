// The per-frame watch: the stop time of a skill's blend event and the formation's presses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/i_ui_framework_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace {

using flow_test::FlowFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both controllers exist for each test here, the team with one bare slot root. The tests change
// the engine's input queue and time scale, which are shared by the whole process, so the
// destructor puts both back.
class FightWatchTest : public FlowFixture {
protected:
    FightWatchTest() : ctrl(MakeCtrl()), team(MakeTeam(1, false)) {}
    ~FightWatchTest() override {
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    GameCtrl* ctrl;
    FightTeam* team;
};

TEST_F(FightWatchTest, TheSpeedComesBackOnceEveryAnimatorPlayedOnce) {
    EXPECT_EQ(team->GetResetSpeed(), 1.0f);
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b");
    std::vector<engine::Ref<engine::Animator>> animators{a->AddComponent<engine::Animator>(),
                                                         b->AddComponent<engine::Animator>()};
    ctrl->SetGameSpeed(0.0f, false);
    team->SetStopTime(animators, 2.0f);
    team->SetStopTime({}, 4.0f);  // another stop time while one is watched: ignored
    // The first stop time holds: 2 is kept and the later 4 is dropped.
    EXPECT_EQ(team->GetResetSpeed(), 2.0f);
    Frames(3);
    EXPECT_EQ(team->GetResetSpeed(), 2.0f);  // both still at their start
    // With a gone and b still at its start, the watch must go on; only when both are done does the
    // speed return.
    engine::Destroy(a);
    Frames(2);
    EXPECT_TRUE(team->mIsUpdate);
    engine::Destroy(b);  // an animator that went counts as played
    Frames(2);
    EXPECT_FALSE(team->mIsUpdate);
    // The speed was set to 0 above, so the 2 can only come from the end of the watch.
    EXPECT_EQ(ctrl->GetGameSpeed(), 2.0f);
    // The field holds -1 when nothing is watched, and GetResetSpeed then answers the normal speed
    // 1, not the stored -1.
    EXPECT_EQ(team->mUpdateResetSpeed, -1.0f);
    EXPECT_EQ(team->GetResetSpeed(), 1.0f);
}

// The current window the press check sees.
class Windows : public IUIFrameworkLinks {
public:
    std::optional<std::string> CurrentWindowId() override { return current; }
    std::optional<std::string> current;
};

TEST_F(FightWatchTest, APressOverTheSceneGoesDownDragsAndUpWhileAWindowOtherThanRecruitIsCurrent) {
    auto windows = std::make_shared<Windows>();
    BattleLinks::SetUIFramework(windows);
    std::vector<std::string> steps;
    auto& registry = Rw::Patch::Registry::Instance();
    // The handlers are hooked by class and method name in a registry shared by the process. The
    // lambdas hold steps by reference, so the slots are cleared before steps goes out of scope.
    Rw::Patch::SlotBase* down = registry.Find("FightTeam", "_OnMouseDown");
    Rw::Patch::SlotBase* drag = registry.Find("FightTeam", "_OnMouseDrag");
    Rw::Patch::SlotBase* up = registry.Find("FightTeam", "_OnMouseUp");
    down->Set<void(FightTeam*)>([&](FightTeam*) { steps.push_back("down"); });
    drag->Set<void(FightTeam*)>([&](FightTeam*) { steps.push_back("drag"); });
    up->Set<void(FightTeam*)>([&](FightTeam*) { steps.push_back("up"); });
    // One batch of touches serves one frame: a touch that began, the same finger moved by 2, then
    // no touch, which reads as the release. That is why each press is followed by three frames.
    auto press = [] {
        engine::Input::QueueTouches({engine::Touch{0, {10, 10}, {}, engine::TouchPhase::Began}});
        engine::Input::QueueTouches({engine::Touch{0, {12, 10}, {}, engine::TouchPhase::Moved}});
        engine::Input::QueueTouches({});
    };
    // Two cases leave the press unheard: no current window at all, and the recruit window.
    for (const std::optional<std::string>& ignored :
         {std::optional<std::string>{}, std::optional<std::string>{"RecruitWindow"}}) {
        windows->current = ignored;
        press();
        Frames(3);
        EXPECT_THAT(steps, IsEmpty());
    }
    windows->current = "BattleWindow";
    press();
    Frames(3);
    EXPECT_THAT(steps, ElementsAre("down", "drag", "up"));
    EXPECT_FALSE(team->isClickDown);

    steps.clear();
    // The window is still BattleWindow, which let the last press through, so forbidClick alone
    // stops this one.
    team->forbidClick = true;
    press();
    Frames(3);
    EXPECT_THAT(steps, IsEmpty());
    down->Clear();
    drag->Clear();
    up->Clear();
    BattleLinks::SetUIFramework(nullptr);
}

}  // namespace
