// The unit state machine: which state may interrupt which, re-entries, attached states, the
// dying unit's refusals, its battle-log line and its removal after the countdown.

#include <gtest/gtest.h>

#include "worldmap/battle/tests/unit_fixture.h"

namespace {

using unit_test::RecordingRender;
using unit_test::UnitArmyInfo;

// Gives each row its own control, since one that has entered Death takes no further state.
// CanBeBreak grants ArmyStatus in all four rows, Death included, although EnterState refuses it to
// a dying unit in a later test, so a true here is not enough for entering.
TEST(UnitStatesTest, InterruptTableAsGiven) {
    const eUnitState states[] = {eUnitState::Idle, eUnitState::Death, eUnitState::Move, eUnitState::Skill};
    // Rows: the running state; columns: the new one (Idle, Death, Move, Skill).
    const bool expected[4][4] = {{false, true, true, true},
                                 {false, false, false, false},
                                 {true, true, true, true},
                                 {true, true, true, false}};
    for (int row = 0; row < 4; ++row) {
        ArmyUnitControl control;
        const bool entered = control.EnterState(states[row], StateParam{});
        ASSERT_TRUE(entered);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(control.CanBeBreak(states[col]), expected[row][col]) << row << " " << col;
        EXPECT_TRUE(control.CanBeBreak(eUnitState::ArmyStatus));
    }
}

TEST(UnitStatesTest, IdleAgainIsRefusedAndMoveAgainReentersWithoutALeave) {
    ArmyUnitControl control;
    RecordingRender render;
    control.SetRender(&render);
    EXPECT_EQ(control.CurState(), eUnitState::Idle);
    EXPECT_TRUE(control.EnterState(eUnitState::Idle, StateParam{}));  // nothing runs yet
    EXPECT_FALSE(control.EnterState(eUnitState::Idle, StateParam{}));
    EXPECT_TRUE(control.EnterState(eUnitState::Move, StateParam{}));
    // Drops what the first entry into Move recorded, so the comparison below sees the re-entry
    // alone: the run animation, then the enter, and no leave line between them.
    render.calls.clear();
    EXPECT_TRUE(control.EnterState(eUnitState::Move, StateParam{}));
    EXPECT_EQ(render.calls, (std::vector<std::string>{"ani run", "enter Move"}));
    EXPECT_TRUE(control.EnterState(eUnitState::Skill, StateParam{}));
    EXPECT_FALSE(control.EnterState(eUnitState::Skill, StateParam{}));
    // One break in all: it comes from Skill taking over from Move, and the refused second Skill
    // adds none.
    EXPECT_EQ(render.Count("leave Move break"), 1u);
}

TEST(UnitStatesTest, ArmyStatusRunsBesideTheMainStateOnce) {
    ArmyUnitControl control;
    control.EnterState(eUnitState::Move, StateParam{});
    StateParam p;
    p.status = 2;
    EXPECT_TRUE(control.EnterState(eUnitState::ArmyStatus, p));
    // A second entry with another status is accepted too, yet one attached state remains, now
    // holding 3, and Move goes on as the main state.
    p.status = 3;
    EXPECT_TRUE(control.EnterState(eUnitState::ArmyStatus, p));
    EXPECT_EQ(control.AttachStates().size(), 1u);
    EXPECT_EQ(control.GetState<ArmyStatusUnitState>(eUnitState::ArmyStatus)->ArmyStatus, 3);
    EXPECT_EQ(control.CurState(), eUnitState::Move);
}

// No frame runs here, so the two-second countdown stays where it began and the unit is dying
// throughout. Death itself is refused too, which keeps a further deadly hit from starting the
// countdown again.
TEST(UnitStatesTest, ADyingUnitRefusesEveryState) {
    ArmyUnitControl control;
    StateParam death;
    death.tickTime = 2.0f;
    EXPECT_TRUE(control.EnterState(eUnitState::Death, death));
    for (const eUnitState s :
         {eUnitState::Idle, eUnitState::Move, eUnitState::Skill, eUnitState::ArmyStatus, eUnitState::Death})
        EXPECT_FALSE(control.EnterState(s, StateParam{})) << UnitStateName(s);
}

TEST(UnitStatesTest, AStateWithoutARegisteredClassIsRefused) {
    auto& registers = UnitStateManager::Registers();
    // The registrations are shared by all controls, so the entry is copied before it is erased and
    // put back before the test ends. The EXPECT checks do not return early, which would leave
    // later tests without Skill.
    const auto kept = registers.at(eUnitState::Skill);
    registers.erase(eUnitState::Skill);
    ArmyUnitControl control;
    EXPECT_FALSE(control.EnterState(eUnitState::Skill, StateParam{}));
    registers[eUnitState::Skill] = kept;
    EXPECT_TRUE(control.EnterState(eUnitState::Skill, StateParam{}));
}

class UnitDeathTest : public room_test::RoomFixture {
protected:
    // The kind of death line depends on who the player is, so role 7 is set in static data before
    // a test adds its units.
    UnitDeathTest() {
        log = std::make_shared<unit_test::UnitLogMgr>();
        MapBattleController::SetBattleMgr(log);
        MBattleData::roleId = 7;
    }
    std::shared_ptr<unit_test::UnitLogMgr> log;
};

TEST_F(UnitDeathTest, DeathLogsOnlyInTheFocusedRoomByWhoDiedAndWhoKilled) {
    BattleLogic* room = Join(41, 3, 0, {});
    UnitControlMgr& units = room->ControlMgr();
    units.AddControl(room, UnitArmyInfo(1, 7));  // the player's
    units.AddControl(room, UnitArmyInfo(2, 9));  // another player's
    units.AddControl(room, UnitArmyInfo(3, 0));  // nobody's
    units.AddControl(room, UnitArmyInfo(4, 9));
    units.AddControl(room, UnitArmyInfo(5, 9, 0, 1000, SpriteType::CitySprite));
    const auto kill = [&](std::int32_t index, std::int32_t attacker) {
        // The attacker goes in as a unit index and passes through Hurt to the Death state, which
        // is entered because the hit leaves no hp.
        units.GetControlById(index)->Hurt(Target{index, 10, AttackType::Hit, 0, 1000}, attacker);
    };
    kill(4, 1);  // not focused: no line
    EXPECT_EQ(log->Count("log"), 0u);
    MBattleData::focusFightRoomId = 41;
    kill(1, 2);  // the player's unit: 6
    kill(2, 1);  // killed by the player, owned: 8
    kill(3, 1);  // killed by the player, no owner: 5
    kill(5, 1);  // a city killed by the player: nothing
    units.AddControl(room, UnitArmyInfo(6, 9));
    kill(6, 3);  // neither: 7
    std::vector<std::string> lines;
    // Keeps the log lines alone; they read kind, killer, dead unit, so kill(1, 2) gives "log 6 2
    // 1".
    for (const std::string& c : log->calls)
        if (c.rfind("log", 0) == 0) lines.push_back(c);
    EXPECT_EQ(lines, (std::vector<std::string>{"log 6 2 1", "log 8 1 2", "log 5 1 3", "log 7 3 6"}));
}

TEST_F(UnitDeathTest, ADeadUnitLeavesItsRegistryAfterTwoSecondsAndAFrame) {
    BattleLogic* room = Join(42, 3, 0, {});
    UnitControlMgr& units = room->ControlMgr();
    units.AddControl(room, UnitArmyInfo(1, 9));
    units.GetControlById(1)->Hurt(Target{1, 10, AttackType::Hit, 0, 1000}, 0);
    // 0.0625 has an exact float value, so 32 steps sum to 2.0 without rounding and the unit is
    // still registered; the 33rd reaches 2.0625 and takes it out.
    for (int i = 0; i < 32; ++i)
        units.FrameUpdate(0.0625f);
    EXPECT_NE(units.GetControlById(1), nullptr);  // exactly two seconds: not yet past
    units.FrameUpdate(0.0625f);
    EXPECT_EQ(units.GetControlById(1), nullptr);
    EXPECT_EQ(units.Count(), 0u);
}

}  // namespace
