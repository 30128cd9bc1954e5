// Stacking marks and immunities (charges, reaction-free blocks, arrival clearing, the damage
// share, the hit-point floor, ids keyed apart), attribute watches (per-watch cooldowns, kinds,
// counts, dead units, cooling entries, a zero base), repeats, the staged hold and self-destruct.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_guard.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_stage.h"
#include "battle/buffs/tests/buff_value_fixture.h"
#include "foundation/patch/patch_hook.h"

namespace {

using buffs_test::LoggingEffect;
using targeting_test::Unit;

class BuffGuardTest : public buffs_test::ValueFixture {};

// Each further mark raises the count up to the cap and fires the entry at count minus one. With
// cap 3 and the list {1, 2, 3}, four marks give counts 1, 2, 3, 3 and so the ids 1, 2, 3, 3.
TEST_F(BuffGuardTest, AMarkFiresTheStageBuffOfEachCountAndTheTopOneAtTheCap) {
    std::vector<std::int32_t> fired;
    auto* slot = Rw::Patch::Registry::Instance().Find("SuperpositionBuffType", "UseBuff");
    ASSERT_NE(slot, nullptr);
    // The hook records the ids in a local vector captured by reference, so it has to be cleared
    // before the test returns. The fatal check on the slot stands before this point, where nothing
    // is installed yet.
    slot->Set<void(SuperpositionBuffType*, std::int32_t)>(
        [&](SuperpositionBuffType*, std::int32_t id) { fired.push_back(id); });
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    for (int i = 0; i < 4; ++i)
        m.Superposition(5, 0, {1, 2, 3}, 3, unit, 2.0f, {});
    slot->Clear();
    EXPECT_EQ(fired, (std::vector<std::int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(m.mSuperpositionBuffDict[5]->GetSuperposition(), 3);
}

// The marks differ in buff id and last 1 and 3 seconds. The kind they share stays reported while
// either is left, so it is still present at 1.2 seconds and gone at 3.2.
TEST_F(BuffGuardTest, TwoMarksEndAtTheirOwnTimesWithTheirEffects) {
    EffectRow(91, "mark1");
    EffectRow(92, "mark2");
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    m.Superposition(5, 0, {}, 3, unit, 1.0f, {{91, 0}});
    m.Superposition(6, 0, {}, 3, unit, 3.0f, {{92, 0}});
    At(t0 + 1.2f);
    EXPECT_FALSE(m.mSuperpositionBuffDict.contains(5));
    EXPECT_FALSE(m.effcetDic.contains(91));
    EXPECT_TRUE(m.mSuperpositionBuffDict.contains(6));
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Superposition));
    At(t0 + 3.2f);
    EXPECT_TRUE(m.mSuperpositionBuffDict.empty());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Superposition));
}

// One count of 3 serves both listed kinds. Fear is not listed and costs nothing; Vertigo and then
// Silence are blocked, and the next Vertigo passes. The number of blocks is therefore one less
// than the number given.
TEST_F(BuffGuardTest, NChargesBlockNMinusOneOfTheListedKindsOnly) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    m.Immune(0, 1, 10.0f, 0, {BuffTypeEnum::Vertigo, BuffTypeEnum::Silence}, {}, {}, 3);
    EXPECT_FALSE(m.TryTiggerImmune(BuffTypeEnum::Fear));
    EXPECT_TRUE(m.TryTiggerImmune(BuffTypeEnum::Vertigo));
    EXPECT_TRUE(m.TryTiggerImmune(BuffTypeEnum::Silence));
    EXPECT_FALSE(m.TryTiggerImmune(BuffTypeEnum::Vertigo)) << "the third goes through";
    EXPECT_EQ(BuffValueCounts::Get().own.blocked, 2);
}

TEST_F(BuffGuardTest, AnImmunityToDamageOverTimeEndsItOnArrivalAndRefusesMore) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    m.OngoingDamage(1, nullptr, 5.0f, 0, 10.0f, 1.0f, 1, 0.0f, 0, false);
    m.OngoingDamage(2, nullptr, 5.0f, 0, 10.0f, 1.0f, 1, 0.0f, 0, false);
    // Both damage records still have their 10 seconds to run, so it is the arrival of the immunity
    // that empties the table. The large count keeps charges from running out during the test.
    m.Immune(0, 9, 10.0f, 0, {BuffTypeEnum::OngoingDamage}, {}, {}, 9999999);
    EXPECT_TRUE(m.mOngoingDamageBuffDict.empty());
    m.OngoingDamage(3, nullptr, 5.0f, 0, 10.0f, 1.0f, 1, 0.0f, 0, false);
    EXPECT_TRUE(m.mOngoingDamageBuffDict.empty());
}

// At 1.2 seconds the first record is gone along with its protection against Vertigo, while the
// second still blocks Stay. The Immune kind itself is dropped when the last record ends.
TEST_F(BuffGuardTest, TwoImmuneIdsEachEndAtTheirOwnTime) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    const float t0 = engine::Time::GetTime();
    m.Immune(0, 1, 1.0f, 0, {BuffTypeEnum::Vertigo}, {}, {}, 9999999);
    m.Immune(0, 2, 3.0f, 0, {BuffTypeEnum::Stay}, {}, {}, 9999999);
    At(t0 + 1.2f);
    EXPECT_FALSE(m.mImmuneDictionary.contains(1));
    EXPECT_FALSE(m.TryTiggerImmune(BuffTypeEnum::Vertigo));
    EXPECT_TRUE(m.TryTiggerImmune(BuffTypeEnum::Stay));
    At(t0 + 3.2f);
    EXPECT_TRUE(m.mImmuneDictionary.empty());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Immune));
}

TEST_F(BuffGuardTest, TheDamageShareAndTheFloorsOfEachTarget) {
    Unit* a = Put({0, 0, 0}, true);
    Unit* b = Put({1, 0, 0}, true);
    Life(*a, 2000.0f, 2000.0f);
    Life(*b, 500.0f, 500.0f);
    a->MBuffManager()->ImmuneDamage(1, 2.0f, 0, 0.25f, 0.25f, 5);
    EXPECT_TRUE(a->ImmuneDamage());
    // A factor of 0.25 is the share taken off: 400 * (1 - 0.25) leaves 300.
    EXPECT_FLOAT_EQ(400.0f * (1.0f - a->ImmuneDamageFactor()), 300.0f);
    ValueRow(700, "HpChangeImmune", {"100", "0.1"});
    // The floor is the larger of the flat 100 and a tenth of the target's hit points, worked out
    // per target and not from the caster: max(100, 200) is 200 for the unit with 2000, and
    // max(100, 50) is 100 for the one with 500.
    ApplyTo(700, a, {a, b});
    EXPECT_FLOAT_EQ(a->HpChangeImmuneValue(), 200.0f);
    EXPECT_FLOAT_EQ(b->HpChangeImmuneValue(), 100.0f);
    ValueRow(701, "HpChangeImmune", {"", "0"});
    Unit* c = Put({2, 0, 0}, true);
    ApplyTo(701, a, {c});
    EXPECT_FLOAT_EQ(c->HpChangeImmuneValue(), 0.0f);
}

class BuffWatchTest : public buffs_test::ValueFixture {
protected:
    // The watches below are initialised with skill id 60 and fire buff 950, so both rows have to
    // exist before a watch runs. Row 950 names the logging class, which Hit relies on.
    BuffWatchTest() {
        SkillRow(60);
        ValueRow(950, "LoggingEffect", {});
    }
    // Kind 0 compares the attribute as a percentage of its base and kind 1 compares its plain
    // value, so the same from and to mean different things. IsHp follows from the attribute and
    // needs no argument.
    static MonitorAttributeData Entry(float from, float to, AttrEnum attr, std::int32_t kind, float cd) {
        MonitorAttributeData d;
        d.IntervalStart = from;
        d.IntervalEnd = to;
        d.BuffId = 950;
        d.AttributeName = attr;
        d.MoType = kind;
        d.CD = cd;
        d.IsHp = attr == AttrEnum::hpBase;
        return d;
    }
    // Counts the targets seen by the buff the watch has kept under id 950. A watch that has not
    // fired has no such buff and counts as 0. The cast assumes the logging class, so row 950 must
    // not be given another Type.
    static std::size_t Hit(MonitorAttributeBuffType& w) {
        auto it = w.mBuffTemps.find(950);
        if (it == w.mBuffTemps.end() || !it->second) return 0;
        return std::dynamic_pointer_cast<LoggingEffect>(it->second)->targetsSeen.size();
    }
};

// Both watches are built from one shared vector of entries. Hit points of 200 and 250 out of 1000
// are 20 and 25 percent, inside 0 to 30, so both should fire; a cooldown stored in the shared
// entries would let the first silence the second.
TEST_F(BuffWatchTest, EachWatchKeepsItsOwnCooldown) {
    Unit* w1 = Put({0, 0, 0}, true);
    Unit* w2 = Put({1, 0, 0}, true);
    Unit* x = Put({2, 0, 0}, false);
    Unit* y = Put({3, 0, 0}, false);
    Life(*x, 1000.0f, 200.0f);
    Life(*y, 1000.0f, 250.0f);
    const std::vector<MonitorAttributeData> shared{Entry(0, 30, AttrEnum::hpBase, 0, 5.0f)};
    MonitorAttributeBuffType a, b;
    a.Init(1, 60, 20.0f, 1.0f, true, shared, {x}, 2147483647);
    b.Init(1, 60, 20.0f, 1.0f, true, shared, {y}, 2147483647);
    Frames(5);  // a firing at game time 0 would read as none
    const float t0 = engine::Time::GetTime();
    a.UpdateAttributeChangeByTarget(*w1);
    b.UpdateAttributeChangeByTarget(*w2);
    EXPECT_NE(a.LastUseTIme[0], 0.0f);
    EXPECT_NE(b.LastUseTIme[0], 0.0f) << "the other watch fired too";
    At(t0 + 1.0f);
    // With a cooldown of 5 seconds the run at 1.0 must leave this time unchanged and the run at
    // 5.1 must move it forward.
    const float fired = a.LastUseTIme[0];
    a.UpdateAttributeChangeByTarget(*w1);
    EXPECT_EQ(a.LastUseTIme[0], fired) << "cooling down";
    At(t0 + 5.1f);
    a.UpdateAttributeChangeByTarget(*w1);
    EXPECT_GT(a.LastUseTIme[0], fired);
}

// Attacks of 100, 150, 200 and 201 against the range 100 to 200 show that both ends are included.
// The later watches reuse these units, so the order matters: the second unit is marked dead only
// after the first two watches have run.
TEST_F(BuffWatchTest, KindsCountsDeadUnitsCoolingEntriesAndAZeroBase) {
    Unit* watcher = Put({0, 0, 0}, true);
    std::vector<Unit*> units;
    for (float attack : {100.0f, 150.0f, 200.0f, 201.0f}) {
        Unit* u = Put({attack / 100.0f, 0, 0}, false);
        Initial(*u, AttrEnum::attBase, attack);
        units.push_back(u);
    }
    MonitorAttributeBuffType values;
    values.Init(1, 60, 20.0f, 1.0f, true, {Entry(100, 200, AttrEnum::attBase, 1, 0)},
                {units[0], units[1], units[2], units[3]}, 2147483647);
    values.UpdateAttributeChangeByTarget(*watcher);
    EXPECT_EQ(Hit(values), 3u) << "100, 150 and 200, not 201";

    MonitorAttributeBuffType counted;
    // Three units match but the limit is 2: two are hit, and meeting the third finishes the watch.
    counted.Init(2, 60, 20.0f, 1.0f, true, {Entry(100, 200, AttrEnum::attBase, 1, 0)},
                 {units[0], units[1], units[2]}, 2);
    counted.UpdateAttributeChangeByTarget(*watcher);
    EXPECT_EQ(Hit(counted), 2u);
    EXPECT_TRUE(counted.IsFinished()) << "the third found ends the watch";

    units[1]->bDead = true;
    MonitorAttributeBuffType withDead;
    withDead.Init(3, 60, 20.0f, 1.0f, true, {Entry(100, 200, AttrEnum::attBase, 1, 0)},
                  {units[0], units[1], units[2]}, 2147483647);
    withDead.UpdateAttributeChangeByTarget(*watcher);
    EXPECT_EQ(Hit(withDead), 2u) << "the units after the dead one are still examined";
    EXPECT_EQ(withDead.mTargetCaster.size(), 2u);

    MonitorAttributeBuffType cooling;
    cooling.Init(4, 60, 20.0f, 1.0f, true,
                 {Entry(100, 200, AttrEnum::attBase, 1, 0), Entry(0, 1000, AttrEnum::attBase, 1, 100.0f)},
                 {units[0]}, 2147483647);
    // LastUseTIme runs parallel to the entries, so this puts the second entry in its 100 second
    // cooldown. Attack 100 lies in both ranges, so the cooldown alone keeps that entry from
    // matching.
    cooling.LastUseTIme[1] = engine::Time::GetTime();
    cooling.UpdateAttributeChangeByTarget(*watcher);
    EXPECT_EQ(Hit(cooling), 1u) << "only the cooling entry waits";

    Unit* zero = Put({9, 0, 0}, false);
    zero->DictAttrsData().Set(AttrEnum::defBase, 0.0f);
    zero->DictAttrsInitData()[AttrEnum::defBase] = 0.0f;
    MonitorAttributeBuffType percent;
    // The range spans -100 to 100, so a zero base that was taken as 0 percent would match. The
    // expected count of 0 shows that the unit is passed over.
    percent.Init(5, 60, 20.0f, 1.0f, true, {Entry(-100, 100, AttrEnum::defBase, 0, 0)}, {zero}, 2147483647);
    percent.UpdateAttributeChangeByTarget(*watcher);
    EXPECT_EQ(Hit(percent), 0u) << "no percentage of a zero base";
}

// A watch whose firing replaces itself and adds another watch on the same unit.
struct ReplacingWatch : MonitorAttributeBuffType {
    // Changes the manager's table from inside the manager's own walk: id 1 replaces the record now
    // running, and id 2 is new. The manager pointer is borrowed and has to be set before the first
    // update.
    void UpdateAttributeChangeByTarget(ICharacter&) override {
        ++runs;
        manager->MonitorAttribute(0, 1, 5.0f, 1.0f, {}, {}, 0, 1);
        manager->MonitorAttribute(0, 2, 5.0f, 1.0f, {}, {}, 0, 1);
    }
    BuffManager* manager = nullptr;
    int runs = 0;
};

TEST_F(BuffWatchTest, AWatchMayReplaceWatchesWhileTheUpdateWalksThem) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    auto watch = std::make_shared<ReplacingWatch>();
    watch->manager = &m;
    watch->mBuffId = 1;
    watch->mBuffRecoverTime = engine::Time::GetTime() + 10.0f;
    // Put straight into the table, with a recover time 10 seconds ahead so that the update runs it
    // and does not sweep it as finished.
    m.mTargetAttrChangeBuffDict[1] = watch;
    m.Update();
    // One run means that neither the replacement nor the added record led the same update back to
    // this watch.
    EXPECT_EQ(watch->runs, 1);
    ASSERT_EQ(m.mTargetAttrChangeBuffDict.size(), 2u);
    EXPECT_NE(m.mTargetAttrChangeBuffDict[1], watch) << "replaced by the fresh watch";
}

class BuffStageTest : public buffs_test::ValueFixture {};

// The whole list is run through before the next round begins: 801, 802 three times over, not each
// id three times in a row. No frame passes between applying and checking, so the rounds happen
// within the one call.
TEST_F(BuffStageTest, ARepeatAppliesItsTemplatesInOrderCountTimes) {
    SkillRow(60);
    ValueRow(801, "LoggingEffect", {});
    ValueRow(802, "LoggingEffect", {});
    ValueRow(800, "RepeatBuff", {"801|802", "0|3"});
    Unit* caster = Put({0, 0, 0}, true);
    std::vector<std::int32_t> log;
    // The static pointer aims at a local vector, so it is reset right after the call and before
    // the fatal check, which could leave the test early.
    LoggingEffect::log = &log;
    auto repeat = ApplyTo<RepeatBuff>(800, caster, {caster}, 60);
    LoggingEffect::log = nullptr;
    ASSERT_TRUE(repeat);
    EXPECT_EQ(log, (std::vector<std::int32_t>{801, 802, 801, 802, 801, 802}));
}

// Five targets are offered and the row's last value is 2, so the owner's cache for this buff id
// stops at two entries.
TEST_F(BuffStageTest, AStagedExecutionHoldsAtMostItsCount) {
    ValueRow(810, "StageExecution", {"", "", "", "", "0|0", "2"}, 2.0f);
    Unit* owner = Put({0, 0, 0}, true);
    std::vector<ICharacter*> targets;
    for (int i = 0; i < 5; ++i)
        targets.push_back(Put({static_cast<float>(i + 1), 0, 0}, false));
    ApplyTo(810, owner, targets);
    ASSERT_NE(owner->OnGetChacheByPigsys(810), nullptr);
    EXPECT_EQ(owner->OnGetChacheByPigsys(810)->size(), 2u);
    EXPECT_TRUE(owner->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::StageExecution));
}

// The unit has 500 of 1000 hit points. Mode 1 takes a share of the maximum, 500 - 0.3 * 1000 =
// 200; mode 2 a share of what is left, 500 - 0.5 * 500 = 250; mode 3 a flat amount, 500 - 100 =
// 400. Taking 900 stops at 0 and does not go negative.
TEST_F(BuffStageTest, SelfDestructSetsTheHitPointsAndAtZeroTheUnitDies) {
    struct Case {
        const char* mode;
        const char* value;
        float left;
    };
    int deaths = 0;
    auto* slot = Rw::Patch::Registry::Instance().Find("FakeCharacter", "GotoDie");
    ASSERT_NE(slot, nullptr);
    slot->Set<void(FakeCharacter*, bool, bool)>([&](FakeCharacter*, bool, bool) { ++deaths; });
    std::int32_t id = 820;
    for (const Case& c : {Case{"1", "0.3", 200.0f}, Case{"2", "0.5", 250.0f}, Case{"3", "100", 400.0f},
                          Case{"3", "900", 0.0f}, Case{"", "", 0.0f}}) {
        SCOPED_TRACE(std::string("mode ") + c.mode + " " + c.value);
        ValueRow(id, "Autocide", {c.mode, c.value});
        Unit* unit = Put({0, 0, 0}, true);
        Life(*unit, 1000.0f, 500.0f);
        // The death counter runs on across the cases, so each is judged by the difference. The
        // hook counts the calls to GotoDie, and one is expected exactly when the hit points reach
        // 0.
        const int before = deaths;
        ApplyTo(id++, unit, {unit});
        EXPECT_FLOAT_EQ(unit->Hp(), c.left);
        EXPECT_EQ(deaths - before, c.left == 0.0f ? 1 : 0);
    }
    slot->Clear();
}

}  // namespace
