// The units' state machines driven by their units' per-frame work, on both sides.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/tests/fighter_seams.h"
#include "battle/units/tests/units_fixture.h"
#include "battle/units/unit_fsm.h"
#include "battle/units/unit_states.h"
#include "platform/base/debug_log.h"
#include "util/debug_mgr.h"

namespace {

using namespace units_test;

// The fixture holds this object and the battle links share it, so a test that changes a field
// between two frames changes what the machines read on the next one.
class MachineFlow : public IBattleFlowLinks {
public:
    std::int32_t gameType() const override { return type; }
    std::int32_t curGameStatus() const override { return status; }
    std::int32_t type = BattleModes::PVE;
    std::int32_t status = kGameStatusFighting;
};

class MachineTower : public ITowerLinks {
public:
    bool babelBattleStartMove() const override { return startMove; }
    bool startMove = false;
};

class MachineSkills : public ISkillsLinks {
public:
    std::optional<float> AnimClipLength(ICharacter&, const std::string& name) override {
        // A length of 0, the default, means there is no "die" clip: the answer is then nullopt,
        // not a clip of zero seconds.
        if (name == "die" && dieLength > 0.0f) return dieLength;
        return std::nullopt;
    }
    bool ReleaseSacrificeSkill(ICharacter&) override { return sacrifice; }
    void SkillReleaseDisable(ICharacter&) override { ++disabled; }
    float dieLength = 0.0f;
    bool sacrifice = false;
    int disabled = 0;
};

// Logs what the machine asks of its unit. The unit's own per-frame work ticks its own machine;
// the rest of that work (moving, panels) is left out.
template <class Base, class Machine>
class LoggingUnit : public Base {
public:
    void PlayIdleAnimation() override { calls.push_back("idle"); }
    void PlayRunAnimation() override { calls.push_back("run"); }
    void PlayDiedAnimation() override { calls.push_back("died"); }
    void PlayAni(const std::string& name, std::function<void()> callback, bool isPlayMus) override {
        // Only the parts that apply are written: "victory" without a callback and with sound gives
        // "ani victory sound", so a callback passed by mistake would show up in the compared text.
        calls.push_back("ani " + name + (callback ? " cb" : "") + (isPlayMus ? " sound" : ""));
    }
    void StopTrackTarget() override { calls.push_back("stopTrack"); }
    void StopFight() override { calls.push_back("stopFight"); }
    void BeforeGotoDie(bool isCheckOver) override {
        // The two spellings keep the flag visible, so a death announced without the over check
        // cannot pass for one with it.
        calls.push_back(isCheckOver ? "beforeDie" : "beforeDie0");
    }
    // The end is logged and not carried out: the unit is not recycled and keeps its machine, which
    // is why tests can still read DiedState after "gotoDie".
    void GotoDie(bool isCheckOver, bool isSkillRevive) override {
        calls.push_back(std::string("gotoDie") + (isCheckOver ? " check" : "") +
                        (isSkillRevive ? " revive" : ""));
    }
    void ClearAllEffect() override { calls.push_back("clearEffects"); }
    void OnUpdate() override {}
    // The speed is cut to a whole number for the log, so 1.0 reads "speed 1" and 0.5 would read
    // "speed 0".
    void SetAnimatorSpeed(float speed) override { calls.push_back("speed " + std::to_string(int(speed))); }

    // The pointer belongs to the unit and goes stale once Make builds a new machine or the unit
    // drops the old one, so ask for it again after either.
    Machine* fsm() const { return this->myFSM.get(); }
    int State() const { return fsm()->CurrentState()->StateValue(); }
    template <class S>
    void To() {
        // The word "template" is needed because the machine's type depends on a template
        // parameter; without it the "<" would be read as a comparison.
        fsm()->template ChangeState<S>();
    }
    void Make() { this->CreateFSM(); }

    std::vector<std::string> calls;
};
using LoggingHero = LoggingUnit<Hero, PlayerFSM>;
using LoggingEnemy = LoggingUnit<Enemy, EnemyFSM>;

// Installs the three seams before any unit exists, so the first state a machine enters already
// reads the test's answers. Tests steer units through flow, tower and skills, and read the result
// from the unit's calls.
class UnitFsmTest : public UnitsFixture {
protected:
    UnitFsmTest() {
        BattleLinks::SetFlow(flow);
        BattleLinks::SetTower(tower);
        BattleLinks::SetSkills(skills);
    }

    // Units are made alive: making one runs a frame, in which an earlier dead one would die.
    template <class T>
    T* Unit(float hp = 100.0f) {
        T* unit = Attach<T>(engine::GameObject::Create("unit"));
        Frames(1);  // the host takes the new unit into its per-frame list
        // The hit points are set before the machine is built, because entering idle looks at
        // whether the unit is dead. With 0 passed in, the machine still starts in idle and leaves
        // it for died on the next frame if a fight is on.
        unit->_hp = hp;
        unit->maxHp = 100.0f;
        unit->skillReleaser = Dummy<::SkillReleaser>();
        unit->Make();
        // Building the machine logs the entry into idle ("idle", "stopTrack"); that is dropped so
        // that a test sees its own steps alone.
        unit->calls.clear();
        return unit;
    }

    std::shared_ptr<MachineFlow> flow = std::make_shared<MachineFlow>();
    std::shared_ptr<MachineTower> tower = std::make_shared<MachineTower>();
    std::shared_ptr<MachineSkills> skills = std::make_shared<MachineSkills>();
};

TEST_F(UnitFsmTest, AMachineHoldsTheFiveStatesAndStartsInIdle) {
    // Attached directly and not through Unit, which would clear the very calls checked here.
    auto* hero = Attach<LoggingHero>(engine::GameObject::Create("unit"));
    hero->_hp = 10.0f;
    hero->Make();
    EXPECT_EQ(hero->calls, (std::vector<std::string>{"idle", "stopTrack"})) << "idle is entered while built";
    EXPECT_EQ(hero->fsm()->Owner, hero);
    EXPECT_EQ(hero->fsm()->ManualUpdateFrequency(), 0.5f);
    const std::vector<int> values = {hero->fsm()->GetState<PlayerIdleState>()->StateValue(),
                                     hero->fsm()->GetState<PlayerAttackState>()->StateValue(),
                                     hero->fsm()->GetState<PlayerTrackState>()->StateValue(),
                                     hero->fsm()->GetState<PlayerWinState>()->StateValue(),
                                     hero->fsm()->GetState<PlayerDiedState>()->StateValue()};
    // The numbers in the order asked above: idle 3, attack 1, track 0, win 4, died 2. They are
    // compared as plain values, so renumbering the states fails here.
    EXPECT_EQ(values, (std::vector<int>{3, 1, 0, 4, 2}));
    std::vector<std::string> order;
    for (const auto& [type, state] : hero->fsm()->States())
        order.push_back(state->StateName());
    EXPECT_EQ(order.size(), 5u);
    EXPECT_EQ(hero->State(), PlayerFSM::IdleState);

    auto* enemy = Unit<LoggingEnemy>();
    EXPECT_EQ(enemy->State(), EnemyFSM::IdleState);
    EXPECT_EQ(enemy->fsm()->GetState<EnemyWinState>()->StateValue(), 4);

    // Clearing takes the owner away but leaves the machine and its current state in place, so the
    // frames that follow must find no owner and change nothing.
    hero->fsm()->ClearMemory();
    EXPECT_EQ(hero->fsm()->Owner, nullptr);
    Frames(2);
    EXPECT_EQ(hero->State(), PlayerFSM::IdleState) << "a machine without owner does nothing";
}

TEST_F(UnitFsmTest, AttackFallsBackToIdleOnTheNextFrameOnceTheFightEndsUnlessInHangUp) {
    // Each pass makes its own pair of units; the status is set back to fighting first, because the
    // pass before left it at 3.
    for (bool hangUp : {false, true}) {
        SCOPED_TRACE(hangUp);
        flow->status = kGameStatusFighting;
        auto* hero = Unit<LoggingHero>();
        auto* enemy = Unit<LoggingEnemy>();
        hero->SetIsHangUpMode(hangUp);
        enemy->SetIsHangUpMode(hangUp);
        hero->To<PlayerAttackState>();
        enemy->To<EnemyAttackState>();
        Frames(3);
        EXPECT_EQ(hero->State(), PlayerFSM::AttackState) << "stays while fighting";
        flow->status = 3;  // EndWin
        Frames(1);
        // The status is the same for both passes, so the hang-up flag alone decides: without it
        // one frame is enough to fall back to idle, with it the unit stays in attack.
        EXPECT_EQ(hero->State(), hangUp ? PlayerFSM::AttackState : PlayerFSM::IdleState);
        EXPECT_EQ(enemy->State(), hangUp ? EnemyFSM::AttackState : EnemyFSM::IdleState);
    }
}

TEST_F(UnitFsmTest, ADeadUnitLeavesEveryLivingStateForDiedOnlyWhileFighting) {
    struct Case {
        const char* name;
        bool fighting;
        bool hangUp;
        bool flagOnly;  // hp left, dead flag set
    };
    // The first two cases show that either sign of death is enough, no hit points or the flag with
    // 50 left. The third shows that hang-up mode stands in for the running fight.
    const Case cases[] = {
        {"fighting, hp 0", true, false, false},
        {"fighting, dead flag", true, false, true},
        {"hang-up after the battle", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow->status = c.fighting ? kGameStatusFighting : 0;
        auto* a = Unit<LoggingHero>();
        auto* b = Unit<LoggingHero>();
        auto* t = Unit<LoggingHero>();
        auto* w = Unit<LoggingHero>();
        // Flags and hit points are changed after all four units are made, so none of them can die
        // in the frames that making the others runs.
        for (LoggingHero* u : {a, b, t, w}) {
            u->SetIsHangUpMode(c.hangUp);
            u->bDead = c.flagOnly;
            u->_hp = c.flagOnly ? 50.0f : 0.0f;
        }
        // The first hero is left in idle, so the four units cover idle, attack, track and win, and
        // one frame must take each of them to died.
        b->To<PlayerAttackState>();
        t->To<PlayerTrackState>();
        w->To<PlayerWinState>();
        Frames(1);
        for (LoggingHero* u : {a, b, t, w})
            EXPECT_EQ(u->State(), PlayerFSM::DiedState);
    }

    // After the battle (no hang-up) a dead winner stays in win, a dead idle unit in idle.
    flow->status = 3;
    auto* winner = Unit<LoggingHero>();
    winner->To<PlayerWinState>();
    EXPECT_EQ(winner->calls, (std::vector<std::string>{"stopFight", "ani victory sound"}));
    auto* idle = Unit<LoggingEnemy>();
    // Both are dead now, but the status is 3 and neither is in hang-up mode, so three frames must
    // leave their states alone.
    winner->_hp = idle->_hp = 0.0f;
    Frames(3);
    EXPECT_EQ(winner->State(), PlayerFSM::WinState);
    EXPECT_EQ(idle->State(), EnemyFSM::IdleState);
    flow->status = kGameStatusFighting;
    Frames(1);
    EXPECT_EQ(winner->State(), PlayerFSM::DiedState) << "fighting again, the dead winner dies";
}

TEST_F(UnitFsmTest, IdleOutsideAFightStopsAUnitStillFighting) {
    // Set before the unit is made, so that its first frame with a machine is already outside a
    // fight.
    flow->status = 0;
    auto* hero = Unit<LoggingHero>();
    hero->intoFighter = true;
    Frames(1);
    EXPECT_EQ(hero->calls, (std::vector<std::string>{"stopFight"}));
    // The logged StopFight does not clear the flag as it changes nothing on the unit, so the test
    // clears it by hand. With it down, two more frames must ask for nothing.
    hero->intoFighter = false;
    hero->calls.clear();
    Frames(2);
    EXPECT_TRUE(hero->calls.empty());
}

TEST_F(UnitFsmTest, TheDeathSequenceOfEachSide) {
    skills->dieLength = 1.2f;
    auto* hero = Unit<LoggingHero>();
    auto* enemy = Unit<LoggingEnemy>();
    hero->_hp = enemy->_hp = 0.0f;
    hero->To<PlayerAttackState>();
    enemy->To<EnemyAttackState>();
    // Entering attack logs calls of its own; clearing them here leaves the death sequence alone in
    // the list.
    hero->calls.clear();
    enemy->calls.clear();
    Frames(1);
    // The lists are compared whole and in order. The hero resets its animator speed, goes to idle
    // a second time and clears its effects; the enemy does none of these.
    EXPECT_EQ(hero->calls,
              (std::vector<std::string>{"idle", "speed 1", "beforeDie", "idle", "died", "clearEffects"}));
    EXPECT_EQ(enemy->calls, (std::vector<std::string>{"idle", "beforeDie", "died"}));
    EXPECT_EQ(skills->disabled, 1) << "only the hero's skill release is switched off";
    hero->calls.clear();
    enemy->calls.clear();
    // The end comes after the "die" clip's length of game time, once.
    Frames(55);
    // The wait of 1.2 seconds must end after frame 55 and by frame 65. At 0.02 seconds a frame it
    // is 60 frames, so the two checks leave about five frames on either side.
    EXPECT_TRUE(hero->calls.empty());
    Frames(10);
    EXPECT_EQ(hero->calls, (std::vector<std::string>{"gotoDie check revive"}));
    EXPECT_EQ(enemy->calls, (std::vector<std::string>{"gotoDie check revive"}));
    EXPECT_EQ(hero->State(), PlayerFSM::DiedState);
}

TEST_F(UnitFsmTest, WithoutADieClipTheUnitEndsAtOnceUnlessItIsReborn) {
    // The clip length stays 0 here, so there is nothing to wait for and the end must come in the
    // same frame as the death, unless a rebirth is left.
    for (bool reborn : {false, true}) {
        SCOPED_TRACE(reborn);
        auto* hero = Unit<LoggingHero>();
        auto* enemy = Unit<LoggingEnemy>();
        hero->_hp = enemy->_hp = 0.0f;
        hero->maxRebornTimes = enemy->maxRebornTimes = reborn ? 1 : 0;
        Frames(1);
        const bool ended = !hero->calls.empty() && hero->calls.back() == "gotoDie check revive";
        EXPECT_EQ(ended, !reborn);
        EXPECT_EQ(!enemy->calls.empty() && enemy->calls.back() == "gotoDie check revive", !reborn);
        Frames(5);
        EXPECT_EQ(hero->State(), PlayerFSM::DiedState);
        // Counted after six frames in all: the end is called once and not again on later frames,
        // and with a rebirth left it is not called.
        EXPECT_EQ(std::count(hero->calls.begin(), hero->calls.end(), "gotoDie check revive"), reborn ? 0 : 1);
    }
}

TEST_F(UnitFsmTest, AReleasedSacrificeSkillTakesOverTheEnd) {
    skills->sacrifice = true;
    // Without a clip the unit would otherwise end at once, so the missing "gotoDie" in the list
    // below is due to the sacrifice skill and not to a wait.
    skills->dieLength = 0.0f;
    auto* hero = Unit<LoggingHero>(0.0f);
    Frames(3);
    EXPECT_EQ(hero->calls, (std::vector<std::string>{"idle", "speed 1", "beforeDie", "idle"}))
        << "skills stay enabled, effects stay, no died clip, no end";
    EXPECT_EQ(skills->disabled, 0);
    EXPECT_EQ(hero->State(), PlayerFSM::DiedState);
}

TEST_F(UnitFsmTest, TheTowerClimbsStartMoveKeepsAHeroTracking) {
    flow->type = BattleModes::Babel;
    tower->startMove = true;
    auto* hero = Unit<LoggingHero>();
    auto* enemy = Unit<LoggingEnemy>();
    // Only the hero is dead. The enemy keeps its 100 hit points and serves to show the difference
    // once the fight stops.
    hero->_hp = 0.0f;
    hero->To<PlayerTrackState>();
    enemy->To<EnemyTrackState>();
    EXPECT_EQ(hero->calls.back(), "run");
    Frames(2);
    EXPECT_EQ(hero->State(), PlayerFSM::TrackState) << "neither dies";
    flow->status = 0;
    Frames(2);
    EXPECT_EQ(hero->State(), PlayerFSM::TrackState) << "nor idles";
    EXPECT_EQ(enemy->State(), EnemyFSM::IdleState) << "the enemy's track has no such rule";
    // The status is still 0, so the hero, though it has no hit points, goes to idle and not to
    // died: death needs a running fight or hang-up mode.
    tower->startMove = false;
    Frames(1);
    EXPECT_EQ(hero->State(), PlayerFSM::IdleState);
}

TEST_F(UnitFsmTest, ALaterMachineIsNotEndedByTheEarlierOnesDelayedDeath) {
    skills->dieLength = 0.5f;
    auto* hero = Unit<LoggingHero>(0.0f);
    Frames(1);
    EXPECT_EQ(hero->State(), PlayerFSM::DiedState);
    // The hit points come back before the new machine is built; otherwise that machine would take
    // the unit to died again and hide what is tested.
    hero->_hp = 100.0f;
    hero->Make();  // set up again before the clip ended
    hero->calls.clear();
    // Longer than the 0.5 second clip, which is 25 frames at 0.02 seconds each, so a wait left
    // over from the first machine would have fired by now.
    Frames(40);
    EXPECT_TRUE(hero->calls.empty()) << "the old died state is gone with its machine";
    EXPECT_EQ(hero->State(), PlayerFSM::IdleState);
}

TEST_F(UnitFsmTest, ADeadUnitEnteringIdleOrTrackWarnsOnlyWithTheDebugSwitch) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        bool logDebug = debug;
        // The switch is bound by address to a local of this pass, so it has to be unbound before
        // the pass ends, or it would point at a dead variable.
        DebugMgr::BindLogSwitch(&logDebug);
        engine::LogCapture log;
        flow->status = 0;
        // No hit points are given, so the unit counts as dead when its machine enters idle. The
        // object's name is chosen because the warning text starts with it.
        auto* hero = Attach<LoggingHero>(engine::GameObject::Create("Hero7"));
        hero->Make();
        hero->To<PlayerTrackState>();
        auto* enemy = Attach<LoggingEnemy>(engine::GameObject::Create("Enemy9"));
        enemy->Make();
        // The texts are matched literally, and the two sides differ: the hero's idle warning
        // spells IDLE in capitals, the enemy's in small letters.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Hero7已经死亡，但是进入IDLE状态"),
                  debug ? 1u : 0u);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Hero7已经死亡，但是进入追踪状态"),
                  debug ? 1u : 0u);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Enemy9已经死亡，但是进入idle状态"),
                  debug ? 1u : 0u);
        EXPECT_EQ(hero->State(), PlayerFSM::TrackState) << "entered all the same";
        DebugMgr::BindLogSwitch(nullptr);
    }
}

// Without a "die" clip the end comes inside the machine's own update: the unit is recycled and
// drops its machine there, and the update returns over a machine that is still alive.
TEST_F(UnitFsmTest, AUnitEndedInsideItsMachinesUpdateIsRecycledAndDropsTheMachine) {
    // Plain units and not the logging ones, so that the real end runs and recycles them. The clip
    // length is 0, which puts that end inside the update.
    auto* hero = Attach<Hero>(engine::GameObject::Create("hero"));
    auto* enemy = Attach<Enemy>(engine::GameObject::Create("enemy"));
    // Recycling takes the units off their hosts.
    const auto keep = std::vector{hero->shared_from_this(), enemy->shared_from_this()};
    Frames(1);
    // The casts give both units one common type, which the braced list of the loop needs.
    for (FakeCharacter* unit : {static_cast<FakeCharacter*>(hero), static_cast<FakeCharacter*>(enemy)}) {
        unit->maxHp = 100.0f;
        unit->_hp = 100.0f;
    }
    hero->CreateFSM();
    enemy->CreateFSM();
    EXPECT_EQ(hero->FsmStateValue(), PlayerFSM::IdleState);
    EXPECT_EQ(enemy->FSMStateValue(), EnemyFSM::IdleState);
    hero->_hp = enemy->_hp = 0.0f;
    Frames(1);
    EXPECT_TRUE(hero->isdel);
    EXPECT_EQ(hero->myFSM, nullptr);
    // Without a machine the state value is -1, which lies outside the states' own range of 0 to 4.
    EXPECT_EQ(hero->FsmStateValue(), -1);
    EXPECT_EQ(enemy->myFSM, nullptr);
    EXPECT_EQ(enemy->FSMStateValue(), -1);
    // The two sides are handed over in different ways, by Idle and by a state number. Both must
    // accept a missing machine and must not build a new one.
    hero->Idle();
    enemy->FSMChangeState(EnemyFSM::AttackState);
    Frames(1);
    EXPECT_EQ(hero->myFSM, nullptr) << "without a machine the hand-over does nothing";
}

}  // namespace
