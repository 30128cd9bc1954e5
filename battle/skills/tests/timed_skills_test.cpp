// The timed skill classes: the instant skill's timelines, the progressive waves, the interval
// steps, the volley's line, and the frames the change-event skill adds to other skills.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/tests/timed_skills_fixture.h"
#include "config/generated/records/TDBuffTime.h"
#include "platform/core/time.h"

namespace timed_test {
namespace {

using Frames = std::vector<std::unique_ptr<TDSkillFrameData>>;

class TimedSkillsTest : public TimedFixture {};

// Create gets the number a row carries as AttackType. The dynamic_cast gives null both for a
// missing class and for a wrong one, so each line covers both cases; the temporary skill lives
// until the end of its statement.
TEST_F(TimedSkillsTest, TheRegistryMakesEachTimedClassForItsAttackType) {
    EXPECT_NE(dynamic_cast<SkillNoAnimator*>(SkillClassRegistry::Create(4).get()), nullptr);
    EXPECT_NE(dynamic_cast<ProgressiveSkill*>(SkillClassRegistry::Create(5).get()), nullptr);
    EXPECT_NE(dynamic_cast<IntervalMoveSkill*>(SkillClassRegistry::Create(12).get()), nullptr);
    EXPECT_NE(dynamic_cast<IntervalSkill*>(SkillClassRegistry::Create(13).get()), nullptr);
    EXPECT_NE(dynamic_cast<BulletsSkill*>(SkillClassRegistry::Create(14).get()), nullptr);
    EXPECT_NE(dynamic_cast<ChangeSkillEventSkill*>(SkillClassRegistry::Create(17).get()), nullptr);
}

// No frame runs between ApplySkill and the checks, so whatever is recorded was done inside the
// call, although the entries carry times up to 0.9.
TEST_F(TimedSkillsTest, TheInstantSkillPlaysEveryEntryAtOnceTheLastListedFirst) {
    ::skill& row = CastRow(400, SkillTypeEnum::ActiveSkills);
    row.AttackType = 4;
    row.HitDamagePer = 1.5f;
    Frame(row, &::skill::HitDamageTime, 0.9f, "2");
    Frame(row, &::skill::HitDamageTime, 0.1f, "0.5");
    Frame(row, &::skill::projectileTime, 0.4f, "3001");
    Frame(row, &::skill::projectileTime, 0.2f, "3002");
    auto buff = std::make_unique<TDBuffTime>();
    buff->time = 0.7f;
    buff->id = 501;
    row.buffTime.push_back(std::move(buff));
    TimedFighter* caster = Timed({1, 0, 2});
    auto s = MakeAs<SkillNoAnimator>(caster, 400);
    // Set by hand because the test calls ApplySkill directly; the ending is checked further down.
    s->isRunning = true;
    s->ApplySkill();

    ASSERT_EQ(caster->hits.size(), 2u);
    // The args text of a hit entry is its percentage: "0.5" was listed second and lands first,
    // then "2". The projectiles turn round in the same way, 3002 before 3001.
    EXPECT_FLOAT_EQ(caster->hits[0].per, 0.5f);
    EXPECT_FLOAT_EQ(caster->hits[1].per, 2.0f);
    EXPECT_EQ(caster->bullets, (std::vector<std::int32_t>{3002, 3001}));
    ASSERT_EQ(buffs->ranged.size(), 1u);
    EXPECT_EQ(buffs->ranged[0].buffId, 501);
    // The buff request carries the row's HitDamagePer, not the percentage of either hit entry.
    EXPECT_FLOAT_EQ(buffs->ranged[0].hitDamagePer, 1.5f);
    EXPECT_EQ(ends, (std::vector<std::string>{"ok 400"})) << "finished within the call";
    EXPECT_EQ(caster->Count("play atk"), 0) << "no animation";
    // Without a current target the area centres on the caster.
    ASSERT_EQ(searchedAt.size(), 1u);
    EXPECT_EQ(searchedTarget[0], nullptr);
    EXPECT_FLOAT_EQ(searchedAt[0].x, 1);
    EXPECT_FLOAT_EQ(searchedAt[0].z, 2);
}

TEST_F(TimedSkillsTest, TheInstantSkillAimsAtALiveTargetAndItsBuffsKeepADeadOne) {
    ::skill& row = CastRow(401, SkillTypeEnum::ActiveSkills);
    row.AttackType = 4;
    Frame(row, &::skill::HitDamageTime, 0.5f, "1");
    auto buff = std::make_unique<TDBuffTime>();
    buff->id = 502;
    row.buffTime.push_back(std::move(buff));
    TimedFighter* caster = Timed({0, 0, 0});
    TimedFighter* target = Timed({0, 0, 4}, kEnemyLayer);
    caster->target = target;
    auto s = MakeAs<SkillNoAnimator>(caster, 401);
    s->ApplySkill();
    ASSERT_EQ(searchedAt.size(), 1u);
    EXPECT_EQ(searchedTarget[0], target);
    EXPECT_FLOAT_EQ(searchedAt[0].z, 4);

    // The target pointer stays set on the caster; only its hp changes. The second cast therefore
    // shows the two rules apart: the search drops the dead target, while the buff request still
    // names it.
    target->hp = 0;
    s->ApplySkill();
    ASSERT_EQ(searchedAt.size(), 2u);
    EXPECT_EQ(searchedTarget[1], nullptr) << "a target without hp moves the centre to the caster";
    // The recorders are not emptied between the casts, so index 1 belongs to the second one.
    ASSERT_EQ(buffs->ranged.size(), 2u);
    EXPECT_EQ(buffs->ranged[1].target, target) << "the buff keeps it while the caster lives";
}

class ProgressiveTest : public TimedFixture {
protected:
    ::skill& Waves(std::int32_t id, ActionFormType type, float reach, const std::string& text) {
        ::skill& row = CastRow(id, SkillTypeEnum::ActiveSkills);
        row.AttackType = 5;
        row.HitDamagePer = 1;
        // Waves are separated by "&" and their fields by "|". The first field is the share of the
        // clip to wait and the second the speed, so "0.5|10" on a clip of 2 seconds starts after 1
        // second and moves its front 10 x 0.1 = 1 unit per step.
        row.distance = text;
        Form(row, type, reach, 90);
        return row;
    }
    // The caster's hits on the unit.
    static int HitsOn(const TimedFighter& caster, const ICharacter* unit) {
        // Counts appearances in the target lists, so a unit listed twice in one strike counts
        // twice, and a strike with an empty list adds nothing.
        int n = 0;
        for (const auto& h : caster.hits)
            for (const ICharacter* u : h.targets)
                n += u == unit;
        return n;
    }
};

TEST_F(ProgressiveTest, ASingleFormFinishesAtOnceWithoutWaveOrAnimation) {
    Waves(500, ActionFormType::Single, 3, "0|10");
    TimedFighter* caster = Timed({0, 0, 0});
    auto s = MakeAs<ProgressiveSkill>(caster, 500);
    s->isRunning = true;
    s->ApplySkill();
    EXPECT_EQ(ends, (std::vector<std::string>{"ok 500"}));
    EXPECT_EQ(caster->Count("play atk"), 0);
    // Lets game time pass after the cast, so that a wave started by mistake would have had time to
    // strike.
    RunUntil(1);
    EXPECT_TRUE(caster->hits.empty());
}

TEST_F(ProgressiveTest, AWaveStartsAfterItsShareOfTheClipAndAFrontBeyondTheReachSearchesNothing) {
    // Reach 3 with a front step of 1 gives three searches; in the next row the reach of 0.5 is
    // already behind the first front at 1, so that wave never strikes.
    Waves(501, ActionFormType::Sphere, 3, "0.5|10");
    Waves(502, ActionFormType::Sphere, 0.5f, "0|10");
    TimedFighter* caster = Timed({0, 0, 0});
    auto late = MakeAs<ProgressiveSkill>(caster, 501);
    late->SkillAnimationTime = 2;
    // Times are compared relative to this value, so the test does not depend on the clock starting
    // at zero.
    const float start = engine::Time::GetTime();
    late->ApplySkill();
    EXPECT_EQ(caster->Count("play atk"), 1);
    RunUntil(start + 3);
    ASSERT_FALSE(caster->hits.empty());
    // The wait is 0.5 x 2 = 1 second. The small tolerance absorbs rounding in the summed frame
    // times, and the upper bound allows the strike to come less than 0.1 second late.
    EXPECT_GE(caster->hits.front().at - start, 1.0f - 1e-4f);
    EXPECT_LT(caster->hits.front().at - start, 1.1f);
    // The area is empty here, so this counts strikes, which are made even when the search finds
    // nobody.
    EXPECT_EQ(caster->hits.size(), 3u) << "fronts at 1, 2 and 3";

    TimedFighter* other = Timed({5, 0, 0});
    auto shortWave = MakeAs<ProgressiveSkill>(other, 502);
    shortWave->ApplySkill();
    RunUntil(engine::Time::GetTime() + 1);
    EXPECT_TRUE(other->hits.empty()) << "speed x 0.1 beyond the reach";
}

TEST_F(ProgressiveTest, AUnitInsideTwoOutwardWavesIsHitOnce) {
    Waves(503, ActionFormType::Sphere, 4, "0|10|-1|1|0&0|10|-1|1|90");
    TimedFighter* caster = Timed({0, 0, 0});
    TimedFighter* near = Timed({0, 0, 0.5f}, kEnemyLayer);
    // The patched search returns this unit for every front of both waves, so only the skill's own
    // memory of units already hit can keep the count at 1.
    area = {near};
    auto s = MakeAs<ProgressiveSkill>(caster, 503);
    s->ApplySkill();
    RunUntil(engine::Time::GetTime() + 1);
    EXPECT_EQ(HitsOn(*caster, near), 1);
    // The strikes still happen for later fronts, but with the unit left out of their lists;
    // without this check a wave that never ran would pass too.
    EXPECT_GE(caster->hits.size(), 2u) << "both waves searched";
}

class IntervalTest : public TimedFixture {
protected:
    ::skill& Steps(std::int32_t id, const std::string& text, std::int32_t attackType = 13) {
        ::skill& row = CastRow(id, SkillTypeEnum::ActiveSkills);
        row.AttackType = attackType;
        row.distance = text;
        return row;
    }
    // Updates the running skill frame by frame for the seconds of game time.
    void Play(Skill& s, float seconds) {
        // The skill is in no releaser here, so its update is called by hand after each frame. The
        // clock is checked before a frame is run, so the loop can overshoot by up to one frame.
        const float until = engine::Time::GetTime() + seconds;
        while (engine::Time::GetTime() < until) {
            player.RunFrame();
            s.SkillUpdateSpec();
        }
    }
};

TEST_F(IntervalTest, TwoStepsJumpLaunchShowAndThenBuffTheSecondTargetAlone) {
    // Steps are separated by "&". The first waits 0.5 second, launches 3001 and 3002 (kind 1) and
    // shows effect 120; the second waits another 0.5 and spawns buff 501 (kind 0), whose trailing
    // 0 limits it to the step's own target.
    Steps(600, "0.5|1|3001:3002|120|1|1&0.5|0|501:0");
    TimedFighter* caster = Timed({0, 0, 0});
    caster->hero = true;
    TimedFighter* t0 = Timed({0, 0, 3}, kEnemyLayer);
    TimedFighter* t1 = Timed({2, 0, 3}, kEnemyLayer);
    TimedFighter* t2 = Timed({4, 0, 3}, kEnemyLayer);
    // The current target is deliberately not the first in the list: the first launch goes to t0,
    // so a step takes its unit by its own index and not from the caster's target.
    caster->target = t1;
    auto s = MakeAs<IntervalSkill>(caster, 600);
    // Filled by hand before the cast, in place of a search, to fix the order in which the steps
    // take their units.
    s->mTempFindTargetByIntervalSkill = {t0, t1, t2};
    s->ApplySkill();
    // Stops between the two steps: the first is due at 0.5 second and the second at about 1.0. The
    // next Play brings the total to about 1.15, just past the second.
    Play(*s, 0.55f);
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].id, 3001);
    EXPECT_EQ(launched[1].id, 3002);
    EXPECT_EQ(launched[0].target, t0);
    EXPECT_FLOAT_EQ(caster->Position().z, 3) << "jumped onto target 0";
    ASSERT_FALSE(presentation->ShownEffects().empty());
    EXPECT_EQ(presentation->ShownEffects().back(), 120);

    Play(*s, 0.6f);
    ASSERT_EQ(buffs->spawned.size(), 1u);
    EXPECT_EQ(buffs->spawned[0]->id, 501);
    EXPECT_EQ(buffs->spawned[0]->target, t1);
    EXPECT_EQ(buffs->spawned[0]->only, (std::vector<ICharacter*>{t1})) << "the trailing 0";
    EXPECT_TRUE(buffs->spawned[0]->applied);

    // Three units but two steps: once the steps run out the skill sends the caster back and
    // empties its list, leaving t2 untouched.
    Play(*s, 1);
    EXPECT_EQ(launched.size(), 2u) << "the third target is never struck";
    EXPECT_EQ(buffs->spawned.size(), 1u);
    EXPECT_FLOAT_EQ(caster->Position().z, 0) << "back at the apply position";
    EXPECT_TRUE(s->mTempFindTargetByIntervalSkill.empty());
}

TEST_F(IntervalTest, AStepWhoseUnitIsNoneFiresNoProjectilesAndTheNextStepStillDoes) {
    Steps(603, "0.1|1|3001:3002|120|0|0&0.1|1|3003");
    TimedFighter* caster = Timed({0, 0, 0});
    TimedFighter* t1 = Timed({2, 0, 3}, kEnemyLayer);
    caster->target = t1;
    auto s = MakeAs<IntervalSkill>(caster, 603);
    // The null entry keeps its place, so step 0 meets no unit and step 1 still gets t1; dropping
    // it would shift t1 to the first step.
    s->mTempFindTargetByIntervalSkill = {nullptr, t1};
    s->ApplySkill();
    Play(*s, 0.5f);
    ASSERT_EQ(launched.size(), 1u) << "nothing fired at the origin for the missing unit";
    EXPECT_EQ(launched[0].id, 3003);
    EXPECT_EQ(launched[0].target, t1);
}

TEST_F(IntervalTest, TheStepsParseWithTheirDefaultsAndTheRepeatNumber) {
    // The "@0" after the last step sets mRepetitionAttack and is not read as part of a parameter.
    // The steps stop after their third field, so effect, move and combo take their defaults.
    const ::skill& row = Steps(601, "0.25|1|7:8&1|0|9@0");
    const auto p = TableSkillParseMgr::Get<IntervalSkill::Parse>(row);
    ASSERT_EQ(p->mWaitTime.size(), 2u);
    EXPECT_TRUE(p->mRepetitionAttack);
    EXPECT_FLOAT_EQ(p->mWaitTime.at(0).WaitTime, 0.25f);
    EXPECT_EQ(p->mWaitTime.at(0).Param, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(p->mWaitTime.at(1).EffectId, 0);
    EXPECT_EQ(p->mWaitTime.at(1).IsMove, 0);
    EXPECT_FALSE(p->mWaitTime.at(1).Combo);
    // A column of just "0" means no steps at all, not one step with a wait of zero.
    EXPECT_TRUE(TableSkillParseMgr::Get<IntervalSkill::Parse>(Steps(602, "0"))->mWaitTime.empty());
}

TEST_F(IntervalTest, AGlidingStepHalvesTheWayEachUpdateAndSnapsWithinOneUnit) {
    Steps(610, "5|0|0.5|1|0", 12);
    TimedFighter* caster = Timed({0, 0, 0});
    TimedFighter* target = Timed({0, 0, 8}, kEnemyLayer);
    caster->target = target;
    auto s = MakeAs<IntervalMoveSkill>(caster, 610);
    s->ApplySkill();
    // No frame runs between these updates, so the glide advances per call and not by elapsed time.
    // From 0 towards 8 the caster stands at 4, 6, 7 and 7.5, and then at 8.
    s->SkillUpdateSpec();
    EXPECT_FLOAT_EQ(caster->Position().z, 4);
    s->SkillUpdateSpec();
    EXPECT_FLOAT_EQ(caster->Position().z, 6);
    s->SkillUpdateSpec();
    s->SkillUpdateSpec();
    EXPECT_FLOAT_EQ(caster->Position().z, 7.5f);
    // With exactly 1 unit left, at 7, the caster still moved by half to 7.5; the snap comes only
    // now, with 0.5 left.
    s->SkillUpdateSpec();
    EXPECT_FLOAT_EQ(caster->Position().z, 8) << "snapped";
}

TEST_F(IntervalTest, NoIntervalSkillStartsBesideACityWall) {
    // Without a cool time on the row, the three answers below differ only through the wall and
    // tower flags.
    Steps(620, "0.5|1|3001").CoolTime = 0;
    RunUntil(engine::Time::GetTime() + 0.1f);
    TimedFighter* caster = Timed({0, 0, 0});
    auto s = MakeAs<IntervalSkill>(caster, 620);
    EXPECT_TRUE(s->CanUseSkill());
    flow->wall = true;
    EXPECT_FALSE(s->CanUseSkill());
    // The wall flag stays set, so the answer turns back to true because of the tower flag alone.
    tower->tower = true;
    EXPECT_TRUE(s->CanUseSkill()) << "a tower-defence hero takes the base test";
}

TEST(BulletsLineTest, TheLineSpreadsSidewaysFromItsFirstOffset) {
    struct Case {
        std::size_t n;
        std::vector<float> xs;
    };
    // With a step of 1, lines of 4 and 5 both begin at x = 1 and count down; the fifth projectile
    // is added at the far end, at -3, and does not shift the others. The y and z of the offset
    // pass through unchanged.
    for (const Case& c : std::vector<Case>{{4, {1, 0, -1, -2}}, {5, {1, 0, -1, -2, -3}}, {1, {0}}}) {
        const auto offsets = BulletsSkill::LineOffsets(c.n, 1, {0, 2, 3});
        ASSERT_EQ(offsets.size(), c.n);
        for (std::size_t i = 0; i < c.n; ++i) {
            EXPECT_FLOAT_EQ(offsets[i].x, c.xs[i]) << c.n << " at " << i;
            EXPECT_FLOAT_EQ(offsets[i].y, 2);
            EXPECT_FLOAT_EQ(offsets[i].z, 3);
        }
    }
    EXPECT_FLOAT_EQ(BulletsSkill::LineOffsets(1, 1, {5, 0, 0})[0].x, 0)
        << "one projectile ignores the x offset";
}

class ChangeEventTest : public TimedFixture {};

TEST_F(ChangeEventTest, EveryEntryAddsItsOwnFrameToTheChosenSkillOfEachUnit) {
    ::skill& row = CastRow(700, SkillTypeEnum::PassiveSkill);
    row.AttackType = 17;
    // Three entries separated by "&", the last two fields being the time and the id. The leading
    // pair picks skill and timeline together: 2|1 leads to the projectiles of 710, and 1|2 to the
    // buffs of 720.
    row.distance = "2|1|0.3|2001&1|2|0.5|501&2|1|0.7|2002";
    Row(710, SkillTypeEnum::NomalAttack);
    Row(720, SkillTypeEnum::ActiveSkills);
    TimedFighter* caster = Timed({0, 0, 0});
    TimedFighter* unit = Timed({0, 0, 1});
    // The test owns the releaser and the unit holds a plain pointer to it, so it has to stay alive
    // through the cast and the checks.
    auto releaser = std::make_unique<SkillReleaser>();
    releaser->SkillReleaserInit(std::vector<std::int32_t>{710, 720}, unit);
    unit->releaser = releaser.get();
    // Its releaser stays null, so the skill has to pass over a unit without one and still serve
    // the others.
    TimedFighter* bare = Timed({0, 0, 2});
    area = {unit, bare};
    auto s = MakeAs<ChangeSkillEventSkill>(caster, 700);
    s->isRunning = true;
    s->ApplySkill();
    EXPECT_EQ(ends, (std::vector<std::string>{"ok 700"}));

    const Skill* normal = releaser->FindSkillBySkillID(710);
    const Skill* active = releaser->FindSkillBySkillID(720);
    ASSERT_TRUE(normal && active);
    ASSERT_EQ(normal->projectileTime()->size(), 2u);
    // Entries one and three go to the same timeline. Two frames with 0.3 and 0.7 show that each
    // entry makes its own frame; a shared one would show the same values twice.
    EXPECT_FLOAT_EQ((*normal->projectileTime())[0]->time, 0.3f);
    EXPECT_EQ((*normal->projectileTime())[0]->args, "2001");
    EXPECT_FLOAT_EQ((*normal->projectileTime())[1]->time, 0.7f) << "each entry keeps its own values";
    EXPECT_EQ((*normal->projectileTime())[1]->args, "2002");
    ASSERT_EQ(active->buffTime()->size(), 1u);
    EXPECT_EQ((*active->buffTime())[0]->id, 501);
    EXPECT_FLOAT_EQ((*active->buffTime())[0]->time, 0.5f);
    // The added frames belong to the unit's skill. Writing them into the shared row would give
    // them to every other skill built from it.
    EXPECT_TRUE(rows[710]->projectileTime.empty()) << "the table's row stays as loaded";
}

}  // namespace
}  // namespace timed_test
