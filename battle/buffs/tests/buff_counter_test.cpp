// Counter-attacks and death charges: the rows' parameters, the firing rules of a counter (first
// hit at once, then once per interval, up to its limit), the skill types that set it off, a death
// charge firing once at its recorded point, death charges of two ids ending on their own, and two
// counters answering each other without end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_counter.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "platform/core/time.h"

namespace {

using buffs_test::LogCapture;
using engine::Vector3;
using targeting_test::Unit;

// A fired buff: where it was placed and whom it reached.
struct Shot {
    // A borrowed pointer, null when the caster of the buff is not a character.
    ICharacter* caster;
    std::vector<ICharacter*> targets;
    Vector3 at;
    float time;
};

// The buff a counter or a death charge fires: logs each application, and runs an optional reply.
class Echo : public Buff {
public:
    // Records the shot before running the reply. A reply may set off further shots, and these must
    // come after the one that caused them.
    void OnApplyBuff(std::int32_t) override {
        shots.push_back({dynamic_cast<ICharacter*>(mBuffCaster()), buffTargets(), mBuffPostion(),
                         engine::Time::GetTime()});
        // The reply is optional, and calling an empty std::function would throw.
        if (reply) reply(*this);
    }
    // Static because the registry creates the buffs and a test has no hold on the single
    // instances. The fixture must therefore clear both members around each test.
    static inline std::vector<Shot> shots;
    static inline std::function<void(Echo&)> reply;
};

class BuffCounterTest : public buffs_test::BuffsFixture {
protected:
    // Registers Echo under the type name that row 500 carries, so any counter or death charge that
    // lists 500 fires an Echo. What an earlier test may have left in the statics is cleared first.
    BuffCounterTest() {
        BuffClassRegistry::Register<Echo>("Echo");
        Echo::shots.clear();
        Echo::reply = nullptr;
        Row(500, "Echo");
        SkillRow(1);
    }
    // The shots hold plain pointers to units and the reply may capture a test's locals, so neither
    // may outlive the test.
    ~BuffCounterTest() override {
        Echo::shots.clear();
        Echo::reply = nullptr;
    }
    // Runs frames until the game clock reaches t.
    void At(float t) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame. A
        // time already reached runs no frame at all.
        while (engine::Time::GetTime() + 1e-4f < t)
            Frames(1);
    }
    // Builds the eight flags indexed by skill type. The marked numbers must be 0 to 7, since the
    // index is not checked.
    static std::vector<bool> Types(std::initializer_list<int> marked) {
        std::vector<bool> types(8, false);
        for (int t : marked)
            types[static_cast<std::size_t>(t)] = true;
        return types;
    }
    // Gives the unit a counter that fires buff 500 and no projectiles. The tests use a limit of -1
    // for no limit and an interval of 0 for no wait, which leaves the other rules to decide.
    static void Arm(ICharacter& unit, std::int32_t buffId, std::vector<bool> types, std::int32_t limit,
                    float interval, float time = 10.0f) {
        unit.MBuffManager()->Counter(1, buffId, 0, time, {500}, {}, std::move(types), limit, interval);
    }
};

TEST_F(BuffCounterTest, CounterRowsReadTheirSkillTypesListsLimitAndInterval) {
    struct Case {
        const char* attr1;
        std::vector<bool> types;
    };
    // An empty text marks no type, and a 0 anywhere in the list marks all eight, so "3|0|1" equals
    // "0". Numbers past the last type are dropped: "7|9" leaves just 7.
    const std::vector<Case> cases{
        {"", Types({})},        {"0", Types({0, 1, 2, 3, 4, 5, 6, 7})},
        {"1|2", Types({1, 2})}, {"3|0|1", Types({0, 1, 2, 3, 4, 5, 6, 7})},
        {"7|9", Types({7})},
    };
    int id = 100;
    for (const Case& c : cases) {
        ::buff& row = Row(++id, "Counter");
        row.Attr1 = c.attr1;
        // In this list a zero is an ordinary entry and is kept, unlike in the skill types.
        row.Attr2 = "5|0|6";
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
    ::buff& bad = Row(200, "Counter");
    bad.Attr5 = "1";  // Attr4 empty: must be a number
    LogCapture log;
    // A number that cannot be read gives no parameters at all, not a partly filled set.
    EXPECT_EQ(Spawn<Buff>(200, nullptr)->GetBuffParams<Counter::Parse>(), nullptr);

    ::buff& die = Row(201, "DieTrigger");
    die.Attr1 = "7|8";
    die.Attr2 = "1";
    auto parse = Spawn<Buff>(201, nullptr)->GetBuffParams<DieTrigger::Parse>();
    ASSERT_TRUE(parse);
    EXPECT_EQ(parse->BuffIds, (std::vector<std::int32_t>{7, 8}));
    EXPECT_TRUE(parse->UseCurCharOrTarget);
}

TEST_F(BuffCounterTest, ACounterFiresAtOnceThenOncePerIntervalUpToItsLimitAndIsSweptAfter) {
    Unit* armed = Put({0, 0, 0}, true);
    Unit* attacker = Put({0, 0, 3}, false);
    At(9.0f);
    // Armed at 9 for 10 seconds, so the counter would last until 19. Its end before then has to
    // come from the limit of 2.
    Arm(*armed, 50, Types({1}), 2, 1.0f);
    // The hit at 10.0 fires at once. The one at 10.5 comes within the 1 second interval and is
    // refused, 11.2 is 1.2 seconds after the first and fires, and 12.5 is past the interval but
    // meets the limit.
    for (float t : {10.0f, 10.5f, 11.2f, 12.5f}) {
        At(t);
        armed->MBuffManager()->TiggerCounter(1, attacker);
    }
    ASSERT_EQ(Echo::shots.size(), 2u);
    EXPECT_NEAR(Echo::shots[0].time, 10.0f, 0.03f);
    EXPECT_NEAR(Echo::shots[1].time, 11.2f, 0.03f);
    EXPECT_EQ(Echo::shots[0].caster, armed);
    EXPECT_EQ(Echo::shots[0].targets, (std::vector<ICharacter*>{attacker})) << "fired at the attacker";
    // Reaching the limit finishes the record, and removing it from the dictionary is left to
    // Update.
    armed->MBuffManager()->Update();
    EXPECT_TRUE(armed->MBuffManager()->mCounterBuffDic.empty()) << "finished at its limit, swept";

    // Applied again while its record lives: the firings so far are kept, and it may fire at once.
    Arm(*armed, 51, Types({1}), 2, 1.0f);
    armed->MBuffManager()->TiggerCounter(1, attacker);
    // The use count stays at 1 but the wait is dropped, so the next hit fires in the same moment
    // and makes it 2. The third hit meets the limit, which gives two new shots and four in total.
    Arm(*armed, 51, Types({1}), 2, 1.0f);
    armed->MBuffManager()->TiggerCounter(1, attacker);
    armed->MBuffManager()->TiggerCounter(1, attacker);
    EXPECT_EQ(armed->MBuffManager()->mCounterBuffDic.at(51)->mUseNum, 2);
    EXPECT_EQ(Echo::shots.size(), 4u);
}

TEST_F(BuffCounterTest, OnlyMarkedSkillTypesSetItOffAndADeadUnitDoesNotCounter) {
    struct Case {
        std::vector<bool> types;
        int skillType;
        bool fires;
    };
    // Type 8 lies past the eight flags and must be refused without reading beyond them.
    const std::vector<Case> cases{
        {Types({0, 1, 2, 3, 4, 5, 6, 7}), 6, true},  // Attr1 "0"
        {Types({1, 2}), 1, true},
        {Types({1, 2}), 2, true},
        {Types({1, 2}), 3, false},
        {Types({1, 2}), 8, false},  // outside the types
        {Types({}), 1, false},
    };
    Unit* armed = Put({0, 0, 0}, true);
    Unit* attacker = Put({0, 0, 3}, false);
    int id = 60;
    for (const Case& c : cases) {
        Echo::shots.clear();
        // No limit and no interval, so whether it fires depends on the skill type alone.
        Arm(*armed, ++id, c.types, -1, 0.0f);
        armed->MBuffManager()->TiggerCounter(c.skillType, attacker);
        EXPECT_EQ(Echo::shots.size(), c.fires ? 1u : 0u) << "skill type " << c.skillType;
        // Removes the record, as otherwise the counters of earlier cases would answer later hits
        // too.
        armed->MBuffManager()->mCounterBuffDic.clear();
    }
    Echo::shots.clear();
    Arm(*armed, 70, Types({1}), -1, 0.0f);
    // The unit dies after being armed with a type that matches, so being dead is the one reason
    // left for it not to fire.
    armed->bDead = true;
    armed->MBuffManager()->TiggerCounter(1, attacker);
    EXPECT_TRUE(Echo::shots.empty());
}

TEST_F(BuffCounterTest, AnAttackerThatIsNoUnitIsReplacedByTheCurrentTarget) {
    Unit* armed = Put({0, 0, 0}, true);
    Unit* target = Put({0, 0, 3}, false);
    // Two records, so that the test can tell whether the replacement attacker reaches the second
    // one as well as the first.
    Arm(*armed, 50, Types({1}), -1, 0.0f);
    Arm(*armed, 51, Types({1}), -1, 0.0f);
    armed->MBuffManager()->TiggerCounter(1, nullptr);
    EXPECT_TRUE(Echo::shots.empty()) << "no current target: nothing fires";
    armed->SetCurTarget(target, false);
    armed->MBuffManager()->TiggerCounter(1, nullptr);
    ASSERT_EQ(Echo::shots.size(), 2u) << "the replacement holds for the later records too";
    EXPECT_EQ(Echo::shots[1].targets, (std::vector<ICharacter*>{target}));
}

TEST_F(BuffCounterTest, TwoCountersAnsweringEachOtherFireOnceAndTheLoopIsReportedOnce) {
    Unit* a = Put({0, 0, 0}, true);
    Unit* b = Put({0, 0, 3}, false);
    Arm(*a, 50, Types({1}), -1, 0.0f);
    Arm(*b, 50, Types({1}), -1, 0.0f);
    // Each counter's buff is a hit that sets off the other's counter.
    Echo::reply = [](Echo& echo) {
        for (ICharacter* hit : echo.buffTargets())
            hit->MBuffManager()->TiggerCounter(1, dynamic_cast<ICharacter*>(echo.mBuffCaster()));
    };
    LogCapture log;
    // a fires at b, the reply sets off b's counter, and b fires back at a. The reply to that meets
    // a's record still in the middle of firing and is refused, which ends the chain at two shots.
    a->MBuffManager()->TiggerCounter(1, b);
    EXPECT_EQ(Echo::shots.size(), 2u) << "a at b, b back at a; a's record is still firing";
    // The second round fires two more, so the firing mark must have been released when the first
    // round ended.
    a->MBuffManager()->TiggerCounter(1, b);
    EXPECT_EQ(Echo::shots.size(), 4u);
    // The loop was cut in both rounds but is reported in just the first.
    EXPECT_EQ(log.Count("fired again while it is firing"), 1u);
}

TEST_F(BuffCounterTest, ADeathChargeFiresOnceAtItsRecordedPointAndNotAfterARebirth) {
    Unit* owner = Put({0, 0, 0}, true);
    Unit* armed = Put({0, 0, 5}, false);
    SkillRow(1).Form = Circle(3.0f);
    ::buff& row = Row(60, "DieTrigger");
    // The charge fires buff 500, the Echo, which makes its caster and its place visible in the
    // shots.
    row.Attr1 = "500";
    row.Attr2 = "1";
    row.Time = 8.0f;
    auto charge = Spawn<Buff>(60, owner);
    charge->SetSingleTarget(armed);
    charge->ApplyBuff(1, true);
    BuffManager& m = *armed->MBuffManager();
    ASSERT_EQ(m.mDieTriggerBuffDic.size(), 1u);
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::DieTrigger));
    EXPECT_TRUE(m.mBuffListById.contains(60));

    // Moves the unit after the charge has recorded its point. A shot at z 9 would mean the
    // position was read at death, and 5 means it was kept from the application.
    armed->SetPosition({4, 0, 9});  // it dies elsewhere
    m.TriggerByCharDie();
    m.TriggerByCharDie();
    ASSERT_EQ(Echo::shots.size(), 1u) << "at most once";
    EXPECT_EQ(Echo::shots[0].caster, owner) << "the owner fires";
    EXPECT_FLOAT_EQ(Echo::shots[0].at.z, 5.0f) << "where the armed unit stood at the application";

    // A unit reborn has its buffs undone and does not set its charges off.
    Echo::shots.clear();
    auto again = Spawn<Buff>(60, owner);
    again->SetSingleTarget(armed);
    again->ApplyBuff(1, true);
    // Undoing the buffs has to disarm the charge before the death trigger runs. In the other order
    // it would fire.
    m.RecoverAllBuff();
    m.TriggerByCharDie();
    EXPECT_TRUE(Echo::shots.empty());
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::DieTrigger));
}

TEST_F(BuffCounterTest, DeathChargesOfTwoIdsEndOnTheirOwn) {
    Unit* owner = Put({0, 0, 0}, true);
    Unit* armed = Put({0, 0, 5}, false);
    BuffManager& m = *armed->MBuffManager();
    // Two charges that differ in id and time, 2 and 5 seconds. The checks at 2.2 and 5.2 come just
    // after each end.
    m.DieTrigger(61, 1, 0, 2.0f, 1.0f, {500}, owner, {0, 0, 5});
    m.DieTrigger(62, 1, 0, 5.0f, 1.0f, {500}, owner, {0, 0, 5});
    ASSERT_EQ(m.mDieTriggerBuffDic.size(), 2u);
    At(2.2f);
    EXPECT_FALSE(m.mDieTriggerBuffDic.contains(61)) << "the first ends at its own time";
    EXPECT_FALSE(m.mBuffListById.contains(61));
    EXPECT_TRUE(m.mDieTriggerBuffDic.contains(62));
    EXPECT_TRUE(m.mBuffListById.contains(62));
    // The mark for the kind is shared by both charges, so the end of one must not remove it while
    // the other remains. The lists by id do change at once.
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::DieTrigger)) << "the second is still armed";
    At(5.2f);
    EXPECT_TRUE(m.mDieTriggerBuffDic.empty());
    EXPECT_FALSE(m.mBuffListById.contains(62));
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::DieTrigger));
    // Both undo routines have finished and nothing is left waiting.
    EXPECT_TRUE(m.curBuffRecover.empty());

    // A cut cast clears one row's charge; the other's stays armed.
    Row(61, "DieTrigger");
    Row(62, "DieTrigger");
    m.DieTrigger(61, 1, 0, 5.0f, 1.0f, {500}, owner, {0, 0, 5});
    m.DieTrigger(62, 1, 0, 5.0f, 1.0f, {500}, owner, {0, 0, 5});
    // Clearing by id has to remove the record and the id entry of 61 without touching 62 or the
    // shared mark, just as when a charge runs out.
    m.ClearBuffByBuffId(61);
    EXPECT_FALSE(m.mDieTriggerBuffDic.contains(61));
    EXPECT_FALSE(m.mBuffListById.contains(61));
    EXPECT_TRUE(m.mDieTriggerBuffDic.contains(62));
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::DieTrigger));
}

}  // namespace
