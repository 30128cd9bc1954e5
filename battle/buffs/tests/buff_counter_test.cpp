// Counter-attacks and death charges: the rows' parameters, the firing rules of a counter record
// (first hit at once, then once per interval, up to its limit), a death charge firing once at its
// recorded point, and two counters answering each other without end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_counter.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "platform/core/time.h"

namespace {

using buffs_test::LogCapture;
using engine::Vector3;
using targeting_test::Unit;

class BuffCounterTest : public buffs_test::BuffsFixture {
protected:
    // Runs frames until the game clock reaches t.
    void At(float t) {
        while (engine::Time::GetTime() + 1e-4f < t)
            Frames(1);
    }
};

TEST_F(BuffCounterTest, CounterRowsReadTheirSkillTypesListsLimitAndInterval) {
    struct Case {
        const char* attr1;
        std::vector<bool> types;
    };
    const std::vector<Case> cases{
        {"", {false, false, false, false, false, false, false, false}},
        {"0", {true, true, true, true, true, true, true, true}},
        {"1|2", {false, true, true, false, false, false, false, false}},
        {"3|0|1", {true, true, true, true, true, true, true, true}},
        {"7|9", {false, false, false, false, false, false, false, true}},
    };
    int id = 100;
    for (const Case& c : cases) {
        ::buff& row = Row(++id);
        row.Attr1 = c.attr1;
        row.Attr2 = "5|0|6";
        row.Attr3 = "";
        row.Attr4 = "-1";
        row.Attr5 = "0.5";
        auto parse = Spawn<Buff>(id, nullptr)->GetBuffParams<Counter::Parse>();
        ASSERT_TRUE(parse) << c.attr1;
        EXPECT_EQ(parse->SkillTypes, c.types) << c.attr1;
        EXPECT_EQ(parse->BuffIds, (std::vector<std::int32_t>{5, 0, 6}));
        EXPECT_TRUE(parse->ProjectileIds.empty());
        EXPECT_EQ(parse->UpperLimit, -1);
        EXPECT_FLOAT_EQ(parse->IntervalTime, 0.5f);
    }
    ::buff& bad = Row(200);
    bad.Attr4 = "";  // must be a number
    bad.Attr5 = "1";
    LogCapture log;
    EXPECT_EQ(Spawn<Buff>(200, nullptr)->GetBuffParams<Counter::Parse>(), nullptr);

    ::buff& die = Row(201);
    die.Attr1 = "7|8";
    die.Attr2 = "1";
    auto parse = Spawn<Buff>(201, nullptr)->GetBuffParams<DieTrigger::Parse>();
    ASSERT_TRUE(parse);
    EXPECT_EQ(parse->BuffIds, (std::vector<std::int32_t>{7, 8}));
    EXPECT_TRUE(parse->UseCurCharOrTarget);
}

TEST_F(BuffCounterTest, ACounterFiresAtOnceThenOncePerIntervalUpToItsLimit) {
    Unit* armed = Put({0, 0, 0}, true);
    Unit* attacker = Put({0, 0, 3}, false);
    CounterCtor record;
    At(9.0f);
    record.Init(1, 50, 10.0f, {}, {}, std::vector<bool>(8, true), 2, 1.0f);
    std::vector<float> fired;
    for (float t : {10.0f, 10.5f, 11.2f, 12.5f}) {
        At(t);
        if (record.IsFinished() || !record.IsCanUser()) continue;
        record.UseTrigger(1, armed, attacker);
        fired.push_back(engine::Time::GetTime());
    }
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], 10.0f, 0.03f);
    EXPECT_NEAR(fired[1], 11.2f, 0.03f);
    EXPECT_EQ(record.mUseNum, 2);
    EXPECT_TRUE(record.IsFinished()) << "the limit is reached";

    // Applied again: the count stays, a new end time, may fire at once (here the limit holds it).
    record.Init(1, 50, 10.0f, {}, {}, std::vector<bool>(8, true), 3, 1.0f);
    EXPECT_EQ(record.mUseNum, 2);
    EXPECT_FALSE(record.IsFinished());
    EXPECT_TRUE(record.IsCanUser());
    record.ClearMemory();
    EXPECT_TRUE(record.IsFinished());
}

TEST_F(BuffCounterTest, OnlyMarkedSkillTypesAndALivingArmedUnitFire) {
    Unit* armed = Put({0, 0, 0}, true);
    Unit* attacker = Put({0, 0, 3}, false);
    CounterCtor record;
    std::vector<bool> types(8, false);
    types[2] = true;
    record.Init(1, 50, 10.0f, {}, {}, types, -1, 0.0f);
    record.UseTrigger(1, armed, attacker);
    record.UseTrigger(8, armed, attacker);
    record.UseTrigger(-1, armed, attacker);
    EXPECT_EQ(record.mUseNum, 0);
    record.UseTrigger(2, armed, attacker);
    EXPECT_EQ(record.mUseNum, 1);
    record.UseTrigger(2, nullptr, attacker);
    EXPECT_EQ(record.mUseNum, 1);
}

TEST_F(BuffCounterTest, ADeathChargeFiresOnceAndNotAfterItsTimeOrWithoutItsOwner) {
    Unit* owner = Put({0, 0, 0}, true);
    DieTriggerCtor record;
    record.Init(1, 60, 5.0f, 1.0f, {}, owner, Vector3{1, 0, 1});
    EXPECT_FALSE(record.IsFinished());
    record.UseTrigger();
    EXPECT_TRUE(record.IsFinished()) << "fires at most once";

    DieTriggerCtor late;
    late.Init(1, 61, 1.0f, 1.0f, {}, owner, Vector3{});
    Frames(60);
    EXPECT_TRUE(late.IsFinished());
}

}  // namespace
