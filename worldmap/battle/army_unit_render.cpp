/*
 * Draws one army on the battle map by passing what its control and model say on to three helpers:
 * a position module, a soldier formation and a head. Show creates the holder object and ShowAfter
 * pushes the model's present values into the head; the OnChanged methods pass on single changes,
 * and FrameUpdate and CameraZoomChange switch the soldiers on and off by zoom. OnRelease hides the
 * holder and keeps it for another use, while Dispose destroys it. The control, the model and the
 * head can each be absent, so they are tested before use.
 */
#include "worldmap/battle/army_unit_render.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "worldmap/battle/formation_render_modules.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/render_seams.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/siege_vehicle_render_module.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_render_mgr.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace {

float ArmyRenderDistanceSq(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

IRenderHead* ArmyUnitRender::HeadModule() {
    RW_PATCH(ArmyUnitRender, HeadModule);
    return UnitRenderSeams::Head(*this);
}

// Chosen anew on each call from the control, so an army without one gets FormationNewRenderModule.
IFormationRenderModule* ArmyUnitRender::formationModule() {
    RW_PATCH(ArmyUnitRender, formationModule);
    if (_Control && _Control->IsSiegeVehicleModel) return GetModule<SiegeVehicleRenderModule>();
    return GetModule<FormationNewRenderModule>();
}

bool ArmyUnitRender::IsDead() const {
    RW_PATCH(ArmyUnitRender, IsDead);
    return _Control && _Control->IsEnterState(eUnitState::Death);
}

void ArmyUnitRender::Show() {
    RW_PATCH(ArmyUnitRender, Show);
    UnitRender::Show();
    SetSoldierObj();
}

void ArmyUnitRender::SetSoldierObj() {
    RW_PATCH(ArmyUnitRender, SetSoldierObj);
    // The holder survives OnRelease, which only deactivates it, so it is made once and then
    // reactivated until Dispose destroys it.
    if (!Obj) {
        Obj = engine::GameObject::Create("ArmyUnitRender");
        Obj->SetLayer(kHolderLayer);
    }
    Obj->SetActive(true);
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    IsShowHead = !model || model->spriteType != SpriteType::BossSprite;
    // The flag keeps a second Show from adding this render twice; OnRelease and Dispose clear it
    // when they take the render out.
    if (!m_resizeRegistered) {
        m_resizeRegistered = true;
        MapWorldResizeMgr::Instance().AddElement(this);
    }
}

void ArmyUnitRender::ShowAfter() {
    RW_PATCH(ArmyUnitRender, ShowAfter);
    UnitRender::ShowAfter();
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    if (!model) return;
    IRenderHead* head = HeadModule();
    if (head) head->SetMorale(model->morale);
    OnChangedHealth(0, AttackType::DEFAULT_AttackType);
    if (head) head->SetPower(model->Power);
    ChangedPathPosition(_Control->PathTargetPosition);
    if (head) {
        // Buffs of an earlier showing are dropped before the model's are added, since ShowAfter
        // also runs again through ResetRender.
        head->ClearBuff();
        for (const auto& [id, buff] : model->buffInfos)
            OnChangedBuff(buff);
    }
}

void ArmyUnitRender::ResetRender() {
    RW_PATCH(ArmyUnitRender, ResetRender);
    ShowAfter();
    // Only an army whose control has no battle logic is taken from the march renders, and only at
    // zoom level World or above.
    if (_Control && !_Control->logic && zoomType >= MapConstant::World)
        if (UnitRenderMgr* marches = UnitRenderMgr::MarchRenderMgr()) marches->RemoveRender(*_Control);
}

void ArmyUnitRender::FrameUpdate(float dt) {
    RW_PATCH(ArmyUnitRender, FrameUpdate, dt);
    UnitRender::FrameUpdate(dt);
    if (zoomType > MBattleData::ArmyZoomVal || !_Control) return;
    const UnitModel* model = _Control->Model();
    IFormationRenderModule* formation = formationModule();
    if (!MBattleData::IsShowUnitModel || (model && model->IsCityModel)) {
        if (formation->IsShowModel()) formation->HideSoldierFormation();
        return;
    }
    // Tried again each frame, so soldiers that could not be shown when the zoom changed, because
    // IsCanUsedSoldier was false, appear once it turns true.
    if (!formation->IsShowModel() && MBattleData::IsCanUsedSoldier()) formation->ShowSoldierFormation();
}

void ArmyUnitRender::LateUpdate(float dt) {
    RW_PATCH(ArmyUnitRender, LateUpdate, dt);
    UnitRender::LateUpdate(dt);
    if (IRenderHead* head = HeadModule()) head->LateUpdate(dt);
}

void ArmyUnitRender::ChangedPosition(engine::Vector3 Position, bool isSmooth) {
    RW_PATCH(ArmyUnitRender, ChangedPosition, Position, isSmooth);
    if (!_Control) return;
    // In this status the distance checks are bypassed and the caller's smoothing choice stands.
    if (_Control->IsEnterArmyStatus(2)) {
        UnitRender::ChangedPosition(Position, isSmooth);
        return;
    }
    // The squared gap between the new position and the drawn one picks the movement: over
    // ArmyResetSqr it jumps without smoothing, over kCatchUpMinSqr it catches up at kCatchUpSpeed,
    // and a smaller one moves normally. An offset of 3 and 4 counts as 25, not 5. The reset limit
    // has to be tested first, or a gap over both limits would be caught up instead of jumped.
    const float d2 = ArmyRenderDistanceSq(Position, PosModule()->Position());
    if (d2 > static_cast<float>(MBattleData::ArmyResetSqr))
        UnitRender::ChangedPosition(Position, false);
    else if (d2 > kCatchUpMinSqr)
        PosModule()->SetPosition(Position, isSmooth, kCatchUpSpeed);
    else
        UnitRender::ChangedPosition(Position, isSmooth);
}

void ArmyUnitRender::OnRenderPosition(engine::Vector3 pos) {
    RW_PATCH(ArmyUnitRender, OnRenderPosition, pos);
    UnitRender::OnRenderPosition(pos);
    formationModule()->OnRefreshPosition();
}

void ArmyUnitRender::OnRenderDirection(engine::Vector3 dir) {
    RW_PATCH(ArmyUnitRender, OnRenderDirection, dir);
    UnitRender::OnRenderDirection(dir);
    formationModule()->OnRefreshDirection();
}

void ArmyUnitRender::OnChangedSpeed(float Speed) {
    RW_PATCH(ArmyUnitRender, OnChangedSpeed, Speed);
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    if (!model) return;
    // Both speeds are read from the model, so the model has to be updated before this call. The
    // formation gets the speed divided by the loop interval, the position module the plain value.
    PosModule()->SetSpeed(model->Speed);
    formationModule()->SetSpeed(model->Speed / MapBattleConfig::LOOP_INTERVAL);
}

void ArmyUnitRender::OnChangedPower(std::int32_t Power) {
    RW_PATCH(ArmyUnitRender, OnChangedPower, Power);
    if (!_Control) return;
    if (IRenderHead* head = HeadModule()) head->SetPower(Power);
}

void ArmyUnitRender::OnChangedMorale(std::int32_t Morale) {
    RW_PATCH(ArmyUnitRender, OnChangedMorale, Morale);
    if (!_Control) return;
    if (IRenderHead* head = HeadModule()) head->SetMorale(Morale);
}

void ArmyUnitRender::ChangedPathPosition(engine::Vector3 Position) {
    RW_PATCH(ArmyUnitRender, ChangedPathPosition, Position);
}

void ArmyUnitRender::OnChangedHealth(std::int64_t loss, AttackType attackType) {
    RW_PATCH(ArmyUnitRender, OnChangedHealth, loss, attackType);
    // A dead army is skipped because its head was released on entering Death and must not be
    // filled again.
    if (!IsShowing() || !_Control || IsDead()) return;
    const UnitModel* model = _Control->Model();
    if (!model) return;
    if (IRenderHead* head = HeadModule()) {
        head->UpdateHeadHp(model->hp, model->maxHp, loss, attackType);
        head->SetMorale(model->morale);
    }
    if (model->maxHp > 0) formationModule()->OnChangedSoldierFormation();
}

void ArmyUnitRender::OnPlaySkill(std::int32_t skillId, std::int32_t targetId) {
    RW_PATCH(ArmyUnitRender, OnPlaySkill, skillId, targetId);
    UnitRenderSeams::PlaySkillReaction(*this, skillId, targetId);
}

void ArmyUnitRender::OnEnterStateCallback(eUnitState state) {
    RW_PATCH(ArmyUnitRender, OnEnterStateCallback, state);
    if (state != eUnitState::Death) return;
    // isBreak is true because the control may already be in Death here, and PlayAnimation drops
    // other animations for a dead army.
    PlayAnimation(ArmyUnitAni::Die, true);
    if (IRenderHead* head = HeadModule()) head->Release();
}

void ArmyUnitRender::PlayAnimation(const std::string& aniName, bool isBreak) {
    RW_PATCH(ArmyUnitRender, PlayAnimation, aniName, isBreak);
    if (isBreak || !IsDead()) formationModule()->PlayAnimation(aniName);
}

void ArmyUnitRender::OnClearBattle() {
    RW_PATCH(ArmyUnitRender, OnClearBattle);
    if (IRenderHead* head = HeadModule()) head->ClearHurtText();
}

void ArmyUnitRender::OnChangedBuff(const ArmyBuffInfo& buffInfo) {
    RW_PATCH(ArmyUnitRender, OnChangedBuff, buffInfo);
    if (IRenderHead* head = HeadModule()) head->OnChangedBuff(buffInfo);
}

void ArmyUnitRender::SetMoraleImageFillAmount(std::int32_t curVal) {
    RW_PATCH(ArmyUnitRender, SetMoraleImageFillAmount, curVal);
    if (IRenderHead* head = HeadModule()) head->SetMoraleImageFillAmount(curVal);
}

void ArmyUnitRender::OnRelease() {
    RW_PATCH(ArmyUnitRender, OnRelease);
    m_pathLife.Revoke();
    // The head's texts go first, while the render still has its modules; releasing the modules
    // then hides the soldiers and gives them back to the soldier pool.
    OnClearBattle();
    // Kept aside because the base release may clear _Control, and the control still has to be
    // detached below.
    UnitControl* control = _Control;
    UnitRender::OnRelease();
    if (Obj) Obj->SetActive(false);
    if (m_resizeRegistered) {
        m_resizeRegistered = false;
        MapWorldResizeMgr::Instance().RemoveElement(this);
    }
    // Another render may have taken over this control in the meantime; only a link that still
    // points here is cut.
    if (control && control->Render() == this) control->SetRender(nullptr);
    _Control = nullptr;
}

void ArmyUnitRender::Dispose() {
    RW_PATCH(ArmyUnitRender, Dispose);
    UnitRender::Dispose();
    if (m_resizeRegistered) {
        m_resizeRegistered = false;
        MapWorldResizeMgr::Instance().RemoveElement(this);
    }
    if (Obj) engine::Object::Destroy(Obj.Get());
    Obj = nullptr;
}

void ArmyUnitRender::Resize(float cameraY, float size) {
    RW_PATCH(ArmyUnitRender, Resize, cameraY, size);
    if (!IsShowing()) return;
    // The size is stored here and in the shared MBattleData; the head takes it as it is, while the
    // holder is scaled by the value GetArmyZoomSize derives from it. The scale is set before the
    // formation refreshes, so the holder already has its new scale by then.
    ArmyZoomSize = size;
    MBattleData::ArmyZoomSize = size;
    if (IRenderHead* head = HeadModule()) head->SetHeadSize(size);
    if (!Obj) return;
    const float scale = MBattleData::GetArmyZoomSize(size);
    Obj->GetTransform()->SetLocalScale(engine::Vector3{scale, scale, scale});
    formationModule()->OnRefreshResize();
}

void ArmyUnitRender::CameraZoomChange(std::int32_t zoomType_) {
    RW_PATCH(ArmyUnitRender, CameraZoomChange, zoomType_);
    if (!IsShowing()) return;
    zoomType = zoomType_;
    if (!_Control) return;
    const UnitModel* model = _Control->Model();
    IRenderHead* head = HeadModule();
    if (model && model->IsCityModel) {
        // The tower limit is exclusive and the city limit inclusive: with both at 3, zoom 3 would
        // still show a city's HP but no longer a tower's.
        const bool shown = model->spriteType == SpriteType::TowerCitySprite
                               ? zoomType < MBattleData::TowerHpZoomType
                               : zoomType <= MBattleData::CityHpZoomType;
        if (head) head->ShowHeadHP(shown, true);
        return;
    }
    IFormationRenderModule* formation = formationModule();
    if (formation->IsShowModel()) {
        if (!MBattleData::IsShowUnitModel || zoomType > MBattleData::ArmyZoomVal)
            formation->HideSoldierFormation();
    } else if (MBattleData::IsShowUnitModel && zoomType <= MBattleData::ArmyZoomVal &&
               MBattleData::IsCanUsedSoldier()) {
        formation->ShowSoldierFormation();
    }
    const bool isShowIcon = !_Control->IsBlazersModel || zoomType >= MBattleData::BlazersIconZoomType;
    if (head) head->ShowHeadHP(zoomType <= MBattleData::HpZoomVal, isShowIcon);
}

const std::map<std::int32_t, float>& ArmyUnitRender::ArmyAngleOfView() {
    // Covers keys 0 to 8, with the value constant from 5 on. The table is const, so read it with
    // find or at; operator[] would not compile.
    static const std::map<std::int32_t, float> table = {{0, 1.0f},  {1, 0.7f},  {2, 0.75f},
                                                        {3, 0.6f},  {4, 0.5f},  {5, 0.35f},
                                                        {6, 0.35f}, {7, 0.35f}, {8, 0.35f}};
    return table;
}

std::map<std::int32_t, float> ArmyUnitRender::WorldMapAngleOfView() {
    RW_PATCH(ArmyUnitRender, WorldMapAngleOfView);
    return ArmyAngleOfView();
}

engine::Vector3 ArmyUnitRender::PathPosition() const {
    RW_PATCH(ArmyUnitRender, PathPosition);
    // Looks the position module up without making one, as this method is const; before one exists
    // the result is a default vector.
    const PositionRenderModule* pos = PosModuleIfMade();
    return pos ? pos->Position() : engine::Vector3{};
}

std::int64_t ArmyUnitRender::TragetRoleId() const {
    RW_PATCH(ArmyUnitRender, TragetRoleId);
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    // 0 stands for an army without control or model, here and in TragetLegionIndex.
    return model ? model->roleId : 0;
}

std::int64_t ArmyUnitRender::TragetLegionIndex() const {
    RW_PATCH(ArmyUnitRender, TragetLegionIndex);
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    return model ? model->legionIndex : 0;
}
