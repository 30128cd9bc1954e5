/*
 * Turns samples of the first touch into gesture events on a 3D scene. Update filters out touches
 * that began on UI and passes the rest to SetTouchPosition, which casts the ray through
 * HitRayPoint and HitRay and then advances touchType. The ray refills targets before an event is
 * broadcast, so handlers see the hits of the current sample. GetClick adds a second, separate
 * query of the UI under the pointer, sorted by CollectUIResults and fired by FireFirstButton.
 */
#include "worldmap/core/map/scene_3d_touch_event.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace {

bool TouchIsLifting(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

bool TouchMapCameraLetsUIThrough() {
    return Scene3DTouchEvent::MapCameraPointerIgnoreUI && Scene3DTouchEvent::MapCameraPointerIgnoreUI();
}

// Drops the height of the hit, so gesture distances are horizontal: a hit at (3, 2.5, 7) becomes
// (3, 0, 7).
engine::Vector3 TouchGround(engine::Vector3 point) {
    return {point.x, 0.0f, point.z};
}

}  // namespace

Scene3DTouchEvent::Scene3DTouchEvent() {
    RW_PATCH_CTOR(Scene3DTouchEvent);
    // Room for eight entries up front. A ray can report up to kMaxHits, so the lists may still
    // grow, but clear() keeps the capacity they reach.
    targets.reserve(8);
    elements.reserve(8);
}

void Scene3DTouchEvent::OnInit(engine::Camera* camera, std::int32_t mask) {
    RW_PATCH(Scene3DTouchEvent, OnInit, camera, mask);
    _WorldCamera = camera;
    layerMask = mask;
}

engine::Camera* Scene3DTouchEvent::WorldCamera() const {
    RW_PATCH(Scene3DTouchEvent, WorldCamera);
    return _WorldCamera.Get();
}

void Scene3DTouchEvent::SetIsEnable(bool value) {
    RW_PATCH(Scene3DTouchEvent, SetIsEnable, value);
    _IsEnable = value;
    if (engine::GameObject* go = GetGameObject()) go->SetActive(value);
}

void Scene3DTouchEvent::AddEvent(Touch3DEventType type, const Handler& handler) {
    RW_PATCH(Scene3DTouchEvent, AddEvent, type, handler);
    auto found = _Events.find(type);
    if (found == _Events.end()) {
        found = _Events.emplace(type, std::vector<Handler>{}).first;
        found->second.reserve(4);
    }
    // Adding an equal handler twice has no effect, so it runs once per event and a single
    // RemoveEvent takes it out.
    if (std::find(found->second.begin(), found->second.end(), handler) == found->second.end())
        found->second.push_back(handler);
}

void Scene3DTouchEvent::RemoveEvent(Touch3DEventType type, const Handler& handler) {
    RW_PATCH(Scene3DTouchEvent, RemoveEvent, type, handler);
    const auto found = _Events.find(type);
    if (found == _Events.end()) return;
    const auto at = std::find(found->second.begin(), found->second.end(), handler);
    if (at != found->second.end()) found->second.erase(at);
}

void Scene3DTouchEvent::RemoveEvents(Touch3DEventType type) {
    RW_PATCH_OVERLOAD(Scene3DTouchEvent, RemoveEvents, 0, type);
    const auto found = _Events.find(type);
    // Empties the list but keeps the map entry: a BroadcastEvent running over this type holds an
    // iterator to it, and its loop ends at the next size check.
    if (found != _Events.end()) found->second.clear();
}

void Scene3DTouchEvent::RemoveEvents() {
    RW_PATCH_OVERLOAD(Scene3DTouchEvent, RemoveEvents, 1);
    _Events.clear();
}

void Scene3DTouchEvent::BroadcastEvent(Touch3DEventType type) {
    RW_PATCH(Scene3DTouchEvent, BroadcastEvent, type);
    const auto found = _Events.find(type);
    if (found == _Events.end()) return;
    // By index with the count read at each step: a handler may add or remove handlers.
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        // A copy, because the call may grow or shrink the vector and a reference into it would
        // dangle.
        const Handler handler = found->second[i];
        if (handler && !handler.IsMissing()) handler(this);
    }
}

void Scene3DTouchEvent::OnTouchEvent(engine::Transform* transform) {
    RW_PATCH(Scene3DTouchEvent, OnTouchEvent, transform);
    if (transform) targets.push_back(transform);
}

bool Scene3DTouchEvent::HitRayPoint(engine::Vector3 screenPoint, engine::Vector3& hitPoint) {
    RW_PATCH_OVERLOAD(Scene3DTouchEvent, HitRayPoint, 0, screenPoint, hitPoint);
    if (!_WorldCamera) {
        hitPoint = engine::Vector3::Zero();
        return false;
    }
    return HitRay(screenPoint, hitPoint, false);
}

bool Scene3DTouchEvent::HitRayPoint(engine::Vector3 screenPoint, engine::Vector3& hitPoint,
                                    engine::TouchPhase phase) {
    RW_PATCH_OVERLOAD(Scene3DTouchEvent, HitRayPoint, 1, screenPoint, hitPoint, phase);
    hitPoint = engine::Vector3::Zero();
    if (!_WorldCamera) return false;
    // UI blocks the cast only for a Began sample. Later samples are cast even over UI, so a drag
    // that started on the scene goes on when the finger crosses a panel.
    if (phase != engine::TouchPhase::Began || !engine::EventSystem::IsPointerOverGameObject() ||
        TouchMapCameraLetsUIThrough())
        return HitRay(screenPoint, hitPoint, true);
    return false;
}

bool Scene3DTouchEvent::HitRay(engine::Vector3 screenPoint, engine::Vector3& hitPoint, bool isTarget) {
    RW_PATCH(Scene3DTouchEvent, HitRay, screenPoint, hitPoint, isTarget);
    hitPoint = engine::Vector3::Zero();
    if (!_WorldCamera) return false;
    const engine::Ray ray = _WorldCamera->ScreenPointToRay(screenPoint);
    if (isTarget) {
        // Cleared before the cast, so a ray that hits nothing leaves no elements of the previous
        // sample for GetElement to find.
        targets.clear();
        elements.clear();
    }
    const int count = engine::Physics::RaycastNonAlloc(ray, hits, kRayDistance, layerMask);
    if (count <= 0) return false;
    hitPoint = TouchGround(hits[0].point);
    if (isTarget) {
        // Stops at count: entries of hits beyond it are left over from earlier rays. The call is
        // virtual, and this base version fills only targets, so a derived class has to fill
        // elements for GetElement to return anything.
        for (int i = 0; i < count; ++i)
            OnTouchEvent(hits[static_cast<std::size_t>(i)].GetTransform());
    }
    return true;
}

bool Scene3DTouchEvent::IsUIEvent() {
    RW_PATCH(Scene3DTouchEvent, IsUIEvent);
    if (engine::Input::TouchCount() == 0) return false;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return false;
    if (!engine::EventSystem::IsPointerOverGameObject(touch.fingerId)) return false;
    if (TouchMapCameraLetsUIThrough()) return false;
    // Set only after every test has passed; from the next frame it makes Update skip samples until
    // the touch lifts.
    isClickedUI = true;
    return true;
}

void Scene3DTouchEvent::Update() {
    RW_PATCH(Scene3DTouchEvent, Update);
    if (!_IsEnable) return;
    if (isClickedUI) {
        if (engine::Input::GetMouseButtonUp(0) ||
            (engine::Input::TouchCount() > 0 && TouchIsLifting(engine::Input::GetTouch(0).phase)))
            isClickedUI = false;
        // Returns even when the flag has just been cleared, so the lifting sample of a UI touch
        // never reaches SetTouchPosition and cannot become a click on the scene.
        return;
    }
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began && IsUIEvent()) return;
    SetTouchPosition(touch.phase, {touch.position.x, touch.position.y, 0.0f});
}

void Scene3DTouchEvent::SetTouchPosition(engine::TouchPhase phase, engine::Vector3 screenPoint) {
    RW_PATCH(Scene3DTouchEvent, SetTouchPosition, phase, screenPoint);
    engine::Vector3 point;
    if (!HitRayPoint(screenPoint, point, phase)) {
        deltaPosition = engine::Vector3::Zero();
        downPosition = engine::Vector3::Zero();
        // With None here, later Moved samples fail the type test below, so the drag does not
        // resume until a new Began sample hits.
        touchType = Touch3DEventType::None;
        return;
    }
    // Saved before the overwrite, since the deltas below are measured from the last sample that
    // hit.
    const engine::Vector3 previous = nowPosition;
    nowPosition = point;
    switch (phase) {
        case engine::TouchPhase::Began:
            curBeganTime = engine::Time::UnscaledTime();
            touchType = Touch3DEventType::StartTouch;
            downPosition = point;
            BroadcastEvent(Touch3DEventType::StartTouch);
            break;
        case engine::TouchPhase::Moved:
            if (touchType != Touch3DEventType::StartTouch && touchType != Touch3DEventType::Moved) break;
            deltaPosition = point - previous;
            if (deltaPosition == engine::Vector3::Zero()) break;
            // The finger must have been down for CAN_MOVEDTIME before movement counts. Down at
            // 2.00 s, a shift at 2.03 s leaves touchType at StartTouch and broadcasts nothing, so
            // lifting then is still a click under the default rule; a shift at 2.06 s broadcasts
            // Moved.
            if (engine::Time::UnscaledTime() - curBeganTime >= CAN_MOVEDTIME) {
                touchType = Touch3DEventType::Moved;
                BroadcastEvent(Touch3DEventType::Moved);
            }
            break;
        case engine::TouchPhase::Ended: {
            Touch3DEventType event = Touch3DEventType::EndTouch;
            if (IsTest && IsNotSensibility) {
                if (touchType == Touch3DEventType::StartTouch) event = Touch3DEventType::Click;
            } else if ((downPosition - point).SqrMagnitude() <= SensibilityVal) {
                event = Touch3DEventType::Click;
            }
            BroadcastEvent(event);
            // Reset after the broadcast, because handlers of Click and EndTouch may still read
            // touchType and downPosition. During that broadcast deltaPosition does not yet include
            // the release sample.
            touchType = Touch3DEventType::None;
            downPosition = engine::Vector3::Zero();
            deltaPosition = point - previous;
            break;
        }
        default:
            break;
    }
}

void Scene3DTouchEvent::CollectUIResults() {
    RW_PATCH(Scene3DTouchEvent, CollectUIResults);
    touchUIResults.clear();
    beforeUIResults.clear();
    afterUIClicks.clear();
    engine::Vector3 pointer = engine::Input::MousePosition();
    // The touch position is used only on the lifting sample; in other phases, such as a StartTouch
    // query, the mouse position stands.
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
        const engine::Vector2 at = engine::Input::GetTouch(0).position;
        pointer = {at.x, at.y, 0.0f};
    }
    touchUIResults = engine::EventSystem::RaycastAll({pointer.x, pointer.y});
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    for (engine::Graphic* result : touchUIResults) {
        engine::GameObject* go = result ? result->GetGameObject() : nullptr;
        // Both conditions are needed: a graphic on another layer is dropped whatever its tag, and
        // one on the layer without either tag lands in neither list.
        if (!go || go->Layer() != uiLayer) continue;
        if (go->CompareTag("WorldMapBeforeClickUI"))
            beforeUIResults.push_back(result);
        else if (go->CompareTag("WorldMapAfterClickUI"))
            afterUIClicks.push_back(result);
    }
}

bool Scene3DTouchEvent::FireFirstButton(const std::vector<engine::Graphic*>& results) {
    RW_PATCH_STATIC(Scene3DTouchEvent, FireFirstButton, results);
    for (engine::Graphic* result : results) {
        engine::GameObject* go = result ? result->GetGameObject() : nullptr;
        if (!go) continue;
        if (Scene3DUIButton* button = go->GetComponentInParent<Scene3DUIButton>(true)) {
            // A button without a click handler still counts as fired, so in GetClick it takes the
            // click away from the scene elements.
            button->OnClick(button);
            return true;
        }
    }
    return false;
}

Scene3DUIButton* Scene3DUIButton::Get(engine::GameObject* sceneObject) {
    RW_PATCH_STATIC(Scene3DUIButton, Get, sceneObject);
    if (!sceneObject) return nullptr;
    if (Scene3DUIButton* own = sceneObject->GetComponent<Scene3DUIButton>()) return own;
    return sceneObject->AddComponent<Scene3DUIButton>();
}

void Scene3DUIButton::OnClick(Scene3DUIButton* button) {
    RW_PATCH(Scene3DUIButton, OnClick, button);
    if (mClickedHandler) mClickedHandler();
}
