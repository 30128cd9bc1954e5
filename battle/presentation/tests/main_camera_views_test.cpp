// The battle camera's follow, its animated move to the fight view with the arrival, the bag views
// and the stage camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/presentation/tests/camera_fixture.h"
#include "battle/units/i_presentation_links.h"
#include "platform/core/time.h"

namespace camera_test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using GameType = GameCtrl::GameType;

// Starts each test from the PVE pose and feeds the camera with Target objects kept alive in owned.
// Tests then either call FollowTargets and GetAveragePos directly or start a view change and let
// Frames carry it to its arrival, which shows in the game status, the recorded marches, the fired
// events and the UI calls.
class MainCameraViewsTest : public CameraFixture {
protected:
    MainCameraViewsTest() {
        ctrl->mGameType = GameType::PVE;
        camera->InitCameraPos();
    }
    // The camera is given a raw pointer and the test a reference. Both stay valid when owned
    // grows, because the vector moves its unique_ptrs and not the targets themselves.
    Target& AddTarget(Vector3 p) {
        owned.push_back(std::make_unique<Target>(p));
        camera->AddTarget(owned.back().get());
        return *owned.back();
    }
    // The camera does not own its targets, so ClearTarget must come before this is cleared, or the
    // camera would be left with pointers to freed targets.
    std::vector<std::unique_ptr<Target>> owned;
};

TEST_F(MainCameraViewsTest, FollowPointIsMeanDepthPlusManualOffset) {
    AddTarget({-30, 0, 10});
    AddTarget({30, 0, 20});
    // The depth is the mean (10 + 20) / 2 = 15, and the x values -30 and 30 cancel out. The manual
    // offset is then added on top, so z becomes 15 + 3 = 18 below.
    ExpectNear({0, 0, 15}, camera->GetAveragePos(), "spread on x: no sideways move");
    camera->offset_manual = Vector3{1, 2, 3};
    ExpectNear({1, 2, 18}, camera->GetAveragePos(), "manual offset");
}

TEST_F(MainCameraViewsTest, GoneTargetsAreDropped) {
    Target& inactive = AddTarget({0, 0, 100});
    AddTarget({0, 0, 10});
    auto destroyed = std::make_unique<Target>(Vector3{0, 0, 50});
    camera->AddTarget(destroyed.get());
    camera->AddTarget(nullptr);
    // Three kinds of gone target are tried at once: inactive, destroyed and null. Counting the
    // other two depths would give (100 + 10 + 50) / 3, not 10.
    inactive.go->SetActive(false);
    engine::DestroyImmediate(destroyed->go);
    // The object no longer exists, so the target must not keep a pointer to it.
    destroyed->go = nullptr;
    ExpectNear({0, 0, 10}, camera->GetAveragePos(), "only the live one");
    EXPECT_EQ(1u, camera->targets.size());
    // Dropping is final: the target left the list during GetAveragePos, and activating its object
    // does not put it back. It would have to be added again.
    inactive.go->SetActive(true);
    ExpectNear({0, 0, 10}, camera->GetAveragePos(), "a dropped one never comes back");
}

TEST_F(MainCameraViewsTest, NoTargetsLeavesTheCamera) {
    const Vector3 before = CameraTransform()->Position();
    // Without a target there is no point to follow, and treating that as the origin would pull the
    // camera away.
    camera->FollowTargets(0.02f);
    ExpectNear(before, CameraTransform()->Position(), "no move");
}

// The per-frame follow runs only while fighting, outside troop flow, in Babel once the fight
// really started, with targets and no fight-view move.
TEST_F(MainCameraViewsTest, PerFrameFollowGates) {
    struct Case {
        GameType type;
        bool fighting;
        bool babelStarted;
        bool withTarget;
        bool moves;
    };
    const Case cases[] = {
        {GameType::PVE, true, false, true, true},    {GameType::PVE, false, false, true, false},
        {GameType::PVE, true, false, false, false},  {GameType::TroopFlow, true, false, true, false},
        {GameType::Babel, true, false, true, false}, {GameType::Babel, true, true, true, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.type)) + " fighting " +
                                 std::to_string(c.fighting) + " target " + std::to_string(c.withTarget);
        // Targets are taken from the camera before they are freed, because it holds raw pointers
        // to them.
        camera->ClearTarget();
        owned.clear();
        if (c.withTarget) AddTarget({0, 0, 200});
        ctrl->mGameType = c.type;
        ctrl->curGameStatus = c.fighting ? GameCtrl::GameStatus::Fighting : GameCtrl::GameStatus::Menu;
        team->SetIsBabelFightRealStart(c.babelStarted);
        // The goal depth is 200 - 35.5 = 164.5, far from the 0 set here, so a single frame of
        // following is enough to change z.
        CameraTransform()->SetPosition(Vector3{0, 45.7f, 0});
        Frames(1);
        EXPECT_EQ(c.moves, CameraTransform()->Position().z != 0.0f) << what;
    }
}

TEST_F(MainCameraViewsTest, PlainFollowStepsByTheTrackGain) {
    AddTarget({0, 0, 100});
    CameraTransform()->SetPosition(Vector3{0, 0, 0});
    camera->FollowTargets(0.02f);
    const Vector3 goal = Vector3{0, 0, 100} + camera->offset;
    // The plain follow covers a fixed share of the way per step: 7.2 x 0.02 = 0.144. The camera
    // starts at the origin, so after one step it stands at 0.144 times the goal, for z 64.5 x
    // 0.144 = 9.288.
    const float k = 7.2f * 0.02f;
    ExpectNear(goal * k, CameraTransform()->Position(), "one step");
    // The plain follow reports arrival at once and never counts as moving, unlike the eased follow
    // between rounds.
    EXPECT_TRUE(camera->IsArrived);
    EXPECT_FALSE(camera->IsMoving);
}

TEST_F(MainCameraViewsTest, FightViewMoveAndArrival) {
    // Far enough that the arrival test cannot pass before the move ends.
    AddTarget({0, 0, 500});
    ctrl->mGameType = GameType::PVE;
    // One active skill is enough for the arrival to fire ShowActiveSkills; the PVE cases of the
    // next test have none and fire nothing.
    team->activeSkillList.resize(1);
    // Drops the events fired during set-up, so that the later check sees those of this move alone.
    ClearFired();
    const float start = engine::Time::GetTime();
    camera->SwitchView(true);
    EXPECT_TRUE(camera->bSwitchFightView);
    // The fight position is the followed point plus a fixed offset, worked out when the move
    // starts, before any frame has run.
    ExpectNear(Vector3{0, 0, 500} + Vector3{16, 40, -35.5f}, camera->fightPos, "fight position");
    int step = 0;
    // The cap of 100 steps ends the loop if the move never completes, and the step count check
    // then fails.
    while (camera->move_step < 1.0f && step < 100) {
        Frames(1);
        ++step;
    }
    EXPECT_EQ(17, step) << "move_step reaches 1 in the 17th physics step";
    EXPECT_FALSE(camera->bSwitchFightView);
    // The status changes on arrival, not when the view is switched, and it is this status that
    // lets the per-frame follow begin.
    EXPECT_EQ(GameCtrl::GameStatus::Fighting, ctrl->curGameStatus);
    ExpectNear(camera->fightPos, CameraTransform()->LocalPosition(), "on the fight view");
    EXPECT_TRUE(CameraTransform()->LocalRotation() == Quaternion::Euler(45, -24, 0));
    EXPECT_EQ(std::vector<std::string>{"111"}, flow->marches);
    EXPECT_EQ("ShowActiveSkills,true", Fired());
    EXPECT_GT(camera->ArrivalSeconds(), 0.0f);
    // The arrival time can be no longer than the time passed since just before the switch.
    EXPECT_LE(camera->ArrivalSeconds(), engine::Time::GetTime() - start);
    ASSERT_FALSE(ui->Calls().empty());
    EXPECT_EQ("BattleArrayWindow.IsShowArrayView 0", ui->Calls().back());
    // The state that set off the arrival still holds on the following frames, so a second march
    // would show up here.
    Frames(5);
    EXPECT_EQ(1u, flow->marches.size()) << "the arrival runs once";
}

// The arrival by game type and inspire choice: the march, the rob-city message and its late march.
TEST_F(MainCameraViewsTest, ArrivalByGameType) {
    struct Case {
        GameType type;
        bool inspire;
        std::string fired;
        std::size_t marchesAtOnce;
        std::size_t marchesAfter2s;
    };
    const Case cases[] = {
        {GameType::PVE, false, "", 1, 1},
        {GameType::RobCity, false, "ShowRobCityStartFightAni", 0, 1},
        {GameType::WorldMap_RobCity, false, "ShowRobCityStartFightAni", 0, 1},
        {GameType::PVE, true, "", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(static_cast<int>(c.type)) + " inspire " + std::to_string(c.inspire);
        ctrl->mGameType = c.type;
        tower->inspire = c.inspire;
        // The recorders and targets live through the whole test, so they are emptied for each
        // case, with the camera's list cleared before the targets are freed.
        flow->marches.clear();
        ClearFired();
        camera->ClearTarget();
        owned.clear();
        AddTarget({0, 0, 10});
        camera->SwitchView(true);
        // The move takes 17 steps, so 20 frames take it past the arrival but leave the delayed
        // march of the rob-city types still to come.
        Frames(20);
        EXPECT_FALSE(camera->bSwitchFightView) << what;
        EXPECT_EQ(c.fired, Fired()) << what;
        EXPECT_EQ(c.marchesAtOnce, flow->marches.size()) << what;
        // Long enough for the 2 s delay to run out. With inspire set no march comes even then, so
        // it is held back and not merely late.
        Frames(101);
        EXPECT_EQ(c.marchesAfter2s, flow->marches.size()) << what;
    }
}

TEST_F(MainCameraViewsTest, BagMoveBeforeAnyFightMoveEndsInOneStep) {
    ctrl->teamInitPos = Vector3{0, 0, 30};
    // No fight move has run yet and mSpeedDatatime has not been set by this test, and in that
    // state a single frame completes the whole move.
    camera->SwitchSoldierBagView(1, false);
    EXPECT_EQ(1, camera->bSwitchSoldierBagViewType);
    Frames(1);
    ExpectNear({0, 50, 14}, CameraTransform()->LocalPosition(), "bag position");
    // Back at 0, no bag move is under way; the window is told to show its view in the same step.
    EXPECT_EQ(0, camera->bSwitchSoldierBagViewType);
    EXPECT_EQ("BattleArrayWindow.ShowView", ui->Calls().back());
}

TEST_F(MainCameraViewsTest, SwitchViewCancelsABagMove) {
    AddTarget({0, 0, 10});
    // A small value spreads the bag move over several steps, unlike the test before, where it ends
    // in one.
    camera->mSpeedDatatime = 0.02f;
    camera->SwitchSoldierBagView(2, false);
    camera->SwitchView(true);
    // Checked before any frame runs, so the cancel happens inside SwitchView. Otherwise both moves
    // would steer the camera at once.
    EXPECT_EQ(0, camera->bSwitchSoldierBagViewType);
    Frames(20);
    EXPECT_EQ(GameCtrl::GameStatus::Fighting, ctrl->curGameStatus);
}

TEST_F(MainCameraViewsTest, FightViewAtOnce) {
    AddTarget({0, 0, 10});
    camera->SwitchSoldierBagView(1, false);
    // No frame runs in this test, so the status, the march and the music stop all come from the
    // call itself.
    camera->SwitchFightViewNoAni(true);
    EXPECT_EQ(GameCtrl::GameStatus::Fighting, ctrl->curGameStatus);
    // The first flag differs from the "111" that the animated arrival records.
    EXPECT_EQ(std::vector<std::string>{"011"}, flow->marches);
    EXPECT_EQ("BgmAudio2.StopMusic", audio->MusicCalls().back());
    EXPECT_EQ(1, camera->bSwitchSoldierBagViewType) << "the bag move goes on";
    // This call, unlike SwitchFightViewNoAni, ends the bag move and puts the camera on the fight
    // position straight away.
    camera->SwitchToFightView();
    EXPECT_EQ(0, camera->bSwitchSoldierBagViewType);
    ExpectNear(camera->fightPos, CameraTransform()->LocalPosition(), "fight view");
}

TEST_F(MainCameraViewsTest, StageCameraShowAndHide) {
    flow_test::LogCapture log;
    struct Case {
        GameType type;
        bool controlled;
        bool acts;
    };
    // The camera acts only if the control flag is set and the type is one of PVE, Boss and
    // SecretArea. PVP shows that the flag alone is not enough, the last case that the type alone
    // is not.
    const Case cases[] = {
        {GameType::PVE, true, true},  {GameType::Boss, true, true},  {GameType::SecretArea, true, true},
        {GameType::PVP, true, false}, {GameType::PVE, false, false},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.controlled);
        log.lines.clear();
        ctrl->mGameType = c.type;
        ctrl->SetCtrlStageCameraFOV(c.controlled);
        // The value that the hide has to remember, since the show must bring back exactly 60.
        cameraComponent->SetFieldOfView(60.0f);
        camera->SetPVECameraFOV(false);
        // The engine keeps a field of view above 0: "0" reads as its smallest value.
        EXPECT_EQ(!c.acts, cameraComponent->FieldOfView() == 60.0f) << what;
        // A mask of 0 draws no layer at all, so the hidden camera shows nothing even though its
        // field of view cannot quite reach 0.
        EXPECT_EQ(c.acts ? 0 : ~0, cameraComponent->CullingMask()) << what;
        camera->SetPVECameraFOV(true);
        EXPECT_EQ(60.0f, cameraComponent->FieldOfView()) << what;
        const std::string id = std::to_string(camera->InstanceId());
        // Other code may log during the same calls, so only the camera's own lines are kept for
        // the comparison.
        std::erase_if(log.lines,
                      [](const std::string& l) { return l.find("camera name") == std::string::npos; });
        const std::vector<std::string> expected =
            c.acts ? std::vector<std::string>{"camera name = Main Camera intance = " + id + " Hide 0",
                                              "camera name = Main Camera intance = " + id + " Show 60"}
                   : std::vector<std::string>{};
        EXPECT_EQ(expected, log.lines) << what;
        EXPECT_EQ(~0, cameraComponent->CullingMask()) << what;
    }
    log.lines.clear();
    camera->SetPVECameraFOV(true);
    EXPECT_TRUE(log.lines.empty()) << "a second show changes and logs nothing";
}

// A camera that sees every layer (mask -1) comes back with every layer after a hide and a show.
TEST_F(MainCameraViewsTest, FullCullingMaskSurvivesHideAndShow) {
    ctrl->SetCtrlStageCameraFOV(true);
    // The second round hides a camera that was itself restored, so it fails if the first show
    // leaves a stale saved mask. A mask of -1 has every bit set and is a real value, so it cannot
    // also stand for "nothing saved".
    for (int round = 0; round < 2; ++round) {
        camera->SetPVECameraFOV(false);
        EXPECT_EQ(0, cameraComponent->CullingMask());
        camera->SetPVECameraFOV(true);
        EXPECT_EQ(-1, cameraComponent->CullingMask()) << "round " << round;
    }
}

}  // namespace
}  // namespace camera_test

namespace camera_test {
namespace {

// Starts from the PVE pose for the moves that depend on the team's state: the eased follow between
// rounds and the turn to the fight rotation.
class MainCameraMovesTest : public CameraFixture {
protected:
    MainCameraMovesTest() {
        ctrl->mGameType = GameType::PVE;
        camera->InitCameraPos();
    }
};

// Between rounds the follow eases toward the goal by at most the re-formation speed per step.
TEST_F(MainCameraMovesTest, ReformationFollowIsSpeedLimited) {
    Target target({0, 0, 100});
    camera->AddTarget(&target);
    // This flag switches FollowTargets from the plain gain to the eased, speed-limited follow.
    team->SetbToBattleArray(true);
    // The easing goes on from tempTrans and not from the transform, so it must hold the camera's
    // position first, or the measured step would start elsewhere.
    camera->tempTrans = CameraTransform()->Position();
    const Vector3 start = camera->tempTrans;
    camera->FollowTargets(0.02f);
    EXPECT_TRUE(camera->IsMoving);
    EXPECT_FALSE(camera->IsArrived);
    const float moved = (camera->zSmoothTowardTarget - start).Magnitude();
    // With mBattleTrackSpeed at 7.5 a step of 0.02 s covers at most 0.15, however far off the goal
    // is.
    EXPECT_NEAR(7.5f * 0.02f, moved, 1e-4f);
    // FollowTargets only starts a short move toward the eased point; the transform gets there over
    // the following frames.
    Frames(6);
    ExpectNear(camera->zSmoothTowardTarget, CameraTransform()->Position(), "the 0.1 s move ended there");
}

TEST_F(MainCameraMovesTest, TurnToTheFightRotation) {
    // Selects the style whose goal is (45, 0, 0). The field fightQuaternion keeps its -24 turn, as
    // checked below, so the goal is not read from it.
    team->bCameraView = false;
    camera->CameraRation();
    Frames(15);
    EXPECT_FALSE(CameraTransform()->Rotation() == Quaternion::Euler(45, 0, 0)) << "not fighting: ignored";
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    camera->CameraRation();
    // The same number of frames as in the ignored call above, so the different result comes from
    // the status alone.
    Frames(15);
    EXPECT_TRUE(CameraTransform()->Rotation() == Quaternion::Euler(45, 0, 0)) << "style B goal";
    EXPECT_TRUE(camera->fightQuaternion == Quaternion::Euler(45, -24, 0));
    ctrl->mGameType = GameType::PVP;
    EXPECT_TRUE(camera->IgnoreCameraRation());
}

TEST_F(MainCameraMovesTest, MainPosIsTheFirstTarget) {
    // With no target the point is worked back from the camera: a follow goal is point plus offset,
    // so position minus offset gives the point being looked at.
    ExpectNear(CameraTransform()->Position() - camera->offset, camera->GetMainPos(), "no target");
    Target a({3, 0, 7});
    Target b({9, 0, 9});
    camera->AddTarget(&a);
    camera->AddTarget(&b);
    // The first target in the order of adding, not the mean, which would be (6, 0, 8). Removing it
    // moves the next one up.
    ExpectNear({3, 0, 7}, camera->GetMainPos(), "first target");
    camera->Remove(&a);
    ExpectNear({9, 0, 9}, camera->GetMainPos(), "removed");
}

}  // namespace
}  // namespace camera_test

namespace camera_test {
namespace {

// Follows a real fighter component in place of the test's own Target, going through the links that
// battle code uses.
class MainCameraUnitsTest : public CameraFixture {};

// A battle unit followed through the seam is dropped once its object is destroyed.
TEST_F(MainCameraUnitsTest, DestroyedUnitIsDropped) {
    engine::GameObject* go = engine::GameObject::Create("unit");
    go->GetTransform()->SetPosition(Vector3{0, 0, 30});
    auto* unit = FakeBehaviourManager::AddComponent<units_test::TestFighter>(go);
    // The unit is handed over by reference and the camera does not keep it alive, so it has to
    // notice by itself when the unit's object is gone.
    BattleLinks::Presentation().AddCameraTarget(*unit);
    ExpectNear({0, 0, 30}, BattleLinks::Presentation().GetAveragePos(), "followed");
    engine::DestroyImmediate(go);
    // Called for its side effect: the list is cleaned while the mean is worked out, so the
    // destroyed unit would still be in it without this call.
    camera->GetAveragePos();
    EXPECT_TRUE(camera->targets.empty());
}

}  // namespace
}  // namespace camera_test
