/*
 * Turns ray hits and gesture events into presses, releases and clicks on scene buttons. During a
 * targeted ray OnTouchEvent fills the element list; BroadcastEvent then picks a button from it and
 * remembers it in touchButton until OnEndTouch lets it go. Handlers registered on the dispatcher
 * run before the button's own.
 */
#include "worldmap/core/map/scene_3d_element_event.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

Scene3DButton* Scene3DButton::Get(engine::GameObject* sceneObject) {
    RW_PATCH_STATIC(Scene3DButton, Get, sceneObject);
    if (!sceneObject) return nullptr;
    if (Scene3DButton* own = sceneObject->GetComponent<Scene3DButton>()) return own;
    return sceneObject->AddComponent<Scene3DButton>();
}

void Scene3DButton::OnTouchStart(Scene3DButton* button) {
    RW_PATCH(Scene3DButton, OnTouchStart, button);
    mIsTouch = true;
    if (mTouchStartHandler) mTouchStartHandler(button);
}

void Scene3DButton::OnTouchEnd(Scene3DButton* button) {
    RW_PATCH(Scene3DButton, OnTouchEnd, button);
    if (!mIsTouch) return;
    // Cleared before the handler runs, so the handler already reads IsTouch as false.
    mIsTouch = false;
    if (mTouchEndHandler) mTouchEndHandler(button);
}

void Scene3DButton::OnClick(Scene3DButton* button) {
    RW_PATCH(Scene3DButton, OnClick, button);
    if (mClickedHandler) mClickedHandler(button);
}

void Scene3DElementEvent::OnTouchEvent(engine::Transform* transform) {
    RW_PATCH(Scene3DElementEvent, OnTouchEvent, transform);
    if (!transform) return;
    engine::GameObject* go = transform->GetGameObject();
    Scene3DButton* button = go ? go->GetComponentInParent<Scene3DButton>(true) : nullptr;
    if (!button) return;
    targets.push_back(transform);
    elements.push_back(button);
}

void Scene3DElementEvent::BroadcastEvent(Touch3DEventType type) {
    RW_PATCH(Scene3DElementEvent, BroadcastEvent, type);
    Scene3DTouchEvent::BroadcastEvent(type);
    switch (type) {
        case Touch3DEventType::StartTouch:
            touchButton = GetClick<Scene3DButton>(nullptr);
            if (Scene3DButton* button = touchButton.Get()) button->OnTouchStart(button);
            break;
        case Touch3DEventType::Moved:
            // Squared distance against a squared limit: with the default 0.01, a slide of 0.2
            // gives 0.04 and releases the button, while 0.05 gives 0.0025 and keeps it pressed.
            if ((downPosition - nowPosition).SqrMagnitude() > SensibilityVal) OnEndTouch();
            break;
        case Touch3DEventType::Click: {
            Scene3DButton* clicked = GetClick<Scene3DButton>(nullptr);
            // Without the null test, no button now and none pressed would compare equal.
            if (clicked && clicked == touchButton.Get()) clicked->OnClick(clicked);
            // Comes after OnClick, so a click handler still finds the button pressed.
            OnEndTouch();
            break;
        }
        case Touch3DEventType::EndTouch:
            OnEndTouch();
            break;
        default:
            break;
    }
}

void Scene3DElementEvent::OnEndTouch() {
    RW_PATCH(Scene3DElementEvent, OnEndTouch);
    if (Scene3DButton* button = touchButton.Get()) button->OnTouchEnd(button);
    touchButton = nullptr;
}
