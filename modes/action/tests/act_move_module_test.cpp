// Movement: server paths, the position check, sprints and knock-backs with their waiting paths,
// speed changes mid-segment, stops; the smooth turn; the navigation module of other entities.
#include <gtest/gtest.h>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_move_module.h"
#include "modes/action/act_state_module.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh_agent.h"

namespace {

// Fixture with one entity that has the state and move modules, both created through EntityService.
// Tests start a path, step time with Frames or Seconds, and read position and state. At speed 1 a
// segment lasts as many seconds as it has units, so the expected positions can be worked out by
// hand. Tests that need another speed set it themselves.
class ActMoveTest : public action_test::ActionFixture {
protected:
    ActMoveTest() {
        // Both types are registered before CreateHero, so that the new entity gets them.
        ActModuleRegistry::Register<ActStateModule>();
        ActModuleRegistry::Register<ActMoveModlue>();
        MapCsUpdateMgr::Instance().Reset();
        ActScene::EntityService = std::make_unique<EntityService>();
        ActScene::ActLuaMgr = std::make_unique<action_test::RecordingMgr>();
        LoadAllTemplates();
        e = ActScene::EntityService->CreateHero(ArpgSpriteType::BaseSprite,
                                                Object(5, ArpgSpriteType::BaseSprite, 2), 1);
        move = e->GetModule<ActMoveModlue>();
        state = e->GetModule<ActStateModule>();
        move->SetSpeed(1.0f);
    }
    ~ActMoveTest() override {
        // OnRelease runs while the service and ActLuaMgr still exist, so modules shutting down can
        // reach both.
        ActScene::EntityService->OnRelease();
        ActScene::EntityService.reset();
        ActScene::ActLuaMgr.reset();
        MapCsUpdateMgr::Instance().Reset();
    }
    // Server points are in hundredths of a scene unit; y runs along −z.
    static ActMoveModlue::Path PathOf(std::vector<std::pair<float, float>> pts) {
        // For example {100, -200} stands for the scene point (1, 0, 2).
        auto p = std::make_shared<std::vector<ArgpPosition2D>>();
        for (auto [x, y] : pts)
            p->push_back({x, y});
        return p;
    }
    void Frames(int n) {
        // One step is a player frame followed by one pass of the update manager, so module updates
        // stay in line with the clock.
        for (int i = 0; i < n; ++i) {
            player.RunFrame();
            MapCsUpdateMgr::Update();
        }
    }
    // Assumes 30 frames per second. Adding 0.5 rounds to the nearest frame, so a product just
    // under a whole number does not lose one: 1.2 s gives 36 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }

    ActEntity* e = nullptr;
    ActMoveModlue* move = nullptr;
    ActStateModule* state = nullptr;
};

TEST_F(ActMoveTest, PathsOfOneAndThreePoints) {
    move->StartMove(PathOf({{100, 0}}), eActMoveType::SyncMove);
    EXPECT_EQ(state->CurState(), eEntityState::Move);
    Seconds(0.5f);
    // The tolerance of 0.04 covers one missed frame, which is 1/30 or about 0.033 units at speed
    // 1.
    EXPECT_NEAR(e->Position().x, 0.5f, 0.04f)
        << "from where it stands (a new type joins the registry a pass late)";
    Seconds(0.6f);
    EXPECT_NEAR(e->Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(state->CurState(), eEntityState::Idle);
    EXPECT_FALSE(move->IsRunAction);

    // Point 0 is (5, 0, -5), about 6.4 units away and so too near for the start check to jump to
    // it. The entity walks from (1, 0, 0) straight to point 1 at (1, 0, 1), then on to (1, 0, 2).
    move->StartMove(PathOf({{500, 500}, {100, -100}, {100, -200}}), eActMoveType::SyncMove);
    Seconds(0.9f);
    EXPECT_NEAR(e->Position().z, 0.9f, 1e-3f) << "point 0 is never aimed at";
    EXPECT_NEAR(e->Position().x, 1.0f, 1e-4f);
    Seconds(1.2f);
    EXPECT_NEAR(e->Position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(e->Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(state->CurState(), eEntityState::Idle);
}

TEST_F(ActMoveTest, TheStartCheckJumpsOnlyBeyondTenUnits) {
    struct Case {
        float gap;
        float xAfterStart;
    };
    // With a gap of 12 the entity is set onto point 0 at once. With 9 it stays at x = 0 and walks
    // from there.
    for (const Case c : {Case{12.0f, 12.0f}, Case{9.0f, 0.0f}}) {
        // Back to the origin, as the case before may have moved the entity.
        e->SetPosition({0, 0, 0}, false, true);
        move->StopMove();
        move->StartMove(PathOf({{c.gap * 100, 0}, {c.gap * 100 + 100, 0}}), eActMoveType::SyncMove);
        EXPECT_NEAR(e->Position().x, c.xAfterStart, 1e-4f) << c.gap;
    }
}

TEST_F(ActMoveTest, SprintsReplaceServerPathsWhichWaitForThem) {
    move->StartMove(PathOf({{0, 0}, {1000, 0}}), eActMoveType::SyncMove);
    Seconds(0.5f);
    // The sprint runs from about (0.5, 0, 0) to (0, 0, -1), roughly 1.12 units, so the 1.2 s below
    // is enough to finish it.
    move->StartMove(PathOf({{0, 100}}), eActMoveType::Sprint);
    EXPECT_EQ(move->moveType, eActMoveType::Sprint);
    // A server path that arrives during a sprint is kept in lastSyncInfo and does not interrupt
    // it.
    move->StartMove(PathOf({{0, 0}, {-300, 100}}), eActMoveType::SyncMove);
    EXPECT_EQ(move->moveType, eActMoveType::Sprint) << "the server path waits";
    ASSERT_NE(move->lastSyncInfo, nullptr);
    Seconds(1.2f);
    EXPECT_EQ(move->moveType, eActMoveType::SyncMove) << "started when the sprint ended";
    EXPECT_EQ(move->lastSyncInfo, nullptr);
    EXPECT_NEAR(move->TargetPosition.x, -3.0f, 1e-4f);
}

TEST_F(ActMoveTest, AKnockBackWaitsForASprintAndKeepsTheFacing) {
    e->SetAngle(45.0f);
    move->StartMove(PathOf({{100, 0}}), eActMoveType::Sprint);
    move->StartMove(PathOf({{0, 300}}), eActMoveType::Repel);
    EXPECT_EQ(move->moveType, eActMoveType::Sprint);
    Seconds(1.1f);
    ASSERT_EQ(move->moveType, eActMoveType::Repel);
    // The facing is read after the sprint has ended, since the sprint may turn the entity. Only
    // the knock-back must leave the angle alone.
    const float facing = e->Angle();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(e->Angle(), facing) << "knocked back without turning";
    EXPECT_LT(e->Position().z, -0.5f);
}

TEST_F(ActMoveTest, TwoEqualPointsEndTheMove) {
    // Points 1 and 2 are the same, giving a segment of length 0. It ends the whole path, so the
    // entity stops at x = 1 and never heads for x = 3.
    move->StartMove(PathOf({{0, 0}, {100, 0}, {100, 0}, {300, 0}}), eActMoveType::SyncMove);
    Seconds(1.2f);
    EXPECT_FALSE(move->IsRunAction);
    EXPECT_NEAR(e->Position().x, 1.0f, 1e-4f) << "the points after the pair are not visited";
    EXPECT_EQ(state->CurState(), eEntityState::Idle);
}

TEST_F(ActMoveTest, SpeedChangesApplyToTheWholeSegment) {
    move->StartMove(PathOf({{200, 0}}), eActMoveType::SyncMove);
    Seconds(1.0f);
    EXPECT_NEAR(move->moveDt, 2.0f, 1e-5f);
    // The duration is recomputed for the whole segment, 2 units at speed 2, while the elapsed time
    // is kept. The 1 s already spent therefore fills the new 1 s, and the entity goes from x = 1
    // to x = 2 on the next frame.
    move->SetSpeed(2.0f);
    EXPECT_NEAR(move->moveDt, 1.0f, 1e-5f);
    Frames(1);
    EXPECT_FALSE(move->IsRunAction) << "1 s of 1 s: ends on the next frame";
    EXPECT_NEAR(e->Position().x, 2.0f, 1e-4f);

    // With speed 0 the segment has no end: the move stays active but the position does not change.
    move->SetSpeed(0.0f);
    move->StartMove(PathOf({{400, 0}}), eActMoveType::SyncMove);
    Seconds(2.0f);
    EXPECT_TRUE(move->IsRunAction) << "speed 0: an endless segment";
    EXPECT_NEAR(e->Position().x, 2.0f, 1e-4f);
}

TEST_F(ActMoveTest, StopMoveIdlesOnlyFromMove) {
    move->StartMove(PathOf({{500, 0}}), eActMoveType::SyncMove);
    move->StopMove();
    EXPECT_EQ(state->CurState(), eEntityState::Idle);
    EXPECT_FALSE(move->IsRunAction);
    // Asserted because the check below means nothing unless the skill state was really entered.
    // StopMove must not replace it with Idle.
    ASSERT_TRUE(state->EnterState(eEntityState::Skill, EntityStateParam{}, Target{}));
    move->StopMove();
    EXPECT_EQ(state->CurState(), eEntityState::Skill);
}

TEST_F(ActMoveTest, AHeldBackPathStartsOnRelease) {
    move->SetLockMove(true);
    move->StartMove(PathOf({{100, 0}}), eActMoveType::SyncMove);
    EXPECT_FALSE(move->IsRunAction);
    // The path kept during the lock starts inside this call, with no frame in between.
    move->SetLockMove(false);
    EXPECT_TRUE(move->IsRunAction);
    EXPECT_EQ(ActMoveModlue::VecString({1.5f, 0.0f, -2.0f}), "(1.5,0,-2)");
}

TEST_F(ActMoveTest, SmoothTurnsTakeTheShortArcOnce) {
    engine::GameObject* obj = engine::GameObject::Create("Soldier");
    auto* smooth = obj->AddComponent<SmoothDirection>();
    smooth->SetDirection({0, 350, 0}, ActSmoothParam{});
    EXPECT_TRUE(smooth->IsFinish()) << "the first turn after enabling jumps";
    // From 350 to 10 the short arc is 20 degrees through 0. At 0.3 s it takes 9 frames, so the 2 +
    // 8 frames run here complete it.
    smooth->SetDirection({0, 10, 0}, ActSmoothParam(eActSmoothType::Move, 0.3f));
    Frames(2);
    smooth->SetDirection({0, 10, 0}, ActSmoothParam(eActSmoothType::Move, 5.0f));
    EXPECT_NEAR(smooth->smoothAllTime, 0.3f, 1e-6f) << "the same angles start no second turn";
    const float yaw = obj->GetTransform()->LocalEulerAngles().y;
    // Euler yaw wraps at 360, so halfway values lie above 350 or below 10. A turn the long way
    // round would show values in between.
    EXPECT_TRUE(yaw > 350.0f || yaw < 10.0f) << yaw << " passes through 0";
    Frames(8);
    EXPECT_TRUE(smooth->IsFinish());
    EXPECT_NEAR(obj->GetTransform()->LocalEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(ActMoveTest, OtherEntitiesHaveNoAgent) {
    // An id that differs from the entity's roleId, so the entity is not the player's own role.
    ActGameModel::UserId = 999;
    ActNavAiModlue nav;
    nav.OnInit(e);
    nav.Show();
    EXPECT_EQ(nav.navAi.Get(), nullptr);
    // Without an agent there is nothing to test the point against, and the move is allowed.
    EXPECT_TRUE(nav.TryCanMove({100, 0, 100}));
    nav.SetNavMove({1, 0, 1});
    Frames(3);
    EXPECT_EQ(e->Position().x, 0.0f);
}

}  // namespace

namespace {

TEST_F(ActMoveTest, TheOwnRoleGetsItsAgentAndLosesItOnHide) {
    // Matching the entity's roleId makes it the own role, the case in which Show creates an agent.
    ActGameModel::UserId = e->Model->roleId;
    ActNavAiModlue nav;
    nav.OnInit(e);
    nav.Show();
    engine::NavMeshAgent* agent = nav.navAi.Get();
    ASSERT_NE(agent, nullptr);
    // The name ends in 5, the number the fixture created the entity with.
    EXPECT_EQ(agent->GetGameObject()->Name(), "NavMesh_5");
    nav.SetSpeed(4.0f);
    EXPECT_FLOAT_EQ(agent->Speed(), 4.0f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 99999.0f);
    EXPECT_FALSE(nav.TryCanMove({0, 0, 0})) << "no mesh here: the warp fails";
    nav.Hide();
    EXPECT_EQ(nav.navAi.Get(), nullptr);
}

}  // namespace
