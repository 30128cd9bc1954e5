// The releaser driving real skills of the base class through whole casts: chosen by its rules,
// walked to, turned, applied, ended by the clip's end event, and freed again by a cast that
// cannot go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/skills/tests/skill_cycle_fixture.h"

namespace cycle_test {
namespace {

using Strings = std::vector<std::string>;

class SkillCycleReleaserTest : public CycleFixture {
protected:
    SkillCycleReleaserTest() {
        SkillClassRegistry::Register(0, [] { return std::make_unique<Skill>(); });
    }
    std::unique_ptr<SkillReleaser> Enabled(CycleFighter* f, std::vector<std::int32_t> ids) {
        auto r = std::make_unique<SkillReleaser>();
        r->SkillReleaserInit(ids, f);
        r->SkillReleaseEnable(false);
        for (auto& [id, s] : r->skillIdAndObjDictionary)
            s->Range = s->skillData->Range;  // as the set-up reads it
        return r;
    }
};

TEST_F(SkillCycleReleaserTest, ANormalAttackIsWalkedToAppliedAndEndedByItsClip) {
    CastRow(1000, SkillTypeEnum::NomalAttack, 1.0f, 2.0f);
    CycleFighter* f = Unit({0, 0, 0});
    CycleFighter* enemy = Unit({0, 0, 8}, kEnemyLayer);
    f->target = enemy;
    auto r = Enabled(f, {1000});
    Skill* s = r->FindSkillBySkillID(1000);
    ASSERT_NE(s, nullptr);
    RunUntil(1.0f);
    r->Update();
    EXPECT_TRUE(r->isRealseSkilling);
    EXPECT_EQ(r->curRealseSkillId, 1000);
    EXPECT_EQ(s->mSkillPhase, SkillPhase::CloseToTarget);
    enemy->SetPosition({0, 0, 2});
    r->Update();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::FaceToTarget);
    r->Update();
    EXPECT_EQ(s->mSkillPhase, SkillPhase::Skilling);
    EXPECT_EQ(f->Count("play atk"), 1);
    r->OnSkillAnimatorEndEvent(1000, true, nullptr);
    EXPECT_FALSE(s->isRunning);
    EXPECT_FALSE(r->isRealseSkilling);
    EXPECT_EQ(r->curNomalAttackCount, 1);

    // The next one waits for its cooldown, then finds its target gone and nobody else: the
    // releaser is free again at once.
    r->Update();
    EXPECT_FALSE(r->isRealseSkilling) << "cooling down";
    enemy->dead = true;
    const float cast = s->lastCastTime;
    while (searches == 0 && Skill::time() < cast + 3.0f) {  // the unit's update runs once a frame
        player.RunFrame();
        r->Update();
    }
    ASSERT_EQ(searches, 1);
    EXPECT_GE(Skill::time(), cast + 1.0f) << "not before the cooldown";
    EXPECT_FALSE(r->isRealseSkilling);
    EXPECT_FALSE(s->isRunning);
    EXPECT_EQ(f->Count("play atk"), 1);
}

TEST_F(SkillCycleReleaserTest, ADeadCastersReleaseDoesNotHoldTheReleaser) {
    CastRow(1100, SkillTypeEnum::NomalAttack, 1.0f, 2.0f);
    CycleFighter* f = Unit({0, 0, 0});
    f->target = Unit({0, 0, 1}, kEnemyLayer);
    auto r = Enabled(f, {1100});
    Skill* s = r->FindSkillBySkillID(1100);
    r->curRealseSkillId = 1100;  // released as a trigger releases, without asking first
    r->isRealseSkilling = true;
    f->hp = 0;
    s->UseSkill(false);
    EXPECT_FALSE(r->isRealseSkilling);
    EXPECT_EQ(r->curRealseSkillId, -1);
}

}  // namespace
}  // namespace cycle_test
