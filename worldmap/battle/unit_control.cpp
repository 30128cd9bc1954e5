/*
 * Applies server values and hits to one map unit and passes the changes on to its render when one
 * is set. A model comes in through SetControl, which stores the index, derives the type flags and
 * then replays the model's values through ResetControl, so that render and modules start from the
 * same state. Hurt ends a unit by entering the Death state, which FrameUpdate then steps. Army and
 * monster controls add camp, formation and boss handling around these steps. SetLogic has to come
 * before SetControl, because the city boss step reads the logic.
 */
#include "worldmap/battle/unit_control.h"

#include <cmath>

#include "config/data_manager.h"
#include "config/generated/records/formationsoldier_num.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "net/proto/game_proto_util.h"
#include "util/math_tool.h"
#include "worldmap/battle/army_battle_panel_info.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/unit_control_modules.h"

namespace {

float UnitHeadingOf(engine::Vector3 d) {
    return WorldMapSystem::MathTool::ToAngle(d);
}

}  // namespace

UnitControl::~UnitControl() = default;

// The render is dropped before Clear, so a leave callback set off by clearing the states finds
// none. m_model stays set on purpose of the order: ArmyUnitControl::OnRelease still reads its
// troop id after this returns, and the model goes back in Dispose or when SetModelObject brings
// another. The index must also still be valid here, as the panel entry is removed by it.
void UnitControl::OnRelease() {
    RW_PATCH(UnitControl, OnRelease);
    UnitModule::OnRelease();
    logic = nullptr;
    m_render = nullptr;
    isRender = false;
    Clear();
    MBattleData::armyPanelInfo().RemoveState(_index);
}

void UnitControl::Dispose() {
    RW_PATCH(UnitControl, Dispose);
    UnitModule::Dispose();
    // Clearing the pointer after the release keeps a second Dispose from giving the same model
    // back twice.
    if (m_model) {
        m_model->Release();
        m_model = nullptr;
    }
    armyUnitState = nullptr;
}

void UnitControl::OnLeaveStateCallback(eUnitState state, bool isBreak) {
    RW_PATCH(UnitControl, OnLeaveStateCallback, state, isBreak);
    UnitStateManager::OnLeaveStateCallback(state, isBreak);
    if (m_render) m_render->OnLeaveStateCallback(state, isBreak);
}

void UnitControl::OnEnterStateCallback(eUnitState state) {
    RW_PATCH(UnitControl, OnEnterStateCallback, state);
    UnitStateManager::OnEnterStateCallback(state);
    if (m_render) m_render->OnEnterStateCallback(state);
}

void UnitControl::FrameUpdate(float dt) {
    RW_PATCH(UnitControl, FrameUpdate, dt);
    // The states step before the visibility test, so a hidden unit still gets through its death
    // countdown; the modules below run just for a showing unit.
    UnitStateManager::FrameUpdate(dt);
    if (!IsShowing() || !HasModules()) return;
    deltaTime = dt;
    UpdateModules(deltaTime);
}

void UnitControl::SetRender(IUnitRender* render) {
    RW_PATCH(UnitControl, SetRender, render);
    m_render = render;
}

// Passing the model already held keeps it, since releasing it would return an object still in use.
// An old model whose usingSeq is 0 is replaced without a Release.
void UnitControl::SetModelObject(UnitModel* model) {
    RW_PATCH(UnitControl, SetModelObject, model);
    // The model of an earlier use goes back to its pool instead of being dropped.
    if (m_model && m_model != model && m_model->usingSeq != 0) m_model->Release();
    m_model = model;
}

void UnitControl::SetLogic(BattleLogic* logic_) {
    RW_PATCH(UnitControl, SetLogic, logic_);
    logic = logic_;
}

void UnitControl::SetControl(UnitModel* model) {
    RW_PATCH_OVERLOAD(UnitControl, SetControl, 0, model);
    // The object's identity, folded into an index no server index takes (below every negated
    // troop id of a march).
    const auto id = reinterpret_cast<std::uintptr_t>(this);
    // Bits 4 to 33 of the address fill the low 30 bits and the top bit makes the result negative.
    // An object at 0x12345670 gives 0x01234567 and then 0x81234567. The results lie between
    // -2147483648 and -1073741825.
    SetControl(model,
               static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>((id >> 4) & 0x3FFFFFFF)));
}

// A null model is allowed: the type falls back to the default, the flags become false and
// ResetControl returns at once. The flags are set before ResetControl, so whatever its setters
// reach already sees the right kind of unit.
void UnitControl::SetControl(UnitModel* model, std::int32_t index_) {
    RW_PATCH_OVERLOAD(UnitControl, SetControl, 1, model, index_);
    SetModelObject(model);
    _index = index_;
    const SpriteType type = model ? model->spriteType : SpriteType::DEFAULT_SpriteType;
    IsMonsterModel = type == SpriteType::BossSprite || type == SpriteType::CityBossSprite ||
                     type == SpriteType::LittleSprite;
    const ::hero* row = model ? MapBattleController::GetHeroCfg(model->showHeroId) : nullptr;
    IsSiegeVehicleModel = row && row->type == 30;
    IsBlazersModel = row && row->type == 41;
    ResetControl();
}

// Writes the model's own values back through the setters for their side effects: the move module
// recalculates and the render hears speed, power, morale and position. The closing health call
// carries a loss of 0, so health is announced without a hit.
void UnitControl::ResetControl() {
    RW_PATCH(UnitControl, ResetControl);
    if (!m_model) return;
    SetStatus(m_model->status, false);
    SetSpeed(m_model->Speed);
    SetPower(m_model->Power);
    SetMorale(m_model->morale);
    SetPosition(m_model->Position(), false);
    if (m_render) m_render->OnChangedHealth(0, AttackType::DEFAULT_AttackType);
}

// The hit carries the hp that remains, so nothing is subtracted here: with 30 hp, a loss of 10 and
// a current of 20, the model takes 20 and the render gets the 10. Model values are stored before
// the render is told, so it can read the new hp. At 0 or below the unit enters Death for two
// seconds with the attacker's index, except a world boss, which stays in its state.
void UnitControl::Hurt(const Target& target, std::int32_t attacker) {
    RW_PATCH(UnitControl, Hurt, target, attacker);
    if (!m_model) return;
    m_model->hp = target.current;
    m_model->morale = target.shiQi;
    if (m_render) m_render->OnChangedHealth(target.loss, target.attackType);
    if (m_model->hp <= 0 && !dynamic_cast<WorldBossControl*>(this)) {
        StateParam param;
        param.tickTime = 2.0f;
        param.attacker = attacker;
        EnterState(eUnitState::Death, param, target);
    }
}

void UnitControl::SetSpeed(float speed) {
    RW_PATCH(UnitControl, SetSpeed, speed);
    // The model takes the speed before SetMoveDt runs, so a recalculation that reads the model
    // works with the new value.
    if (m_model) m_model->Speed = speed;
    GetModule<MoveControlModlue>()->SetMoveDt();
    if (m_render) m_render->OnChangedSpeed(speed);
}

void UnitControl::SetMovedState(bool state) {
    RW_PATCH(UnitControl, SetMovedState, state);
    IsMovedOver = state;
}

void UnitControl::ChangedPathPosition(engine::Vector3 position) {
    RW_PATCH(UnitControl, ChangedPathPosition, position);
}

void UnitControl::ChangedAngle(float angle) {
    RW_PATCH(UnitControl, ChangedAngle, angle);
}

std::int64_t UnitControl::Strength() const {
    RW_PATCH(UnitControl, Strength);
    // Maximum hp, not what is left, so hits do not change a unit's rank when the registries
    // compare strengths.
    return m_model ? m_model->maxHp : 0;
}

SpriteType UnitControl::spriteType() const {
    RW_PATCH(UnitControl, spriteType);
    return m_model ? m_model->spriteType : SpriteType::DEFAULT_SpriteType;
}

void UnitControl::SetStatus(std::int32_t status, bool isServerValid) {
    RW_PATCH(UnitControl, SetStatus, status, isServerValid);
    if (m_model) m_model->status = status;
}

void UnitControl::OnChangePosition(bool force) {
    RW_PATCH(UnitControl, OnChangePosition, force);
}

void UnitControl::OnClearBattle() {
    RW_PATCH(UnitControl, OnClearBattle);
    if (m_render) m_render->OnClearBattle();
}

bool UnitControl::IsMyUnit() const {
    RW_PATCH(UnitControl, IsMyUnit);
    return m_model && m_model->roleId == MBattleData::roleId;
}

// The legion is compared before the role. For a player with role 7 in legion 5, (5, 7) is MySelf,
// (5, 9) Friendly and (6, 7) Enemy. Legion 0 joins nobody: for a player without a legion, (0, 9)
// is Enemy although the legion numbers match.
void UnitControl::SetCamp(std::int64_t legionIndex, std::int64_t roleId) {
    RW_PATCH(UnitControl, SetCamp, legionIndex, roleId);
    if (legionIndex != MBattleData::legionIndex())
        campType = eUnitCampType::Enemy;
    else if (roleId == MBattleData::roleId)
        campType = eUnitCampType::MySelf;
    else
        campType = legionIndex != 0 ? eUnitCampType::Friendly : eUnitCampType::Enemy;
}

void UnitControl::SetPower(std::int32_t power) {
    RW_PATCH(UnitControl, SetPower, power);
    if (m_model) m_model->Power = power;
    if (m_render) m_render->OnChangedPower(power);
}

void UnitControl::SetMorale(std::int32_t morale) {
    RW_PATCH(UnitControl, SetMorale, morale);
    if (m_model) m_model->morale = morale;
    if (m_render) m_render->OnChangedMorale(morale);
}

engine::Vector3 UnitControl::Position() const {
    RW_PATCH(UnitControl, Position);
    return m_model ? m_model->Position() : engine::Vector3{};
}

// The model changes first, so an OnChangePosition override that asks Position() gets the new
// place. The force flag goes to that hook alone.
void UnitControl::SetPosition(engine::Vector3 value, bool force) {
    RW_PATCH(UnitControl, SetPosition, value, force);
    if (m_model) m_model->SetPosition(value);
    OnChangePosition(force);
    if (m_render) m_render->ChangedPosition(value, true);
}

float UnitControl::Angle() const {
    RW_PATCH(UnitControl, Angle);
    return m_model ? m_model->Angle : 0.0f;
}

void UnitControl::SetAngle(float value) {
    RW_PATCH(UnitControl, SetAngle, value);
    if (m_model) m_model->Angle = value;
    ChangedAngle(value);
    if (m_render) m_render->ChangedAngle(value, true);
}

// Turns the unit along the line from start to target without moving it; its own position plays no
// part, unlike in the next overload.
void UnitControl::SetTarget(engine::Vector3 start, engine::Vector3 target) {
    RW_PATCH_OVERLOAD(UnitControl, SetTarget, 0, start, target);
    SetAngle(UnitHeadingOf(target - start));
}

void UnitControl::SetTarget(engine::Vector3 target) {
    RW_PATCH_OVERLOAD(UnitControl, SetTarget, 1, target);
    SetAngle(UnitHeadingOf(target - Position()));
}

void UnitControl::SetTarget(Position2D direction) {
    RW_PATCH_OVERLOAD(UnitControl, SetTarget, 2, direction);
    SetAngle(UnitHeadingOf(GameProtoUtil::ToVector3(direction)));
}

void UnitControl::SetTarget(std::int32_t index_) {
    RW_PATCH_OVERLOAD(UnitControl, SetTarget, 3, index_);
    // Without a room, or when the other unit is no longer registered, the unit keeps the angle it
    // has.
    if (!logic) return;
    UnitControl* other = logic->ControlMgr().GetControlById(index_);
    if (!other) return;
    SetAngle(UnitHeadingOf(other->Position() - Position()));
}

void UnitControl::SetBuff(const BuffResponse& buff, float curTime) {
    RW_PATCH(UnitControl, SetBuff, buff, curTime);
    if (!m_model) return;
    const ArmyBuffInfo info = m_model->SetBuff(buff, curTime);
    // A buffId of 0 in the model's answer means there is nothing to pass on to the render.
    if (info.buffId != 0 && m_render) m_render->OnChangedBuff(info);
}

bool UnitControl::IsEnterArmyStatus(std::int32_t status) const {
    RW_PATCH(UnitControl, IsEnterArmyStatus, status);
    return m_model && m_model->status == status;
}

void UnitControl::SetArmyUnitRenderMorale() {
    RW_PATCH(UnitControl, SetArmyUnitRenderMorale);
}

std::string UnitControl::VecString(engine::Vector3 v) {
    RW_PATCH_STATIC(UnitControl, VecString, v);
    return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
}

// An army on a march tells its legion that it is going. The march layer keys the legion by the
// negated troop id, so troop 12 is looked up as -12; a missing control or one of another class
// fails the cast and is skipped.
void ArmyUnitControl::OnRelease() {
    RW_PATCH(ArmyUnitControl, OnRelease);
    UnitControl::OnRelease();
    PathTargetPosition = {};
    if (!m_model || m_model->troopsId <= 0) return;
    if (auto* legion =
            dynamic_cast<LegionUnitControl*>(MapBattleController::TryGetMarchControl(-m_model->troopsId)))
        legion->OnCheckLegionControl(*this);
}

void ArmyUnitControl::SetControl(UnitModel* model, std::int32_t index_) {
    RW_PATCH(ArmyUnitControl, SetControl, model, index_);
    // The base call stores the model that InitRandomFormation reads, and through the virtual
    // ResetControl it also clears the path target.
    UnitControl::SetControl(model, index_);
    if (model) SetCamp(model->legionIndex, model->roleId);
    InitRandomFormation();
}

void ArmyUnitControl::ResetControl() {
    RW_PATCH(ArmyUnitControl, ResetControl);
    PathTargetPosition = {};
    UnitControl::ResetControl();
}

// Clears the old offsets first, so a reused control shows none from its earlier model when a later
// step gives up. Formations of 100 and 50 soldiers look up the row for 2 formations and 150
// soldiers. soldierId ends up as that of the last formation. Without a row or an installed
// GetRandomPosList the list stays empty.
void ArmyUnitControl::InitRandomFormation() {
    RW_PATCH(ArmyUnitControl, InitRandomFormation);
    formationPosList.clear();
    const auto* army = dynamic_cast<const ArmyUnitModel*>(m_model);
    if (!army) return;
    std::int32_t sum = 0;
    for (const FormationInfo& f : army->formations) {
        soldierId = f.soldierId;
        sum += f.soldierNum;
    }
    const ::formationsoldier_num* row = DataManager::Instance().GetFormationSoldierNum(
        static_cast<std::int32_t>(army->formations.size()), sum);
    if (!row || !GetRandomPosList) return;
    const std::vector<engine::Vector3> list =
        GetRandomPosList(row->circleNum, row->eachNum, LegionUnitControl::LegionScale, 0.7f);
    formationPosList.insert(formationPosList.end(), list.begin(), list.end());
}

engine::Vector3 ArmyUnitControl::PathPosition() const {
    RW_PATCH(ArmyUnitControl, PathPosition);
    return Position();
}

std::int64_t ArmyUnitControl::TragetRoleId() const {
    RW_PATCH(ArmyUnitControl, TragetRoleId);
    return m_model ? m_model->roleId : 0;
}

std::int64_t ArmyUnitControl::TragetLegionIndex() const {
    RW_PATCH(ArmyUnitControl, TragetLegionIndex);
    return m_model ? m_model->legionIndex : 0;
}

// Troop 12 with team 3 gives 123. The id is unique just while teamNum stays within 0 to 9: troop
// 12 with team 13 would give 133, the same as troop 13 with team 3.
std::int32_t ArmyUnitControl::GetMarchArmyId(std::int32_t troopsId, std::int32_t teamNum) {
    RW_PATCH_STATIC(ArmyUnitControl, GetMarchArmyId, troopsId, teamNum);
    return troopsId * 10 + teamNum;
}

void MonsterUnitControl::SetControl(UnitModel* model, std::int32_t index_) {
    RW_PATCH(MonsterUnitControl, SetControl, model, index_);
    UnitControl::SetControl(model, index_);
    // Makes the boss reachable from the room's net side. This works just when SetLogic has already
    // run, as UnitControlMgr::AddControl does it.
    if (model && model->spriteType == SpriteType::CityBossSprite && logic)
        logic->logicNet().bossControl = this;
    if (model) SetCamp(model->legionIndex, model->roleId);
}

void MonsterUnitControl::Hurt(const Target& target, std::int32_t attacker) {
    RW_PATCH(MonsterUnitControl, Hurt, target, attacker);
    UnitControl::Hurt(target, attacker);
    // Marks the change after the base call has stored the new hp, so several hits can be covered
    // by one later NotifyHpChanged.
    if (spriteType() == SpriteType::CityBossSprite) IsHpChanged = true;
}

// Takes the mark down before the checks, so it is used up even when there is no slot or no manager
// to tell. The values sent are the model's present hp and maximum, not a difference.
void MonsterUnitControl::NotifyHpChanged() {
    RW_PATCH(MonsterUnitControl, NotifyHpChanged);
    IsHpChanged = false;
    if (!m_model || m_model->slotId <= 0) return;
    if (IMapBattleMgr* mgr = MapBattleController::BattleMgr())
        mgr->SetBossCurHpVal(m_model->slotId, m_model->hp, m_model->maxHp);
}
