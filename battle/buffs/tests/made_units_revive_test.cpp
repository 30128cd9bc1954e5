// Revives from the enemy side's dead list, the extra life and its cap, the death states, and the
// attack machines' schedules, time-outs and placement.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/buffs/attack_machine.h"
#include "battle/buffs/tests/made_units_fixture.h"
#include "battle/flow/enemy_dead_data.h"
#include "battle/flow/flow_links.h"
#include "battle/targeting/targeting_links.h"
#include "battle/units/i_targeting_links.h"
#include "platform/base/random.h"
#include "platform/core/time.h"

namespace buffs_test {
namespace {

using engine::Vector3;

// Counts how often a hurt and a kill are booked and ignores the arguments, so a test can tell
// booked damage from a direct change of the hp.
class CountingTargeting : public TargetingLinks {
public:
    void RegisterHurtData(std::int32_t, std::int32_t, std::int32_t, float, std::int32_t) override { ++hurts; }
    void RegisterKillsTarget(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++kills; }
    int hurts = 0;
    int kills = 0;
};

// Its helpers write the dead records straight into the team's list, so a test controls which
// enemies lie dead without having to play any death.
class ReviveTest : public MadeFixture {
protected:
    // A dead enemy general of that model id, made again from its hero record.
    void DeadEnemy(FightTeam& team, std::int32_t modelId, bool dead = true) {
        ::hero& row = HeroRow(modelId, "Dead" + std::to_string(modelId));
        // The record carries everything a revive reads here: the hero row to make the unit from,
        // the dead flag and the place of death.
        EnemeyDeadData record;
        record.HeroConfig = &row;
        record.IsDead = dead;
        // The x coordinate repeats the model id, so a position tells which record it came from: id
        // 11 lies at {11, 1, 2}.
        record.DeadPos = Vector3{static_cast<float>(modelId), 1.0f, 2.0f};
        // Filed under the model id, so a second call with the same id overwrites the first record
        // instead of adding another.
        team.EnemeyDeadHeroSoltIdList[modelId] = record;
    }
    ::buff& ReliveRow(float prob, const std::string& count, const std::string& substitute) {
        ::buff& row = Row(3410, "Relive");
        row.Prob = prob;
        // The count and the substitute's buff id are text columns, read when the row is parsed. An
        // empty substitute names no buff to fall back on.
        row.Attr1 = count;
        row.Attr3 = substitute;
        return row;
    }
};

TEST_F(ReviveTest, ReliveChoosesFromTheEnemyDeadList) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> dead;
        std::vector<std::int32_t> barred;
        std::vector<std::int32_t> revivedAlready;
        std::string count;
        // Model names in the order they are asked for. It is not compared for the first case,
        // where the unit picked is left to chance.
        std::vector<std::string> requested;
        // How many substitute buffs should have run and been recycled: 1 when nobody could be
        // revived, otherwise 0. A count of 0 also gives 0, since there nobody was meant to be
        // revived.
        std::size_t substitutes;
    };
    // The barred case and the case of the cleared dead flag both have an entry in the list, yet
    // must end like the case with an empty list: no request, one substitute.
    const std::vector<Case> cases{
        {"one of two", {11, 12}, {}, {}, "1", {}, 0},
        {"a count covering every dead unit revives them in order",
         {11, 12},
         {},
         {},
         "5",
         {"Dead11", "Dead12"},
         0},
        {"barred units are never revived", {11}, {11}, {}, "1", {}, 1},
        {"a record no longer dead is not revived", {}, {}, {11}, "1", {}, 1},
        {"no dead units: the substitute", {}, {}, {}, "1", {}, 1},
        {"a count of 0 revives nobody", {11}, {}, {}, "0", {}, 0},
    };
    // The substitute named by the revive row. It has to exist so that applying it makes a real
    // buff, which the factory count below can see.
    Row(3411, "TestEffect");
    Ctrl();
    FightTeam* team = Team();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team->EnemeyDeadHeroSoltIdList.clear();
        team->DisabledReviveEnemyLists.clear();
        requests.clear();
        // The parsed form of a row is kept, so without this a later case would still run with the
        // count of the case before it.
        TableDataParseMgr<::buff, TableBuffParse>::Clear();
        // A recycled buff is filed under the id its recycling reset (-1).
        const std::size_t filed = BuffFactory::FiledCount(-1);
        for (std::int32_t id : c.dead)
            DeadEnemy(*team, id);
        for (std::int32_t id : c.revivedAlready)
            DeadEnemy(*team, id, false);
        // Barring goes by the same model id that keys the dead list, and leaves the record itself
        // marked dead.
        for (std::int32_t id : c.barred)
            team->DisabledReviveEnemyLists[id] = true;
        ReliveRow(1.0f, c.count, "3411");
        Unit* caster = Fighter({0, 0, 0}, false);
        Apply(3410, caster, {caster});
        // With two dead and a count of 1 either model may be asked for, so only the number of
        // requests is certain.
        if (std::string(c.name) == "one of two")
            EXPECT_EQ(requests.size(), 1u);
        else
            EXPECT_EQ(requests, c.requested);
        // The revive buff itself goes back to the factory too.
        EXPECT_EQ(BuffFactory::FiledCount(-1) - filed, c.substitutes + 1);
        // These requests are never completed. Dropping their callbacks keeps one case from leaving
        // work behind for the next.
        pending.clear();
    }
}

TEST_F(ReviveTest, ARevivedEnemyStandsAtItsFullDeathPosition) {
    Ctrl();
    FightTeam* team = Team();
    // Both y and z of the record differ from 0, so a revive that kept only part of the position
    // would fail the comparison below.
    DeadEnemy(*team, 11);
    ReliveRow(1.0f, "1", "");
    Unit* caster = Fighter({0, 0, 0}, false);
    Apply(3410, caster, {caster});
    EXPECT_FALSE(team->EnemeyDeadHeroSoltIdList[11].IsDead) << "cleared at the request; the record stays";
    // The unit exists only from here on: the buff merely asks for a model, and the completion
    // places it and sets it up.
    Deliver();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Position(), (Vector3{11, 1, 2}));
    EXPECT_EQ(setUps[0].form, MadeUnitSetUp::Form::EnemyPvp);
    EXPECT_EQ(heard, (std::vector<std::string>{"made revive 900"}));
}

TEST_F(ReviveTest, AReviveCompletedAfterTheFightGoesBackToThePool) {
    GameCtrl* ctrl = Ctrl();
    FightTeam* team = Team();
    DeadEnemy(*team, 11);
    ReliveRow(1.0f, "1", "");
    Unit* caster = Fighter({0, 0, 0}, false);
    Apply(3410, caster, {caster});
    // The fight ends between the request and its completion, so the status has to be looked at
    // when the model arrives; a check at the request alone would let the unit in.
    ctrl->curGameStatus = GameCtrl::GameStatus::EndWin;
    Deliver();
    EXPECT_TRUE(made.empty());
    // The model was already loaded, so it must be handed back under its own name rather than
    // dropped.
    EXPECT_EQ(givenBack, (std::vector<std::string>{"Dead11"}));
}

TEST_F(ReviveTest, TheSameSeedPicksTheSameDeadUnits) {
    engine::Random::InitState(7);
    const std::vector<std::size_t> first = Relive::Choose(2, 5);
    // The first draw has moved the generator on, so the same seed has to be set again before the
    // results can be compared.
    engine::Random::InitState(7);
    EXPECT_EQ(Relive::Choose(2, 5), first);
    ASSERT_EQ(first.size(), 2u);
    // Picks are made without repetition; a repeated index would revive one record twice and
    // another not at all.
    EXPECT_NE(first[0], first[1]);
    // When the count reaches the number of dead, here 3 of 2, no draw is needed and the indices
    // come back in list order.
    EXPECT_EQ(Relive::Choose(3, 2), (std::vector<std::size_t>{0, 1}));
}

TEST_F(ReviveTest, Relive1GrantsARebirthUpToTheCapAndTakesAnUnusedOneBack) {
    EffectRow(51, "extra_life");
    ::buff& row = Row(3412, "Relive1");
    row.Attr1 = "0.5";
    row.Attr2 = "0";
    // The grant lasts as long as the buff does, so this time decides when an unused rebirth is
    // withdrawn.
    row.Time = 1.0f;
    row.effect = 51;
    Unit* unit = Fighter({0, 0, 0}, true);
    Apply(3412, unit, {unit});
    EXPECT_EQ(unit->MaxRebornTimes(), 1);
    EXPECT_FLOAT_EQ(unit->RebornHpMaxFactor(), 0.5f);
    // 1.2 seconds go past the buff's 1.0, so the buff has ended by itself without the unit ever
    // dying.
    At(engine::Time::GetTime() + 1.2f);
    EXPECT_EQ(unit->MaxRebornTimes(), 0) << "the unused grant is taken back";

    Unit* capped = Fighter({2, 0, 0}, true);
    // Starts at the cap of 2. A grant would show as 3, and a grant wrongly taken back later as 1.
    capped->SetMaxRebornTimes(2);
    // Taken after the first unit's effect was made, so only an effect for the capped unit could
    // change the number.
    const std::size_t effects = presentation->made.size();
    Apply(3412, capped, {capped});
    EXPECT_EQ(capped->MaxRebornTimes(), 2);
    EXPECT_EQ(presentation->made.size(), effects) << "at the cap not even the effect shows";
}

// With Attr2 at 1 the hp is emptied directly: nothing is booked and the target is not yet marked
// dead. With 0 the damage goes through the targeting links, which count one hurt and one kill.
TEST_F(ReviveTest, CharacterGotoDieKillsOrOnlyEmptiesTheHp) {
    struct Case {
        const char* isGotoDie;
        int booked;
    };
    for (const Case& c : {Case{"1", 0}, Case{"0", 1}}) {
        SCOPED_TRACE(c.isGotoDie);
        auto targeting = std::make_shared<CountingTargeting>();
        BattleLinks::SetTargeting(targeting);
        // Both rounds use row id 3413, so the kept parse of the first round must go before Attr2
        // changes.
        TableDataParseMgr<::buff, TableBuffParse>::Clear();
        ::buff& row = Row(3413, "CharacterGotoDie");
        row.Attr1 = "5";
        row.Attr2 = c.isGotoDie;
        row.Attr3 = "1";
        Unit* owner = Fighter({0, 0, 0}, true);
        Unit* target = Fighter({3, 0, 0}, false);
        target->SetHp(100.0f);
        Apply(3413, owner, {target});
        if (c.booked == 0) {
            EXPECT_FLOAT_EQ(target->Hp(), 0.0f);
            EXPECT_FALSE(target->BDead());
        }
        EXPECT_EQ(targeting->hurts, c.booked);
        EXPECT_EQ(targeting->kills, c.booked);
        // Puts plain links back, so that the counter of this round does not stay installed for
        // whatever runs next.
        BattleLinks::SetTargeting(std::make_shared<TargetingLinks>());
    }
}

TEST_F(ReviveTest, CharacterDieStateUsesUpToItsCountOnEachSide) {
    FightTeam* team = Team();
    // Three dead on each side against a count of 2, so one on each side must be left over.
    for (std::int32_t id : {21, 22, 23})
        DeadEnemy(*team, id);
    for (std::int32_t slot : {1, 2, 3})
        team->HeroDeadHeroSoltIdList[slot] = Vector3{static_cast<float>(slot), 0, 0};
    ::buff& row = Row(3414, "CharacterDieState");
    row.Attr1 = "2";
    row.Attr3 = "2";
    row.effect = 52;
    Unit* owner = Fighter({0, 0, 0}, true);
    // Only what this buff shows may count, so the number shown before it is subtracted below.
    const std::size_t shown = presentation->shown.size();
    Apply(3414, owner, {owner});
    EXPECT_EQ(presentation->shown.size() - shown, 4u) << "two heroes and two enemies";
    EXPECT_EQ(team->DisabledReviveEnemyLists.size(), 2u);
    EXPECT_EQ(team->EnemeyDeadHeroSoltIdList.size(), 3u) << "the entries stay";
    // Used enemies are barred, not erased: 21 and 22 are taken in list order, which leaves 23 as
    // the only one still open to a revive.
    EXPECT_EQ(Relive::DeadKeys(false), (std::vector<std::int32_t>{23}));
}

TEST_F(ReviveTest, TheDeadListsWalkTheFallenInOrderOfDeath) {
    FightTeam* team = Team();
    // Slots are filed out of numeric order on purpose, since a container sorted by key would give
    // 2, 5, 7.
    for (std::int32_t slot : {7, 2, 5})
        team->HeroDeadHeroSoltIdList[slot] = Vector3{static_cast<float>(slot), 0, 0};
    EXPECT_EQ(Relive::DeadKeys(true), (std::vector<std::int32_t>{7, 2, 5})) << "not in slot order";

    // Enemy records are made at the spawn and marked at the death, which moves them to the end.
    for (std::int32_t id : {31, 32, 33})
        DeadEnemy(*team, id, false);
    FlowLinks flow;
    // 33 falls before 31 although it was filed last, so the expected order can only come from the
    // deaths. 32 is still alive and must not be listed.
    for (std::int32_t id : {33, 31})
        flow.SetEnemyDeadData(id, Vector3{1.0f, 0.0f, static_cast<float>(id)});
    EXPECT_EQ(Relive::DeadKeys(false), (std::vector<std::int32_t>{33, 31}));
    EXPECT_FLOAT_EQ(team->EnemeyDeadHeroSoltIdList.at(31).DeadPos.z, 31.0f);
    // The last death goes to the end, although 32 was filed between the other two.
    flow.SetEnemyDeadData(32, {});
    EXPECT_EQ(Relive::DeadKeys(false), (std::vector<std::int32_t>{33, 31, 32}));
}

// ---- attack machines

class MachineTest : public MadeFixture {
protected:
    // Replaces the machine's own spawning of buffs with a recorder of their ids, so the schedule
    // is tested without any buff running.
    MachineTest() {
        Rw::Patch::Registry::Instance()
            .Find("AttackMachine", "SpawnBuff")
            ->Set<void(AttackMachine*, std::int32_t, bool, std::int32_t)>(
                [this](AttackMachine*, std::int32_t id, bool, std::int32_t) { emitted.push_back(id); });
    }
    // The registry is shared by the whole program and the handlers capture this fixture or a
    // test's locals, so both must be removed before those are gone. The machine list is static as
    // well and is emptied for the same reason.
    ~MachineTest() override {
        Rw::Patch::Registry::Instance().Find("AttackMachine", "SpawnBuff")->Clear();
        Rw::Patch::Registry::Instance().Find("AttackMachine", "SpawnAttackMachine")->Clear();
        AttackMachine::attackMachineList().clear();
    }
    // Builds a machine directly, without SpawnAttackMachine, and therefore has to file it in the
    // static list itself. One character serves as all three of the characters that Init takes.
    AttackMachine* Machine(ICharacter* owner, float life, const std::string& buffs) {
        // Its time-out destroys the object.
        auto* go = engine::GameObject::Create("AttackMachine");
        auto* machine = go->AddComponent<AttackMachine>();
        machine->Init(owner, owner, owner, 0, life, Attacker::ParseSchedule(buffs), {});
        AttackMachine::attackMachineList().emplace_back(machine);
        return machine;
    }
    std::vector<std::int32_t> emitted;
};

TEST_F(MachineTest, AMachineEmitsOnItsScheduleUntilItTimesOut) {
    Unit* owner = Fighter({0, 0, 0}, true, 31);
    // A tracking reference rather than a raw pointer: the time-out destroys the machine, and the
    // reference then tests false where a pointer would dangle.
    engine::Ref<AttackMachine> machine(Machine(owner, 4.5f, "3415|2|1"));
    EXPECT_EQ(heard, (std::vector<std::string>{"made machine 31"}));
    // Runs past the life of 4.5, so one step covers the three emissions, the time-out and the
    // removal from the list.
    At(engine::Time::GetTime() + 5.0f);
    EXPECT_EQ(emitted, (std::vector<std::int32_t>{3415, 3415, 3415}));
    EXPECT_TRUE(AttackMachine::attackMachineList().empty());
    EXPECT_FALSE(machine) << "its scene object is destroyed";
    EXPECT_EQ(heard.back(), "ended machine 31");
}

TEST_F(MachineTest, DestoryAllMachineEndsEveryListedMachine) {
    Unit* owner = Fighter({0, 0, 0}, true, 31);
    Machine(owner, 3.0f, "0");
    Machine(owner, 3.0f, "0");
    AttackMachine::DestoryAllMachine();
    EXPECT_TRUE(AttackMachine::attackMachineList().empty());
    // Goes past the machines' own life of 3. If ending them early had left a time-out running, it
    // would report here and the count would exceed 2.
    At(engine::Time::GetTime() + 4.0f);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ended machine 31"), 2) << "each ends once";
}

TEST_F(MachineTest, AShortScheduleEntryIsReportedAndSkipped) {
    LogCapture log;
    Unit* owner = Fighter({0, 0, 0}, true);
    // Two fields where a usable entry has three, as in 3415|2|1. The entry is dropped whole, so
    // not even its valid id is emitted.
    Machine(owner, 1.0f, "3415|0.5");
    At(engine::Time::GetTime() + 1.2f);
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(log.Count("配置不大对:TDIFF"), 1u);
}

TEST_F(MachineTest, AnAttackerOnTargetsPlacesOneMachineAtEachTarget) {
    // Captured by reference by the handler below, which the fixture's destructor removes after the
    // test body.
    std::vector<Vector3> placed;
    Rw::Patch::Registry::Instance()
        .Find("AttackMachine", "SpawnAttackMachine")
        ->Set<void(AttackMachine*, float, Vector3, std::int32_t, float, ICaster*,
                   const AttackMachine::Schedule&, const AttackMachine::Schedule&, ICharacter*,
                   std::int32_t)>([&](AttackMachine*, float, Vector3 at, std::int32_t, float, ICaster*,
                                      const AttackMachine::Schedule&, const AttackMachine::Schedule&,
                                      ICharacter*, std::int32_t) { placed.push_back(at); });
    ::buff& row = Row(3416, "Attacker");
    row.Attr1 = "1|0|2";
    row.Attr2 = "4";
    row.Attr3 = "0";
    row.Attr4 = "0";
    Unit* caster = Fighter({0, 0, 0}, true);
    std::vector<ICharacter*> targets;
    for (float x : {3.0f, 6.0f, 9.0f})
        targets.push_back(Fighter({x, 0, 0}, false));
    // One machine for each target, offset from that target and not from the caster: the target at
    // x 3 gives {3, 0, 2}, with the 2 coming from Attr1.
    Apply(3416, caster, targets);
    EXPECT_EQ(placed, (std::vector<Vector3>{{3, 0, 2}, {6, 0, 2}, {9, 0, 2}}));
}

}  // namespace
}  // namespace buffs_test
