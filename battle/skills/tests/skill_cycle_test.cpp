// The cast cycle of the skill base: cooldowns and the three readiness rules, the start with its
// reach rules, approach and facing, the Skilling end conditions, repeats, interruption, the
// forced critical roll, and a skill without a row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/skills/tests/skill_cycle_fixture.h"
#include "battle/units/battle_modes.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"

namespace cycle_test {
namespace {

using Strings = std::vector<std::string>;

class SkillCycleTest : public CycleFixture {};

// Its action-target search always finds the one unit it is given.
class OneTargetSkill : public Skill {
public:
    // The list is replaced, not added to, so a test that applies the skill many times has exactly
    // one target in it each time.
    void FindNewActionTargets() override { characterScript->CurSkillActionTargets() = {target}; }
    // Has to be set before the skill is applied: the search puts this pointer in the list
    // unchecked, so a null would become an entry.
    ICharacter* target = nullptr;
};

// One skill goes through three casts. The first is timed through its whole cooldown, the second is
// cut short by ResetCastCD, and the third finds no target. The row's CoolTime is 3 s, so the first
// cast gives ready again at applied + 3, checked just before at 2.9 and just after at 3.01.
TEST_F(SkillCycleTest, CoolTimeCountsFromTheApplicationAndAMissedTargetAddsHalfASecond) {
    CastRow(100, SkillTypeEnum::ActiveSkills, 3.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    CycleFighter* enemy = Unit({0, 0, 1}, kEnemyLayer);
    caster->target = enemy;
    auto s = Make(caster, 100);
    RunUntil(10.0f);
    EXPECT_TRUE(s->CanUseSkill()) << "never cast";
    s->UseSkill(false);
    const float applied = Skill::time();
    // Compared exactly, not with a tolerance: no frame runs between the cast and the reading, so
    // both are the same clock value.
    EXPECT_EQ(s->lastCastTime, applied);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling);
    EXPECT_FALSE(s->CanUseSkill()) << "running";
    s->SkillFinished(true, nullptr);
    EXPECT_EQ(ends, Strings{"ok 100"});
    RunUntil(applied + 2.9f);
    EXPECT_FALSE(s->CanUseSkill());
    RunUntil(applied + 3.01f);
    EXPECT_TRUE(s->CanUseSkill());

    // This cast ends at once but has already stamped its time, so the skill is cooling down
    // although nothing is running. ResetCastCD then makes it ready without the clock moving.
    s->UseSkill(false);
    s->SkillFinished(true, nullptr);
    EXPECT_FALSE(s->CanUseSkill());
    s->ResetCastCD();
    EXPECT_TRUE(s->CanUseSkill()) << "ready at once after ResetCastCD";

    caster->target = nullptr;  // nobody to find either
    const float missed = Skill::time();
    s->UseSkill(false);
    // The list still holds the two successes from above, so only its last entry belongs to this
    // cast.
    EXPECT_EQ(ends.back(), "fail 100");
    EXPECT_FALSE(s->isRunning);
    // The half second is added by stamping the cast later than it happened, not by a longer
    // CoolTime. With a CoolTime of 3 the skill is ready at missed + 0.5 + 3 = missed + 3.5, so 3.4
    // is too early and 3.52 is enough.
    EXPECT_FLOAT_EQ(s->lastCastTime, missed + 0.5f);
    RunUntil(missed + 3.4f);
    EXPECT_FALSE(s->CanUseSkill());
    RunUntil(missed + 3.52f);
    EXPECT_TRUE(s->CanUseSkill());
}

// Unlike a missed target, a dead caster gets no extra half second: the stamp is the time of the
// attempt itself, and the 2 s CoolTime runs from there.
TEST_F(SkillCycleTest, ADeadCasterFailsAtOnceAndStartsTheCooldown) {
    CastRow(101, SkillTypeEnum::NomalAttack, 2.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    caster->target = Unit({0, 0, 1}, kEnemyLayer);
    auto s = Make(caster, 101);
    RunUntil(1.0f);
    caster->hp = 0;
    EXPECT_FALSE(s->CanUseSkill());
    s->UseSkill(false);
    EXPECT_EQ(ends, Strings{"fail 101"}) << "the releaser hears of the failure";
    EXPECT_FALSE(s->isRunning);
    EXPECT_EQ(s->lastCastTime, Skill::time());
    EXPECT_EQ(caster->Count("play atk"), 0);
    EXPECT_EQ(caster->Count("idle"), 0) << "a dead caster is not set idle";
    RunUntil(s->lastCastTime + 1.9f);
    // The caster has to live again before the cooldown is checked. With hp still 0 the skill would
    // refuse for that reason alone, and the check would say nothing about the cooldown.
    caster->hp = 50;  // revived
    EXPECT_FALSE(s->CanUseSkill()) << "the cooldown started";
    RunUntil(s->lastCastTime + 2.01f);
    EXPECT_TRUE(s->CanUseSkill());
}

// A cast with skillTimes 3 needs three calls of SkillFinished. The first two each start the next
// performance and report nothing; the third reports success, sets curSkillTimes back to 0 and
// stops the skill. The clip therefore plays 3 times, once from UseSkill and once from each of the
// first two finishes, while the tower counts only the 2 repeats.
TEST_F(SkillCycleTest, RepeatsStayRunningAndOnlyTheLastPerformanceReportsSuccess) {
    CastRow(200, SkillTypeEnum::NomalAttack, 1.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    caster->target = Unit({0, 0, 1}, kEnemyLayer);
    auto s = Make(caster, 200);
    s->skillTimes = 3;  // RepeatAttack 3
    tower->tower = true;
    s->UseSkill(false);
    s->SkillFinished(true, nullptr);
    s->SkillFinished(true, nullptr);
    EXPECT_TRUE(s->isRunning);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(tower->repeats, 2) << "a tower hero prepares every repeat";
    s->SkillFinished(true, nullptr);
    EXPECT_EQ(ends, Strings{"ok 200"});
    EXPECT_EQ(caster->Count("play atk"), 3);
    EXPECT_EQ(s->curSkillTimes, 0);
    EXPECT_FALSE(s->isRunning);
}

// The interruption comes in the second of three performances, so there is a repeat count to clear.
// Left uncleared, it would carry over into the next cast and shorten it.
TEST_F(SkillCycleTest, AnInterruptionIsAFailureAndResetsTheRepeats) {
    CastRow(210, SkillTypeEnum::ActiveSkills);
    CycleFighter* caster = Unit({0, 0, 0});
    caster->target = Unit({0, 0, 1}, kEnemyLayer);
    auto s = Make(caster, 210);
    s->skillTimes = 3;
    s->UseSkill(false);
    s->SkillFinished(true, nullptr);
    ASSERT_EQ(s->mSkillPhase, SkillPhase::Skilling);
    s->InterruptSkill();
    EXPECT_EQ(ends, Strings{"fail 210"});
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Interrupted);
    EXPECT_EQ(s->curSkillTimes, 0);
    EXPECT_FALSE(s->isRunning);
    EXPECT_EQ(caster->Count("run"), 1) << "an active skill starts running again";
    // A late finish, such as one from a clip that was still playing, must not report a second end.
    // The releaser hears exactly one result for this cast.
    s->SkillFinished(true, nullptr);
    EXPECT_EQ(ends.size(), 1u) << "an ended cast reports nothing more";
}

TEST_F(SkillCycleTest, ReachRules) {
    struct Case {
        const char* name;
        bool wall;
        int layer;
        std::int32_t kind;
        float want;
    };
    // The long reach of 999 needs three things together: a wall, the enemy layer and kind 3. Each
    // row after the first takes away one of them and falls back to the row's Range of 2.
    const Case cases[] = {
        {"an enemy archer with a wall", true, kEnemyLayer, 3, 999.0f},
        {"an enemy archer without a wall", false, kEnemyLayer, 3, 2.0f},
        {"an enemy footman with a wall", true, kEnemyLayer, 1, 2.0f},
        {"a player archer with a wall", true, kSoldierLayer, 3, 2.0f},
    };
    CastRow(300, SkillTypeEnum::NomalAttack, 1.0f, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wall flag, the layer and the kind are all in place before the skill is made and
        // used, and Range is read only after UseSkill, so the result does not depend on which of
        // the two steps settles it.
        flow->wall = c.wall;
        CycleFighter* caster = Unit({0, 0, 0}, c.layer);
        caster->kind = c.kind;
        caster->model = "JingKeModel";  // keeps a player caster off the wall
        caster->target = Unit({0, 0, 1}, kEnemyLayer);
        auto s = Make(caster, 300);
        s->UseSkill(false);
        EXPECT_EQ(s->Range, c.want);
    }
    // A row Range of 0 is no limit.
    flow->wall = false;
    CastRow(301, SkillTypeEnum::NomalAttack, 1.0f, 0.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    // At 500 the target is far beyond an ordinary reach but inside 999, so the cast needs no
    // approach. The last check shows that the replaced value, not the row's 0, is also what the
    // unit gets as its normal attack range.
    caster->target = Unit({0, 0, 500}, kEnemyLayer);
    auto s = Make(caster, 301);
    s->UseSkill(false);
    EXPECT_EQ(s->Range, 999.0f);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling) << "within reach at once";
    EXPECT_EQ(caster->CurNomalAttackRange(), 999.0f);
}

// With a wall in the battle, UseSkill overrides the target a player caster already has. JingKe
// keeps its own target, except in a neutral city battle. The test then shows that reach to a wall
// is measured along z alone.
TEST_F(SkillCycleTest, APlayerCasterTargetsTheWallUnlessItIsJingKe) {
    flow->wall = true;
    CycleFighter* wall = Unit({0, 0, 30}, kEnemyLayer);
    wall->wall = true;
    // The flow hands out the wall by its transform, so this must be set as well as the wall flag
    // for a caster to be redirected to this unit.
    flow->wallTran = wall->Transform();
    CastRow(310, SkillTypeEnum::NomalAttack, 1.0f, 2.0f);
    CycleFighter* other = Unit({0, 0, 1}, kEnemyLayer);

    CycleFighter* caster = Unit({5, 0, 0});
    caster->target = other;
    auto s = Make(caster, 310);
    s->UseSkill(false);
    EXPECT_EQ(caster->target, wall);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget) << "the wall is 30 away along z";

    CycleFighter* jingKe = Unit({0, 0, 0});
    // The suffix matters: the exception also holds for a model name that is longer than the plain
    // JingKeModel used in the reach test.
    jingKe->model = "JingKeModel_3";
    jingKe->target = other;
    auto k = Make(jingKe, 310);
    k->UseSkill(false);
    EXPECT_EQ(jingKe->target, other);

    flow->type = BattleModes::NeutralCity_PVP;  // neutral city battles send JingKe too
    // The running cast is ended first, so that the next UseSkill begins a new one and picks its
    // target again under the new battle type.
    k->SkillFinished(false, nullptr);
    k->UseSkill(false);
    EXPECT_EQ(jingKe->target, wall);

    // Against a wall only the distance along z counts.
    CycleFighter* beside = Unit({40, 0, 29}, kSoldierLayer);
    // The caster stands at x 40, z 29 and the wall at x 0, z 30. The straight distance is about
    // 40, far out of reach, but along z it is only 1, so the skill applies without an approach.
    auto b = Make(beside, 310);
    b->UseSkill(false);
    EXPECT_EQ(b->mSkillPhase, SkillPhase::Skilling);
}

// Each update in CloseToTarget first needs a live target, then compares the distance. Out of reach
// it orders the chase again, within reach it stops the unit and goes on to facing, and with no
// target to be found it ends the cast as a failure.
TEST_F(SkillCycleTest, ApproachFollowsTheTargetAndReplacesALostOne) {
    CastRow(400, SkillTypeEnum::NomalAttack, 1.0f, 2.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    CycleFighter* enemy = Unit({0, 0, 10}, kEnemyLayer);
    caster->target = enemy;
    auto s = Make(caster, 400);
    s->UseSkill(false);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget);
    EXPECT_EQ(caster->Count("track"), 1);
    EXPECT_FLOAT_EQ(caster->stopDistance, s->GetSkillRange(enemy));

    s->OnSkillUpdate();
    EXPECT_EQ(caster->Count("track"), 2) << "out of reach: chases on";
    // A distance of 3 counts as reached although the row's Range is 2, so the bare Range is not
    // what the distance between the two positions is compared with. GetSkillRange gives the reach
    // for a given target.
    enemy->SetPosition({0, 0, 3});
    caster->turns = false;
    s->OnSkillUpdate();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::FaceToTarget);
    EXPECT_EQ(caster->Count("stop"), 1);

    // The target dies: a new search finds another one, chased from the same phase.
    s->mSkillPhase = SkillPhase::CloseToTarget;
    enemy->dead = true;
    CycleFighter* next = Unit({0, 0, 20}, kEnemyLayer);
    // This is what the next target search returns. The new enemy stands 20 away, out of reach, so
    // the cast stays in the approach instead of starting over.
    found = next;
    s->OnSkillUpdate();
    EXPECT_EQ(caster->target, next);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget);
    // That one dies too and nobody is left: the cast fails.
    next->dead = true;
    found = nullptr;
    s->OnSkillUpdate();
    EXPECT_EQ(ends, Strings{"fail 400"});
    // At least one search for each of the two lost targets; the exact number is left open.
    EXPECT_GE(searches, 2);
}

TEST_F(SkillCycleTest, FacingWaitsWithinAimAngleUnlessTheTargetIsAWallOrTheTypeIs4) {
    CastRow(500, SkillTypeEnum::NomalAttack, 1.0f, 50.0f);
    // The forward becomes about (0.035, 0, 0.999), while the target lies straight along z. Two
    // degrees is thus already too far off to strike, and the allowed angle is smaller than that.
    const float off = 2.0f * 3.14159265f / 180.0f;  // 2 degrees
    CycleFighter* caster = Unit({0, 0, 0});
    caster->SetForward({std::sin(off), 0, std::cos(off)});
    caster->turns = false;
    caster->target = Unit({0, 0, 5}, kEnemyLayer);
    auto s = Make(caster, 500);
    s->UseSkill(false);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::FaceToTarget);
    s->OnSkillUpdate();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::FaceToTarget);
    EXPECT_EQ(caster->Count("play atk"), 0);
    // Once the caster can turn, a single update both turns it and applies the skill; no further
    // update is needed between facing and the clip.
    caster->turns = true;
    s->OnSkillUpdate();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling);
    EXPECT_EQ(caster->Count("play atk"), 1);

    CycleFighter* second = Unit({0, 0, 0});
    // Facing along x is 90 degrees away from the wall on z, and the caster cannot turn, so only
    // the rule for walls can let this cast through.
    second->SetForward({1, 0, 0});
    second->turns = false;
    CycleFighter* wall = Unit({0, 0, 5}, kEnemyLayer);
    wall->wall = true;
    second->target = wall;
    auto w = Make(second, 500);
    w->UseSkill(false);
    EXPECT_EQ(w->mSkillPhase, SkillPhase::Skilling) << "a wall is never aimed at";

    // The last argument is the AttackType. Row returns the table's row itself, so the Range set
    // here is in place before Make reads it.
    Row(501, SkillTypeEnum::NomalAttack, "", 0, 4).Range = 50.0f;
    CycleFighter* third = Unit({0, 0, 0});
    third->SetForward({1, 0, 0});
    third->turns = false;
    third->target = Unit({0, 0, 5}, kEnemyLayer);
    auto t = Make(third, 501);
    t->UseSkill(false);
    EXPECT_EQ(t->mSkillPhase, SkillPhase::Skilling) << "AttackType 4 applies at once";
    t->SkillFinished(true, nullptr);
    EXPECT_EQ(third->Count("idle"), 0) << "AttackType 4 does not go idle";
}

// A diver lands on its target's spot facing the ground: there is no way to turn to a target
// straight above or below, so the target counts as faced and the cast goes on.
TEST_F(SkillCycleTest, ATargetOnTheCastersOwnSpotIsFaced) {
    CastRow(502, SkillTypeEnum::NomalAttack, 1.0f, 1.5f);
    CycleFighter* caster = Unit({-6.53f, 0.35f, 52.8f});
    caster->SetForward({1.7e-5f, -1.0f, 3.6e-6f});
    caster->turns = false;  // as LookAtTarget, which has no direction to turn to
    // The sideways gap is about one float step at this size and the drop is 0.07, so the direction
    // to the target is practically straight down. Flattened to the ground it has no usable length,
    // and an angle taken from it would mean nothing.
    caster->target = Unit({-6.53f + 4.8e-7f, 0.28f, 52.8f}, kEnemyLayer);
    auto s = Make(caster, 502);
    s->UseSkill(false);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling);
    EXPECT_EQ(caster->Count("play atk"), 1);
}

// The chase's goal is the target at the caster's own height: a target half a unit lower stays a
// hair out of reach of a caster whose agent stands at the reach. Standing so 15 s, it strikes.
TEST_F(SkillCycleTest, AChaseStandingAtItsStopOutOfReachStrikesAfter15Seconds) {
    // Two triangles form a 40 by 40 floor at height 0. The enemy at -0.5 hangs below it, while the
    // goal given to the agent lies on it.
    const std::vector<engine::Vector3> floor{{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    // The floor comes before the agent, which needs a mesh under it to accept a destination.
    engine::NavMesh::AddNavMeshData(
        engine::NavMeshData::Build(floor, std::vector<int>{0, 1, 2, 0, 2, 3}, settings));
    CastRow(503, SkillTypeEnum::NomalAttack, 1.0f, 2.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    caster->agent = caster->GameObject()->AddComponent<engine::NavMeshAgent>();
    CycleFighter* enemy = Unit({0, -0.5f, 10}, kEnemyLayer);
    caster->target = enemy;
    auto s = Make(caster, 503);
    s->UseSkill(false);
    ASSERT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget);
    // The agent stops by the distance along the floor, but the skill measures the straight one. A
    // stop 2 away with 0.5 of height between them leaves sqrt(4 + 0.25), about 2.06, so the reach
    // is missed by a little for as long as both stand still.
    caster->agent->SetStoppingDistance(caster->stopDistance);
    ASSERT_TRUE(caster->agent->SetDestination({0, 0, 10}));  // as MoveTo asks

    float stoodAt = -1.0f;
    // The limit of 60 s ends the loop if the skill never leaves the approach; the phase check
    // after it then fails instead of the test hanging.
    while (s->mSkillPhase == SkillPhase::CloseToTarget && engine::Time::GetTime() < 60.0f) {
        player.RunFrame();
        s->OnSkillUpdate();
        // Noted only once, on the first frame at the stop. The negative start value means not
        // there yet, and the ASSERT after the loop relies on it.
        if (stoodAt < 0.0f && caster->agent->AtStoppingDistance()) stoodAt = engine::Time::GetTime();
    }
    ASSERT_GT(stoodAt, 0.0f) << "the agent reaches its stop";
    EXPECT_GT((enemy->Position() - caster->Position()).Magnitude(), s->GetSkillRange(enemy));
    EXPECT_EQ(s->mSkillPhase, SkillPhase::FaceToTarget);
    EXPECT_NEAR(engine::Time::GetTime() - stoodAt, Skill::kHaltedSeconds, 0.1f);
    // The mesh data is global and would otherwise still be there for later tests in the process.
    engine::NavMesh::RemoveAllNavMeshData();
}

// The target is 30 away with a Range of 1, behind no wall, and the caster looks elsewhere and
// cannot turn by itself. The skill still applies at once and sets the forward directly. Height is
// left out: with the 4 units of climb kept, y would be about 0.13 instead of 0.
TEST_F(SkillCycleTest, Skill20621FacesItsTargetAtOnceWhereverItIs) {
    CastRow(20621, SkillTypeEnum::ActiveSkills, 1.0f, 1.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    caster->SetForward({0, 0, -1});
    caster->turns = false;
    caster->target = Unit({30, 4, 0}, kEnemyLayer);
    auto s = Make(caster, 20621);
    s->UseSkill(false);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling);
    EXPECT_EQ(caster->Count("track"), 0);
    const engine::Vector3 f = caster->Forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
}

// Two conditions hold this cast open, and the test lifts them one after the other. At 0.5 s the 1
// s cooldown is still running, at 1.1 s only the clip is left, and once the animator is in idle
// the next update reports success.
TEST_F(SkillCycleTest, ANoTargetSkillEndsOnlyAfterItsCooldownAndItsClip) {
    CastRow(600, SkillTypeEnum::PassiveSkill, 1.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    engine::Animator* a = Animate(caster);
    auto s = Make(caster, 600);
    s->mSkillTargetSelecteRule = SkillTargetSelecteRule::NoNeedTarget;
    s->skillCanNoTarget = true;
    const float start = Skill::time();
    s->UseSkill(false);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling);
    EXPECT_EQ(caster->Count("play atk"), 1) << "applied without target or approach";
    EXPECT_EQ(caster->Count("track"), 0);
    a->Play("atk");
    RunUntil(start + 0.5f);
    s->OnSkillUpdate();
    EXPECT_TRUE(ends.empty()) << "cooling down";
    RunUntil(start + 1.1f);
    // Started again after the clock has moved, so that the animator is certainly in the cast clip
    // when the update looks at it.
    a->Play("atk");
    s->OnSkillUpdate();
    EXPECT_TRUE(ends.empty()) << "the cast clip still plays";
    a->Play("idle");
    s->OnSkillUpdate();
    EXPECT_EQ(ends, Strings{"ok 600"});
}

TEST_F(SkillCycleTest, WithoutALiveTargetOnlyANonActiveSkillEndsInSkilling) {
    CastRow(610, SkillTypeEnum::NomalAttack, 1.0f);
    CastRow(620, SkillTypeEnum::ActiveSkills, 1.0f);
    for (const std::int32_t id : {610, 620}) {
        SCOPED_TRACE(id);
        ends.clear();
        CycleFighter* caster = Unit({0, 0, 0});
        engine::Animator* a = Animate(caster);
        CycleFighter* enemy = Unit({0, 0, 1}, kEnemyLayer);
        caster->target = enemy;
        auto s = Make(caster, id);
        s->UseSkill(false);
        // With the clip out of the way and the enemy alive, the cast still goes on. The enemy's
        // death is then the only change before the second update, which ends the normal attack 610
        // but not the active skill 620.
        a->Play("idle");
        s->OnSkillUpdate();
        EXPECT_TRUE(ends.empty()) << "the target lives";
        enemy->dead = true;
        s->OnSkillUpdate();
        EXPECT_EQ(ends.size(), id == 610 ? 1u : 0u);
    }
}

// In this battle type a normal attack waits 1 / speed instead of the row's CoolTime, with a speed
// between 0.2 and 1.8 drawn again on each check. After 2.5 s a draw of 0.4 or more is ready and a
// lower one is not, so repeated checks give different answers. The row's 1 s would make all 200 of
// them ready.
TEST_F(SkillCycleTest, TroopFlowNormalAttacksDrawTheirSpeedAtEveryCheck) {
    flow->type = BattleModes::TroopFlow;
    CastRow(700, SkillTypeEnum::NomalAttack, 1.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    Animate(caster);
    caster->target = Unit({0, 0, 1}, kEnemyLayer);
    auto s = Make(caster, 700);
    RunUntil(1.0f);
    s->UseSkill(false);
    s->SkillFinished(true, nullptr);
    const float cast = s->lastCastTime;
    // A fixed seed makes the draws, and with them the number of ready answers, the same on each
    // run.
    engine::Random::InitState(3);
    RunUntil(cast + 0.5f);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(s->CanUseSkill()) << "1 / 1.8 is about 0.56 s at the fastest";
    RunUntil(cast + 2.5f);
    int ready = 0;
    for (int i = 0; i < 200; ++i)
        ready += s->CanUseSkill() ? 1 : 0;
    EXPECT_GT(ready, 0);
    EXPECT_LT(ready, 200) << "drawn anew at every check";
    RunUntil(cast + 5.05f);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(s->CanUseSkill()) << "1 / 0.2 is 5 s at the slowest";
}

// For a tower hero CanUseSkill is more than a question: it may search a target, and it interrupts
// a cast that has been running for over 15 s. Callers must expect the failure report to arrive
// from inside the check.
TEST_F(SkillCycleTest, ATowerHeroChecksReachAndUnsticksACastAfter15Seconds) {
    tower->tower = true;
    CastRow(800, SkillTypeEnum::ActiveSkills, 1.0f, 2.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    CycleFighter* enemy = Unit({0, 0, 3}, kEnemyLayer);
    caster->target = enemy;
    auto s = Make(caster, 800);
    RunUntil(0.5f);
    EXPECT_FALSE(s->CanUseSkill()) << "a tower hero waits out the cooldown even before its first cast";
    RunUntil(2.0f);
    enemy->SetPosition({0, 0, 10});
    EXPECT_FALSE(s->CanUseSkill()) << "out of reach";
    enemy->SetPosition({0, 0, 3});
    EXPECT_TRUE(s->CanUseSkill());
    s->UseSkill(false);
    const float start = Skill::time();
    EXPECT_FALSE(s->CanUseSkill());
    RunUntil(start + 14.9f);
    EXPECT_FALSE(s->CanUseSkill());
    EXPECT_TRUE(ends.empty());
    RunUntil(start + 15.1f);
    // The check that interrupts still answers no; the skill is not offered again in the same call.
    EXPECT_FALSE(s->CanUseSkill());
    EXPECT_EQ(ends, Strings{"fail 800"}) << "interrupted";
    // Without a live target it searches one and is not ready without.
    enemy->dead = true;
    // The cooldown is cleared so that it cannot be the reason for the refusal. The single search
    // counted also shows that the earlier checks, made while the enemy lived, searched for nobody.
    s->ResetCastCD();
    EXPECT_FALSE(s->CanUseSkill());
    EXPECT_EQ(searches, 1);
}

TEST_F(SkillCycleTest, TheForcedCriticalChanceIsAtMostOneHalf) {
    CastRow(900, SkillTypeEnum::NomalAttack, 1.0f);
    CycleFighter* caster = Unit({0, 0, 0});
    caster->withAvatar = true;
    caster->DictAttrsData().Set(AttrEnum::criProp, 5.0f);  // far above any resistance
    CycleFighter* enemy = Unit({0, 0, 1}, kEnemyLayer);
    enemy->DictAttrsData().Set(AttrEnum::defcriProp, 0.0f);
    caster->target = enemy;
    // Made and set up by hand because the test needs its own subclass, whose target search does
    // not depend on the scene.
    auto s = std::make_unique<OneTargetSkill>();
    s->Init(caster, 900, 1, nullptr);
    s->target = enemy;
    s->hasCritClip = true;
    int forced = 0, casts = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        // The roll is foreseen by drawing from the same seed first and then seeding again. This
        // works only while the critical roll is the first random number ApplySkill draws; another
        // draw before it would shift the sequence. A value of 0.3 forces the critical, 0.7 does
        // not, however high criProp is.
        const float r = engine::Random::Range(0.0f, 1.0f);
        engine::Random::InitState(seed);
        s->ApplySkill();
        ++casts;
        EXPECT_EQ(caster->IsForceOneCrit(), r <= 0.5f) << "seed " << seed;
        forced += caster->IsForceOneCrit() ? 1 : 0;
    }
    EXPECT_EQ(caster->Count("play crit"), forced);
    EXPECT_EQ(caster->Count("play atk"), casts - forced);
    EXPECT_LT(forced, casts);
    EXPECT_GT(forced, 0);

    // No avatar or no crit clip: no roll, the plain clip.
    caster->withAvatar = false;
    // The flag must come out false here whatever the last seed left in it, so a cast without a
    // roll also clears an earlier forced critical.
    s->ApplySkill();
    EXPECT_FALSE(caster->IsForceOneCrit());
    EXPECT_FLOAT_EQ(caster->animatorSpeed, 1.5f) << "a normal attack plays at its attack speed";
}

TEST_F(SkillCycleTest, ASkillWithoutARowStaysInert) {
    CycleFighter* caster = Unit({0, 0, 0});
    caster->target = Unit({0, 0, 1}, kEnemyLayer);
    auto s = Make(caster, 4242);
    ASSERT_EQ(s->skillData, nullptr);
    EXPECT_FALSE(s->CanUseSkill());
    s->UseSkill(false);
    EXPECT_EQ(ends, Strings{"fail 4242"}) << "a release that cannot start says so at once";
    EXPECT_FALSE(s->isRunning);
    EXPECT_EQ(caster->Count("play "), 0);
    EXPECT_EQ(caster->Count("track"), 0);
    EXPECT_EQ(caster->Count("idle"), 0);
}

}  // namespace
}  // namespace cycle_test
