// The move, attack and buff modules: leg durations at the unit's speed, speed changes mid-leg,
// zero-length legs, status 5, the legion's end report, attack logs and skills, expiring buffs.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/time.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/tests/unit_fixture.h"
#include "worldmap/battle/unit_control_modules.h"

namespace {

using unit_test::RecordingRender;

// An army control on its own model at the origin.
struct MoveUnit {
    MoveUnit(float speed = 2.0f) {
        model.Speed = speed;
        control.SetControl(&model, 1);
        control.SetRender(&render);
    }
    ~MoveUnit() { control.SetModelObject(nullptr); }
    MoveControlModlue& Move() { return *control.GetModule<MoveControlModlue>(); }
    void Step(float dt) { control.FrameUpdate(dt); }
    ArmyUnitModel model;
    ArmyUnitControl control;
    RecordingRender render;
};

TEST(UnitMoveTest, ALegLastsItsDistanceAtTheFrameSpeedAndASpeedChangeKeepsTheElapsedTime) {
    MoveUnit u(2.0f);  // 2 per 0.05 s frame: 40 per second
    u.Move().StartMove({{0, 0}, {10, 0}});
    EXPECT_FLOAT_EQ(u.Move().moveDt, 0.25f);
    EXPECT_EQ(u.control.CurState(), eUnitState::Move);
    EXPECT_EQ(MBattleData::armyPanelInfo().GetState(1)->state, 1);
    u.Step(0.125f);
    EXPECT_NEAR(u.control.Position().x, 5.0f, 1e-5);
    u.control.SetSpeed(4.0f);  // half the duration: the elapsed half is the whole leg now
    u.Step(0.0f);
    EXPECT_NEAR(u.control.Position().x, 10.0f, 1e-5);
    EXPECT_FALSE(u.Move().IsRunAction);
    u.Step(0.05f);  // the run is over: the module leaves the pass
    EXPECT_FALSE(u.control.IsRegisteredUpdate(&u.Move()));
    EXPECT_EQ(u.control.CurState(), eUnitState::Move);  // the end changes no state
}

TEST(UnitMoveTest, AZeroLengthFirstLegEntersNoStateAndSetsNoPanel) {
    MoveUnit u(2.0f);
    MBattleData::armyPanelInfo().RemoveState(1);
    u.Move().StartMove({{0, 0}, {0, 0}, {10, 0}});
    EXPECT_FALSE(u.Move().IsRunAction);
    EXPECT_FALSE(u.control.IsRegisteredUpdate(&u.Move()));
    EXPECT_EQ(u.control.GetCurrState(), nullptr);
    EXPECT_EQ(MBattleData::armyPanelInfo().GetState(1), nullptr);
}

TEST(UnitMoveTest, EqualMiddlePointsStopTheUnitAtTheFirstOfThem) {
    MoveUnit u(2.0f);
    u.Move().StartMove({{0, 0}, {4, 0}, {4, 0}, {8, 0}});
    for (int i = 0; i < 10; ++i)
        u.Step(0.05f);
    EXPECT_NEAR(u.control.Position().x, 4.0f, 1e-5);
}

TEST(UnitMoveTest, AZeroLengthLegAtSpeedZeroEndsWithAValidPosition) {
    MoveUnit u(0.0f);
    u.Move().StartMove({{0, 0}, {0, 0}});
    u.Step(0.05f);
    EXPECT_FALSE(u.Move().IsRunAction);
    EXPECT_TRUE(std::isfinite(u.control.Position().x));
    EXPECT_TRUE(std::isfinite(u.control.Position().z));
    // A real leg at speed 0 waits at its start until the speed comes.
    u.Move().StartMove({{0, 0}, {10, 0}});
    u.Step(0.5f);
    EXPECT_FLOAT_EQ(u.control.Position().x, 0.0f);
    u.control.SetSpeed(2.0f);
    u.Step(0.25f);
    EXPECT_NEAR(u.control.Position().x, 10.0f, 1e-5);
}

TEST(UnitMoveTest, StatusFiveTurnsAlongTheFirstLegAndIdles) {
    MoveUnit u(2.0f);
    u.model.status = 5;
    u.Move().StartMove({{0, 0}, {10, 0}});
    EXPECT_NEAR(u.control.Angle(), 90.0f, 1e-4);
    EXPECT_EQ(u.control.CurState(), eUnitState::Idle);
    EXPECT_FALSE(u.Move().IsRunAction);
    u.Step(0.1f);
    EXPECT_FLOAT_EQ(u.control.Position().x, 0.0f);
}

TEST(UnitMoveTest, OnlyALegionReportsItsEndAfterMoreThanASecond) {
    LegionUnitControl legion;
    LegionUnitModel model;
    model.Speed = 2.0f;
    legion.UnitControl::SetControl(&model, -3);
    legion.GetModule<MoveControlModlue>()->StartMove({{0, 0}, {10, 0}});
    legion.FrameUpdate(0.25f);  // at the end
    legion.FrameUpdate(0.5f);
    legion.FrameUpdate(0.5f);
    EXPECT_FALSE(legion.IsMovedOver);  // exactly one second: not yet
    legion.FrameUpdate(0.0625f);
    EXPECT_TRUE(legion.IsMovedOver);

    MoveUnit army(2.0f);
    army.Move().StartMove({{0, 0}, {10, 0}});
    for (int i = 0; i < 40; ++i)
        army.Step(0.1f);
    EXPECT_FALSE(army.control.IsMovedOver);
    legion.SetModelObject(nullptr);
}

class UnitAttackTest : public room_test::RoomFixture {
protected:
    UnitAttackTest() {
        log = std::make_shared<unit_test::UnitLogMgr>();
        MapBattleController::SetBattleMgr(log);
    }
    std::shared_ptr<unit_test::UnitLogMgr> log;
};

TEST_F(UnitAttackTest, ANewMainTargetLogsOnceAndBothSkillsPlayArmyFirst) {
    BattleLogic* room = Join(61, 3, 0, {room_test::Army(1, 0, 0), room_test::Army(2, 10, 0)});
    MBattleData::focusFightRoomId = 61;
    UnitControl* attacker = room->ControlMgr().GetControlById(1);
    RecordingRender render;
    attacker->SetRender(&render);
    AttackResponse response;
    response.attacker = 1;
    response.skillId = 5;
    response.heroSkill = 9;
    response.mainTargetID = 2;
    AttackControlModlue* attack = attacker->GetModule<AttackControlModlue>();
    attack->DoAction(response);
    attack->DoAction(response);
    EXPECT_EQ(log->Count("log 4 1 2"), 1u);
    EXPECT_EQ(render.Count("skill"), 4u);
    EXPECT_EQ(render.calls[render.calls.size() - 2], "skill 5 2");
    EXPECT_NEAR(attacker->Angle(), 90.0f, 1e-4);
    EXPECT_EQ(MBattleData::armyPanelInfo().GetState(1)->state, 2);
    EXPECT_EQ(MBattleData::armyPanelInfo().GetState(1)->targetIndex, 2);
    AttackResponse plain = response;
    plain.skillId = 0;
    plain.heroSkill = 0;
    plain.mainTargetID = 3;
    attack->DoAction(plain);  // no skill: nothing at all
    EXPECT_EQ(attacker->Model()->lockTargetId, 2);
    attacker->SetRender(nullptr);
}

TEST(UnitBuffTest, AnExpiredBuffIsDroppedOnceAndTheRenderToldOnce) {
    MoveUnit u;
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    u.model.buffInfos[11] = ArmyBuffInfo{11, now - 1.0f, "icon", true};
    u.model.buffInfos[12] = ArmyBuffInfo{12, now + 1000.0f, "icon", true};
    BuffControlModlue* buffs = u.control.GetModule<BuffControlModlue>();
    buffs->FrameUpdate(0.05f);
    buffs->FrameUpdate(0.05f);
    EXPECT_EQ(u.model.buffInfos.count(11), 0u);
    EXPECT_EQ(u.model.buffInfos.count(12), 1u);
    ASSERT_EQ(u.render.buffs.size(), 1u);
    EXPECT_FALSE(u.render.buffs[0].isAdd);
}

}  // namespace
