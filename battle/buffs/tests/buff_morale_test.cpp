// The morale buff: its row, its application at once and at the end of its time, one pending end
// step per unit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/buffs/buff_morale.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/skills/skill_releaser.h"
#include "platform/core/time.h"

namespace {

// Runs morale rows through the fixture's spawn-and-apply path and reads the outcome off the target
// unit. The parsing test needs no unit: it fills the row's cells, spawns a buff and looks at the
// parameters. The run tests fill a row, apply its buff to a unit that has a skill releaser, then
// step engine time and compare the unit's morale and its gain switch. Cells are set before the
// buff is spawned.
class BuffMoraleTest : public buffs_test::BuffsFixture {};

TEST_F(BuffMoraleTest, RowsReadTheirEntriesTargetAndAmount) {
    ::buff& row = Row(10);
    row.Attr1 = "1:3|2:1";
    row.Attr2 = "2";
    row.Attr3 = "10";
    auto parse = Spawn<Buff>(10, nullptr)->GetBuffParams<Morale::Parse>();
    ASSERT_TRUE(parse);
    ASSERT_EQ(parse->morals.size(), 2u);
    EXPECT_EQ(parse->morals[0].moraleState, 1);
    EXPECT_EQ(parse->morals[0].moraleindex, 3);
    EXPECT_EQ(parse->morals[1].moraleState, 2);
    EXPECT_EQ(parse->morals[1].moraleindex, 1);
    EXPECT_EQ(parse->buffUseTarget, 2);
    EXPECT_EQ(parse->value, 10);

    buffs_test::LogCapture log;
    // Three malformed shapes of an entry: one number alone, a state that is not a number, and one
    // number too many. Each must give a null parse, not a partly filled one.
    for (const char* attr1 : {"1", "a:1", "1:2:3"}) {
        ::buff& bad = Row(11);
        bad.Attr1 = attr1;
        bad.Attr2 = "1";
        bad.Attr3 = "1";
        EXPECT_EQ(Spawn<Buff>(11, nullptr)->GetBuffParams<Morale::Parse>(), nullptr) << attr1;
        // Row 11 is reused with another text each round, so the kept parses are dropped to have
        // the next cell read afresh.
        TableDataParseMgr<::buff, TableBuffParse>::Clear();
    }
}

}  // namespace

namespace {

using targeting_test::Unit;

class BuffMoraleRunTest : public buffs_test::BuffsFixture {
protected:
    Unit* WithReleaser(engine::Vector3 pos, std::int32_t morale) {
        Unit* unit = Put(pos, false);
        // The gain switch is read from the releaser, so a target without one could not be checked.
        // The releaser also needs its character set back to the unit.
        unit->skillReleaser = std::make_shared<SkillReleaser>();
        unit->skillReleaser->character = unit;
        unit->SetMorale(morale);
        return unit;
    }
    void Apply(std::int32_t id, ICharacter* caster, ICharacter* target) {
        auto buff = Spawn<Buff>(id, caster);
        ASSERT_TRUE(buff);
        buff->SetSingleTarget(target);
        buff->ApplyBuff(1, true);
    }
    // The time is absolute, not a delay, and a time already past runs no frame. The small margin
    // keeps accumulated float error from costing one extra frame.
    void At(float t) {
        while (engine::Time::GetTime() + 1e-4f < t)
            Frames(1);
    }
};

TEST_F(BuffMoraleRunTest, AnAmountAtOnceAndAtTheEndWithTheGainSwitchedOffMeanwhile) {
    Unit* caster = Put({0, 0, -3}, true);
    Unit* target = WithReleaser({0, 0, 0}, 5);
    ::buff& row = Row(33, "Morale");
    row.Attr1 = "1:3";
    row.Attr2 = "2";
    row.Attr3 = "10";
    row.Time = 5.0f;
    // State 1 adds: 5 + 10 = 15 at once, and 15 + 10 = 25 when the 5 s are over. Index 3 asks for
    // both steps.
    Apply(33, caster, target);
    EXPECT_EQ(target->Morale(), 15);
    EXPECT_FALSE(target->skillReleaser->b_MoraleAdd());
    At(4.9f);
    EXPECT_EQ(target->Morale(), 15);
    At(5.1f);
    EXPECT_EQ(target->Morale(), 25);
    EXPECT_TRUE(target->skillReleaser->b_MoraleAdd());
}

TEST_F(BuffMoraleRunTest, AnAppointmentAtOnceLeavesTheGainOffAndASecondEndStepReplacesTheFirst) {
    Unit* caster = Put({0, 0, -3}, true);
    Unit* target = WithReleaser({0, 0, 0}, 5);
    ::buff& set = Row(34, "Morale");
    set.Attr1 = "2:1";
    set.Attr2 = "2";
    set.Attr3 = "40";
    Apply(34, caster, target);
    // State 2 sets the amount, so the 5 is replaced by 40 and not raised to 45.
    EXPECT_EQ(target->Morale(), 40);
    At(10.0f);
    EXPECT_FALSE(target->skillReleaser->b_MoraleAdd()) << "nothing restarts the gain";

    ::buff& end = Row(35, "Morale");
    end.Attr1 = "1:2";
    end.Attr2 = "2";
    end.Attr3 = "1";
    end.Time = 2.0f;
    Apply(35, caster, target);
    At(11.0f);
    ::buff& later = Row(36, "Morale");
    later.Attr1 = "1:2";
    later.Attr2 = "2";
    later.Attr3 = "100";
    later.Time = 2.0f;
    Apply(36, caster, target);
    At(14.0f);
    // The first end step was due at 12 s and the second at 13 s. 40 + 100 = 140; had the first
    // also run, the morale would be 141.
    EXPECT_EQ(target->Morale(), 140) << "only the second end step ran";
    EXPECT_TRUE(target->skillReleaser->b_MoraleAdd());
}

}  // namespace
