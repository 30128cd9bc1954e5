/*
 * Routes taps on wall buildings to the interaction popup. InitCtr or the first TouchData call
 * finds or builds the touch dispatcher and registers OnClick, which points the popup at the
 * building hit and opens it. Reset destroys the dispatcher's object, and the next TouchData call
 * sets one up again.
 */
#include "city/build_wall_controller.h"

#include "city/architecture_interaction_window.h"
#include "city/wall_build_component.h"
#include "city/wall_build_vo.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "util/p.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

Scene3DTouchEvent* BuildWallController::TouchData() {
    RW_PATCH(BuildWallController, TouchData);
    if (Scene3DTouchEvent* touch = _TouchData.Get()) return touch;
    engine::GameObject* go = engine::GameObject::Find("/BuildWallController");
    if (!go) {
        go = engine::GameObject::Create("BuildWallController");
        engine::Transform* t = go->GetTransform();
        t->SetLocalPosition({});
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        t->SetLocalEulerAngles({});
    }
    Scene3DTouchEvent* touch = go->GetComponent<Scene3DTouchEvent>();
    if (!touch) touch = go->AddComponent<Scene3DTouchEvent>();
    // Looked up only during set-up; later calls return the cached dispatcher, so the camera object
    // should exist before the first call.
    engine::GameObject* eye = engine::GameObject::Find("Wall Camera");
    touch->OnInit(eye ? eye->GetComponent<engine::Camera>() : nullptr, engine::LayerMask::GetMask({"Slot"}));
    touch->AddEvent(Touch3DEventType::Click, Scene3DTouchEvent::Handler(this, &BuildWallController::OnClick));
    go->AddComponent<engine::BoxCollider>()->SetSize({1000.0f, 0.0f, 1000.0f});
    // NameToLayer gives -1 for an unknown layer, which must not reach SetLayer.
    if (const int slot = engine::LayerMask::NameToLayer("Slot"); slot >= 0) go->SetLayer(slot);
    _TouchData = touch;
    return touch;
}

void BuildWallController::InitCtr() {
    RW_PATCH(BuildWallController, InitCtr);
    TouchData();
}

void BuildWallController::OnClick(Scene3DTouchEvent* touch) {
    RW_PATCH(BuildWallController, OnClick, touch);
    ArchitectureInteractionWindow* popup = ArchitectureInteractionWindow::Instance();
    if (!touch || !popup) return;
    for (engine::Transform* target : touch->targets) {
        if (!target) continue;
        WallBuildComponent* building = target->GetGameObject()->GetComponent<WallBuildComponent>();
        if (!building) continue;
        if (!building->GetWallBuildVo()) {
            P::LogError("wall building " + target->GetGameObject()->Name() + " has no record");
            // Leaves the popup as it was: it is not closed and the remaining hits are not tried.
            return;
        }
        // The order matters: on the world map SetFollowTarget puts its own offset on the
        // constraint, so SetOffset has to follow it. Open comes last, once the popup has its
        // place.
        popup->SetFollowTarget(target);
        popup->SetOffset({1.0f, -0.1f, -5.0f});
        popup->Open(3, building->GetWallBuildVo()->id, 0);
        return;
    }
    popup->Close();
}

void BuildWallController::OnInit() {
    RW_PATCH(BuildWallController, OnInit);
    GameWorldSingle<BuildWallController>::OnInit();
    Register();
}

void BuildWallController::Reset() {
    RW_PATCH(BuildWallController, Reset);
    if (Scene3DTouchEvent* touch = _TouchData.Get()) engine::Object::Destroy(touch->GetGameObject());
    // Cleared so that TouchData sets up a new dispatcher instead of returning the destroyed one.
    _TouchData = nullptr;
}
