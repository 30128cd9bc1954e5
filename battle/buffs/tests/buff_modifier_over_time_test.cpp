// Damage modifiers (extra damage taken with overlay, life steal on hit and on attack, thorns, the
// damage adds keyed by buff id) and damage and healing over time (ticks, restacks, shares, the
// cure with weakness and its effect, the special flag).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_over_time.h"
#include "battle/buffs/tests/buff_value_fixture.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_buffs_links.h"

namespace {

using targeting_test::Unit;

class BuffModifierTest : public buffs_test::ValueFixture {};

TEST_F(BuffModifierTest, ExtraDamageOverlaysAddAndTheEndSetsZero) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    // Both calls use buff id 1, so the second restacks the first rather than adding another buff.
    // With the overlay flag true the unit holds 0.1 + 0.1 = 0.2 and 50 + 50 = 100.
    m.ExtraDamge(1, 2.0f, 0, 0.1f, 50.0f, true, false);
    m.ExtraDamge(1, 2.0f, 0, 0.1f, 50.0f, true, false);
    EXPECT_FLOAT_EQ(unit->ExtraDamgeProp(), 0.2f) << "a hit costs x 1.2";
    EXPECT_FLOAT_EQ(unit->ExtraDamge(), 100.0f) << "+ 100";
    // This is 0.2 s past the 2 s duration. The amounts are kept on the unit itself, so the end of
    // the buff has to write zero back or hits would go on costing extra.
    At(t0 + 2.2f);
    EXPECT_FLOAT_EQ(unit->ExtraDamgeProp(), 0.0f);
    EXPECT_FLOAT_EQ(unit->ExtraDamge(), 0.0f);
    m.ExtraDamge(1, 2.0f, 0, 0.1f, 50.0f, false, false);
    // The unit starts from zero again here, so 0.3 can come only from this second call; adding the
    // two would give 0.4.
    m.ExtraDamge(1, 2.0f, 0, 0.3f, 20.0f, false, false);
    EXPECT_FLOAT_EQ(unit->ExtraDamgeProp(), 0.3f) << "without overlay the second values hold";
}

TEST_F(BuffModifierTest, LifeStealHealsByFactorAndValueOnHitAndOnAttack) {
    struct Case {
        const char* name;
        float factor, value;
        bool onAttack;
        float damage, healed;
    };
    // The heal is damage x factor + value: 200 x 0.5 + 10 = 110, and 500 x 0.2 + 0 = 100.
    for (const Case& c : {Case{"on hit", 0.5f, 10.0f, false, 200.0f, 110.0f},
                          Case{"on attack", 0.2f, 0.0f, true, 500.0f, 100.0f}}) {
        SCOPED_TRACE(c.name);
        Unit* unit = Put({0, 0, 0}, true);
        // Starting at 500 of 1000 leaves room for both heals (610 and 600), so the maximum does
        // not cut the result.
        Life(*unit, 1000.0f, 500.0f);
        unit->MBuffManager()->BloodSucking(1, 5.0f, 0, c.factor, c.value, -1, c.onAttack);
        EXPECT_EQ(unit->BloodAttackOrHit(), c.onAttack);
        EXPECT_TRUE(unit->BloodSucking(c.damage));
        EXPECT_FLOAT_EQ(unit->Hp(), 500.0f + c.healed);
    }
}

TEST_F(BuffModifierTest, ThornsSendAShareOfTheHitBack) {
    Unit* target = Put({0, 0, 0}, true);
    Unit* attacker = Put({1, 0, 0}, false);
    Life(*attacker, 2000.0f, 2000.0f);
    target->MBuffManager()->Thorns(1, 5.0f, 0, 0.3f, 99.0f, -1, 7);
    EXPECT_TRUE(target->BThorns());
    // The overload with arguments runs on the attacker and is fed the target's thorns figures. The
    // loss is 1000 x 0.3 = 300, which leaves 1700; the value 99 adds nothing here, since 99 more
    // would leave 1601.
    attacker->BThorns(1000.0f, target->ThornsFactor(), target->ThornsValue(), target->ThornsEffectId(),
                      target);
    EXPECT_FLOAT_EQ(attacker->Hp(), 1700.0f);
}

TEST_F(BuffModifierTest, TwoDamageAddIdsEndAtTheirOwnTimesWithTheirOwnKinds) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    m.DamageAdd(1, 1.0f, 0, {BuffTypeEnum::Vertigo}, {0.3f}, false);
    m.DamageAdd(2, 3.0f, 0, {BuffTypeEnum::Frozen}, {0.2f}, false);
    // The manager's total starts from 1 and adds the factor of each kind asked for: 1 + 0.3 + 0.2
    // = 1.5. That is why an empty list answers 1, a neutral multiplier.
    EXPECT_FLOAT_EQ(m.GetAllDamageAdd({BuffTypeEnum::Vertigo, BuffTypeEnum::Frozen}), 1.5f);
    EXPECT_FLOAT_EQ(m.GetAllDamageAdd({}), 1.0f);
    // Id 1 has run out after 1 s while id 2 still has time left, so only 0.2 remains on top of the
    // 1.
    At(t0 + 1.2f);
    EXPECT_FLOAT_EQ(m.GetAllDamageAdd({BuffTypeEnum::Vertigo, BuffTypeEnum::Frozen}), 1.2f);
    // The DamageAdd type must stay reported while one id is left, and go only with the last one.
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::DamageAdd));
    At(t0 + 3.2f);
    EXPECT_TRUE(m.mDamageAddDictionary.empty());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::DamageAdd));
}

TEST_F(BuffModifierTest, TheSeamAnswersTheManagersDamageAddsAndBuffTypes) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    IBuffsLinks& buffs = BattleLinks::Buffs();
    const std::vector<std::int32_t> both = {static_cast<std::int32_t>(BuffTypeEnum::Vertigo),
                                            static_cast<std::int32_t>(BuffTypeEnum::Frozen)};
    // A manager without adds answers 0, which differs from the empty optional of a unit that has
    // no manager, checked at the end of this test.
    EXPECT_EQ(buffs.SumDamageAdd(*unit, both), 0.0f) << "a manager without adds";
    EXPECT_FALSE(buffs.HasAnyBuffType(*unit, both));

    m.DamageAdd(1, 1.0f, 0, {BuffTypeEnum::Vertigo}, {0.3f}, false);
    m.DamageAdd(2, 3.0f, 0, {BuffTypeEnum::Frozen}, {0.2f}, false);
    const std::optional<float> sum = buffs.SumDamageAdd(*unit, both);
    ASSERT_TRUE(sum.has_value());
    // EXPECT_EQ instead of EXPECT_FLOAT_EQ is deliberate: the seam has to give the same bits as
    // adding the factors directly, with no detour through a total that includes the 1.
    EXPECT_EQ(*sum, 0.3f + 0.2f);
    EXPECT_EQ(1.0f + *sum, m.GetAllDamageAdd({BuffTypeEnum::Vertigo, BuffTypeEnum::Frozen}))
        << "a projectile adding the 1 answers as the manager here";
    const std::vector<std::int32_t> frozen = {static_cast<std::int32_t>(BuffTypeEnum::Frozen)};
    EXPECT_FLOAT_EQ(*buffs.SumDamageAdd(*unit, frozen), 0.2f);

    // Totals below 1: the adds themselves, not the manager's total less 1 (which rounds there:
    // 1 + 0.3 - 0.3 - 1 is -2^-24, 1 + 0.3 - 0.6 - 1 is not 0.3 - 0.6).
    for (const float second : {-0.3f, -0.6f}) {
        SCOPED_TRACE(second);
        // A fresh unit for each pass keeps the adds of the previous pass out of the sum.
        Unit* other = Put({2, 0, 0}, true);
        BuffManager& n = *other->MBuffManager();
        n.DamageAdd(1, 1.0f, 0, {BuffTypeEnum::Vertigo}, {0.3f}, false);
        n.DamageAdd(2, 1.0f, 0, {BuffTypeEnum::Frozen}, {second}, false);
        EXPECT_EQ(buffs.SumDamageAdd(*other, both), 0.3f + second);
    }

    const std::vector<std::int32_t> kinds = {static_cast<std::int32_t>(BuffTypeEnum::Vertigo),
                                             static_cast<std::int32_t>(BuffTypeEnum::DamageAdd)};
    // The match comes from DamageAdd alone. An add keyed by Vertigo does not mean the unit has a
    // Vertigo buff, as the next check with only that kind shows.
    EXPECT_TRUE(buffs.HasAnyBuffType(*unit, kinds));
    EXPECT_FALSE(buffs.HasAnyBuffType(*unit, std::vector<std::int32_t>{kinds[0]}));
    EXPECT_FALSE(buffs.HasAnyBuffType(*unit, std::vector<std::int32_t>{}));

    // The last argument leaves this unit without a buff manager.
    Unit* bare = Put({1, 0, 0}, true, false);
    EXPECT_FALSE(buffs.SumDamageAdd(*bare, both).has_value()) << "no buff manager";
    EXPECT_FALSE(buffs.HasAnyBuffType(*bare, kinds));
}

TEST_F(BuffModifierTest, DamageAddsAreSummedInTheOrderTheirKindsWereAdded) {
    // 1 + 1 + 2^24 is exact, 1 + 2^24 + 1 is not: the sum's bits show the order.
    constexpr float kBig = 16777216.0f;
    struct Case {
        BuffTypeEnum first, second;
        float firstFactor, secondFactor, sum;
    };
    // Floats near 2^24 are 2 apart, so 1 + 2^24 rounds back to 2^24 and a later 1 is lost too,
    // giving 16777216; adding the small factor first gives 2 + 2^24 = 16777218. The first and
    // third cases swap the kinds, so a sum ordered by enum value would fail one of them.
    for (const Case c : {Case{BuffTypeEnum::Frozen, BuffTypeEnum::Vertigo, 1.0f, kBig, 16777218.0f},
                         Case{BuffTypeEnum::Vertigo, BuffTypeEnum::Frozen, kBig, 1.0f, 16777216.0f},
                         Case{BuffTypeEnum::Vertigo, BuffTypeEnum::Frozen, 1.0f, kBig, 16777218.0f}}) {
        BuffManager& m = *Put({0, 0, 0}, true)->MBuffManager();
        m.DamageAdd(1, 5.0f, 0, {c.first}, {c.firstFactor}, false);
        m.DamageAdd(2, 5.0f, 0, {c.second}, {c.secondFactor}, false);
        EXPECT_EQ(m.GetAllDamageAdd({BuffTypeEnum::Vertigo, BuffTypeEnum::Frozen}), c.sum);
        EXPECT_EQ(m.GetAllDamageAdd({BuffTypeEnum::Frozen, BuffTypeEnum::Vertigo}), c.sum)
            << "the target's list does not change the order";
    }
}

class BuffOverTimeTest : public buffs_test::ValueFixture {
protected:
    // Reads a running total of damage over time for the own side. It grows until
    // BuffValueCounts::Reset, so the tests expect sums of ticks and not the size of the last one.
    static float Dot() { return static_cast<float>(BuffValueCounts::Get().own.dot); }
};

TEST_F(BuffOverTimeTest, DamageTicksEachIntervalAndARestackTakesTheNewDamage) {
    Unit* unit = Put({0, 0, 0}, true);
    Life(*unit, 5000.0f, 5000.0f);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    m.OngoingDamage(1, nullptr, 3.5f, 0, 100.0f, 1.0f, 3, 0.0f, 0, false);
    // The first tick comes at the start, not after one interval, so 0.1 s is enough for the first
    // 100.
    Run(t0 + 0.1f, {&m});
    EXPECT_FLOAT_EQ(Dot(), 100.0f);
    Run(t0 + 3.4f, {&m});
    EXPECT_FLOAT_EQ(Dot(), 400.0f) << "ticks at about 0, 1, 2 and 3";
    Run(t0 + 5.0f, {&m});
    EXPECT_FLOAT_EQ(Dot(), 400.0f);
    EXPECT_TRUE(m.mOngoingDamageBuffDict.empty());

    // Clears the 400 from the first buff so that the second part counts from zero.
    BuffValueCounts::Reset();
    const float t1 = engine::Time::GetTime();
    m.OngoingDamage(2, nullptr, 3.0f, 0, 100.0f, 1.0f, 2, 0.0f, 0, false);
    Run(t1 + 1.9f, {&m});
    EXPECT_FLOAT_EQ(Dot(), 200.0f);
    // The new damage applies to the stack already there as well. One tick falls between 1.9 s and
    // 2.1 s and deals 2 x 120 = 240, so 200 becomes 440; keeping 100 for the older stack would
    // give 420.
    m.OngoingDamage(2, nullptr, 3.0f, 0, 120.0f, 1.0f, 2, 0.0f, 0, false);
    Run(t1 + 2.1f, {&m});
    EXPECT_FLOAT_EQ(Dot(), 440.0f) << "two stacks of 120";
    // The cap given at the start is 2, so a third call with the same id leaves the count where it
    // is.
    m.OngoingDamage(2, nullptr, 3.0f, 0, 120.0f, 1.0f, 2, 0.0f, 0, false);
    EXPECT_EQ(m.mOngoingDamageBuffDict[2]->superpositionCount, 2) << "capped";
}

TEST_F(BuffOverTimeTest, AShareOfTheMaximumIsAddedPerStack) {
    OngoingDamageBuff record;
    // Flat damage is 0, so the result is the share alone: 5000 x 0.02 = 100 for one stack, and 200
    // once the second stack brings its own 0.02.
    record.Init(1, 0, nullptr, 3.0f, 0.0f, 1.0f, 2, 0.02f, 0);
    EXPECT_FLOAT_EQ(record.UseDamgeBuff(5000.0f), 100.0f);
    record.Superposition(nullptr, 0.0f, 0.02f, 3.0f);
    EXPECT_FLOAT_EQ(record.UseDamgeBuff(5000.0f), 200.0f);
}

TEST_F(BuffOverTimeTest, AnEndOrIntervalOnAFrameIsReachedThereWhateverTheClocksRounding) {
    Frames(3);
    const float now = engine::Time::GetTime();
    OngoingDamageBuff record;
    record.Init(1, 0, nullptr, 3.0f, 10.0f, 1.0f, 1, 0.0f, 0);
    // The elapsed time is 0.99999 s against an interval of 1 s and must count as reached, while
    // 0.98 s must not. The tolerance therefore has to lie between 0.00001 s and one frame of 0.02
    // s; without it a tick could slip to the next frame. The end time below follows the same rule.
    record.lastEffectTime = now - 1.0f + 1e-5f;  // a hair short of the interval by rounding
    EXPECT_TRUE(record.CanUse());
    record.lastEffectTime = now - 0.98f;  // one frame short
    EXPECT_FALSE(record.CanUse());
    record.mBuffRecoverTime = now + 1e-5f;
    EXPECT_TRUE(record.IsFinished());
    record.mBuffRecoverTime = now + 0.02f;
    EXPECT_FALSE(record.IsFinished());
}

TEST_F(BuffOverTimeTest, ADamageRecordWhoseSenderIsGoneTicksWithoutOne) {
    Unit* unit = Put({0, 0, 0}, true);
    Life(*unit, 5000.0f, 5000.0f);
    Unit* sender = Put({1, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    m.OngoingDamage(1, sender, 3.0f, 0, 100.0f, 1.0f, 1, 0.0f, 0, false);
    engine::GameObject* go = sender->GameObject();
    // The fixture's list has to drop the object before it is destroyed, or it would be left
    // holding a dead pointer.
    objects.erase(std::find(objects.begin(), objects.end(), go));
    engine::Object::DestroyImmediate(go);
    Frames(1);
    ICharacter* left = m.mOngoingDamageBuffDict[1]->buffSender.Get();
    // Either answer will do: the handle gives null, or it gives a character that reports itself as
    // null.
    EXPECT_TRUE(left == nullptr || left->IsNull()) << "the record does not keep a dangling sender";
    // The tick still has to deal its full 100 with no sender to refer to.
    m.Update();
    EXPECT_FLOAT_EQ(Dot(), 100.0f);
}

TEST_F(BuffOverTimeTest, AStackCapThatIsNoNumberReadsAsOneWithAWarning) {
    GameCtrl::LogDebug = true;
    buffs_test::LogCapture warnings;
    // The third parameter is the stack cap. "x" does not parse as a number, so the cap falls back
    // to 1 and a single warning is logged.
    ValueRow(3001, "OngoingDamage", {"0.2", "1", "x"});
    Unit* caster = Put({0, 0, 0}, true);
    auto buff = Spawn<::OngoingDamage>(3001, caster);
    ASSERT_TRUE(buff);
    const auto p = buff->GetBuffParams<::OngoingDamage::Parse>();
    GameCtrl::LogDebug = false;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->maxSuperPostionNum, 1);
    EXPECT_EQ(warnings.Count("持续伤害BUFF，叠加次数未配置"), 1u);
}

TEST_F(BuffOverTimeTest, The11070FlagIsSetAnywhereInTheId) {
    Unit* caster = Put({0, 0, 0}, true);
    // The digits 11070 count at the start (110701) and at the end (211070, 111070), so a check of
    // the prefix alone would miss some. 110710 has the same digits in another order and must not
    // match.
    for (const auto& [id, flag] : std::vector<std::pair<std::int32_t, bool>>{
             {110701, true}, {211070, true}, {111070, true}, {110710, false}}) {
        ValueRow(id, "OngoingDamage", {"1", "1", "1"});
        auto buff = Spawn<::OngoingDamage>(id, caster);
        ASSERT_TRUE(buff);
        EXPECT_EQ(buff->IsBabelQLYJBuff(), flag) << id;
    }
}

TEST_F(BuffOverTimeTest, ACureHealsScaledByWeaknessAndItsEffectEndsWithTheRecord) {
    EffectRow(81, "heal");
    Unit* unit = Put({0, 0, 0}, true);
    Life(*unit, 5000.0f, 1000.0f);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    // One tick heals 1000 x 0.1 = 100 plus 5000 x 0.02 = 100 of the maximum, raised by the bonus
    // 0.5: 200 x 1.5 = 300.
    m.Cure(1, 1.5f, 81, 0.5f, 1000.0f, 0.1f, 0.02f, 1.0f);
    Run(t0 + 0.1f, {&m});
    EXPECT_FLOAT_EQ(unit->Hp(), 1300.0f) << "(100 + 100) x 1.5";
    EXPECT_TRUE(m.effcetDic.contains(81));
    // Weakness set between two ticks takes effect on the next one, so it is read when the tick
    // heals and not when the cure is given: 300 x 0.5 = 150.
    unit->SetWeaknessRatio(0.5f);
    Run(t0 + 1.1f, {&m});
    EXPECT_FLOAT_EQ(unit->Hp(), 1450.0f) << "halved by weakness";
    // The 1.5 s are over, so no third tick comes. The count of 450 is 300 + 150, the amounts after
    // weakness.
    Run(t0 + 1.7f, {&m});
    EXPECT_TRUE(m.mChangeHpBuffTypeDict.empty());
    EXPECT_FALSE(m.effcetDic.contains(81)) << "the effect ends with the record";
    EXPECT_FLOAT_EQ(static_cast<float>(BuffValueCounts::Get().own.healed), 450.0f);
}

TEST_F(BuffOverTimeTest, ACureWithoutTimeHealsOnceAndADeadUnitIsNotHealed) {
    Unit* unit = Put({0, 0, 0}, true);
    Life(*unit, 1000.0f, 950.0f);
    BuffManager& m = *unit->MBuffManager();
    // With a duration of 0 the heal is applied inside the call and no record is kept. 950 + 100
    // would be 1050, so the maximum of 1000 cuts it.
    m.Cure(1, 0.0f, 0, 0.0f, 1000.0f, 0.1f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(unit->Hp(), 1000.0f) << "not above the maximum";
    EXPECT_TRUE(m.mChangeHpBuffTypeDict.empty());
    unit->SetHp(10.0f);
    // HP stays at 10, so it is the dead flag and not an empty life bar that stops the heal; a
    // living unit would reach 110.
    unit->bDead = true;
    m.Cure(1, 0.0f, 0, 0.0f, 1000.0f, 0.1f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(unit->Hp(), 10.0f);
}

}  // namespace
