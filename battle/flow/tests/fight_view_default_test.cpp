// The presentation seam's stand-in for the battle camera's move to the fight view, against the
// real flow: the move takes 1/3 s of physics steps, a second switch starts it again, and the
// arrival sets the fight going unless an inspire-skill choice is pending.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/fight_start_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"

namespace {

using flow_test::FightStartFixture;
using GT = GameCtrl::GameType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers the tower seam's question with a value the test sets and keeps the isShow of each call,
// so a test can hold the march back and also count arrivals, since each arrival asks once.
class Inspire : public ITowerLinks {
public:
    bool CheckHasInspireSkill(bool isShow) override {
        asked.push_back(isShow);
        return pending;
    }
    bool pending = false;
    std::vector<bool> asked;
};

class FightViewDefaultTest : public FightStartFixture {
protected:
    // The member initialiser of tower runs before this body, so the link is never null here.
    // BattleLinks is reached statically, so the destructor takes the link out again before the
    // next test.
    FightViewDefaultTest() { BattleLinks::SetTower(tower); }
    ~FightViewDefaultTest() override { BattleLinks::SetTower(nullptr); }
    IPresentationLinks& Camera() { return BattleLinks::Presentation(); }

    std::shared_ptr<Inspire> tower = std::make_shared<Inspire>();
};

TEST_F(FightViewDefaultTest, TheMoveArrivesAfterAThirdOfASecondAndStartsTheMarch) {
    MakeHero(0);
    MakeEnemy(180);
    Camera().SwitchView(true);
    // One frame is 0.02 s: 16 frames give 0.32 s, just short of 1/3 s, and the 17th gives 0.34 s
    // and arrives.
    Frames(16);  // 0.32 s
    EXPECT_TRUE(Camera().IsSwitchingFightView());
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
    EXPECT_THAT(Started(), IsEmpty());
    Frames(1);
    EXPECT_FALSE(Camera().IsSwitchingFightView());
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_THAT(Started(), ElementsAre("h0", "e180"));
    EXPECT_THAT(tower->asked, ElementsAre(false));
    EXPECT_EQ(Fired(), "StartFightMove,0,0,1");  // no active skills: no "ShowActiveSkills"
    EXPECT_THAT(Camera().CameraCalls(), ElementsAre("SwitchView 1", "BattleArrayWindow.IsShowArrayView 0",
                                                    "GameCtrl.AddWeatherEffect 1 1"));
}

TEST_F(FightViewDefaultTest, TheFightStartsSecondSwitchRestartsTheMoveSoTheMarchBeginsAfterBoth) {
    MakeHero(0, team->slotTemplate[0]->modelTran.Get());
    team->StartFight();
    // The second switch falls at about frame 10 and the move needs 17 frames more, so the arrival
    // comes around frame 27. Without the restart it would have come at frame 17.
    Frames(26);  // 0.52 s: the routine's switch at 0.2 s started the move again
    EXPECT_THAT(Started(), IsEmpty());
    Frames(4);
    EXPECT_THAT(Started(), ElementsAre("h0"));
    EXPECT_THAT(Camera().CameraCalls(),
                ElementsAre("SwitchView 1", "SwitchView 1", "BattleArrayWindow.IsShowArrayView 0",
                            "GameCtrl.AddWeatherEffect 1 1"));
}

TEST_F(FightViewDefaultTest, ASecondSwitchStartsTheMoveAgain) {
    Camera().SwitchView(true);
    Frames(10);
    Camera().SwitchView(true);
    // The step is read before any frame runs, so exactly zero shows that the switch itself resets
    // it.
    EXPECT_EQ(Camera().FightViewMoveStep(), 0.0f);
    // This is frame 26 from the first switch, past the 17 that the first move would have needed.
    Frames(16);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
    Frames(1);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_THAT(tower->asked, ElementsAre(false));  // one arrival
}

TEST_F(FightViewDefaultTest, APendingInspireChoiceHoldsTheMarchAndActiveSkillsAreShown) {
    MakeHero(0);
    tower->pending = true;
    team->activeSkillList.push_back({});
    Camera().SwitchView(true);
    Frames(20);
    // The status turns to Fighting even with a choice pending; only the march and its messages are
    // held back.
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_EQ(Fired(), "");

    tower->pending = false;
    // The first arrival left the status at Fighting, so it is set back by hand for the second
    // switch to begin as the first did.
    ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
    Camera().SwitchView(true);
    Frames(20);
    EXPECT_THAT(Started(), ElementsAre("h0"));
    EXPECT_EQ(Fired(), "StartFightMove,0,0,1|ShowActiveSkills,true");
}

TEST_F(FightViewDefaultTest, ARobCityMarchStartsTwoSecondsAfterTheArrival) {
    ctrl->mGameType = GT::RobCity;
    MakeHero(0);
    Camera().SwitchView(true);
    Frames(17);
    EXPECT_EQ(Fired(), "ShowRobCityStartFightAni");
    // The arrival was at frame 17. These 99 frames stay 0.02 s under the two seconds, and the next
    // two reach 2.02 s.
    Frames(99);  // 1.98 s
    EXPECT_THAT(Started(), IsEmpty());
    Frames(2);
    EXPECT_THAT(Started(), ElementsAre("h0"));
}

}  // namespace
