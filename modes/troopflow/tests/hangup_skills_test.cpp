// The idle battle's stand-position skills on a ground "HangUpPlane" beside another ground: the
// roll between the straight line and the steps around the target, the try order of the steps,
// the caster's own position when nothing lands, range 0, the defender's leash and a dead caster.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/tests/skill_cycle_fixture.h"
#include "modes/troopflow/hangup_skills.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"

namespace hangup_skills_test {
namespace {

// A fighter that reports hang-up mode and records orders instead of carrying them out. MoveTo and
// MoveToInitPos leave the position as it was, so a test that wants an arrival or a way home has to
// call SetPosition itself.
class HangupFighter : public cycle_test::CycleFighter {
public:
    bool IsHangUpMode() override { return true; }
    void MoveTo(engine::Vector3 p) override {
        calls.push_back("move");
        moves.push_back(p);
    }
    void MoveToInitPos() override { calls.push_back("home"); }
    std::vector<engine::Vector3> moves;
};

// A seed whose first draw of Range(0, 100) is the roll.
int SeedForRoll(int roll) {
    // The loop has no upper limit, so `roll` must be a value that Range(0, 100) can return. The
    // search has already used up the seed's first draw when it returns; callers pass the seed to
    // InitState again to get the roll back as the next draw.
    for (int seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 100) == roll) return seed;
    }
}

// Builds the two grounds and supplies fighters and skills; the ends of casts are collected as text
// in `ends`.
class HangupSkillsTest : public cycle_test::CycleFixture {
protected:
    HangupSkillsTest() {
        // Registration comes first because Make creates the skills through SkillClassRegistry by
        // their AttackType.
        HangupSkills::Register();
        // The hang-up ground covers x in [-10, 10]; another ground lies beyond it.
        Ground("HangUpPlane", {0, -0.5f, 0}, {20, 1, 20});
        // Both boxes are 1 high and centred at -0.5, so their tops lie at y 0, where the fighters
        // stand. The two grounds meet at x = 10.
        Ground("OtherPlane", {20, -0.5f, 0}, {20, 1, 20});
    }

    // Grounds are kept in order of creation, so grounds[0] is the hang-up ground from the
    // constructor. The skills know the ground by its object's name, and a test takes one away by
    // renaming it.
    engine::GameObject* Ground(const std::string& name, engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(centre);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        grounds.push_back(go);
        return go;
    }

    // The spawn point is stored as the initial position too, which is the home that the defender's
    // leash tests walk back to.
    HangupFighter* Fighter(engine::Vector3 pos, int layer = cycle_test::kSoldierLayer) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        HangupFighter* f = Attach<HangupFighter>(go);
        f->mInitPostion = pos;
        return f;
    }

    template <class S>
    std::unique_ptr<S> Make(HangupFighter* caster, std::int32_t id, float range, int attackType) {
        ::skill& r = CastRow(id, SkillTypeEnum::ActiveSkills, 3, range);
        r.AttackType = attackType;
        // The row holds the distance as text; the defence skill uses it as its leash of 6.
        r.distance = "6";
        std::unique_ptr<S> s(dynamic_cast<S*>(SkillClassRegistry::Create(attackType).release()));
        EXPECT_NE(s, nullptr) << "the class registered for AttackType " << attackType;
        // The end of a cast is stored as "ok <id>" or "fail <id>", so a test can check both the
        // result and which skill ended.
        s->Init(caster, id, 1, [this](std::int32_t skillId, bool ok, const engine::AnimationEvent*) {
            ends.push_back((ok ? "ok " : "fail ") + std::to_string(skillId));
        });
        return s;
    }

    // Distance on the ground plane; a difference in height does not count.
    static float Flat(engine::Vector3 a, engine::Vector3 b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
    }

    std::vector<engine::GameObject*> grounds;
};

TEST_F(HangupSkillsTest, TheRollChoosesTheStraightLineOnlyAboveTheProbability) {
    struct Case {
        int roll;
        bool straight;
    };
    // 60 and 61 are the two sides of the probability: 60 still takes the steps around the target,
    // 61 is the first roll that goes straight. With the target at 0, the caster at x = 5 and range
    // 3, the straight point is (3, 0, 0).
    for (const Case c : {Case{60, false}, Case{61, true}, Case{99, true}, Case{0, false}}) {
        SCOPED_TRACE(c.roll);
        HangupFighter* target = Fighter({0, 0, 0}, cycle_test::kEnemyLayer);
        HangupFighter* caster = Fighter({5, 0, 0});
        caster->target = target;
        // The roll is part of the id, so the four rounds use four different skill rows.
        auto s = Make<HangupAttackSkill>(caster, 900 + c.roll, 3, 9);
        // Seeded directly before UseSkill, because another draw in between would take the place of
        // the roll.
        engine::Random::InitState(SeedForRoll(c.roll));
        s->UseSkill(false);
        EXPECT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget);
        ASSERT_EQ(caster->moves.size(), 1u);
        const engine::Vector3 p = caster->moves[0];
        EXPECT_NEAR(Flat(p, target->Position()), 3.0f, 1e-4f) << "always at the skill's range";
        // Compares two truths: a straight roll must land on (3, 0, 0), and another roll must land
        // somewhere else on the same circle.
        EXPECT_EQ(Flat(p, {3, 0, 0}) < 1e-4f, c.straight);
        // The goal already keeps the skill's range from the target, so the walk has to end on the
        // point itself and not short of it.
        EXPECT_FLOAT_EQ(caster->stopDistance, 0.0f);
        EXPECT_EQ(s->curTargetPos, p);
    }
}

TEST_F(HangupSkillsTest, AStraightCandidateOffTheGroundFallsBackToTheStepsAround) {
    // The straight line lands on the other ground.
    HangupFighter* target = Fighter({8, 0, 0}, cycle_test::kEnemyLayer);
    // From 8 towards 12 at range 3 the straight point is x = 11, one past the edge of the hang-up
    // ground at 10. There is ground below it, but with the wrong name.
    HangupFighter* caster = Fighter({12, 0, 0});
    caster->target = target;
    auto s = Make<HangupAttackSkill>(caster, 950, 3, 9);
    // A roll of 99 asks for the straight line, so the steps can come only from the fallback.
    engine::Random::InitState(SeedForRoll(99));
    s->UseSkill(false);
    ASSERT_EQ(caster->moves.size(), 1u);
    EXPECT_LE(caster->moves[0].x, 10.0f) << "on the hang-up ground";
    EXPECT_NEAR(Flat(caster->moves[0], target->Position()), 3.0f, 1e-4f);
}

TEST_F(HangupSkillsTest, NothingOnTheGroundUpTo180DegreesKeepsTheCasterWhereItStands) {
    // With the name gone, no candidate around the target at 0 finds a hang-up ground; the other
    // ground starts at x = 10, out of reach of range 3.
    grounds[0]->SetName("Elsewhere");
    HangupFighter* target = Fighter({0, 0, 0}, cycle_test::kEnemyLayer);
    HangupFighter* caster = Fighter({5, 0, 0});
    caster->target = target;
    auto s = Make<HangupAttackSkill>(caster, 960, 3, 9);
    for (int symbol : {1, -1})
        EXPECT_EQ(s->GetNewTargetPos({1, 0, 0}, 30, symbol), caster->Position());
    // No seed is needed: the straight line and the steps both fail here, so either roll ends with
    // the caster's own position.
    s->UseSkill(false);
    EXPECT_TRUE(caster->moves.empty());
    EXPECT_EQ(s->curTargetPos, caster->Position());
    EXPECT_TRUE(s->mSkillPhase == SkillPhase::FaceToTarget || s->mSkillPhase == SkillPhase::Skilling)
        << "faces at once";
}

TEST_F(HangupSkillsTest, TheStepsTryPlusThenMinusAndAMinusStartNeverTriesThirtyPlus) {
    // Only the candidate at +30 degrees lies on the hang-up ground.
    grounds[0]->SetName("Elsewhere");
    // At x = 40 the target stands past the end of the other ground at 30, so the small patches
    // made below are the whole ground within reach.
    HangupFighter* target = Fighter({40, 0, 0}, cycle_test::kEnemyLayer);
    HangupFighter* caster = Fighter({45, 0, 0});
    caster->target = target;
    auto s = Make<HangupAttackSkill>(caster, 970, 3, 9);
    // Set by hand because GetNewTargetPos is called here without a UseSkill before it.
    s->Range = 3;
    // The direction runs from the target to the caster. Turned by 30 degrees and scaled by 3, it
    // puts the candidate at about x = 42.6, 1.5 off the axis in z.
    const engine::Vector3 plus30 = engine::Quaternion::AngleAxis(30, {0, 1, 0}) * engine::Vector3{1, 0, 0};
    const engine::Vector3 at{40 + 3 * plus30.x, 0, 3 * plus30.z};
    // The patch is 0.2 wide, while neighbouring candidates are about 1.5 apart, so no other step
    // can land on it by accident.
    engine::GameObject* patch = Ground("HangUpPlane", {at.x, -0.5f, at.z}, {0.2f, 1, 0.2f});
    const engine::Vector3 first = s->GetNewTargetPos({1, 0, 0}, 30, 1);
    EXPECT_LT(Flat(first, at), 1e-3f) << "(30, +1) is the first try";
    EXPECT_EQ(s->GetNewTargetPos({1, 0, 0}, 30, -1), caster->Position())
        << "(30, -1), (60, +1), ... (180, -1): 30 degrees the other way is never tried";
    // With ground only straight behind the target, both orders reach 180 degrees.
    patch->SetName("Elsewhere");
    // Half a turn from the caster's side gives 40 - 3 = 37. The plus and the minus half turn meet
    // in this point, which is why the starting sign makes no difference.
    Ground("HangUpPlane", {37, -0.5f, 0}, {0.2f, 1, 0.2f});
    for (int symbol : {1, -1})
        EXPECT_LT(Flat(s->GetNewTargetPos({1, 0, 0}, 30, symbol), {37, 0, 0}), 1e-3f);
}

TEST_F(HangupSkillsTest, RangeZeroWorksAsNineHundredNinetyNine) {
    HangupFighter* target = Fighter({0, 0, 0}, cycle_test::kEnemyLayer);
    HangupFighter* caster = Fighter({5, 0, 0});
    caster->target = target;
    // The row's range is 0; UseSkill replaces it with 999 in the skill's own Range.
    auto s = Make<HangupAttackSkill>(caster, 980, 0, 9);
    s->UseSkill(false);
    EXPECT_FLOAT_EQ(s->Range, 999.0f);
}

TEST_F(HangupSkillsTest, ADeadCasterFinishesAtOnceWithTheCastTimeNow) {
    HangupFighter* caster = Fighter({5, 0, 0});
    caster->hp = 0;
    // Moves the clock off zero, so that a cast time of now differs from a time that was not
    // written.
    RunUntil(1.0f);
    // Type 8 is the defence skill and type 9 the attack skill; both must end inside UseSkill,
    // without an update.
    for (int type : {8, 9}) {
        std::unique_ptr<Skill> s =
            type == 8 ? std::unique_ptr<Skill>(Make<HangupDefenseSkill>(caster, 990 + type, 3, 8))
                      : std::unique_ptr<Skill>(Make<HangupAttackSkill>(caster, 990 + type, 3, 9));
        s->UseSkill(false);
        EXPECT_FALSE(s->isRunning);
        EXPECT_FLOAT_EQ(s->lastCastTime, Skill::time());
        EXPECT_EQ(ends.back(), "fail " + std::to_string(990 + type)) << "the releaser hears the end";
    }
}

TEST_F(HangupSkillsTest, ADefenderBeyondItsLeashWalksHomeWaitsAndGivesUp) {
    HangupFighter* target = Fighter({0, 0, 9}, cycle_test::kEnemyLayer);
    HangupFighter* caster = Fighter({0, 0, 0});
    caster->target = target;
    found = target;
    // The target at z = 9 is 3 beyond the leash of 6.
    auto s = Make<HangupDefenseSkill>(caster, 1001, 3, 8);  // leash 6
    // Away from home: the target beyond the leash sends it back.
    caster->SetPosition({0, 0, 2});
    s->UseSkill(false);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Back);
    EXPECT_EQ(caster->Count("home"), 1);
    s->OnSkillUpdate();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Back) << "not home yet";
    // 0.2 from the initial position counts as home, while 2 did not. The recorded "home" order
    // moves nothing, so the test places the caster.
    caster->SetPosition({0, 0, 0.2f});
    s->OnSkillUpdate();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Wait);
    EXPECT_EQ(caster->Count("idle"), 1);
    // Still beyond the leash at the next update: target cleared, skill finished.
    s->OnSkillUpdate();
    EXPECT_EQ(caster->target, nullptr);
    EXPECT_FALSE(s->isRunning);
}

// The same start as a defender that gives up, but here the target returns before the next update,
// and the waiting cast goes on instead of ending.
TEST_F(HangupSkillsTest, AWaitingDefenderRepositionsWhenItsTargetCameBack) {
    HangupFighter* target = Fighter({0, 0, 9}, cycle_test::kEnemyLayer);
    HangupFighter* caster = Fighter({0, 0, 0});
    caster->target = target;
    found = target;
    auto s = Make<HangupDefenseSkill>(caster, 1002, 3, 8);
    s->UseSkill(false);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Wait) << "at home already";
    // 5 is inside the leash of 6 but outside the range of 3, so the defender has to walk and not
    // strike from where it stands. The roll is not seeded, because both ways of choosing a point
    // keep 3 from the target.
    target->SetPosition({0, 0, 5});
    s->OnSkillUpdate();
    EXPECT_TRUE(s->isRunning);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget);
    ASSERT_EQ(caster->moves.size(), 1u);
    EXPECT_NEAR(Flat(caster->moves[0], target->Position()), 3.0f, 1e-4f);
    // Walking past the leash turns it home.
    caster->SetPosition({0, 0, 7});
    s->OnSkillUpdate();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Back);
}

TEST_F(HangupSkillsTest, ArrivalLooksAtTheTargetAndALostTargetWithNoOtherEndsTheCast) {
    HangupFighter* target = Fighter({0, 0, 0}, cycle_test::kEnemyLayer);
    HangupFighter* caster = Fighter({5, 0, 0});
    caster->target = target;
    auto s = Make<HangupAttackSkill>(caster, 1003, 3, 9);
    engine::Random::InitState(SeedForRoll(99));
    s->UseSkill(false);
    ASSERT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget);
    // The caster need not hit the goal exactly: 0.3 beside it already counts as arrived and starts
    // the facing.
    caster->SetPosition(s->curTargetPos + engine::Vector3{0.3f, 0, 0});
    s->OnSkillUpdate();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::FaceToTarget);
    EXPECT_EQ(caster->Count("look"), 1);
    // The target dies while facing: none left, the skill ends.
    target->dead = true;
    found = nullptr;
    s->OnSkillUpdate();
    EXPECT_FALSE(s->isRunning);
}

}  // namespace
}  // namespace hangup_skills_test
