/*
 * Walks a unit along the path the server sent, shows the attacks it decided and drops buffs whose
 * time is up. StartMove stores the path and opens the first leg through OnChangedPosition, which
 * picks the target, has SetMoveDt work out the duration and registers the module for updates.
 * FrameUpdate then interpolates the position and opens the next leg on arrival. The modules act on
 * the control in mUnit, which is null after a release, so the entry points that need it return
 * early without it.
 */
#include "worldmap/battle/unit_control_modules.h"

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "net/proto/game_proto_util.h"
#include "platform/core/time.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/unit_control.h"

void MoveControlModlue::StartMove(const std::vector<Position2D>& positions) {
    RW_PATCH(MoveControlModlue, StartMove, positions);
    if (positions.empty() || !mUnit) return;
    UnitControl& unit = *mUnit;
    if (unit.Model()) unit.Model()->positions = positions;
    Positions = positions;
    OldPosition = unit.Position();
    IsRunAction = true;
    unit.IsMovedOver = false;
    IsCheckMoved = false;
    // In a path of two or more points, point 0 only gives the first heading and the walk goes to
    // point 1, starting from where the unit stands. A single point is itself the target.
    OnChangedPosition(positions.size() > 1 ? 1 : 0);
    if (unit.IsEnterArmyStatus(5)) {
        IsRunAction = false;
        unit.EnterState(eUnitState::Idle, StateParam{});
    } else if (IsRunAction) {
        // OnChangedPosition clears IsRunAction for a leg without length, and then neither state is
        // entered.
        MBattleData::armyPanelInfo().ChanedState(unit.index(), 1);
        unit.EnterState(eUnitState::Move, StateParam{});
    }
}

// Only drops the flag; the next FrameUpdate sees it and takes the module off the update list.
void MoveControlModlue::StopMove() {
    RW_PATCH(MoveControlModlue, StopMove);
    IsRunAction = false;
}

void MoveControlModlue::SetMoveDt() {
    RW_PATCH(MoveControlModlue, SetMoveDt);
    // StartMove raises IsRunAction before the first leg for this check; otherwise moveDt would
    // keep the previous leg's value.
    if (!IsRunAction || !mUnit || !mUnit->Model()) return;
    const float distance = engine::Vector3::Distance(OldPosition, TargetPosition);
    const float speed = mUnit->Model()->Speed / MapBattleConfig::LOOP_INTERVAL;
    // A leg of no length takes no time, whatever the speed (0 / 0 would leave the unit nowhere).
    moveDt = distance == 0.0f ? 0.0f : distance / speed;
}

std::string MoveControlModlue::VecString(engine::Vector3 v) {
    RW_PATCH_STATIC(MoveControlModlue, VecString, v);
    return UnitControl::VecString(v);
}

void MoveControlModlue::Release() {
    RW_PATCH(MoveControlModlue, Release);
    // Unregistering needs mUnit, which the base release sets to null, so this part must come
    // first.
    if (mUnit) {
        mUnit->IsMovedOver = false;
        mUnit->UnregisterUpdate(this);
    }
    UnitControlModule::Release();
    IsCheckMoved = false;
    StopMove();
}

void MoveControlModlue::OnChangedPosition(std::int32_t idx) {
    RW_PATCH(MoveControlModlue, OnChangedPosition, idx);
    UnitControl& unit = *mUnit;
    // Past the last point the walk is over. A legion stays registered so that FrameUpdate can
    // count CheckTime before the end is reported.
    if (idx >= static_cast<std::int32_t>(Positions.size())) {
        IsRunAction = false;
        if (dynamic_cast<LegionUnitControl*>(&unit)) {
            IsCheckMoved = true;
            CheckTime = 0.0f;
        }
        return;
    }
    PathIdx = idx;
    TargetPosition = GameProtoUtil::ToVector3(Positions[static_cast<std::size_t>(idx)]);
    if (unit.logic) unit.ChangedPathPosition(TargetPosition);
    curDt = 0.0f;
    SetMoveDt();
    // FrameUpdate divides by moveDt, so a leg without a positive duration must not start.
    if (moveDt <= 0.0f) {
        IsRunAction = false;
        return;
    }
    unit.RegisterUpdate(this);
    if (idx == 0) {
        // There is no earlier point to take a heading from, so the unit's own place serves. The
        // limit is a squared length: closer than 0.1 the target is not set.
        if ((TargetPosition - unit.Position()).SqrMagnitude() >= 0.01f) unit.SetTarget(TargetPosition);
    } else {
        unit.SetTarget(GameProtoUtil::ToVector3(Positions[static_cast<std::size_t>(idx - 1)]),
                       TargetPosition);
    }
    IsRunAction = true;
}

void MoveControlModlue::FrameUpdate(float dt) {
    RW_PATCH(MoveControlModlue, FrameUpdate, dt);
    if (!mUnit) return;
    UnitControl& unit = *mUnit;
    if (!IsRunAction) {
        if (IsCheckMoved) {
            CheckTime += dt;
            if (CheckTime <= 1.0f) return;
            IsCheckMoved = false;
            unit.SetMovedState(true);
        }
        unit.UnregisterUpdate(this);
        return;
    }
    curDt += dt;
    // With moveDt 3, a curDt of 1.5 puts the unit halfway; 3.2 is clamped to 1, so it lands
    // exactly on the point.
    const float t = std::clamp(curDt / moveDt, 0.0f, 1.0f);
    unit.SetPosition(OldPosition + (TargetPosition - OldPosition) * t, false);
    if (curDt / moveDt >= 1.0f) {
        // Must precede the next leg, because SetMoveDt measures that leg from OldPosition.
        OldPosition = TargetPosition;
        OnChangedPosition(PathIdx + 1);
    }
}

void AttackControlModlue::DoAction(const AttackResponse& response) {
    RW_PATCH(AttackControlModlue, DoAction, response);
    if (!mUnit) return;
    UnitControl& unit = *mUnit;
    BattleLogic* room = unit.logic;
    const bool bossRoom = room && room->fightType == eFightType::Boss;
    // With simplified rendering, only boss rooms and monster models go on; for others the panel
    // state and the locked target stay untouched too.
    if (!bossRoom && !unit.IsMonsterModel && MBattleData::IsGroundSimplifyRender) return;
    if (response.skillId <= 0 && response.heroSkill <= 0) return;
    ArmyBattlePanelInfo& panel = MBattleData::armyPanelInfo();
    panel.ChanedState(unit.index(), 2);
    UnitModel* model = unit.Model();
    // The model takes a new target in any room, but the panel and the battle log hear of it only
    // in the focused one, and a repeated target is not logged again.
    if (model && response.mainTargetID != model->lockTargetId) {
        model->lockTargetId = response.mainTargetID;
        if (room && room->IsFocus()) {
            panel.ChanedTargetIndex(unit.index(), response.mainTargetID);
            room->BattleLog(4, response.attacker, response.mainTargetID, 0, 0, "", 0, 0);
        }
    }
    if (IUnitRender* render = unit.Render()) {
        if (response.skillId > 0) render->OnPlaySkill(response.skillId, response.mainTargetID);
        if (response.heroSkill > 0) render->OnPlaySkill(response.heroSkill, response.mainTargetID);
    }
    unit.SetTarget(response.mainTargetID);
}

void BuffControlModlue::FrameUpdate(float dt) {
    RW_PATCH(BuffControlModlue, FrameUpdate, dt);
    if (!mUnit || !mUnit->Model()) return;
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    dels.clear();
    auto& buffs = mUnit->Model()->buffInfos;
    // Ids are collected first because erasing from the map inside this loop would invalidate its
    // iterator.
    for (const auto& [id, info] : buffs)
        if (info.duration < now) dels.push_back(id);
    for (const std::int32_t id : dels) {
        // Copied before the erase, since the renderer still needs the record; isAdd false tells it
        // that the buff went.
        ArmyBuffInfo info = buffs[id];
        buffs.erase(id);
        info.isAdd = false;
        if (IUnitRender* render = mUnit->Render()) render->OnChangedBuff(info);
    }
    dels.clear();
}
