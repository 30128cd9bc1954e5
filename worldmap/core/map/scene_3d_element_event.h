#pragma once
// Touch dispatch for scenes with 3D buttons: a button is pressed when a finger goes down on it,
// released when the finger slides more than 0.1 units or lifts, and clicked only when the finger
// comes up on the button it went down on. Main thread only.

#include <functional>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

class Scene3DButton : public engine::MonoBehaviour, public ITouch3DElement {
public:
    using ButtonHandler = std::function<void(Scene3DButton*)>;

    // The object's button, added when missing.
    static Scene3DButton* Get(engine::GameObject* sceneObject);
    void SetClickEventHandler(ButtonHandler handler) { mClickedHandler = std::move(handler); }
    // Only kept: nothing raises a double click.
    void SetDoubleClickEventHandler(ButtonHandler handler) { mDoubleClickedHandler = std::move(handler); }
    void SetTouchStartEventHandler(ButtonHandler handler) { mTouchStartHandler = std::move(handler); }
    void SetTouchEndEventHandler(ButtonHandler handler) { mTouchEndHandler = std::move(handler); }

    void OnTouchStart(Scene3DButton* button);
    // Only while pressed.
    void OnTouchEnd(Scene3DButton* button);
    void OnClick(Scene3DButton* button);
    bool IsTouch() const { return mIsTouch; }

private:
    ButtonHandler mClickedHandler;
    ButtonHandler mDoubleClickedHandler;
    ButtonHandler mTouchStartHandler;
    ButtonHandler mTouchEndHandler;
    bool mIsTouch = false;
};

class Scene3DElementEvent : public Scene3DTouchEvent {
public:
    // Only hits with a Scene3DButton on them or above them count.
    void OnTouchEvent(engine::Transform* transform) override;
    void BroadcastEvent(Touch3DEventType type) override;
    Scene3DButton* TouchButton() const { return touchButton.Get(); }

private:
    void OnEndTouch();

    engine::Ref<Scene3DButton> touchButton;
};
