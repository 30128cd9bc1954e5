/*
 * Lets the demo's Lua scripts act on the running battle scene through two static calls. Both look
 * their scene objects up by name on each call, so no pointer is kept here when a scene goes. A tap
 * only queues input and returns; its effect comes in later frames.
 */
#include "app/gameclient/troopflow_demo_scene.h"

#include "modes/troopflow/troop_flow_markers.h"
#include "modes/troopflow/troop_flow_slot.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

void TroopFlowDemoScene::Install() {
    // The comma expression yields true after the callback is added, so the static's one-time
    // initialisation keeps repeated calls from adding it twice.
    static const bool installed = (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                                       env.Binder()
                                           .Class<TroopFlowDemoScene>()
                                           .Static("Tap", [](AbsTroopFlowSlot* slot) { return Tap(slot); })
                                           .Static("EnterAnim", [] { return EnterAnim(); });
                                   }),
                                   true);
    (void)installed;
}

bool TroopFlowDemoScene::Tap(AbsTroopFlowSlot* slot) {
    engine::GameObject* eye = engine::GameObject::Find("Wall Camera");
    engine::Camera* camera = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    if (!slot || !camera) {
        engine::Debug::LogError("TroopFlowDemoScene: no slot or no wall camera; the tap is skipped");
        return false;
    }
    engine::GameObject* go = slot->GetGameObject();
    // An existing box marks the slot as prepared: later taps reuse it and leave its layer and size
    // alone.
    if (!go->GetComponent<engine::BoxCollider>()) {
        if (const int layer = engine::LayerMask::NameToLayer("Slot"); layer >= 0) go->SetLayer(layer);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2.0f, 0.5f, 2.0f});
        // Half the 0.5 height, so the box spans local y 0 to 0.5, standing on the slot's origin.
        box->SetCenter({0.0f, 0.25f, 0.0f});
    }
    const engine::Vector3 p = camera->WorldToScreenPoint(slot->GetTransform()->Position());
    engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Began}});
    engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Ended}});
    // The empty set gives the lift a frame without touches after it, separating this tap from the
    // next.
    engine::Input::QueueTouches({});
    return true;
}

TroopFlowEnterAnim* TroopFlowDemoScene::EnterAnim() {
    engine::GameObject* go = engine::GameObject::Find("TroopFlowEnter");
    return go ? go->GetComponent<TroopFlowEnterAnim>() : nullptr;
}
