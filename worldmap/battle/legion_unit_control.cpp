/*
 * Runs a march as a unit that owns a map entity and steers a paired army control. SetControl reads
 * the record, finds or creates ArmyControl, creates the entity and ends in SetStatus, which
 * switches state, rebuilds the route and refreshes entity and route line. Movement comes back
 * through OnChangePosition, which passes position, angle and target to the army and position to
 * the entity. While the army has status 2, its position, angle and state are left alone. Releasing
 * the march takes down the entity, the line and an army without logic.
 */
#include "worldmap/battle/legion_unit_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "net/proto/game_proto_util.h"
#include "platform/core/time.h"
#include "util/math_tool.h"
#include "util/p.h"
#include "util/report_links.h"
#include "worldmap/battle/legion_player.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/map_battle_numbers.h"
#include "worldmap/battle/unit_control_mgr.h"
#include "worldmap/battle/unit_control_modules.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_event_mgr.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_things_data.h"

namespace {

// A slot's centre on the map plane.
Position2D LegionSlotCentre(std::int32_t slotId) {
    // Map points carry the plane's second axis as y, while world positions use z with the opposite
    // sign: a centre of (10, 4) lies at world (10, 0, -4).
    const Game::DB::map_slot slot = MapConfigMgr::Instance().GetMapSlotData(slotId);
    return {slot.cx, slot.cy};
}

}  // namespace

void LegionUnitModel::SetModel(const LegionPlayerVO& vo) {
    RW_PATCH(LegionUnitModel, SetModel, vo);
    _LegionPlayerVO = vo;
    hasLegionPlayerVO = true;
    Paths = vo.paths;
    Speed = vo.speed;
    movePos = vo.movePos;
    type = vo.type;
    position = vo.position;
    status = vo.status;
    morale = vo.morale;
    showHeroId = vo.showHeroId;
    headIcon = vo.headIcon;
    fight = vo.fight;
    shiftingPos = vo.shiftingPos;
    // An empty formation is reported but not refused; the model stays in use with a MaxHp of 0.
    if (vo.formationInfo.empty()) {
        const std::string text = "军团 Id：" + std::to_string(vo.troopsId) +
                                 " userId:" + std::to_string(vo.userId) + " 状态；" +
                                 std::to_string(vo.status) + " 没有部队数据！！！！";
        P::LogError(text);
        ReportLinks::ErrorReporter()->PostException(text, "exception", "luaexception", "");
    }
}

void LegionUnitModel::SetLegionModelStatus(const LegionPlayerVO& vo) {
    RW_PATCH(LegionUnitModel, SetLegionModelStatus, vo);
    Speed = _LegionPlayerVO.speed;
    position = vo.position;
    status = vo.status;
}

std::string LegionUnitModel::PlayerName() const {
    RW_PATCH(LegionUnitModel, PlayerName);
    return hasLegionPlayerVO ? _LegionPlayerVO.nikeName : std::string();
}

std::int64_t LegionUnitModel::MaxHp() const {
    RW_PATCH(LegionUnitModel, MaxHp);
    std::int64_t sum = 0;
    for (const FormationInfo& f : _LegionPlayerVO.formationInfo)
        sum += f.maxHp;
    return sum;
}

void LegionConsumeControlModlue::OnInit(UnitModule& unit) {
    RW_PATCH(LegionConsumeControlModlue, OnInit, unit);
    UnitControlModule::OnInit(unit);
    unit.RegisterUpdate(this);
}

void LegionConsumeControlModlue::Release() {
    RW_PATCH(LegionConsumeControlModlue, Release);
    if (mUnit) mUnit->UnregisterUpdate(this);
    UnitControlModule::Release();
    legionPlayerVO = nullptr;
}

void LegionConsumeControlModlue::FrameUpdate(float dt) {
    RW_PATCH(LegionConsumeControlModlue, FrameUpdate, dt);
    UnitControlModule::FrameUpdate(dt);
    if (!legionPlayerVO) return;
    carryFoodTime += dt;
    // Each time timeLimit is reached, twice foodSpend is taken from the record, floored at 0: 5
    // carried with a spend of 3 gives max(0, 5 - 6) = 0. Below 1 there is nothing left to take,
    // and the timer just runs on.
    if (carryFoodTime < timeLimit || legionPlayerVO->carryFood < 1) return;
    carryFoodTime = 0.0f;
    legionPlayerVO->carryFood = std::max(0, legionPlayerVO->carryFood - 2 * legionPlayerVO->foodSpend);
}

LegionUnitModel* LegionUnitControl::LegionModel() const {
    RW_PATCH(LegionUnitControl, LegionModel);
    return dynamic_cast<LegionUnitModel*>(m_model);
}

UnitControlMgr* LegionUnitControl::MarchControlMgr() {
    RW_PATCH_STATIC(LegionUnitControl, MarchControlMgr);
    return UnitControlMgr::MarchControlMgr();
}

void LegionUnitControl::OnRelease() {
    RW_PATCH(LegionUnitControl, OnRelease);
    // Taken before the base release so that the route line is hidden under the right id even if
    // that call changes _index.
    const std::int32_t troopsId = std::abs(_index);
    UnitControl::OnRelease();
    isCheckLegionState = false;
    ReleaseLegionEntity();
    _isStop = false;
    MapEventMgr::Instance().HideLinePath(troopsId);
    UnitControl* army = ArmyControl;
    // An army with logic set is left in place. ArmyControl is cleared before the removal, so
    // callbacks about that army no longer match it and cannot start another removal of this march.
    if (army && !army->logic) {
        ArmyControl = nullptr;
        if (UnitControlMgr* march = MarchControlMgr()) march->RemoveControl(*army);
    }
}

// Idle and Move are mirrored to the army unless it is in status 2. They also switch the arrival
// check used by OnChangePosition: armed on Move, disarmed on Idle.
void LegionUnitControl::OnEnterStateCallback(eUnitState state) {
    RW_PATCH(LegionUnitControl, OnEnterStateCallback, state);
    UnitControl::OnEnterStateCallback(state);
    eUnitState paired;
    if (state == eUnitState::Idle) {
        isCheckLegionState = false;
        paired = eUnitState::Idle;
    } else if (state == eUnitState::Move) {
        isCheckLegionState = true;
        paired = eUnitState::Move;
    } else {
        return;
    }
    if (ArmyControl && !ArmyControl->IsEnterArmyStatus(2)) ArmyControl->EnterState(paired, StateParam{});
}

void LegionUnitControl::FrameUpdate(float dt) {
    RW_PATCH(LegionUnitControl, FrameUpdate, dt);
    UnitControl::FrameUpdate(dt);
    // With IsTestOpen set, an entity that is not shown has zoom changes forwarded from here, once
    // per change.
    if (!IsTestOpen || !legion || legion->IsShow()) return;
    const MapCameraController* camera = MapCameraController::Instance();
    const std::int32_t zoom = camera ? camera->CurZoomType() : 0;
    if (zoom == CurZoomType) return;
    CurZoomType = zoom;
    legion->CameraZoomChange(zoom);
}

void LegionUnitControl::SetControl(UnitModel* model, std::int32_t index_) {
    RW_PATCH(LegionUnitControl, SetControl, model, index_);
    UnitControl::SetControl(model, index_);
    CurZoomType = -1;
    checkHasTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    _isStop = false;
    LegionUnitModel* legionModel = LegionModel();
    if (!legionModel) return;
    const LegionPlayerVO& vo = legionModel->_LegionPlayerVO;
    SetCamp(vo.legionIndex, vo.userId);
    const std::int64_t s = legionModel->MaxHp();
    // Three cases for a positive record index: if no battle control has it, the march manager is
    // asked for a new army, placed at the march's position; an existing battle control is adopted
    // if no army is set; otherwise the current army stays.
    if (vo.index > 0) {
        UnitControl* inRoom = nullptr;
        if (!MapBattleController::TryGetBattleControl(vo.index, inRoom)) {
            MarchArmyInfo info;
            info.maxHp = s;
            info.initHp = s;
            info.roleId = vo.userId;
            info.troopsId = vo.troopsId;
            info.speed = vo.speed;
            info.status = vo.status;
            info.index = vo.index;
            info.legionIndex = vo.legionIndex;
            info.morale = vo.morale;
            info.showHeroId = vo.showHeroId;
            info.formationInfo = vo.formationInfo;
            info.formationLevel = vo.formationLevel;
            info.headIcon = vo.headIcon;
            info.fight = vo.fight;
            if (UnitControlMgr* march = MarchControlMgr()) {
                ArmyControl = march->AddControl(nullptr, info);
                if (ArmyControl) ArmyControl->SetPosition(GameProtoUtil::ToVector3(vo.position), false);
            }
        } else if (!ArmyControl) {
            ArmyControl = inRoom;
        }
    }
    if (!legion) CreateLegionEntity(vo);
    // Comes last, because status handling refreshes the entity and draws its route line.
    UpdateLegionUnit(legionModel->status);
}

void LegionUnitControl::CreateLegionEntity(const LegionPlayerVO& vo) {
    RW_PATCH(LegionUnitControl, CreateLegionEntity, vo);
    auto thing = std::make_shared<SceneThing>(SceneThingsData::CreateElement(kLegionBuildingId, {0, 0}, {}));
    auto* entity = thing->entity ? dynamic_cast<LegionPlayer*>(thing->entity.get()) : nullptr;
    LegionPlayerData* data = entity ? entity->Data() : nullptr;
    if (!data) return;
    // legionThing owns the entity and legion points into it. Both directions are linked before
    // ResetCheckShow, as ShowModel ignores a control whose Legion() is another entity, and culling
    // starts once id and record are in place.
    legionThing = std::move(thing);
    legion = entity;
    data->control = this;
    data->SetId(vo.troopsId);
    data->SetLegionPlayerVO(vo);
    legion->ResetCheckShow();
    if (legionThing->cullObject)
        SceneElementCtrl::Add(legionThing->cullObject.get(),
                              static_cast<std::int32_t>(eElementCullType::World));
}

void LegionUnitControl::ReleaseLegionEntity() {
    RW_PATCH(LegionUnitControl, ReleaseLegionEntity);
    if (!legion) return;
    // The entity leaves culling first, then loses its way back to this control. legion is cleared
    // before the owning legionThing is reset, so neither side is left pointing at the other.
    if (legionThing->cullObject)
        SceneElementCtrl::Remove(legionThing->cullObject.get(),
                                 static_cast<std::int32_t>(eElementCullType::World));
    if (LegionPlayerData* data = legion->Data()) data->control = nullptr;
    legion = nullptr;
    legionThing.reset();
}

void LegionUnitControl::ResetEntityCheckShow() {
    RW_PATCH(LegionUnitControl, ResetEntityCheckShow);
    if (legion) legion->ResetCheckShow();
}

void LegionUnitControl::SetSpeed(float speed) {
    RW_PATCH(LegionUnitControl, SetSpeed, speed);
    UnitControl::SetSpeed(speed);
    // Passed on even in battle, unlike angle and position.
    if (ArmyControl) ArmyControl->SetSpeed(speed);
}

void LegionUnitControl::SetMovedState(bool state) {
    RW_PATCH(LegionUnitControl, SetMovedState, state);
    UnitControl::SetMovedState(state);
    if (!state) return;
    if (legion) {
        legion->ResetCheckShow();
        if (const LegionPlayerData* data = legion->Data()) MapEventMgr::Instance().HideLinePath(data->Id());
    }
    OnChangedCityPath(false);
}

void LegionUnitControl::ChangedAngle(float angle_) {
    RW_PATCH(LegionUnitControl, ChangedAngle, angle_);
    UnitControl::ChangedAngle(angle_);
    if (ArmyControl && !ArmyControl->IsEnterArmyStatus(2)) ArmyControl->SetAngle(angle_);
}

// Statuses 1 and 3 march and 5 stops; each sets up food use, refreshes the entity and asks for the
// route line. Status 2 stands still and hides the line. With isServerValid false SetPlayerPoint is
// skipped, so the route and arrival time are not rebuilt.
void LegionUnitControl::SetStatus(std::int32_t status, bool isServerValid) {
    RW_PATCH(LegionUnitControl, SetStatus, status, isServerValid);
    UnitControl::SetStatus(status, isServerValid);
    switch (status) {
        case 1:  // GoMarch
        case 5:  // Stop
            EnterState(status == 1 ? eUnitState::Move : eUnitState::Idle, StateParam{});
            if (isServerValid) SetPlayerPoint();
            LegionAngle = Angle();
            SetConsume();
            ResetEntityCheckShow();
            OnChangedCityPath(true);
            break;
        case 2:  // Battle
            EnterState(eUnitState::Idle, StateParam{});
            if (legion) {
                legion->ResetCheckShow();
                if (const LegionPlayerData* data = legion->Data())
                    MapEventMgr::Instance().HideLinePath(data->Id());
            }
            OnChangedCityPath(false);
            break;
        case 3:  // BackMarch
            EnterState(eUnitState::Move, StateParam{});
            SetConsume();
            if (isServerValid) SetPlayerPoint();
            LegionAngle = Angle();
            ResetEntityCheckShow();
            OnChangedCityPath(true);
            break;
        case 6:  // InCity
        case 7:  // Death
        case 8:  // BackCity
            // Kept as the last step, so that nothing here touches this control after its removal.
            if (UnitControlMgr* march = MarchControlMgr()) march->RemoveControl(*this);
            break;
        default:
            break;  // Deploy, Escape
    }
}

void LegionUnitControl::OnChangePosition(bool force) {
    RW_PATCH(LegionUnitControl, OnChangePosition, force);
    UnitControl::OnChangePosition(force);
    // Distances are compared squared. The flag goes down before the request, so a march asks for a
    // fight room once and not again until Move is entered anew.
    if (isCheckLegionState && (Position() - PathTargetPosition).SqrMagnitude() <
                                  static_cast<float>(MBattleData::LegionGoMatchSqr)) {
        isCheckLegionState = false;
        if (IMapBattleMgr* mgr = MapBattleController::BattleMgr())
            mgr->AddCheckFightRoomRequest(0, std::abs(_index));
    }
    // In battle, an unforced change stops the march and is not passed on to army or entity.
    if (IsEnterArmyStatus(2) && !force) {
        EnterState(eUnitState::Idle, StateParam{});
        return;
    }
    if (ArmyControl && !ArmyControl->IsEnterArmyStatus(2)) {
        ArmyControl->SetPosition(Position(), false);
        if (ArmyControl->Angle() != Angle()) ArmyControl->SetAngle(Angle());
        ArmyControl->PathTargetPosition = PathTargetPosition;
    }
    if (legion && m_model) legion->SetPosition(m_model->Position());
}

// The army's figure, not the formation sum of LegionUnitModel::MaxHp; 0 without an army or its
// model.
std::int64_t LegionUnitControl::GetMaxHP() const {
    RW_PATCH(LegionUnitControl, GetMaxHP);
    return ArmyControl && ArmyControl->Model() ? ArmyControl->Model()->maxHp : 0;
}

// Position of the first match in Paths, or -1: in {7, 9, 12}, 9 gives 1 and 5 gives -1.
// SetPlayerPoint relies on -1 + 1 being 0, which takes in the whole path.
std::int32_t LegionUnitControl::GetPathIdx(std::int32_t soltId) const {
    RW_PATCH(LegionUnitControl, GetPathIdx, soltId);
    const LegionUnitModel* model = LegionModel();
    if (!model) return -1;
    const auto it = std::find(model->Paths.begin(), model->Paths.end(), soltId);
    return it == model->Paths.end() ? -1 : static_cast<std::int32_t>(it - model->Paths.begin());
}

// The army counts too, since it can be in battle while the march's own status is still another.
bool LegionUnitControl::IsBattling() const {
    RW_PATCH(LegionUnitControl, IsBattling);
    return IsEnterArmyStatus(2) || (ArmyControl && ArmyControl->IsEnterArmyStatus(2));
}

// Marches are looked up under negative ids, so an _index of 42 or of -42 removes -42.
void LegionUnitControl::RemoveMarch() {
    // MapBattleController.RemoveLegionPlayer(|index|), without making a controller where none lives.
    if (UnitControlMgr* march = MarchControlMgr()) march->RemoveControl(-std::abs(_index));
}

void LegionUnitControl::OnUnitDeath(UnitControl& control) {
    RW_PATCH(LegionUnitControl, OnUnitDeath, control);
    if (&control == ArmyControl) RemoveMarch();
}

void LegionUnitControl::OnCheckLegionControl(ArmyUnitControl& control) {
    RW_PATCH(LegionUnitControl, OnCheckLegionControl, control);
    if (&control != ArmyControl) return;
    // Cleared first, so that OnRelease finds no army to remove after this one has been reported.
    ArmyControl = nullptr;
    RemoveMarch();
}

void LegionUnitControl::UpdateLegionUnit(std::int32_t status, Position2D pos) {
    RW_PATCH(LegionUnitControl, UpdateLegionUnit, status, pos);
    SetStatus(status, true);
}

void LegionUnitControl::OnCheckPath() {
    RW_PATCH(LegionUnitControl, OnCheckPath);
    // Uses the shared zoom type, not this control's CurZoomType. In battle the position is
    // reapplied up to and including Internal, otherwise below World.
    const std::int32_t zoom = MBattleData::CurZoomType;
    if ((IsEnterArmyStatus(2) && zoom <= MapConstant::Internal) ||
        (!IsEnterArmyStatus(2) && zoom < MapConstant::World))
        OnChangePosition(false);
}

void LegionUnitControl::SetConsume() {
    RW_PATCH(LegionUnitControl, SetConsume);
    LegionUnitModel* model = LegionModel();
    if (!model) return;
    // The module works on the model's own record, so food taken there shows in the model. The
    // pointer is good only as long as that model lives.
    GetModule<LegionConsumeControlModlue>()->legionPlayerVO = &model->_LegionPlayerVO;
}

engine::Vector3 LegionUnitControl::GetOffsetPosition() const {
    RW_PATCH(LegionUnitControl, GetOffsetPosition);
    const LegionUnitModel* model = LegionModel();
    if (!model) return {};
    const LegionPlayerVO& vo = model->_LegionPlayerVO;
    const Position2D from = LegionSlotCentre(vo.startSlotId);
    const Position2D to = LegionSlotCentre(vo.firstPassSlotId);
    // shiftingPos is turned by the heading from the start slot to the first pass slot, with the
    // second axis negated to get a world direction.
    const float a = WorldMapSystem::MathTool::ToAngle({to.x - from.x, 0.0f, -(to.y - from.y)});
    engine::Vector3 shift = GameProtoUtil::ToVector3(vo.shiftingPos);
    // NaN here would spread to each point of the route, so it counts as no shift on that axis.
    if (std::isnan(shift.x)) shift.x = 0.0f;
    if (std::isnan(shift.z)) shift.z = 0.0f;
    shift.y = 0.0f;
    return WorldMapSystem::MathTool::RotateInXZ(shift, a);
}

void LegionUnitControl::SetPlayerPoint() {
    RW_PATCH(LegionUnitControl, SetPlayerPoint);
    LegionUnitModel* model = LegionModel();
    if (!model) return;
    const LegionPlayerVO& vo = model->_LegionPlayerVO;
    // The route starts at the current position and goes on with the path slots after the current
    // one: with Paths {7, 9, 12} and curSlotId 9, k is 1 and the centre of 12 follows. An unknown
    // slot gives k = -1 and takes in all of Paths.
    const std::int32_t k = GetPathIdx(vo.curSlotId);
    model->positions.clear();
    const engine::Vector3 o = GetOffsetPosition();
    model->positions.push_back({model->position.x + o.x, model->position.y - o.z});
    for (std::size_t i = static_cast<std::size_t>(k + 1); i < model->Paths.size(); ++i) {
        const Position2D c = LegionSlotCentre(model->Paths[i]);
        model->positions.push_back({c.x + o.x, c.y - o.z});
    }
    // The target is the end slot's bare centre, without the offset. Without an end slot the
    // earlier target stays.
    if (vo.endSlotId > 0) {
        const Position2D end = LegionSlotCentre(vo.endSlotId);
        PathTargetPosition = {end.x, 0.0f, -end.y};
    }
    SetPosition(GameProtoUtil::ToVector3(model->positions.front()), false);
    const std::vector<Position2D> points = model->positions;
    GetModule<MoveControlModlue>()->StartMove(points);
    LegionAngle = Angle();
    const std::int64_t now = TimerService::Inst() ? TimerService::Inst()->serverTime() : 0;
    // A crawling speed gives a time beyond any clock: the march then ends at the clock's last second.
    const std::int64_t last = std::numeric_limits<std::int64_t>::max() / 1000 - (now > 0 ? now / 1000 : 0);
    // Whole seconds, rounded towards zero: 12.7 becomes 12, and MoveEndTime lies 12000 ms after
    // now. The time is measured from Position(), so the march has to be placed first.
    auto seconds = map_battle::CheckedTruncate<std::int64_t>(CalculateMvoeToTalTime());
    if (!seconds || *seconds > last || *seconds < 0) {
        P::LogErrorFormat("行军时间无效 index:{0} time:{1}", index(), CalculateMvoeToTalTime());
        // A negative time ends the march now; one that did not convert or is too long is cut to
        // last.
        seconds = seconds && *seconds < 0 ? 0 : last;
    }
    model->MoveEndTime = now + *seconds * 1000;
}

float LegionUnitControl::CalculateMvoeToTalTime() const {
    RW_PATCH(LegionUnitControl, CalculateMvoeToTalTime);
    const LegionUnitModel* model = LegionModel();
    if (!model) return 0.0f;
    const std::size_t a = static_cast<std::size_t>(GetPathIdx(model->_LegionPlayerVO.curSlotId) + 1);
    const float v = model->Speed / MapBattleConfig::LOOP_INTERVAL;
    // A march that does not move has no arrival ahead: it counts as arrived now.
    if (!(v > 0.0f) || !std::isfinite(v)) return 0.0f;
    const std::vector<Position2D>& points = model->positions;
    if (points.size() < a + 1) return 0.0f;
    float total = 0.0f;
    for (std::size_t i = a; i + 1 < points.size(); ++i)
        total += GetPathDistanceTime(GameProtoUtil::ToVector3(points[i]),
                                     GameProtoUtil::ToVector3(points[i + 1]), v);
    total += GetPathDistanceTime(Position(), GameProtoUtil::ToVector3(points[a]), v);
    return total;
}

float LegionUnitControl::GetPathDistanceTime(engine::Vector3 from, engine::Vector3 to, float _speed) {
    RW_PATCH_STATIC(LegionUnitControl, GetPathDistanceTime, from, to, _speed);
    return engine::Vector3::Distance(from, to) / _speed;
}

void LegionUnitControl::OnChangedCityPath(bool IsCityPath) {
    RW_PATCH(LegionUnitControl, OnChangedCityPath, IsCityPath);
    const LegionUnitModel* model = LegionModel();
    const std::int32_t troopsId = model ? model->_LegionPlayerVO.troopsId : std::abs(_index);
    // A line is asked for if it is wanted, the entity is in vision and a model is there; other
    // cases hide the line of this troops id.
    if (IsCityPath && legion && legion->IsInVision() && model) {
        const LegionPlayerVO& vo = model->_LegionPlayerVO;
        // Below 1 there is no target march, and the line runs to the end slot instead.
        if (vo.targetTroopsId < 1) {
            MapEventMgr::Instance().SetStatrChangeLinePath(legion, vo.endSlotId, troopsId);
        } else {
            // The far end is the target march's entity when it is on the map.
            UnitControlMgr* march = MarchControlMgr();
            auto* target =
                march ? dynamic_cast<LegionUnitControl*>(march->GetControlById(-vo.targetTroopsId)) : nullptr;
            MapEventMgr::Instance().SetEndChangeLinePath(legion, target ? target->Legion() : nullptr,
                                                         troopsId);
        }
        return;
    }
    MapEventMgr::Instance().HideLinePath(troopsId);
}
