/*
 * Presents a unit control in the scene. Position and angle changes go into a position and a
 * direction module, and their results come back through OnRenderPosition and OnRenderDirection to
 * the scene object's transform. SetRender binds render and control to one another and places the
 * unit without smoothing; FrameUpdate then steps the modules. Many change callbacks do nothing
 * here and leave the display to derived renders. OnRelease drops the binding and the cached
 * modules, so SetRender has to run again before the next use.
 */
#include "worldmap/battle/unit_render.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/unit_control.h"

// The cast gives null when the module hangs on a unit that is not a render, so code using mUnit
// has to allow for that.
void UnitRenderModule::OnInit(UnitModule& unit) {
    RW_PATCH(UnitRenderModule, OnInit, unit);
    UnitBaseModule::OnInit(unit);
    mUnit = dynamic_cast<UnitRender*>(&unit);
}

void UnitRenderModule::Dispose() {
    RW_PATCH(UnitRenderModule, Dispose);
    mUnit = nullptr;
}

void UnitRenderModule::Release() {
    RW_PATCH(UnitRenderModule, Release);
    UnitBaseModule::Release();
    mUnit = nullptr;
}

void UnitRenderModule::FrameUpdate(float dt) {
    RW_PATCH(UnitRenderModule, FrameUpdate, dt);
}

// Both pointers are set before the first placing, so a derived Show or ShowAfter can already use
// _Control. A control without a model is placed at the default Vector3, and ShowAfter then stops
// early.
void UnitRender::SetRender(UnitControl& control) {
    RW_PATCH(UnitRender, SetRender, control);
    _Control = &control;
    control.SetRender(this);
    ChangedPosition(control.Model() ? control.Model()->Position() : engine::Vector3{}, false);
    Show();
    ShowAfter();
}

void UnitRender::Show() {
    RW_PATCH(UnitRender, Show);
}

void UnitRender::ShowAfter() {
    RW_PATCH(UnitRender, ShowAfter);
    const UnitModel* model = _Control ? _Control->Model() : nullptr;
    if (!model) return;
    OnChangedSpeed(model->Speed);
    PosModule()->SetPosition(model->Position(), false, 1.0f);
    if (!KeepsModelOrientation()) DirModule()->SetDirection(model->Angle, false);
}

void UnitRender::ResetRender() {
    RW_PATCH(UnitRender, ResetRender);
}

void UnitRender::Hide() {
    RW_PATCH(UnitRender, Hide);
    parent = nullptr;
}

// A render without modules returns at once, which also skips the zoom check below.
void UnitRender::FrameUpdate(float dt) {
    RW_PATCH(UnitRender, FrameUpdate, dt);
    if (!HasModules()) return;
    deltaTime = dt;
    UpdateModules(deltaTime);
    // Comparing first avoids a SetActive call in frames where the object already matches the zoom
    // flag.
    if (Obj && Obj->ActiveSelf() != MBattleData::IsShowModelZoom)
        Obj->SetActive(MBattleData::IsShowModelZoom);
}

void UnitRender::LateUpdate(float dt) {
    RW_PATCH(UnitRender, LateUpdate, dt);
}

void UnitRender::ChangedPosition(engine::Vector3 Position, bool isSmooth) {
    RW_PATCH(UnitRender, ChangedPosition, Position, isSmooth);
    PosModule()->SetPosition(Position, isSmooth, 1.0f);
}

void UnitRender::ChangedAngle(float angle, bool isSmooth) {
    RW_PATCH(UnitRender, ChangedAngle, angle, isSmooth);
    DirModule()->SetDirection(angle, isSmooth);
}

void UnitRender::OnChangedSpeed(float Speed) {
    RW_PATCH(UnitRender, OnChangedSpeed, Speed);
}
void UnitRender::OnChangedHealth(std::int64_t loss, AttackType attackType) {
    RW_PATCH(UnitRender, OnChangedHealth, loss, attackType);
}
void UnitRender::OnPlaySkill(std::int32_t skillId, std::int32_t targetId) {
    RW_PATCH(UnitRender, OnPlaySkill, skillId, targetId);
}
void UnitRender::PlayAnimation(const std::string& aniName, bool isBreak) {
    RW_PATCH(UnitRender, PlayAnimation, aniName, isBreak);
}
void UnitRender::OnEnterStateCallback(eUnitState state) {
    RW_PATCH(UnitRender, OnEnterStateCallback, state);
}
void UnitRender::OnLeaveStateCallback(eUnitState state, bool isBreak) {
    RW_PATCH(UnitRender, OnLeaveStateCallback, state, isBreak);
}
void UnitRender::SetStatus(std::int32_t status) {
    RW_PATCH(UnitRender, SetStatus, status);
}
void UnitRender::OnChangedPower(std::int32_t Power) {
    RW_PATCH(UnitRender, OnChangedPower, Power);
}
void UnitRender::OnChangedBuff(const ArmyBuffInfo& buffInfo) {
    RW_PATCH(UnitRender, OnChangedBuff, buffInfo);
}
void UnitRender::ChangedPathPosition(engine::Vector3 Position) {
    RW_PATCH(UnitRender, ChangedPathPosition, Position);
}
void UnitRender::OnClearBattle() {
    RW_PATCH(UnitRender, OnClearBattle);
}
void UnitRender::OnChangedMorale(std::int32_t Morale) {
    RW_PATCH(UnitRender, OnChangedMorale, Morale);
}

engine::Transform* UnitRender::Trans() const {
    RW_PATCH(UnitRender, Trans);
    return Obj ? Obj->GetTransform() : nullptr;
}

// The parent is remembered even when there is no scene object yet. Scale and rotation are set
// after the move, so they count relative to the new parent.
void UnitRender::SetParent(engine::Transform* parent_) {
    RW_PATCH(UnitRender, SetParent, parent_);
    parent = parent_;
    engine::Transform* trans = Trans();
    if (!trans) return;
    trans->SetParent(parent_, true);
    trans->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    trans->SetLocalRotation(engine::Quaternion::Identity());
}

void UnitRender::OnRenderPosition(engine::Vector3 pos) {
    RW_PATCH(UnitRender, OnRenderPosition, pos);
    if (engine::Transform* trans = Trans()) trans->SetLocalPosition(pos);
}

void UnitRender::OnRenderDirection(engine::Vector3 dir) {
    RW_PATCH(UnitRender, OnRenderDirection, dir);
    if (engine::Transform* trans = Trans()) trans->SetLocalEulerAngles(dir);
}

// Caching spares the module lookup on later calls. The pointer must be cleared wherever the module
// may go, as OnRelease, Dispose and RemoveModule do.
PositionRenderModule* UnitRender::PosModule() {
    RW_PATCH(UnitRender, PosModule);
    if (!_PosModule) _PosModule = GetModule<PositionRenderModule>();
    return _PosModule;
}

DirectionRenderModule* UnitRender::DirModule() {
    RW_PATCH(UnitRender, DirModule);
    if (!_DirModule) _DirModule = GetModule<DirectionRenderModule>();
    return _DirModule;
}

// Modules outlive pooling, but a pointer kept from the last use would bypass GetModule and with it
// the module's initialisation for the next use.
void UnitRender::OnRelease() {
    RW_PATCH(UnitRender, OnRelease);
    UnitModule::OnRelease();
    _PosModule = nullptr;
    _DirModule = nullptr;
    _Control = nullptr;
}

void UnitRender::Dispose() {
    RW_PATCH(UnitRender, Dispose);
    UnitModule::Dispose();
    _PosModule = nullptr;
    _DirModule = nullptr;
}
