/*
 * Small camera helpers that work apart from the main rig. The test camera reads the mouse each
 * frame, dragging first and zooming second, and a zoom can change the step sizes that later frames
 * use. The zoom curve is a pair of functions that undo each other, and the last two classes link a
 * canvas to the rig's camera and a UI object to a target.
 */
#include "worldmap/core/map/map_test_cameras.h"

#include <cmath>
#include <numbers>

#include "foundation/patch/patch_hook.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "worldmap/core/map/map_camera_controller.h"

namespace {

float TestCameraRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

// Turns from x towards z for a positive angle in degrees and keeps y: (1, 0, 0) by 90 gives about
// (0, 0, 1).
engine::Vector3 MapCameraController_temp::Vector3RotateInXZ(engine::Vector3 dir, float angle) {
    RW_PATCH_STATIC(MapCameraController_temp, Vector3RotateInXZ, dir, angle);
    const float a = TestCameraRadians(angle);
    return {dir.x * std::cos(a) - dir.z * std::sin(a), dir.y, dir.x * std::sin(a) + dir.z * std::cos(a)};
}

// The opposite turn: (1, 0, 0) by 90 gives about (0, 0, -1).
engine::Vector3 MapCameraController_temp::Vector3RotateInXZ2(engine::Vector3 dir, float angle) {
    RW_PATCH_STATIC(MapCameraController_temp, Vector3RotateInXZ2, dir, angle);
    const float a = TestCameraRadians(angle);
    return {dir.x * std::cos(a) + dir.z * std::sin(a), dir.y, dir.z * std::cos(a) - dir.x * std::sin(a)};
}

void MapCameraController_temp::Awake() {
    // A camera assigned beforehand wins; the component on the same object is only the fallback.
    if (!m_camera.Get()) m_camera = GetGameObject()->GetComponent<engine::Camera>();
    if (engine::Camera* camera = m_camera.Get()) camera->SetFieldOfView(FOV_DEFAULT);
    p1 = p2 = engine::Vector2::Zero();
    preCameraY = GetGameObject()->GetTransform()->Position().y;
}

void MapCameraController_temp::Update() {
    DragMap();
    ZoomMap();
}

void MapCameraController_temp::DragMap() {
    RW_PATCH(MapCameraController_temp, DragMap);
    engine::Transform* own = GetGameObject()->GetTransform();
    const engine::Vector3 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        p1 = {mouse.x, mouse.y};
        CameraPos = own->Position();
    } else if (engine::Input::GetMouseButton(0)) {
        p2 = {mouse.x, mouse.y};
        // Computed from the position at button down, not from the last frame, so rounding does not
        // build up. With a step of 0.01, dragging 100 pixels right puts x 1 unit lower.
        own->SetPosition(
            {CameraPos.x - MOVE_STEP * (p2.x - p1.x), CameraPos.y, CameraPos.z - MOVE_STEP * (p2.y - p1.y)});
    }
    // Not an else branch, so a press and release within one frame are both handled.
    if (engine::Input::GetMouseButtonUp(0)) p1 = p2 = engine::Vector2::Zero();
}

void MapCameraController_temp::ZoomMap() {
    RW_PATCH(MapCameraController_temp, ZoomMap);
    engine::Transform* own = GetGameObject()->GetTransform();
    const float axis = engine::Input::GetAxis("Mouse ScrollWheel");
    if (axis < 0.0f) {
        if (own->Position().y > LOWEST_Y) own->SetPosition(own->Position() + own->Forward() * ZOOM_STEP);
        // Called after the move, and also when the limit stopped it, so the steps match the
        // current height.
        CheckTileMap(own->Position().y);
    } else if (axis > 0.0f) {
        if (own->Position().y < HIGHEST_Y) own->SetPosition(own->Position() - own->Forward() * ZOOM_STEP);
        CheckTileMap(own->Position().y);
    }
}

void MapCameraController_temp::CheckTileMap(float height) {
    RW_PATCH(MapCameraController_temp, CheckTileMap, height);
    if (!TestCameraHeightDC) return;
    ZOOM_STEP = TestCameraZoomRate * height;
    // The bounds belong to the upper level: with the defaults, 99 gives level 0, 100 gives 1 and
    // 1000 gives 2. At height 200 the zoom step becomes 0.015 * 200 = 3 and the move step 0.1.
    const int level = height < CameraHeight.x ? 0 : height < CameraHeight.y ? 1 : 2;
    for (std::size_t i = 0; i < listTileMapLv.size(); ++i) {
        engine::GameObject* tile = listTileMapLv[i].Get();
        const bool shown = static_cast<int>(i) == level;
        // Empty slots are skipped, and comparing first avoids a SetActive call that changes
        // nothing.
        if (tile && tile->ActiveSelf() != shown) tile->SetActive(shown);
    }
    MOVE_STEP = level == 0 ? CameraMoveStep.x : level == 1 ? CameraMoveStep.y : CameraMoveStep.z;
}

// With the defaults this is the square root of progress, so 0.25 gives 0.5; a negative quotient
// would give NaN.
float MapCameraCtrl::GetZoomOriginal(float progress) {
    RW_PATCH_STATIC(MapCameraCtrl, GetZoomOriginal, progress);
    return std::sqrt(zoomP * 2.0f * progress / zoomA);
}

float MapCameraCtrl::GetZoomProgressByX(float x) {
    RW_PATCH_STATIC(MapCameraCtrl, GetZoomProgressByX, x);
    return x * x * zoomA / (zoomP * 2.0f);
}

void FindMapCamer::Start() {
    canvas = GetGameObject()->GetComponent<engine::Canvas>();
    engine::Canvas* own = canvas.Get();
    const MapCameraController* rig = MapCameraController::Instance();
    // Without a canvas or a rig at this moment nothing is set, and Start does not try again.
    if (own && rig) own->SetWorldCamera(rig->MapCamera());
}

void WorldUIFollow::Awake() {
    if (m_positionConstraint.Get()) return;
    engine::PositionConstraint* constraint = GetGameObject()->GetComponent<engine::PositionConstraint>();
    if (!constraint) constraint = GetGameObject()->AddComponent<engine::PositionConstraint>();
    constraint->constraintActive = true;
    m_positionConstraint = constraint;
}

void WorldUIFollow::SetFollowTarget(engine::Transform* target) {
    RW_PATCH(WorldUIFollow, SetFollowTarget, target);
    engine::PositionConstraint* constraint = m_positionConstraint.Get();
    if (!constraint) return;
    // The old target is removed first; otherwise the object would be held between both.
    if (constraint->sourceCount() > 0) constraint->RemoveSource(0);
    constraint->AddSource({target, 1.0f});
}

void WorldUIFollow::SetOffset(engine::Vector3 v) {
    RW_PATCH(WorldUIFollow, SetOffset, v);
    if (engine::PositionConstraint* constraint = m_positionConstraint.Get())
        constraint->translationOffset = v;
}
