/*
 * Decides which units of a shown room have a render. NotifyShowGround sets the shown flag and adds
 * the units in view, Update then adds and removes renders as units or the camera move, and
 * NotifyHideGround releases the registry; while the flag is off the update steps do nothing.
 * CityRenderWar adds the placing of the hit-point bar and leaves the rest to the base.
 */
#include "worldmap/battle/battle_render_war.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/core/map/city_path_controller.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/main_city.h"

void BattleRenderWar::OnInit(BattleLogic* logic) {
    RW_PATCH(BattleRenderWar, OnInit, logic);
    ModuleLogic::OnInit(logic);
}

void BattleRenderWar::OnRelease() {
    RW_PATCH(BattleRenderWar, OnRelease);
    // The call is virtual, so a derived class's hide runs too; for a room that is not shown it
    // changes nothing.
    NotifyHideGround();
}

void BattleRenderWar::NotifyShowGround() {
    RW_PATCH(BattleRenderWar, NotifyShowGround);
    if (m_IsShowWar) return;
    m_IsShowWar = true;
    if (_logic) {
        UnitRenderMgr* renders = _logic->RenderMgr();
        if (renders) renders->InitRender();
        _logic->ControlMgr().ForeachControls([renders](UnitControl& control) {
            if (renders && MBattleData::IsInCameraArea(control.Position())) renders->AddRender(control);
        });
    }
    if (MapCameraController* camera = MapCameraController::Instance()) camera->CheckInBattle();
}

void BattleRenderWar::NotifyHideGround() {
    RW_PATCH(BattleRenderWar, NotifyHideGround);
    if (!m_IsShowWar) return;
    m_IsShowWar = false;
    if (_logic && _logic->RenderMgr()) _logic->RenderMgr()->OnRelease();
    if (MapCameraController* camera = MapCameraController::Instance()) camera->CheckInBattle();
    if (_logic)
        _logic->ControlMgr().ForeachControls([](UnitControl& control) {
            // The line path is addressed by the negated unit index: unit 7's path is hidden as -7.
            CityPathController::Instance().HideLinePath(-control.index(), true);
        });
}

UnitRender* BattleRenderWar::GetRender(std::int32_t index) const {
    RW_PATCH(BattleRenderWar, GetRender, index);
    const UnitRenderMgr* renders = Renders();
    return renders ? renders->Item(index) : nullptr;
}

std::size_t BattleRenderWar::RenderCount() const {
    RW_PATCH(BattleRenderWar, RenderCount);
    UnitRenderMgr* renders = _logic ? _logic->RenderMgr() : nullptr;
    return renders ? static_cast<std::size_t>(renders->Renders().Count()) : 0;
}

const UnitRenderMgr* BattleRenderWar::Renders() const {
    return _logic ? _logic->RenderMgr() : nullptr;
}

void BattleRenderWar::Update(float dt) {
    RW_PATCH(BattleRenderWar, Update, dt);
    if (!m_IsShowWar || !_logic) return;
    // Only the Boss fight type keeps renders of units that leave the view; CampBoss rooms drop
    // them like the others.
    const bool keep = _logic->fightType == eFightType::Boss;
    UnitRenderMgr* renders = _logic->RenderMgr();
    if (!renders) return;
    _logic->ControlMgr().ForeachControls([keep, renders](UnitControl& control) {
        const bool inView = MBattleData::IsInCameraArea(control.Position());
        if (inView && !control.isRender)
            renders->AddRender(control);
        else if (!inView && !keep && control.isRender)
            renders->RemoveRender(control);
    });
    // Runs after the view test, so a render added in this step is already part of the registry
    // when it updates.
    renders->FrameUpdate(dt);
}

void BattleRenderWar::LateUpdate(float dt) {
    RW_PATCH(BattleRenderWar, LateUpdate, dt);
    if (m_IsShowWar && _logic && _logic->RenderMgr()) _logic->RenderMgr()->LateUpdate(dt);
}

void CityRenderWar::OnRelease() {
    RW_PATCH(CityRenderWar, OnRelease);
    BattleRenderWar::OnRelease();
    // Left set, it would make the next use of this object look for a wall before NotifyShowGround
    // had found a main city.
    m_hasMainCity = false;
}

void CityRenderWar::NotifyShowGround() {
    RW_PATCH(CityRenderWar, NotifyShowGround);
    BattleRenderWar::NotifyShowGround();
    if (!IsShowWar() || !_logic) return;
    if (dynamic_cast<MainCity*>(SceneElementRegistry::Get(_logic->slotId))) {
        m_hasMainCity = true;
    } else {
        // Without a main city in the slot the bar is placed here, 1 above the war position: (10,
        // 0, 5) gives (10, 1, 5).
        _logic->SetWarHpPosition(_logic->WarPosition() + engine::Vector3{0.0f, 1.0f, 0.0f});
    }
}

void CityRenderWar::NotifyHideGround() {
    RW_PATCH(CityRenderWar, NotifyHideGround);
    BattleRenderWar::NotifyHideGround();
}

void CityRenderWar::LateUpdate(float dt) {
    RW_PATCH(CityRenderWar, LateUpdate, dt);
    // The bar moves before the base's late step, so the renders' late update runs with its
    // position for this frame.
    if (IsShowWar()) ResetHpPosition();
    BattleRenderWar::LateUpdate(dt);
}

void CityRenderWar::ResetHpPosition() {
    RW_PATCH(CityRenderWar, ResetHpPosition);
    // The wall is asked for on every step (the city's classes answer through the element link):
    // a city whose wall went or was rebuilt is never reached through an old one.
    if (!m_hasMainCity || !_logic) return;
    // An element that is not a MainCity gives null here, and the bar keeps its last position. A
    // follow object at (10, 2, 5) puts the bar at (10.2, 2, 5.5).
    auto* city = dynamic_cast<MainCity*>(SceneElementRegistry::Get(_logic->slotId));
    engine::Transform* follow = city ? CityElementLinks::Get().CityWallFollowObj(*city) : nullptr;
    if (follow) _logic->SetWarHpPosition(follow->Position() + engine::Vector3{0.2f, 0.0f, 0.5f});
}
