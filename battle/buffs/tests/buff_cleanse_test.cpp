// Cleansing by rule and budget (attribute changes by gain or harm, damage over time, hit-point
// changes, then the listed kinds), the repeating cleanse and its interval-free form, and the
// delayed execution's end after its owner died and without a shrink.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buff_value_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using targeting_test::Unit;

// Puts a known set of buffs on a new unit, cleanses it directly or through a timed buff, and reads
// back which records are marked finished. A cleansed attribute change is found by its finished
// mark while it is still stored, so the counts add up over the frames of a test. The timed tests
// take the clock at the start and step a little past or short of each due time. A derived fixture
// adds an owner holding another unit, to check what a delayed execution does to that unit when it
// ends.
class BuffCleanseTest : public buffs_test::ValueFixture {
protected:
    // Held and frozen, three harmful attribute changes (11-13), one helpful (14), one heal (21).
    void Afflict(BuffManager& m) {
        m.Stay(1, 10.0f, 0, false);
        m.Frozen(2, 10.0f, 0, 0, 0.0f, 0, nullptr, false);
        // Separate ids keep these as three records, stored so that 11 goes before 12 and 12 before
        // 13. The tests on partial budgets depend on that order: a budget of 2 must leave 13.
        for (std::int32_t id : {11, 12, 13})
            m.ChgAttribs(id, 10.0f, 0, AttrEnum::attBase, SpecValueType::Value, -10.0f, 1, false, false);
        m.ChgAttribs(14, 10.0f, 0, AttrEnum::attBase, SpecValueType::Value, 10.0f, 1, false, false);
        // The heal is read back from mChangeHpBuffTypeDict under this same id, 21, so the two must
        // be changed together.
        m.Cure(21, 10.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    static std::set<std::int32_t> ClearedAttrs(BuffManager& m) {
        std::set<std::int32_t> ids;
        for (const auto& [id, r] : m.mAttrChangeBuffDict)
            if (r->IsFinished()) ids.insert(id);
        return ids;
    }
    static std::size_t Cleared(BuffManager& m) { return ClearedAttrs(m).size(); }
};

TEST_F(BuffCleanseTest, TheRuleAndTheBudgetChooseWhatGoes) {
    struct Case {
        const char* name;
        std::vector<BuffTypeEnum> rule;
        // One budget is shared by the kinds in the rule. Attribute changes spend it first,
        // wherever the rule lists them, and the remainder goes to the other kinds.
        std::int32_t budget;
        bool isGain;
        std::set<std::int32_t> cleared;
        // These are the states expected to survive the cleanse: true means the buff is still there
        // afterwards.
        bool held, frozen, healing;
    };
    using B = BuffTypeEnum;
    // With budget 5, the changes 11, 12 and 13 use three and leave two, which take Stay and
    // Frozen. With budget 2, changes 11 and 12 use it up, so both holds survive although Stay
    // comes first in the rule.
    const std::vector<Case> cases{
        {"budget 2 is spent on harmful changes",
         {B::Stay, B::Frozen, B::ChgAttribs},
         2,
         false,
         {11, 12},
         true,
         true,
         true},
        {"budget 5 goes on to the kinds in rule order",
         {B::Stay, B::Frozen, B::ChgAttribs},
         5,
         false,
         {11, 12, 13},
         false,
         false,
         true},
        {"budget 0 still takes one change", {B::ChgAttribs}, 0, false, {11}, true, true, true},
        {"a gain cleanse takes only helpful changes and heals",
         {B::ChgAttribs, B::Cure},
         5,
         true,
         {14},
         true,
         true,
         false},
        {"without attribute changes in the rule budget 0 takes nothing",
         {B::Stay, B::Cure},
         0,
         true,
         {},
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new unit for each case, so that records finished by an earlier case cannot enter this
        // one's count.
        Unit* unit = Put({0, 0, 0}, true);
        Initial(*unit, AttrEnum::attBase, 1000.0f);
        BuffManager& m = *unit->MBuffManager();
        Afflict(m);
        m.CleanBuffImmdiately(c.rule, c.budget, c.isGain);
        EXPECT_EQ(ClearedAttrs(m), c.cleared);
        EXPECT_EQ(m.GetBuffTypeExist(B::Stay), c.held);
        EXPECT_EQ(m.GetBuffTypeExist(B::Frozen), c.frozen);
        // The sense is inverted because a finished heal record is a cleansed one. The record must
        // exist, which Afflict sees to.
        EXPECT_EQ(!m.mChangeHpBuffTypeDict[21]->IsFinished(), c.healing);
    }
}

TEST_F(BuffCleanseTest, ADamageOverTimeCleanseTakesTheFirstStoredRecord) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    // The three differ in nothing but their id, so the order of storage alone decides which one a
    // budget of 1 reaches.
    for (std::int32_t id : {31, 32, 33})
        m.OngoingDamage(id, nullptr, 5.0f, 0, 10.0f, 1.0f, 1, 0.0f, 0, false);
    m.CleanBuffImmdiately({BuffTypeEnum::OngoingDamage}, 1, false);
    EXPECT_TRUE(m.mOngoingDamageBuffDict[31]->IsFinished());
    EXPECT_FALSE(m.mOngoingDamageBuffDict[32]->IsFinished());
    EXPECT_FALSE(m.mOngoingDamageBuffDict[33]->IsFinished());
}

TEST_F(BuffCleanseTest, ATimedCleanseRunsTwiceAtOnceThenEachIntervalAndEndsAtItsTime) {
    Unit* unit = Put({0, 0, 0}, true);
    Initial(*unit, AttrEnum::attBase, 1000.0f);
    BuffManager& m = *unit->MBuffManager();
    // Ten changes are more than the four the cleanse will take, so the count never stops for lack
    // of records. Their 20 seconds outlast the test, so a finished one was cleansed and did not
    // run out.
    for (std::int32_t id = 100; id < 110; ++id)
        m.ChgAttribs(id, 20.0f, 0, AttrEnum::attBase, SpecValueType::Value, -1.0f, 1, false, false);
    const float t0 = engine::Time::GetTime();
    // Budget 1 per run, 3 seconds long, one second apart: two runs at once give 2, the runs after
    // one and two seconds give 3 and 4, and the end at three seconds adds none.
    m.CleanBuff(7, 3.0f, 0, {BuffTypeEnum::ChgAttribs}, false, 1, 1.0f);
    EXPECT_EQ(Cleared(m), 2u);
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::CleanBuff));
    At(t0 + 0.9f);
    EXPECT_EQ(Cleared(m), 2u);
    At(t0 + 1.1f);
    EXPECT_EQ(Cleared(m), 3u);
    At(t0 + 2.1f);
    EXPECT_EQ(Cleared(m), 4u);
    At(t0 + 3.2f);
    EXPECT_EQ(Cleared(m), 4u);
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::CleanBuff)) << "the undo ran at its time";
}

TEST_F(BuffCleanseTest, ACleanseWithoutIntervalCleansesOnceAndEndsAtItsTime) {
    Unit* unit = Put({0, 0, 0}, true);
    Initial(*unit, AttrEnum::attBase, 1000.0f);
    BuffManager& m = *unit->MBuffManager();
    for (std::int32_t id = 100; id < 105; ++id)
        m.ChgAttribs(id, 20.0f, 0, AttrEnum::attBase, SpecValueType::Value, -1.0f, 1, false, false);
    const float t0 = engine::Time::GetTime();
    // An interval of zero must not mean a run on every frame: the second of frames that follows
    // would then use up all five changes.
    m.CleanBuff(7, 2.0f, 0, {BuffTypeEnum::ChgAttribs}, false, 1, 0.0f);
    At(t0 + 1.0f);
    EXPECT_EQ(Cleared(m), 1u) << "not every frame";
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::CleanBuff));
    At(t0 + 2.2f);
    EXPECT_EQ(Cleared(m), 1u);
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::CleanBuff)) << "it ends by its time";
}

TEST_F(BuffCleanseTest, AOneOffCleanseTakesItsEffectAway) {
    EffectRow(51, "clean");
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    m.CleanBuff(7, 0.0f, 51, {BuffTypeEnum::Stay}, false, 1, 0.0f);
    EXPECT_FALSE(m.effcetDic.contains(51));
    // With no time to run, nothing may be left waiting to be undone either.
    EXPECT_TRUE(m.curBuffRecover.empty());
}

class DelayedExecutionTest : public BuffCleanseTest {
protected:
    DelayedExecutionTest() {
        SkillRow(50);
        // The end buff is itself a Stay, long enough to be seen when the tests look 0.2 seconds
        // after the execution ends.
        Row(901, "Stay").Time = 5.0f;
        owner = Put({0, 0, 0}, true);
        held = Put({2, 0, 0}, false);
        // ModelScale reads the first child of the held unit, so this child has to exist before a
        // test asks for the scale.
        auto* model = engine::GameObject::Create("model");
        model->GetTransform()->SetParent(held->Transform(), false);
        // The key 7 ties the held unit to the execution: the tests pass the same number to
        // WaitExecute.
        owner->OnAddChacheByPigsys(7, held);
    }
    engine::Vector3 ModelScale() { return held->Transform()->GetChild(0)->LocalScale(); }
    Unit* owner = nullptr;
    Unit* held = nullptr;
};

TEST_F(DelayedExecutionTest, AnOwnerThatDiedStripsTheDieKindsAndGivesNoEndBuffs) {
    held->MBuffManager()->Stay(1, 10.0f, 0, false);
    const float t0 = engine::Time::GetTime();
    // The Stay given above would last 10 seconds, and row 901 would give a new one. Finding none
    // after 1.2 seconds therefore shows both that it was stripped and that no end buff followed.
    owner->MBuffManager()->WaitExecute(50, 7, 1.0f, 0, {901}, {}, true, {BuffTypeEnum::Stay},
                                       {0.0f, 0.0f, true});
    EXPECT_TRUE(owner->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::StageExecution));
    // The owner dies after the execution has begun, so its death has to be noticed at the end, not
    // at the start.
    owner->bDead = true;
    At(t0 + 1.2f);
    EXPECT_FALSE(held->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::Stay)) << "cleansed, no end buff";
    EXPECT_FALSE(owner->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::StageExecution));
    EXPECT_EQ(owner->OnGetChacheByPigsys(7), nullptr) << "the held list goes";
}

TEST_F(DelayedExecutionTest, ALivingOwnerGivesTheEndBuffs) {
    const float t0 = engine::Time::GetTime();
    // Nothing has held the unit before this, so a Stay found at the end can come only from row
    // 901.
    owner->MBuffManager()->WaitExecute(50, 7, 1.0f, 0, {901}, {}, false, {}, {0.0f, 0.0f, true});
    At(t0 + 1.2f);
    EXPECT_TRUE(held->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::Stay));
}

TEST_F(DelayedExecutionTest, OnlyAStartTimeAboveZeroShrinksTheModels) {
    const engine::Vector3 before = ModelScale();
    owner->MBuffManager()->WaitExecute(50, 7, 2.0f, 0, {}, {}, false, {}, {0.0f, 0.0f, true});
    Frames(20);
    EXPECT_FLOAT_EQ(ModelScale().x, before.x);
    // Differs from the first call only in the start time, 0.1 in place of 0, so the shrink can be
    // put down to that value.
    owner->MBuffManager()->WaitExecute(50, 7, 2.0f, 0, {}, {}, false, {}, {0.1f, 0.0f, true});
    Frames(20);
    EXPECT_NEAR(ModelScale().x, 0.05f, 1e-3f);
}

}  // namespace
