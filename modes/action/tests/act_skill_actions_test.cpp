// The skill actions that move the caster or place an effect: the sprint's rush, mark and
// obstacles, the teleport's hiding and its end before the rush, and the direction skill's turn.
#include <gtest/gtest.h>

#include "modes/action/act_nav_obstacle.h"
#include "modes/action/act_skill_actions.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/tests/skill_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/nav_mesh_obstacle.h"
#include "platform/render/text_mesh.h"

namespace {

using skill_test::Log;

// Keys of the rows built in the fixture's constructor. kDirectionNoRow does have a skill row; what
// it lacks is a row for its effect id 55555.
constexpr std::int32_t kSprint = 9201;
constexpr std::int32_t kShortSprint = 9202;
constexpr std::int32_t kBareSprint = 9203;
constexpr std::int32_t kTeleport = 9301;
constexpr std::int32_t kDirection = 9401;
constexpr std::int32_t kDirectionNoEffect = 9402;
constexpr std::int32_t kDirectionNoRow = 9403;
constexpr std::int32_t kDirectionWorld = 9404;
constexpr std::int32_t kRushEffect = 30001;
constexpr std::int32_t kGroundEffect = 30002;

// Holds two roles with navigation agents, so that sprints can overlap, and a boss without one,
// standing at server x 100, which is one scene unit along +x. The single obstacle shows whether
// the obstacle manager has switched the obstacles off.
class ActSkillActionsTest : public skill_test::SkillFixture {
protected:
    ActSkillActionsTest() {
        // Returns a function that fills one row. Both parameters are captured by value because the
        // returned function runs after this call has ended. ShiftDis 600 at ShiftSpeed 1200 gives
        // a rush of 0.5 s over 6 scene units.
        auto sprint = [](std::int32_t id, std::int32_t duration) {
            return [id, duration](::Arpg_Skill& r) {
                r.ID = id;
                r.ReleaseType = 806;
                r.ShiftDis = 600;
                r.ShiftSpeed = 1200;
                r.WarningLength = 1000;
                r.ClientDuration = duration;
                r.SkillEffcet = kRushEffect;
                r.ActionID2 = "rush";
            };
        };
        // The EffectDelay of 100 is in milliseconds, so a single update of 0.2 s carries these
        // skills into their effect phase.
        auto direction = [](std::int32_t id, std::int32_t effect) {
            return [id, effect](::Arpg_Skill& r) {
                r.ID = id;
                r.ReleaseType = 1001;
                r.SkillEffcet = effect;
                r.EffectDelay = 100;
                r.ClientDuration = 5;
            };
        };
        Skills(
            sprint(kSprint, 5), sprint(kShortSprint, 0),
            [](::Arpg_Skill& r) {
                // Leaves out the warning length, the effect and the rush animation, so the sprint
                // has to run without a mark and without an animation name.
                r.ID = kBareSprint;
                r.ReleaseType = 806;
                r.ShiftDis = 100;
                r.ShiftSpeed = 1000;
                r.ClientDuration = 5;
            },
            direction(kDirection, kRushEffect), direction(kDirectionNoEffect, 0),
            direction(kDirectionNoRow, 55555), direction(kDirectionWorld, kGroundEffect),
            [](::Arpg_Skill& r) {
                // There is no ShiftDis here: the teleport's time comes from the distance to its
                // target, at 100 server units, one scene unit, a second.
                r.ID = kTeleport;
                r.ReleaseType = 701;
                r.ShiftSpeed = 100;
                r.Radius = 50.0f;
                r.WarningLength = 500;
                r.ClientDuration = 0;
                r.SkillEffcet = kRushEffect;
            });
        // The first list makes the effect rows; the second names those that stand in the world
        // instead of on the caster.
        Effects({ActSkillSprintAction::kPathEffect, ActSkillTeleportAction::kDestinationEffect, kRushEffect,
                 kGroundEffect},
                {kGroundEffect});
        // The manager has to exist before the rock gets its ActNavObstacle below, because that
        // component enters itself into the manager's list when it is added.
        ActScene::ObstacleMgr = std::make_unique<ActNavObstacleMgr>();
        caster = Make(1, ArpgSpriteType::RoleSprite, 1);
        other = Make(3, ArpgSpriteType::RoleSprite, 1);
        enemy = Make(2, ArpgSpriteType::BossSprite, 2, 100, 0);
        for (ActEntity* e : {caster, other})
            e->navAi = e->gameObject->AddComponent<engine::NavMeshAgent>();
        engine::GameObject* rock = engine::GameObject::Create("Rock");
        obstacle = rock->AddComponent<engine::NavMeshObstacle>();
        rock->AddComponent<ActNavObstacle>();
        // Drops what the setup logged, so that the tests count only the lines of their own skills.
        Log().lines.clear();
    }
    // Builds a record aimed at entity 2, then sets the main target position on its own, in server
    // units: an x of 100000 lies 1000 scene units away.
    std::shared_ptr<ArpgAttackResponse> Rush(std::int32_t attacker, std::int32_t skill, float x, float y) {
        auto r = Create(attacker, skill, {At(2)});
        r->mainTargetPos = {x, y};
        return r;
    }
    // An effect object carrying the sprint mark and the countdown.
    static engine::GameObject* MarkObject(InstructForwardSize*& size, WarnCooldown*& cd) {
        engine::GameObject* obj = engine::GameObject::Create("Mark");
        size = obj->AddComponent<InstructForwardSize>();
        // The parts are children of the mark, so the sizes and positions the tests read are
        // relative to it.
        for (auto* part : {&size->body, &size->head}) {
            engine::GameObject* child = engine::GameObject::Create("Part");
            child->GetTransform()->SetParent(obj->GetTransform(), false);
            *part = child->GetTransform();
        }
        cd = obj->AddComponent<WarnCooldown>();
        cd->Txt_Warnning = obj->AddComponent<engine::TextMesh>();
        return obj;
    }

    ActEntity* caster = nullptr;
    ActEntity* other = nullptr;
    ActEntity* enemy = nullptr;
    engine::NavMeshObstacle* obstacle = nullptr;
};

// At 12 units a second the point 1000 units away would take over 80 seconds, so only the shift
// time can end this rush. The steps of 0.125 are exact in binary, and four of them make exactly
// 0.5 with no rounding at the limit.
TEST_F(ActSkillActionsTest, ASprintRushesAtMostItsShiftTimeWithTheObstaclesOff) {
    skill_test::ErrorLines errors;
    SkillsOf(*caster).OnSyncAttack(Rush(1, kSprint, 100000, 0));
    auto* sprint = dynamic_cast<ActSkillSprintAction*>(Running(*caster));
    ASSERT_NE(sprint, nullptr);
    EXPECT_FLOAT_EQ(sprint->maxTime, 0.5f);
    ASSERT_NE(sprint->warnEffect, nullptr);
    InstructForwardSize* size = nullptr;
    WarnCooldown* cd = nullptr;
    // The loaded object is handed over by hand. This callback sizes the mark and picks up the
    // countdown, so neither can be checked before it.
    sprint->warnEffect->OnObjLoaded(MarkObject(size, cd));
    EXPECT_EQ(size->body->LocalScale(), (engine::Vector3{1.5f, 5.0f, 1.0f}))
        << "6 units long, 1.5 bodies wide";
    // The head takes the last of the 6 units: the body is 5 long, and the head's centre lies at
    // 5.5.
    EXPECT_FLOAT_EQ(size->head->LocalPosition().z, 5.5f);
    EXPECT_EQ(sprint->Cooldown.Get(), cd);
    EXPECT_FALSE(caster->IsCanPlayAnim);

    sprint->Update(0.125f);  // EffectDelay 0: the effect phase and the rush begin
    EXPECT_EQ(sprint->State(), eActActionState::Effect);
    EXPECT_TRUE(sprint->IsRush);
    // Only the beginning of the line is compared, since more text may follow the skill id.
    EXPECT_TRUE(errors.HasPrefix("开始冲刺：9201  "));
    EXPECT_TRUE(Log().Has("1 anim rush -1 -1 "));
    EXPECT_TRUE(Log().Has("1 move 1")) << "a Sprint move to the main target";
    // ShiftSpeed 1200 in server units is 12 scene units a second.
    EXPECT_FLOAT_EQ(caster->Model->speed, 12.0f);
    EXPECT_FALSE(obstacle->Enabled());
    EXPECT_FALSE(caster->IsCanPlayAnim);
    EXPECT_EQ(cd->Txt_Warnning->Text(), "") << "below one second left: no number";
    for (int i = 0; i < 2; ++i)
        sprint->Update(0.125f);
    EXPECT_TRUE(sprint->IsRush);
    sprint->Update(0.125f);  // 0.5 s although far from the point
    EXPECT_FALSE(sprint->IsRush);
    EXPECT_TRUE(errors.HasPrefix("冲刺结束;"));
    EXPECT_TRUE(obstacle->Enabled());
    EXPECT_TRUE(caster->IsCanPlayAnim) << "no ActionID3, IsCanPlayAnim still ends true";
    // The rush animation is started once, not again on each update of the rush.
    EXPECT_EQ(Log().Count("1 anim rush -1 -1 "), 1u);
    // The rush effect ends with the rush, while the mark follows the warning length of 1000 ms and
    // is still there at 0.5 s.
    EXPECT_EQ(sprint->effect, nullptr);
    EXPECT_NE(sprint->warnEffect, nullptr);
    // Five more steps reach 1.125 s. At exactly 1.0 s the remaining time is 0, which does not yet
    // end the warning, so the step after it is needed.
    for (int i = 0; i < 5; ++i)
        sprint->Update(0.125f);
    EXPECT_EQ(sprint->warnEffect, nullptr) << "the mark goes with the warning";
}

// With ClientDuration 0 the second update ends the whole action while 0.4 s of the rush are left.
// The release itself must take the caster out of SprintEntitys, or the obstacles would stay off
// for good.
TEST_F(ActSkillActionsTest, ASprintEndedBeforeItsRushTakesItsCasterOffTheObstacles) {
    SkillsOf(*caster).OnSyncAttack(Rush(1, kShortSprint, 100000, 0));
    ActSkillAction* sprint = Running(*caster);
    sprint->Update(0.1f);
    EXPECT_FALSE(obstacle->Enabled());
    sprint->Update(0.1f);
    EXPECT_TRUE(SkillsOf(*caster).mSkills.empty());
    EXPECT_TRUE(obstacle->Enabled());
    EXPECT_TRUE(ActScene::ObstacleMgr->SprintEntitys.empty());
}

TEST_F(ActSkillActionsTest, ASprintWithoutAnimationsPlaysNoneAndStillEndsAnimatable) {
    SkillsOf(*caster).OnSyncAttack(Rush(1, kBareSprint, 100000, 0));
    auto* sprint = dynamic_cast<ActSkillSprintAction*>(Running(*caster));
    ASSERT_NE(sprint, nullptr);
    EXPECT_EQ(sprint->warnEffect, nullptr) << "no warning length, no mark";
    sprint->Update(0.05f);
    EXPECT_TRUE(sprint->IsRush);
    EXPECT_FALSE(caster->IsCanPlayAnim);
    sprint->Update(0.05f);
    EXPECT_FALSE(sprint->IsRush) << "0.1 s of 100 at 1000";
    EXPECT_TRUE(caster->IsCanPlayAnim);
    // Looks for the start of any animation name beginning with r, which would catch "rush" as well
    // as its variants.
    for (const auto& l : Log().lines)
        EXPECT_EQ(l.find(" anim r"), std::string::npos) << l;
}

// Sprinting entities are held once each: the caster is added twice, yet one removal takes it out.
// The obstacles come back only when the set is empty, so the second role keeps them off after the
// caster has left.
TEST_F(ActSkillActionsTest, TheObstaclesStayOffUntilTheLastSprintEnds) {
    ActNavObstacleMgr& mgr = *ActScene::ObstacleMgr;
    mgr.AddNavEntity(caster);
    mgr.AddNavEntity(other);
    mgr.AddNavEntity(caster);
    EXPECT_EQ(mgr.SprintEntitys.size(), 2u);
    mgr.RemoveNavEntity(caster);
    EXPECT_FALSE(obstacle->Enabled());
    EXPECT_FALSE(mgr.IsEnable);
    // Enabled during the sprint: registered, its own state kept until the next change.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    auto* wallObstacle = wall->AddComponent<engine::NavMeshObstacle>();
    wall->AddComponent<ActNavObstacle>();
    EXPECT_EQ(mgr.obstacles.size(), 2u);
    EXPECT_TRUE(wallObstacle->Enabled());
    mgr.RemoveNavEntity(other);
    EXPECT_TRUE(obstacle->Enabled());
    EXPECT_TRUE(mgr.IsEnable);

    mgr.AddNavEntity(enemy);  // no navigation agent
    EXPECT_TRUE(mgr.SprintEntitys.empty());
    EXPECT_TRUE(obstacle->Enabled());
    // Deactivating the object is enough to take its obstacle off the list; no call to the manager
    // is needed.
    wall->SetActive(false);
    EXPECT_EQ(mgr.obstacles.size(), 1u) << "a disabled obstacle leaves the list";
    // Clear forgets the registered obstacles but does not switch them, so the rock's obstacle
    // stays enabled.
    mgr.Clear();
    EXPECT_TRUE(mgr.obstacles.empty());
    EXPECT_TRUE(obstacle->Enabled());
}

// The removed role never reaches RemoveNavEntity. If its entry still counted, the set would not
// become empty when the caster leaves, and the obstacles would stay off with nobody sprinting.
TEST_F(ActSkillActionsTest, AnEntityGivenBackWhileItSprintsNoLongerHoldsTheObstaclesOff) {
    ActNavObstacleMgr& mgr = *ActScene::ObstacleMgr;
    mgr.AddNavEntity(caster);
    mgr.AddNavEntity(other);
    ActScene::EntityService->RemoveEntity(other);  // gone without its sprint's end
    mgr.RemoveNavEntity(caster);
    EXPECT_TRUE(mgr.IsEnable);
    EXPECT_TRUE(obstacle->Enabled());
    EXPECT_TRUE(mgr.SprintEntitys.empty());
}

// The caster is hidden twice, first by deactivating its object and later by switching its models
// off. The action ends after 0.7 s of a 10 s rush, so its release has to bring back both, along
// with the right to play animations.
TEST_F(ActSkillActionsTest, ATeleportEndingBeforeItsRushShowsItsCasterAgain) {
    skill_test::ErrorLines errors;
    SkillsOf(*caster).OnSyncAttack(Rush(1, kTeleport, 1000, 0));
    auto* teleport = dynamic_cast<ActSkillTeleportAction*>(Running(*caster));
    ASSERT_NE(teleport, nullptr);
    EXPECT_FLOAT_EQ(teleport->maxTime, 10.0f) << "10 units at 1 unit a second";
    ASSERT_NE(teleport->warnEffect, nullptr);
    EXPECT_EQ(teleport->warnEffect->Position, (engine::Vector3{10.0f, 0.0f, 0.0f})) << "at the destination";
    teleport->warnEffect->OnObjLoaded(engine::GameObject::Create("Circle"));
    EXPECT_FLOAT_EQ(teleport->warnEffect->_scale, 3.0f) << "(50 x 1 / 100 + 1) x 2";
    EXPECT_FALSE(caster->gameObject->ActiveSelf()) << "gone at the animation step";

    teleport->Update(0.6f);
    EXPECT_TRUE(errors.HasPrefix("开始潜行：9301  "));
    EXPECT_TRUE(Log().Has("1 models off"));
    EXPECT_TRUE(teleport->IsRush);
    teleport->Update(0.1f);  // ClientDuration 0: over long before the 10 s rush
    EXPECT_TRUE(SkillsOf(*caster).mSkills.empty());
    EXPECT_TRUE(caster->gameObject->ActiveSelf());
    EXPECT_TRUE(Log().Has("1 models on"));
    EXPECT_TRUE(caster->IsCanPlayAnim);
}

// The angle is set to 10 after the skill has started, so that a turn made at the start cannot pass
// for the one at the effect step. A skill with effect id 0 still turns its caster, while an id
// without a row leaves the angle at 10.
TEST_F(ActSkillActionsTest, ADirectionSkillTurnsItsCasterAtTheEffectStep) {
    struct Case {
        std::int32_t skill;
        float angleAfter;
        bool effect;
    };
    // The target stands along +x (yaw 90); a missing effect row stops before the turn.
    for (const Case& c : {Case{kDirection, 90.0f, true}, Case{kDirectionNoEffect, 90.0f, false},
                          Case{kDirectionNoRow, 10.0f, false}}) {
        SkillsOf(*caster).OnSyncAttack(Create(1, c.skill, {At(2)}));
        ActSkillAction* action = Running(*caster);
        caster->SetAngle(10.0f);
        action->Update(0.2f);
        EXPECT_EQ(action->State(), eActActionState::Effect);
        EXPECT_FLOAT_EQ(caster->Angle(), c.angleAfter) << c.skill;
        EXPECT_EQ(action->effect != nullptr, c.effect) << c.skill;
        // Ends this round's action, so that Running finds the new one in the next round.
        SkillsOf(*caster).OnDestorySkills();
    }
}

// The boss stands at server x 100, so an effect placed in the world appears at scene x 1 and not
// at the caster's own position.
TEST_F(ActSkillActionsTest, AWorldEffectOfADirectionSkillStandsAtTheTarget) {
    SkillsOf(*caster).OnSyncAttack(Create(1, kDirectionWorld, {At(2)}));
    ActSkillAction* action = Running(*caster);
    action->Update(0.2f);
    ASSERT_NE(action->effect, nullptr);
    EXPECT_EQ(action->effect->Position, (engine::Vector3{1.0f, 0.0f, 0.0f}));
    SkillsOf(*caster).OnDestorySkills();
    EXPECT_TRUE(Showing(kGroundEffect).empty()) << "the release destroys the held effect";
}

}  // namespace
