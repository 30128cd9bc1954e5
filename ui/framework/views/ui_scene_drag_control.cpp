/*
 * Turns a set of layers about Y, each in proportion to its weight. Awake derives the angle limits
 * that TurnLayers clamps to, so no layer turns by drag or by itself before it has run. Update
 * decides on every frame between a finger's drag, the automatic swing and counting idle time.
 * Locate takes over with a tween and switches Update off through m_isDragEnable until the tween
 * completes.
 */
#include "ui/framework/views/ui_scene_drag_control.h"

#include <cmath>
#include <exception>

#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

// An angle in -180..180 as the turn measures it (values above 180 lose 360).
float DragSigned(float degrees) {
    // 350 becomes -10, while 180 stays 180.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

// A copy computes its own limits and starts idle.
UISceneDragControl::UISceneDragControl(const UISceneDragControl& other)
    : engine::MonoBehaviour(other),
      layerTransforms(other.layerTransforms),
      layerWeights(other.layerWeights),
      minCenterX(other.minCenterX),
      maxCenterX(other.maxCenterX),
      beforeWeight(other.beforeWeight),
      autoSpeed(other.autoSpeed),
      timeInterval(other.timeInterval),
      bgRotateDirection(other.bgRotateDirection),
      DefaultSpeed(other.DefaultSpeed),
      listLocateData(other.listLocateData),
      defaultLD(other.defaultLD),
      m_isDragEnable(other.m_isDragEnable) {}

void UISceneDragControl::Awake() {
    RW_PATCH(UISceneDragControl, Awake);
    // With the list left empty the loop in TurnLayers has nothing to run over, which is how bad
    // weights stop the turning.
    boundaryAngles.clear();
    // The limits are relative to layer 2's weight; without it (or with weight 0) no layer turns.
    if (layerWeights.size() < 3 || layerWeights[2] == 0.0f) {
        if (!layerWeights.empty()) P::LogError("UISceneDragControl: layer 2 has no weight");
        return;
    }
    // With weights 0, 5, 10 and the default centre limits of -18 and 21, layer 1 gets -9 to 10.5
    // and layer 2 gets -18 to 21.
    for (const float w : layerWeights)
        boundaryAngles.emplace_back(w / layerWeights[2] * minCenterX, w / layerWeights[2] * maxCenterX);
}

void UISceneDragControl::OnEnable() {
    RW_PATCH(UISceneDragControl, OnEnable);
    // The release that clears this flag may have come while the component was disabled; left set,
    // it would swallow the next touch.
    isClickedUI = false;
}

bool UISceneDragControl::IsUIEvent() {
    const bool touchBegan =
        engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    if (!engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0) && !touchBegan)
        return false;
    // A touch is looked up by its finger id, the mouse by the call without an id.
    const bool over = engine::Input::TouchCount() > 0
                          ? engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId)
                          : engine::EventSystem::IsPointerOverGameObject();
    if (!over) return false;
    isClickedUI = true;
    return true;
}

void UISceneDragControl::Update() {
    RW_PATCH(UISceneDragControl, Update);
    // Nothing below runs while this is off, so idle time stands still too, and during a locate the
    // tween alone sets the angles.
    if (!m_isDragEnable) return;
    if (isClickedUI) {
        const bool ended = engine::Input::TouchCount() > 0 &&
                           (engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended ||
                            engine::Input::GetTouch(0).phase == engine::TouchPhase::Canceled);
        if (engine::Input::GetMouseButtonUp(0) || ended) isClickedUI = false;
        // A press that began on the UI is ignored to its end, including the frame of its release.
        return;
    }
    if (engine::Input::TouchCount() > 0) {
        // Any touch that gets this far restarts the idle time, which also ends the automatic swing
        // as long as timeInterval is above 0.
        currentTime = 0.0f;
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                if (IsUIEvent()) return;
                IsStartMove = true;
                mPrevPos = {touch.position.x, touch.position.y, 0.0f};
                break;
            case engine::TouchPhase::Moved:
                // Only the horizontal part of the movement is used for turning.
                mPosDelta = {touch.deltaPosition.x, touch.deltaPosition.y, 0.0f};
                mPrevPos = {touch.position.x, touch.position.y, 0.0f};
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                IsStartMove = false;
                mPosDelta = {};
                break;
            default:
                break;
        }
    }
    if (IsStartMove || AutoMove()) {
        // A drag counts as a share of the screen width: 108 pixels on a screen 1080 wide give 0.1,
        // which turns a layer of weight 10 by 1 degree. The automatic swing at the default
        // autoSpeed turns the same layer by 0.3 degrees a second.
        const float amount = AutoMove() ? autoSpeed * engine::Time::DeltaTime() * static_cast<float>(autoFace)
                                        : mPosDelta.x / static_cast<float>(engine::Screen::Width());
        TurnLayers(amount);
        // A finger held still reports no movement, so without this the last step would be applied
        // again on every frame.
        mPosDelta = {};
    } else {
        // Once the time reaches timeInterval it stops growing and stays there, so the swing goes
        // on until a touch sets it back to 0.
        currentTime += engine::Time::DeltaTime();
    }
}

void UISceneDragControl::TurnLayers(float amount) {
    // The shortest of the three lists ends the loop, so a layer without a weight or limits is left
    // alone.
    for (std::size_t i = 1;
         i < layerTransforms.size() && i < layerWeights.size() && i < boundaryAngles.size(); ++i) {
        engine::Transform* layer = layerTransforms[i].Get();
        if (!layer) continue;
        const engine::Vector3 e = layer->LocalEulerAngles();
        float y = e.y - amount * layerWeights[i] * static_cast<float>(bgRotateDirection);
        // Brings an angle such as 350 to -10, so that it can be compared with limits that lie on
        // both sides of 0.
        if (y > 180.0f) y -= 360.0f;
        if (y < boundaryAngles[i].first) {
            y = boundaryAngles[i].first;
            // The direction is shared by all layers. Steps and limits both grow with the weight,
            // so layers that start at 0 reach their limits together. With the default
            // bgRotateDirection of -1, a value of 1 makes the angle rise from the lower limit.
            autoFace = 1;
        } else if (y > boundaryAngles[i].second) {
            y = boundaryAngles[i].second;
            autoFace = -1;
        }
        layer->SetLocalEulerAngles({e.x, y, e.z});
    }
}

const LocateData& UISceneDragControl::GetLocateData(engine::Transform* target) const {
    // The first matching entry wins. The result refers into the list or to defaultLD, so it is
    // good only while these stay unchanged.
    for (const LocateData& ld : listLocateData)
        if (ld.buildingTF.Get() == target) return ld;
    return defaultLD;
}

void UISceneDragControl::StartLocate(engine::Transform* ldTF, engine::Transform* target,
                                     const std::string& uiKey, float speed, const LocateCallback& callback) {
    RW_PATCH_STATIC(UISceneDragControl, StartLocate, ldTF, target, uiKey, speed, callback);
    auto* control = ldTF ? ldTF->GetGameObject()->GetComponent<UISceneDragControl>() : nullptr;
    // Without a control on the object of ldTF, or without a target, nothing turns and the callback
    // is not called.
    if (control && target) control->Locate(target, uiKey, speed, callback);
}

void UISceneDragControl::Locate(engine::Transform* target, const std::string& uiKey, float speed,
                                const LocateCallback& callback) {
    RW_PATCH(UISceneDragControl, Locate, target, uiKey, speed, callback);
    if (!target) return;
    const LocateData& ld = GetLocateData(target);
    // An empty building marks an entry that cannot be used, as defaultLD is unless it was filled
    // in. Leaving here, before dragging is switched off, matters because only a completed tween
    // switches it on again.
    if (!ld.buildingTF) return;
    m_isDragEnable = false;
    // A speed of 0 or less selects the default, which also keeps such a value out of the division
    // below.
    if (speed <= 0.0f) speed = DefaultSpeed;
    // Layer 1 sets the duration for all layers, so they arrive together: from 350 to 10 is 20
    // degrees, or 0.2 seconds at speed 100.
    float span = MaxSpan;
    if (ld.layersRotationY.size() > 1 && layerTransforms.size() > 1 && layerTransforms[1])
        span = std::fabs(DragSigned(ld.layersRotationY[1]) -
                         DragSigned(layerTransforms[1]->LocalEulerAngles().y));
    // The earlier sequence has to go first, or two of them would set the same layers.
    if (m_locate) m_locate->Kill();
    m_locate = engine::DOTween::Sequence();
    // A layer without an angle in the entry stays where it is.
    for (std::size_t i = 0; i < layerTransforms.size() && i < ld.layersRotationY.size(); ++i) {
        // Layer 0 is included here, unlike in TurnLayers, and the angle limits are not applied.
        engine::Transform* layer = layerTransforms[i].Get();
        if (!layer) continue;
        const engine::Vector3 e = layer->LocalEulerAngles();
        m_locate->Join(engine::DOLocalRotate(layer, {e.x, ld.layersRotationY[i], e.z}, span / speed,
                                             engine::RotateMode::Fast));
    }
    // The component may be gone when the tween completes, so the reference is tested on entry and
    // again after the callback, which could destroy it.
    const engine::Ref<UISceneDragControl> self(this);
    m_locate->OnComplete(engine::Unowned([self, uiKey, callback] {
        if (!self) return;
        // Set before the callback, so a callback that switches dragging off has the last word.
        self->m_isDragEnable = true;
        if (callback) {
            try {
                callback(uiKey);
            } catch (...) {
                // A throwing callback is reported here and the sequence is still killed
                // afterwards.
                Rw::ReportCallbackError(std::current_exception());
            }
        }
        // Killed, but kept until the next locate: this callback belongs to it.
        if (self && self->m_locate) self->m_locate->Kill();
    }));
}

void UISceneDragControl::BindScript(ScriptBinder& b) {
    // AutoMove has no setter, so scripts can only read whether the idle time has run out.
    b.Class<UISceneDragControl>()
        .Property("isDragEnable", &UISceneDragControl::isDragEnable, &UISceneDragControl::SetIsDragEnable)
        .Property(
            "BgRotateDirection", [](UISceneDragControl& c) { return c.bgRotateDirection; },
            &UISceneDragControl::SetBgRotateDirection)
        .Property("AutoMove", &UISceneDragControl::AutoMove)
        .Static("StartLocate", &UISceneDragControl::StartLocate)
        .Method("Locate", &UISceneDragControl::Locate);
}
