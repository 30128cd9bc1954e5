#pragma once
// Touch dispatch on a 3D scene. Each frame the first finger's screen point becomes a ray through
// the dispatcher's camera against its layers; the ground point under the finger (height 0) and
// the objects hit drive the gesture events StartTouch, Moved, Click and EndTouch, which go to the
// handlers registered per event type. The listeners then ask which touch element of a kind lies
// under the finger (GetElement), or which was clicked, world-space UI buttons first (GetClick).
//
// A finger that goes down on UI is ignored until it lifts, unless the map camera lets UI under
// it through. Only the first touch drives a dispatcher; stationary and cancelled samples only
// recast the ray. The per-frame path reuses its buffers. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/input/touch.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics.h"
#include "worldmap/core/map/i_touch_3d_element.h"

namespace engine {
class Camera;
class GameObject;
class Graphic;
class Transform;
}  // namespace engine

enum class Touch3DEventType : std::int32_t { None = 0, StartTouch = 1, Moved = 2, Click = 3, EndTouch = 4 };

class Scene3DTouchEvent : public engine::MonoBehaviour {
public:
    using Handler = Delegate<void(Scene3DTouchEvent*)>;

    static constexpr float CAN_MOVEDTIME = 0.05f;
    static constexpr int kMaxHits = 20;
    static constexpr float kRayDistance = 10000.0f;

    // With IsNotSensibility, picks the click rule: both true, a release is a click while the
    // gesture never moved; otherwise a release within SensibilityVal (squared) of the start is.
    static inline bool IsTest = true;
    bool IsNotSensibility = true;
    float SensibilityVal = 0.01f;

    // The map camera's pass-through test for UI under a finger (MapCameraController's
    // IsPointerIgnoreUI); empty while no map camera lives.
    static inline std::function<bool()> MapCameraPointerIgnoreUI;

    Scene3DTouchEvent();

    void OnInit(engine::Camera* camera, std::int32_t layerMask);
    // Null once the camera is gone (its scene unloaded while the dispatcher stayed).
    engine::Camera* WorldCamera() const;
    std::int32_t LayerMask() const { return layerMask; }

    // The setter also activates or deactivates the dispatcher's object (which stops its step).
    bool IsEnable() const { return _IsEnable; }
    void SetIsEnable(bool value);

    void AddEvent(Touch3DEventType type, const Handler& handler);
    void RemoveEvent(Touch3DEventType type, const Handler& handler);
    void RemoveEvents(Touch3DEventType type);
    void RemoveEvents();
    // Every non-null handler of the type, in order, with this dispatcher.
    virtual void BroadcastEvent(Touch3DEventType type);
    // Once for each hit of a targeted ray; the base keeps the transform in targets.
    virtual void OnTouchEvent(engine::Transform* transform);

    // The ground under a screen point without touching targets or elements (camera corners).
    bool HitRayPoint(engine::Vector3 screenPoint, engine::Vector3& hitPoint);
    // The query of the per-frame step: a began sample over UI is cast only when the map camera
    // lets UI through.
    bool HitRayPoint(engine::Vector3 screenPoint, engine::Vector3& hitPoint, engine::TouchPhase phase);
    bool HitRay(engine::Vector3 screenPoint, engine::Vector3& hitPoint, bool isTarget);
    // The first touch has just begun on UI (sets isClickedUI).
    bool IsUIEvent();
    // Advances the gesture with one touch sample.
    void SetTouchPosition(engine::TouchPhase phase, engine::Vector3 screenPoint);

    template <class T>
    T* GetElement() const {
        for (ITouch3DElement* element : elements)
            if (auto* found = dynamic_cast<T*>(element)) return found;
        return nullptr;
    }
    template <class T>
    T* GetElement(T* preferred) const {
        if (preferred) {
            for (ITouch3DElement* element : elements)
                if (element == static_cast<ITouch3DElement*>(preferred)) return preferred;
        }
        return GetElement<T>();
    }
    // A world-space UI button tagged "WorldMapBeforeClickUI" under the pointer takes the click
    // (none is returned); then the element under the finger (preferred first); then a button
    // tagged "WorldMapAfterClickUI".
    template <class T>
    T* GetClick(T* preferred) {
        CollectUIResults();
        if (FireFirstButton(beforeUIResults)) return nullptr;
        if (T* found = GetElement<T>(preferred)) return found;
        FireFirstButton(afterUIClicks);
        return nullptr;
    }

    Touch3DEventType touchType = Touch3DEventType::None;
    engine::Vector3 downPosition{};
    engine::Vector3 nowPosition{};
    engine::Vector3 deltaPosition{};
    std::vector<engine::Transform*> targets;
    std::vector<ITouch3DElement*> elements;
    bool isClickedUI = false;
    float curBeganTime = 0.0f;

protected:
    void Update() override;
    void OnEnable() override { isClickedUI = false; }

private:
    // Sorts the UI under the pointer (the lifting finger, else the mouse) on the layer "UI" into
    // the before and after results by their tags.
    void CollectUIResults();
    // The first result with a Scene3DUIButton on it or above it clicks it; true when one did.
    static bool FireFirstButton(const std::vector<engine::Graphic*>& results);

    std::map<Touch3DEventType, std::vector<Handler>> _Events;
    engine::Ref<engine::Camera> _WorldCamera;
    std::int32_t layerMask = 0;
    bool _IsEnable = true;
    std::array<engine::RaycastHit, kMaxHits> hits{};
    std::vector<engine::Graphic*> touchUIResults;
    std::vector<engine::Graphic*> beforeUIResults;
    std::vector<engine::Graphic*> afterUIClicks;
};

// A world-space UI button that the map dispatcher's GetClick fires.
class Scene3DUIButton : public engine::MonoBehaviour, public ITouch3DElement {
public:
    using ClickHandler = std::function<void()>;

    // The object's button, added when missing.
    static Scene3DUIButton* Get(engine::GameObject* sceneObject);
    void SetClickEventHandler(ClickHandler handler) { mClickedHandler = std::move(handler); }
    // Only kept: nothing raises a double click.
    void SetDoubleClickEventHandler(ClickHandler handler) { mDoubleClickedHandler = std::move(handler); }
    void OnClick(Scene3DUIButton* button);

private:
    ClickHandler mClickedHandler;
    ClickHandler mDoubleClickedHandler;
};
