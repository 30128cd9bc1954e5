/*
 * Awake finds or adds the click dispatcher on the controller's own object, and SetCamera points it
 * at a new camera. AddArrow collects button and arrow pairs; LateUpdate then projects each
 * button's world position through the scene camera and moves its arrow there in its parent's UI
 * space. Pairs with a missing button or arrow are passed over, not removed.
 */
#include "worldmap/core/map/lingdi_click_controller.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"
#include "worldmap/core/map/scene_3d_element_event.h"

Scene3DElementEvent* LingdiClickController::GetTouchData() const {
    RW_PATCH(LingdiClickController, GetTouchData);
    return _TouchData.Get();
}

void LingdiClickController::Awake() {
    RW_PATCH(LingdiClickController, Awake);
    engine::GameObject* go = GetGameObject();
    Scene3DElementEvent* touch = go->GetComponent<Scene3DElementEvent>();
    if (!touch) touch = go->AddComponent<Scene3DElementEvent>();
    _TouchData = touch;
    // The camera may still be null here. SetCamera works in either order: before this call it only
    // stores the camera for this line, afterwards it runs OnInit again.
    touch->OnInit(_Camera.Get(), engine::LayerMask::GetMask({"Taizi"}));
}

void LingdiClickController::SetCamera(engine::Camera* camera) {
    RW_PATCH(LingdiClickController, SetCamera, camera);
    _Camera = camera;
    if (Scene3DElementEvent* touch = _TouchData.Get())
        touch->OnInit(camera, engine::LayerMask::GetMask({"Taizi"}));
}

void LingdiClickController::OnEnable() {
    RW_PATCH(LingdiClickController, OnEnable);
    // Clears a flag left set from before the controller was disabled.
    if (Scene3DElementEvent* touch = _TouchData.Get()) touch->isClickedUI = false;
}

void LingdiClickController::OnDestroy() {
    RW_PATCH(LingdiClickController, OnDestroy);
    _TouchData = nullptr;
    arrows.clear();
}

void LingdiClickController::AddArrow(Scene3DButton* button, engine::Transform* arrow) {
    RW_PATCH(LingdiClickController, AddArrow, button, arrow);
    if (!button) return;
    // A linear search by button identity: a second call with the same button and another arrow
    // changes nothing, and the first arrow stays.
    const bool known = std::any_of(arrows.begin(), arrows.end(),
                                   [button](const auto& pair) { return pair.first.Get() == button; });
    if (known) return;
    arrows.emplace_back(button, arrow);
    if (arrow && arrow->GetGameObject()->ActiveSelf()) arrow->GetGameObject()->SetActive(false);
}

void LingdiClickController::Clear() {
    RW_PATCH(LingdiClickController, Clear);
    arrows.clear();
}

engine::RectTransform* LingdiClickController::GetRectTransform(engine::Transform* transform) {
    RW_PATCH_STATIC(LingdiClickController, GetRectTransform, transform);
    return transform ? transform->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void LingdiClickController::LateUpdate() {
    RW_PATCH(LingdiClickController, LateUpdate);
    engine::Camera* camera = _Camera.Get();
    if (!camera) return;
    const auto entry = GameUtilityUILinks::GameEntry();
    engine::Camera* uiCamera = entry ? entry->UICamera() : nullptr;
    for (const auto& [buttonRef, arrowRef] : arrows) {
        Scene3DButton* button = buttonRef.Get();
        engine::Transform* arrow = arrowRef.Get();
        if (!button || !arrow || !button->GetTransform()) continue;
        const engine::Vector3 screen = camera->WorldToScreenPoint(button->GetTransform()->Position());
        // The anchored position is relative to the parent, so both the arrow and its parent need a
        // RectTransform; otherwise the pair is skipped and tried again next frame.
        engine::RectTransform* parent = GetRectTransform(arrow->Parent());
        engine::RectTransform* rect = GetRectTransform(arrow);
        if (!parent || !rect) continue;
        const engine::Vector2 local = GameUtility::ScreenPosToUIPos(parent, {screen.x, screen.y}, uiCamera);
        rect->SetAnchoredPosition3D({local.x, local.y, 0.0f});
        // Activated after the move, so the arrow does not show at its old place first.
        if (!arrow->GetGameObject()->ActiveSelf()) arrow->GetGameObject()->SetActive(true);
    }
}
