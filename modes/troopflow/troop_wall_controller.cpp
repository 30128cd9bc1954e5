/*
 * Builds a touch surface for the wall on first demand and turns a click on it into script messages
 * about the locked hero slots it hit. InitCtr and TouchData both lead to _OnInit, which makes the
 * dispatcher and subscribes OnClick to it. _TouchData keeps that dispatcher until Reset destroys
 * its object; the next TouchData call after that builds a new one.
 */
#include "modes/troopflow/troop_wall_controller.h"

#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/vexa_tool.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

void TroopWallController::OnInit() {
    RW_PATCH(TroopWallController, OnInit);
    GameWorldSingle<TroopWallController>::OnInit();
    Register();
}

void TroopWallController::InitCtr() {
    RW_PATCH(TroopWallController, InitCtr);
    TouchData();
}

Scene3DTouchEvent* TroopWallController::TouchData() {
    RW_PATCH(TroopWallController, TouchData);
    if (!_TouchData.Get()) _OnInit();
    return _TouchData.Get();
}

void TroopWallController::_OnInit() {
    RW_PATCH(TroopWallController, _OnInit);
    if (_TouchData.Get()) return;
    Scene3DTouchEvent* touch = VexaTool::GetComponent<Scene3DTouchEvent>(nullptr, "TroopWallController");
    engine::GameObject* eye = engine::GameObject::Find("Wall Camera");
    touch->OnInit(eye ? eye->GetComponent<engine::Camera>() : nullptr, engine::LayerMask::GetMask({"Slot"}));
    touch->AddEvent(Touch3DEventType::Click, Scene3DTouchEvent::Handler(this, &TroopWallController::OnClick));
    engine::GameObject* go = touch->GetGameObject();
    go->AddComponent<engine::BoxCollider>()->SetSize({1000.0f, 0.0f, 1000.0f});
    // An unknown layer name gives -1, which is no layer to set, so the object then stays on the
    // one it has.
    if (const int slot = engine::LayerMask::NameToLayer("Slot"); slot >= 0) go->SetLayer(slot);
    _TouchData = touch;
}

void TroopWallController::OnClick(Scene3DTouchEvent* touch) {
    RW_PATCH(TroopWallController, OnClick, touch);
    if (!touch) return;
    ZluaMgr& mgr = ZluaMgr::Instance();
    // The hit list may change under a script's handler: walk a copy.
    const std::vector<engine::Transform*> hits = touch->targets;
    for (engine::Transform* target : hits) {
        if (!target) continue;
        TroopFlowSlotHero* slot = target->GetGameObject()->GetComponent<TroopFlowSlotHero>();
        if (!slot || slot->getStatus() != AbsTroopFlowSlot::kLock) continue;
        // Looked up again for each locked slot, because a handler of the previous message may have
        // closed the script environment; the remaining hits are then dropped.
        const lua::LuaEnv* env = mgr.LuaEnv();
        if (!env || env->IsDisposed()) return;
        // A slot without slotData still sends its message, with a null config as the argument.
        const lua::LuaRef args[] = {env->Make(slot->slotData ? slot->slotData->config : nullptr)};
        mgr.FirLuaMsg("OnTroopWeaponLockTip", args);
    }
}

void TroopWallController::Reset() {
    RW_PATCH(TroopWallController, Reset);
    if (Scene3DTouchEvent* touch = _TouchData.Get()) engine::Object::Destroy(touch->GetGameObject());
    _TouchData = nullptr;
}
