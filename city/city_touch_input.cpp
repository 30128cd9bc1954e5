/*
 * Polls touch and mouse each frame and turns them into a camera pan or a cell pick. For the pan,
 * Update first filters out presses on the UI, then Pan stores the grabbed point and its depth when
 * a touch begins and shifts the object as the finger moves. For the pick, GridCity casts a ray,
 * reads the cell number from the hit object's name and passes it to the scripts.
 */
#include "city/city_touch_input.h"

#include "city/city_text_parse.h"
#include "city/inner_city_controller.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

// The press of this frame is over the UI: the first touch's finger, or the mouse without touches.
bool CityTouchOverUI() {
    if (engine::Input::TouchCount() > 0)
        return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
    return engine::EventSystem::IsPointerOverGameObject();
}

bool CityFirstTouchBegan() {
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace

void TouchInput::Start() {
    RW_PATCH(TouchInput, Start);
    if (engine::Camera* cam = m_camera.Get()) _cameraTransform = cam->GetTransform();
    // The plane is computed once, so later writes to inNormal or inPoint have no effect on it.
    mapPlane = engine::Plane::FromNormalAndPoint(inNormal, inPoint);
}

void TouchInput::Update() {
    RW_PATCH(TouchInput, Update);
    // A held button counts as well as a fresh press, so a pointer that slides onto the UI with the
    // button down also blocks the pan.
    const bool mousePress = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0);
    if ((mousePress || CityFirstTouchBegan()) && CityTouchOverUI()) {
        isClickedUI = true;
        return;
    }
    if (isClickedUI) {
        bool lifted = engine::Input::GetMouseButtonUp(0);
        if (!lifted && engine::Input::TouchCount() > 0) {
            const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
            lifted = phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
        }
        if (!lifted) return;  // a touch begun on the UI never pans
        isClickedUI = false;
    }
    if (engine::Input::TouchCount() == 1) Pan();
}

void TouchInput::Pan() {
    RW_PATCH(TouchInput, Pan);
    engine::Camera* cam = m_camera.Get();
    engine::Transform* camTransform = _cameraTransform.Get();
    if (!cam || !camTransform) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vector3 screen{touch.position.x, touch.position.y, 0.0f};
    if (touch.phase == engine::TouchPhase::Began) {
        const engine::Ray ray = cam->ScreenPointToRay(screen);
        float enter = 0.0f;
        // The depth is measured along the camera's forward axis, as ScreenToWorldPoint expects,
        // not along the ray. With the camera looking straight down from 10 above the plane, a hit
        // 5 to the side is about 11.2 away along the ray but has depth 10. If the ray misses, the
        // previous depth stays.
        if (mapPlane.Raycast(ray, enter))
            m_camHitDistance =
                engine::Vector3::Dot(ray.GetPoint(enter) - camTransform->Position(), camTransform->Forward());
        m_mouseMoveBegin = cam->ScreenToWorldPoint({screen.x, screen.y, m_camHitDistance});
    } else if (touch.phase == engine::TouchPhase::Moved) {
        if (InnerCityController::Exists() && InnerCityController::Instance().IsTouchObj()) {
            m_mouseMoveBegin = engine::Vector3{};
            return;
        }
        const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, m_camHitDistance});
        // Moving by minus d brings the grabbed point back under the finger: grabbed at x = 2, now
        // over x = 5, d is 3 and the object moves by -3. Finger travel of 0.1 pixel or less is
        // ignored.
        const engine::Vector3 d = w - m_mouseMoveBegin;
        if ((m_OldmouseMove - screen).Magnitude() > 0.1f) {
            engine::Transform* own = GetTransform();
            own->SetPosition(own->Position() - d);
        }
    }
    m_OldmouseMove = screen;
}

void GridCity::Awake() {
    RW_PATCH(GridCity, Awake);
    engine::Input::SetMultiTouchEnabled(false);
}

void GridCity::Update() {
    RW_PATCH(GridCity, Update);
    // The frame that releases the latch also returns, so the next pick comes in a later Update at
    // the earliest. With a mouse the touch count is 0 and the latch lasts one frame.
    if (isClickDown) {
        if (engine::Input::TouchCount() == 0) isClickDown = false;
        return;
    }
    if (!engine::Input::GetMouseButtonDown(0) && !CityFirstTouchBegan()) return;
    // Tested before the latch is set, so a press on the UI doesn't use up the pick.
    if (CityTouchOverUI()) return;
    isClickDown = true;
    Select();
}

void GridCity::Select() {
    RW_PATCH(GridCity, Select);
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::MousePosition()), hit, kRayLength,
                                  engine::LayerMask::GetMask({kLayer})))
        return;
    const std::string& name = hit.collider->GetGameObject()->Name();
    // Other objects on the layer are skipped silently; only a name that starts like a cell but has
    // no valid number is logged.
    if (!CityTextParse::IsGridName(name)) return;
    const std::optional<std::int16_t> cell = CityTextParse::GridNumber(name);
    if (!cell) {
        P::LogError("grid cell " + name + ": no 16-bit cell number after \"grid\"; nothing selected");
        return;
    }
    if (ScriptCall::Has(kTable, kFunction))
        ScriptCall::CallLogged(kTable, kFunction, static_cast<std::int32_t>(*cell));
}
