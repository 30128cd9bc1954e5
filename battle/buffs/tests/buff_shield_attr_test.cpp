// Shields (the amount, the drop walk in order, the refresh, the end with its effects) and the
// attribute changes (stacks, shares, the damage reduction, lasting records, the speed records
// keyed by buff id).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/buffs/buff_guard.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buff_value_fixture.h"
#include "battle/units/i_buffs_links.h"

namespace {

using targeting_test::Unit;

// The amount formula is checked as a pure function. The other tests book shields straight on a
// unit's BuffManager and then read its record list, the unit's total and the effect table, because
// one shield has to stay consistent in all three.
class BuffShieldTest : public buffs_test::ValueFixture {};

TEST_F(BuffShieldTest, TheAmountIsFixedPlusTheSourcesAttributeTimesTheRatio) {
    // The caster gets no attributes here, so the right amounts below can only come from the
    // target: 200 fixed + 1000 attack x 0.5 = 700.
    Unit* caster = Put({0, 0, 0}, true);
    Unit* target = Put({1, 0, 0}, true);
    Initial(*target, AttrEnum::attBase, 1000.0f);
    Life(*target, 1000.0f, 300.0f);
    ShieldBase::Parse p;
    p.mFixedShieldValue = 200.0f;
    p.mUserAttrStr = AttrEnum::attBase;
    p.mSelfOrTarget = 1;
    p.mUserSource = 0;
    p.mRatio = 0.5f;
    EXPECT_FLOAT_EQ(ShieldBase::GetShieldValue(caster, target, p), 700.0f);
    p.mUserAttrStr = AttrEnum::hpBase;
    // Source 1 reads the current value, not the maximum: 200 + 300 x 0.5 = 350, where the maximum
    // of 1000 would give 700.
    p.mUserSource = 1;
    EXPECT_FLOAT_EQ(ShieldBase::GetShieldValue(caster, target, p), 350.0f) << "current hit points";
    p.mRatio = 0.0f;
    EXPECT_FLOAT_EQ(ShieldBase::GetShieldValue(caster, target, p), 200.0f);
    // With 0 the attribute is read from the caster. Without one the whole amount is 0, so even the
    // fixed 200 is dropped.
    p.mSelfOrTarget = 0;
    p.mRatio = 0.5f;
    EXPECT_FLOAT_EQ(ShieldBase::GetShieldValue(nullptr, target, p), 0.0f) << "no caster: nothing";
}

TEST_F(BuffShieldTest, AHitIsTakenOutOfTheRecordsInOrderPassingOverEmptyOnes) {
    for (const bool negativeFirst : {false, true}) {
        SCOPED_TRACE(negativeFirst ? "a -30 record first" : "two records");
        Unit* unit = Put({0, 0, 0}, true);
        Life(*unit, 1000.0f, 1000.0f);
        BuffManager& m = *unit->MBuffManager();
        // A record with a negative amount must neither lower the unit's total nor soak up damage.
        // It is booked first so that the drop walk meets it before the two real shields.
        if (negativeFirst) m.ShieldBase(1, 40, 10.0f, {}, 0, -30.0f, 0, 0);
        m.ShieldBase(1, 41, 10.0f, {}, 1, 50.0f, 0, 0);
        m.ShieldBase(1, 42, 10.0f, {}, 2, 50.0f, 0, 0);
        EXPECT_FLOAT_EQ(unit->ShieldValue(), 100.0f);
        // The 80 points take all 50 of buff 41 and 30 of buff 42, which leaves 20. The return
        // value is the part that gets through to the hit points.
        EXPECT_FLOAT_EQ(unit->SetDamageShieldBaseValue(80.0f), 0.0f) << "no hit points lost";
        // The record list is read after an Update, by which time the used-up buff 41 is gone. The
        // -30 record stays, hence two records in the second pass, and buff 42 is the last one in
        // both.
        m.Update();
        ASSERT_EQ(m.mShieldBuffLists.size(), negativeFirst ? 2u : 1u);
        EXPECT_FLOAT_EQ(m.mShieldBuffLists.back()->GetShield(), 20.0f);
        EXPECT_FLOAT_EQ(unit->ShieldValue(), 20.0f);
    }
    // The absorbed count runs on across both passes: 80 + 80 = 160.
    EXPECT_FLOAT_EQ(static_cast<float>(BuffValueCounts::Get().own.absorbed), 160.0f);
}

TEST_F(BuffShieldTest, TheSameBuffAndSkillRefreshAmountAndTime) {
    Unit* unit = Put({0, 0, 0}, true);
    Life(*unit, 1000.0f, 1000.0f);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    m.ShieldBase(1, 41, 5.0f, {}, 0, 100.0f, 0, 0);
    // Moving the clock before the refresh separates adding time from restarting it. The shield
    // would end at t0 + 5, so 2 s are left; the refresh adds 5 to make 7, which ends at t0 + 10. A
    // restart would end at t0 + 8.
    Run(t0 + 3.0f, {&m});
    // This leaves 30 of the 100. The refresh adds its amount to the rest, 30 + 100 = 130, and does
    // not reset it to 100.
    unit->SetDamageShieldBaseValue(70.0f);
    m.ShieldBase(1, 41, 5.0f, {}, 0, 100.0f, 0, 0);
    ASSERT_EQ(m.mShieldBuffLists.size(), 1u);
    EXPECT_FLOAT_EQ(m.mShieldBuffLists[0]->GetShield(), 130.0f);
    EXPECT_NEAR(m.mShieldBuffLists[0]->mBuffRecoverTime, t0 + 10.0f, 1e-3f) << "7 s after the refresh";
    // Records are matched by skill and buff together, so buff 41 from skill 2 doesn't top up the
    // one from skill 1.
    m.ShieldBase(2, 41, 5.0f, {}, 0, 100.0f, 0, 0);
    EXPECT_EQ(m.mShieldBuffLists.size(), 2u) << "another skill: a second record";
}

TEST_F(BuffShieldTest, TheShieldsEffectGoesOnceAtItsEndAndTheEndEffectNeedsEndBuffs) {
    EffectRow(71, "shield");
    EffectRow(72, "shieldEnd");
    SkillRow(60);
    Row(901, "Stay").Time = 1.0f;
    for (const bool withEnds : {false, true}) {
        SCOPED_TRACE(withEnds ? "end buffs" : "no end buffs");
        Unit* unit = Put({0, 0, 0}, true);
        Life(*unit, 1000.0f, 1000.0f);
        BuffManager& m = *unit->MBuffManager();
        const float t0 = engine::Time::GetTime();
        // Both passes hand over end effect 72 and differ only in the list of end buffs, so that
        // list alone decides whether 72 appears.
        m.ShieldBase(60, 41, 1.0f,
                     withEnds ? std::vector<std::int32_t>{901, 901} : std::vector<std::int32_t>{}, 0, 50.0f,
                     71, 72);
        EXPECT_TRUE(m.effcetDic.contains(71));
        // The shield lasts 1 s; the extra 0.2 s lets the frame that ends it run.
        Run(t0 + 1.2f, {&m});
        EXPECT_TRUE(m.mShieldBuffLists.empty());
        EXPECT_FALSE(m.effcetDic.contains(71)) << "its own effect goes";
        EXPECT_EQ(m.effcetDic.contains(72), withEnds);
    }
}

TEST_F(BuffShieldTest, ClearingAShieldByItsIdTakesItsEffect) {
    EffectRow(71, "shield");
    // Booking a shield directly works without a row, as the tests above do for buff 41. Only this
    // test, which clears by id, gives the buff a row.
    Row(41, "ShieldBase");
    Unit* unit = Put({0, 0, 0}, true);
    Life(*unit, 1000.0f, 1000.0f);
    BuffManager& m = *unit->MBuffManager();
    m.ShieldBase(60, 41, 5.0f, {}, 0, 50.0f, 71, 0);
    ASSERT_TRUE(m.effcetDic.contains(71));
    // Nothing is updated between the clear and the checks, so the record and its effect must both
    // go within this call.
    m.ClearBuffByBuffId(41);
    EXPECT_TRUE(m.mShieldBuffLists.empty());
    EXPECT_FALSE(m.effcetDic.contains(71));
}

// Change records are kept per buff id, the first argument of ChgAttribs and AttSpeed. The tests
// read the resulting attribute or speed sum after each booking and each ending, since the value
// must always follow from the records still held.
class BuffAttrTest : public buffs_test::ValueFixture {};

TEST_F(BuffAttrTest, RecordsStackUpToTheirCapAndSharesMultiplyTheSum) {
    Unit* unit = Put({0, 0, 0}, true);
    Initial(*unit, AttrEnum::attBase, 1000.0f);
    BuffManager& m = *unit->MBuffManager();
    m.ChgAttribs(1, 10.0f, 0, AttrEnum::attBase, SpecValueType::Value, 100.0f, 3, false, false);
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::attBase), 1100.0f);
    // The same id adds a second of the three allowed stacks. The 999 is ignored and the first
    // amount counts twice: 1000 + 2 x 100 = 1200.
    m.ChgAttribs(1, 10.0f, 0, AttrEnum::attBase, SpecValueType::Value, 999.0f, 3, false, false);
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::attBase), 1200.0f) << "a restack keeps the first amount";
    // The share applies to the sum with the fixed changes: 1200 x 1.1 = 1320. Taken from the
    // initial 1000 alone it would give 1300.
    m.ChgAttribs(2, 10.0f, 0, AttrEnum::attBase, SpecValueType::Prop, 0.1f, 1, false, false);
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::attBase), 1320.0f);
    // The record is ended early by hand and the next Update drops it. The attribute must then be
    // worked out from the record that is left.
    m.mAttrChangeBuffDict[2]->ClearMemory();
    m.Update();
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::attBase), 1200.0f) << "the other record alone";
}

TEST_F(BuffAttrTest, TheDamageReductionMultipliesAndComesBackAtTheEnd) {
    Unit* unit = Put({0, 0, 0}, true);
    Initial(*unit, AttrEnum::harmReduceProp, 1.0f);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    m.ChgAttribs(1, 1.0f, 0, AttrEnum::harmReduceProp, SpecValueType::Value, -0.2f, 1, false, false);
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::harmReduceProp), 0.8f);
    // Reductions multiply one after the other: 1 x 0.8 x 0.9 = 0.72. Adding them up would give
    // 0.7.
    m.ChgAttribs(2, 1.0f, 0, AttrEnum::harmReduceProp, SpecValueType::Prop, -0.1f, 1, false, false);
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::harmReduceProp), 0.72f);
    Run(t0 + 1.1f, {&m});
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::harmReduceProp), 1.0f);
}

TEST_F(BuffAttrTest, ADurationOfZeroLastsAndSurvivesRecoverAll) {
    Unit* unit = Put({0, 0, 0}, true);
    Initial(*unit, AttrEnum::attBase, 1000.0f);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    // Zero means lasting. The record is flagged as never cleaned and still gets an end time, 9999
    // s ahead, so code that compares times needs no special case.
    m.ChgAttribs(1, 0.0f, 0, AttrEnum::attBase, SpecValueType::Value, 100.0f, 1, false, false);
    m.ChgAttribs(2, 5.0f, 0, AttrEnum::attBase, SpecValueType::Value, 50.0f, 1, false, false);
    EXPECT_TRUE(m.mAttrChangeBuffDict[1]->IsNeverClean());
    EXPECT_NEAR(m.mAttrChangeBuffDict[1]->mBuffRecoverTime, t0 + 9999.0f, 1e-2f);
    // The timed buff 2 is there for contrast: the same call must end it, which takes its 50 away
    // and leaves 1000 + 100.
    m.RecoverAllBuff();
    m.Update();
    EXPECT_TRUE(m.mAttrChangeBuffDict.contains(1));
    EXPECT_FALSE(m.mAttrChangeBuffDict.contains(2));
    EXPECT_FLOAT_EQ(Current(*unit, AttrEnum::attBase), 1100.0f);
}

TEST_F(BuffAttrTest, AttackSpeedStacksAndTwoIdsEachEndAtTheirOwnTime) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    m.AttSpeed(1, 2.0f, 0, -0.3f, 2, false);
    EXPECT_FLOAT_EQ(BattleLinks::Buffs().SpeedBuffSums(*unit).prop, -0.3f) << "x 0.7";
    m.AttSpeed(1, 2.0f, 0, -0.3f, 2, false);
    EXPECT_FLOAT_EQ(BattleLinks::Buffs().SpeedBuffSums(*unit).prop, -0.6f) << "x 0.4";
    // A third booking at a cap of 2 changes nothing. The check reads the animation sum this time,
    // because each booking has to enter both the speed and the animation records.
    m.AttSpeed(1, 2.0f, 0, -0.3f, 2, false);
    EXPECT_FLOAT_EQ(BattleLinks::Buffs().AnimationSpeedBuffSums(*unit).prop, -0.6f) << "capped at 2";
    m.AttSpeed(2, 4.0f, 0, -0.1f, 1, false);
    At(t0 + 2.2f);
    EXPECT_FALSE(m.mSpeedBuffTypeDict.contains(1)) << "the first id ends at its own time";
    EXPECT_TRUE(m.mSpeedBuffTypeDict.contains(2));
    // The type mark belongs to all attack speed records together, so it must outlast the first id
    // and go only with the last one.
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::AttSpeed));
    At(t0 + 4.2f);
    EXPECT_TRUE(m.mSpeedBuffTypeDict.empty());
    EXPECT_TRUE(m.mAnimationSpeedBuffTypeDict.empty());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::AttSpeed));
    EXPECT_FLOAT_EQ(BattleLinks::Buffs().SpeedBuffSums(*unit).prop, 0.0f);
}

}  // namespace
