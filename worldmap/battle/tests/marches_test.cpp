// Marches and legions: which records make, keep or end a march, the army that walks with it,
// route points and arrival times, food, the fight-room check on arrival, the battle panel.

#include <gtest/gtest.h>

#include <limits>

#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/tests/unit_fixture.h"
#include "worldmap/battle/unit_control_modules.h"
#include "worldmap/core/map_config_mgr.h"

namespace {

// Feeds march records to the march logic and checks the legion controls, models and armies that
// come out of them. A record is the sole input: the first one for a troopsId may create a march,
// and later ones move, freeze or end it. A non-zero index also gives the march an army, which a
// battle room can borrow and hand back. This helper builds the baseline record: two slots with 400
// and 600 max HP, speed 1, and by default no army.
LegionPlayerVO MarchRecord(std::int32_t troopsId, std::int32_t status, std::int32_t index = 0) {
    LegionPlayerVO vo;
    vo.troopsId = troopsId;
    vo.status = status;
    vo.index = index;
    vo.userId = 9;
    vo.speed = 1.0f;
    vo.formationInfo = {FormationInfo{1, "", 2, 10, 400}, FormationInfo{2, "", 3, 10, 600}};
    return vo;
}

class MarchesTest : public room_test::RoomFixture {
protected:
    MarchLogic& March() { return Controller().March(); }
    // Marches and armies share one control manager: a march is kept under its negated troopsId, an
    // army under its positive index, so troops 5 sits at -5 beside army 50. The result is null
    // when nothing is stored there, which the tests use to see that a march has ended.
    LegionUnitControl* Legion(std::int32_t troopsId) {
        return dynamic_cast<LegionUnitControl*>(March().ControlMgr().GetControlById(-troopsId));
    }
};

TEST_F(MarchesTest, FinalOrEmptyFirstRecordsMakeNothingAndAFinalStatusLaterEndsTheMarch) {
    // Status 7 is final: as a first record it creates no control, and further down the same status
    // removes a march that already exists.
    March().AddLegionPlayer(MarchRecord(1, 7));
    LegionPlayerVO empty = MarchRecord(2, 0);
    empty.formationInfo.clear();
    March().AddLegionPlayer(empty);
    EXPECT_EQ(March().ControlMgr().Count(), 0u);
    March().AddLegionPlayer(MarchRecord(3, 0));
    ASSERT_NE(Legion(3), nullptr);
    March().AddLegionPlayer(MarchRecord(3, 7));
    EXPECT_EQ(Legion(3), nullptr);
    // Asking for the record of an ended march still yields a value to read, with x at 0.
    EXPECT_EQ(March().GetLegionPlayerVOByTroopsId(3).x, 0.0f);
}

TEST_F(MarchesTest, BattleAndStopRecordsKeepTheStoredRecord) {
    LegionPlayerVO first = MarchRecord(4, 0);
    first.nikeName = "first";
    March().AddLegionPlayer(first);
    // Both statuses carry over just the status and the position. The new name and speed 9 are
    // dropped, so the model still shows "first" and speed 1.
    for (const std::int32_t status : {2, 5}) {
        LegionPlayerVO later = MarchRecord(4, status);
        later.nikeName = "later";
        later.speed = 9.0f;
        later.position = {3, 4};
        March().AddLegionPlayer(later);
        LegionUnitModel* model = Legion(4)->LegionModel();
        EXPECT_EQ(model->PlayerName(), "first");
        EXPECT_EQ(model->status, status);
        EXPECT_FLOAT_EQ(model->position.x, 3.0f);
        EXPECT_FLOAT_EQ(model->Speed, 1.0f);
    }
}

TEST_F(MarchesTest, TheArmyWalksWithTheMarchAndItsDeathEndsIt) {
    // Index 50 gives the march an army, stored under its own id in the same manager.
    March().AddLegionPlayer(MarchRecord(5, 0, 50));
    LegionUnitControl* legion = Legion(5);
    ASSERT_NE(legion, nullptr);
    ASSERT_NE(legion->ArmyControl, nullptr);
    // The sum over both formation slots: 400 + 600. The hit of 1000 below therefore kills the army
    // exactly.
    EXPECT_EQ(legion->GetMaxHP(), 1000);
    EXPECT_EQ(legion->ArmyControl->Model()->formationLevel, 1);
    EXPECT_EQ(March().ControlMgr().GetControlById(50), legion->ArmyControl);
    legion->SetSpeed(3.0f);
    EXPECT_FLOAT_EQ(legion->ArmyControl->Model()->Speed, 3.0f);
    legion->ArmyControl->Hurt(Target{50, 1000, AttackType::Hit, 0, 1000}, 0);
    // 40 steps of 1/16 s make 2.5 s, time for the death to play out before both the army and its
    // march are expected to be gone.
    for (int i = 0; i < 40; ++i)
        Step(0.0625f);
    EXPECT_EQ(Legion(5), nullptr);
    EXPECT_EQ(March().ControlMgr().GetControlById(50), nullptr);
}

TEST_F(MarchesTest, AMarchWithoutArmyTouchesNoneAndEscapeChangesNothing) {
    // Index 0 means no army, so ArmyControl stays null and max HP is 0. The setters below normally
    // reach through to the army and must cope without one.
    March().AddLegionPlayer(MarchRecord(6, 0));
    LegionUnitControl* legion = Legion(6);
    EXPECT_EQ(legion->ArmyControl, nullptr);
    EXPECT_EQ(legion->GetMaxHP(), 0);
    legion->SetSpeed(2.0f);
    legion->SetAngle(45.0f);
    legion->SetStatus(4, true);
    EXPECT_EQ(legion->GetCurrState(), nullptr);
    // The one control left is the march itself; none of the calls above created or removed
    // anything.
    EXPECT_EQ(March().ControlMgr().Count(), 1u);
}

TEST_F(MarchesTest, RoutePointsFollowTheSlotsAndTheArrivalIsInWholeSeconds) {
    // Slot n lies at (n, 0) on the map plane.
    Rw::Patch::SlotBase* slots = Rw::Patch::Registry::Instance().Find("MapConfigMgr", "GetMapSlotData");
    ASSERT_NE(slots, nullptr);
    // Replaces the slot lookup with a formula so that no map config is needed: cx is id / 10,
    // which puts slot 10 at x 1.0 and slot 29 at x 2.9.
    slots->Set<Game::DB::map_slot(const MapConfigMgr*, std::int32_t)>(
        [](const MapConfigMgr*, std::int32_t id) {
            Game::DB::map_slot slot;
            slot.id = id;
            slot.cx = static_cast<float>(id) / 10.0f;
            return slot;
        });
    LegionPlayerVO vo = MarchRecord(7, 0);
    vo.paths = {10, 29};
    vo.curSlotId = 99;  // not on the route: every route slot follows the current position
    vo.speed = MapBattleConfig::LOOP_INTERVAL;  // one unit a second
    March().AddLegionPlayer(vo);
    LegionUnitControl* legion = Legion(7);
    LegionUnitModel* model = legion->LegionModel();
    // The clock is read inside SetPlayerPoint, so it is sampled before and after the call and the
    // end time is checked against both readings.
    const std::int64_t before = TimerService::Inst()->serverTime();
    legion->SetPlayerPoint();
    const std::int64_t after = TimerService::Inst()->serverTime();
    // The current position comes first, then the two route slots.
    ASSERT_EQ(model->positions.size(), 3u);
    EXPECT_FLOAT_EQ(model->positions[1].x, 1.0f);
    EXPECT_FLOAT_EQ(model->positions[2].x, 2.9f);
    // 2.9 units at one unit a second. The end time below drops the fraction, so it lies 2000 ms
    // after the clock, not 2900.
    EXPECT_NEAR(legion->CalculateMvoeToTalTime(), 2.9f, 1e-4);
    EXPECT_GE(model->MoveEndTime, before + 2000);  // 2.9 s: whole seconds
    EXPECT_LE(model->MoveEndTime, after + 2000);
    model->Speed = 0.0f;
    EXPECT_EQ(legion->CalculateMvoeToTalTime(), 0.0f);  // not infinity truncated
    legion->SetPlayerPoint();
    EXPECT_LE(model->MoveEndTime, TimerService::Inst()->serverTime());  // a march that stands: now
    model->Speed = 1e-30f;  // a crawl: a time beyond the clock's range ends at the clock's last second
    legion->SetPlayerPoint();
    // Compared in seconds, because the end time is built from whole seconds and need not match the
    // last milliseconds of the range.
    EXPECT_EQ(model->MoveEndTime / 1000, std::numeric_limits<std::int64_t>::max() / 1000);
    // The replacement sits in a process-wide registry and would otherwise stay in force for later
    // tests.
    slots->Clear();
}

TEST_F(MarchesTest, FoodIsEatenEveryTwoSecondsNeverBelowZero) {
    LegionPlayerVO vo = MarchRecord(8, 0);
    vo.carryFood = 3;
    vo.foodSpend = 2;
    March().AddLegionPlayer(vo);
    LegionUnitControl* legion = Legion(8);
    legion->SetConsume();
    // A reference into the model, so each check below sees the food as the last frame left it.
    const LegionPlayerVO& stored = legion->LegionModel()->_LegionPlayerVO;
    legion->FrameUpdate(1.0f);
    EXPECT_EQ(stored.carryFood, 3);
    // The two one-second frames add up to one interval. Food then falls from 3 straight to 0, not
    // to 3 - 2 = 1, and another full interval leaves it at 0.
    legion->FrameUpdate(1.0f);
    EXPECT_EQ(stored.carryFood, 0);
    legion->FrameUpdate(2.0f);
    EXPECT_EQ(stored.carryFood, 0);
}

TEST_F(MarchesTest, ArrivalNearTheTargetAsksForTheFightRoomOnce) {
    March().AddLegionPlayer(MarchRecord(9, 0));
    LegionUnitControl* legion = Legion(9);
    legion->PathTargetPosition = {10, 0, 0};
    // Entering Move arms the arrival check; the positions set afterwards are what can trigger it.
    legion->EnterState(eUnitState::Move, StateParam{});
    EXPECT_TRUE(legion->isCheckLegionState);
    // Still 10 units from the target, too far to ask. The next positions are 4.5, 4 and 1 units
    // away, and together they produce a single request.
    legion->SetPosition({0, 0, 0}, false);
    EXPECT_EQ(mgr->Count("AddCheckFightRoomRequest"), 0u);
    legion->SetPosition({5.5f, 0, 0}, false);
    legion->SetPosition({6, 0, 0}, false);
    legion->SetPosition({9, 0, 0}, false);
    EXPECT_EQ(mgr->Count("AddCheckFightRoomRequest 0 9"), 1u);
}

TEST_F(MarchesTest, ASurvivingArmyGoesBackToItsMarchAndADeadOneDoesNot) {
    March().AddLegionPlayer(MarchRecord(10, 1, 60));
    March().AddLegionPlayer(MarchRecord(11, 1, 61));
    AddObjectResponse a = room_test::Army(60);
    a.troopsId = 10;
    AddObjectResponse b = room_test::Army(61);
    b.troopsId = 11;
    // Joining with the indexes of marching armies moves those very controls into the room, and the
    // march manager gives them up meanwhile.
    BattleLogic* room = Join(81, 3, 0, {a, b});
    ASSERT_NE(room, nullptr);
    UnitControl* alive = room->ControlMgr().GetControlById(60);
    UnitControl* dead = room->ControlMgr().GetControlById(61);
    ASSERT_EQ(alive, Legion(10)->ArmyControl);  // borrowed, not made anew
    ASSERT_EQ(dead, Legion(11)->ArmyControl);
    EXPECT_EQ(March().ControlMgr().GetControlById(60), nullptr);
    room->RenderMgr()->AddRender(*alive);  // shown in the room
    room->RenderMgr()->FrameUpdate(0.05f);
    ASSERT_NE((*room->RenderMgr())[60], nullptr);
    ASSERT_FALSE(Legion(10)->isRender);
    // Army 61 dies before the room is destroyed, so only 60 is left to hand back.
    dead->Hurt(Target{61, 1000, AttackType::Hit, 0, 1000}, 60);
    Controller().DestroyBattle(81, false);
    // Its march shows no render: none is kept for the army that came back.
    UnitRenderMgr* marchRenders = MapBattleController::MarchRenderMgr();
    ASSERT_NE(marchRenders, nullptr);
    EXPECT_EQ((*marchRenders)[60], nullptr);
    EXPECT_FALSE(marchRenders->IsWaiting(60));
    EXPECT_EQ(March().ControlMgr().GetControlById(60), alive);
    // Back on the march, the army has no link to the room and its power is reset to 0.
    EXPECT_EQ(alive->logic, nullptr);
    EXPECT_EQ(alive->Model()->Power, 0);
    EXPECT_EQ(Legion(11), nullptr);  // its army died: the march goes
    // The march whose army came back asks the server about its fight room again.
    EXPECT_EQ(mgr->Count("CheckFightRoomRequest | 10"), 1u);
}

TEST_F(MarchesTest, ThePanelListsOwnAndEnemyArmiesAndForgetsPooledUnits) {
    // The panel sorts armies against this global role and legion, so both are set before it
    // filters the room.
    MBattleData::roleId = 7;
    MBattleData::mylegionIndex = 40;
    auto army = [](std::int32_t index, std::int64_t role, std::int64_t legion) {
        AddObjectResponse o = room_test::Army(index);
        o.roleId = role;
        o.legionIndex = legion;
        return o;
    };
    // Role 7 owns 1 and 2. Army 3 is in the same legion under another role, so it lands in neither
    // list. 4, 5 and 6 are enemies, 6 even with legion 0, and 7 would be one too but is dead by
    // the time of the filter.
    BattleLogic* room = Join(82, 3, 0,
                             {army(1, 7, 40), army(2, 7, 40), army(3, 8, 40), army(4, 9, 41), army(5, 9, 41),
                              army(6, 9, 0), army(7, 9, 41)});
    room->ControlMgr().GetControlById(7)->Hurt(Target{7, 1000, AttackType::Hit, 0, 1000}, 1);
    ArmyBattlePanelInfo& panel = MBattleData::armyPanelInfo();
    panel.FilterBattleLogic(*room);
    EXPECT_EQ(panel.fightRoomId, 82);
    EXPECT_EQ(panel.friendly_list, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(panel.enemy_list, (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_EQ(panel.GetState(3), nullptr);
    panel.ChanedState(4, 2);
    panel.ChanedState(4, 1);
    // The last state set wins, even when it is lower than the one before.
    EXPECT_EQ(panel.GetState(4)->state, 1);
    room->ControlMgr().RemoveControl(4);  // pooled: a later unit 4 starts without an entry
    EXPECT_EQ(panel.GetState(4), nullptr);
}

}  // namespace

namespace {

TEST_F(MarchesTest, TheDisconnectionCheckAsksForDueLegionsAndItsAnswerMovesOrEndsThem) {
    March().AddLegionPlayer(MarchRecord(21, 0));
    March().AddLegionPlayer(MarchRecord(22, 0));
    // Both legions are due, and they go out together in one request.
    Controller().TryCheckDisconnection(0.0f);
    EXPECT_EQ(mgr->Count("CheckFightRoomRequest | 21 22"), 1u);
    Controller().TryCheckDisconnection(1000.0f);  // just checked: not due
    EXPECT_EQ(mgr->Count("CheckFightRoomRequest"), 1u);
    CheckFightRoomResponse answer;
    // The answer treats the two differently: 21 no longer exists and its march ends, while 22 is
    // fighting at (5, 6), so it is put there, set to status 2 and left idle.
    answer.exist = std::vector<std::int64_t>{};
    answer.notExistTroopsId = std::vector<std::int32_t>{21};
    answer.fightTroops = std::vector<CheckFightTroops>{CheckFightTroops{22, {5, 6}}};
    Controller().OnCheckFightRoom(answer);
    EXPECT_EQ(Legion(21), nullptr);
    ASSERT_NE(Legion(22), nullptr);
    EXPECT_TRUE(Legion(22)->IsEnterArmyStatus(2));
    EXPECT_FLOAT_EQ(Legion(22)->LegionModel()->position.x, 5.0f);
    EXPECT_EQ(Legion(22)->CurState(), eUnitState::Idle);
}

}  // namespace
