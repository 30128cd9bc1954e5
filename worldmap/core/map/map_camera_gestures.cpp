// The rig's gestures (drag with flick glide, pinch, wheel), the position clamps, the fog boundary,
// the player's city box and the checks after every move.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/ui/event_system.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_pointer_ui.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/core/world_map_links.h"

#include "config/generated/records/map.h"

namespace {

// A canceled touch counts as lifted just like an ended one, so a touch the system takes away does
// not stay counted in GetCurrentTouchCount and also frees isClickedUI.
bool GestureLifted(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

// The pinch and wheel step for zoom z.
float GestureZoomStep(const MapCameraController& rig, float z) {
    // The step is proportional to the zoom, then held between two limits. The lower limit must not
    // exceed the upper one, as std::clamp requires.
    return std::clamp(rig.m_cameraZoomThreshold * z, rig.m_cameraZoomThresholdMin,
                      rig.m_cameraZoomThresholdMax);
}

}  // namespace

// Zeroes the point before asking, so without a touch handler the caller gets zero and false.
// Several callers ignore the result and use the point as it is; CheckMyMainCityOutScreen reads a
// zero point as no hit.
bool MapCameraController::GroundUnder(float sx, float sy, engine::Vector3& point) const {
    point = engine::Vector3::Zero();
    Scene3DTouchEvent* touch = scene3DTouchEvent.Get();
    return touch && touch->HitRayPoint({sx, sy, 0.0f}, point);
}

// The result packs two nodes into one vector: x and z are the root's world position, y is the zoom
// node's local z and not a height. SetCameraRootPosition takes the same packing, so a caller that
// moves the map must pass y back unchanged to keep the zoom node where it is.
engine::Vector3 MapCameraController::GetCameraRootPosition() const {
    const engine::GameObject* zoom = m_CamerZoom.Get();
    if (!zoom) return engine::Vector3::Zero();
    const engine::Transform* root = _CameraRootTransform.Get();
    const engine::Vector3 at = root ? root->Position() : engine::Vector3::Zero();
    return {at.x, zoom->GetTransform()->LocalPosition().z, at.z};
}

void MapCameraController::SetCameraRootPosition(engine::Vector3 v) {
    RW_PATCH(MapCameraController, SetCameraRootPosition, v);
    // Limits start infinite, so with no boundary of any kind the position passes unclamped. One
    // source is chosen, in this order: the boundary set by SetBoundary, the fog rectangle if its
    // right edge is above zero, then the size of the current map.
    float xMin = -std::numeric_limits<float>::infinity();
    float xMax = std::numeric_limits<float>::infinity();
    float zMin = xMin;
    float zMax = xMax;
    if (mBoundary.isSet) {
        xMin = mBoundary.left;
        xMax = mBoundary.right;
        // The boundary's y grows down the map while world z grows up it, so the edges swap when
        // negated: top 45 and bottom 55 allow z from -55 to -45.
        zMin = -mBoundary.bottom;
        zMax = -mBoundary.top;
    } else if (fogBoundaryRect.XMax() > 0.0f) {
        xMin = fogBoundaryRect.XMin();
        xMax = fogBoundaryRect.XMax();
        zMin = -std::fabs(fogBoundaryRect.YMin());
        zMax = fogBoundaryRect.YMax();
    } else if (curMapCfg) {
        xMin = 0.0f;
        xMax = static_cast<float>(curMapCfg->width);
        zMin = -static_cast<float>(curMapCfg->height);
        zMax = 0.0f;
    }
    // When the view is larger than the area the limits can cross, and the order of the tests then
    // decides: x settles on xMin, z on zMax. With xMin 30 and xMax 20, x becomes 30. std::clamp
    // has no defined result for crossed limits.
    float x = std::min(v.x, xMax);
    x = std::max(x, xMin);
    float z = std::max(v.z, zMin);
    z = std::min(z, zMax);
    if (engine::Transform* root = _CameraRootTransform.Get()) root->SetPosition({x, 0.0f, z});
    if (engine::GameObject* zoom = m_CamerZoom.Get())
        zoom->GetTransform()->SetLocalPosition({0.0f, 0.0f, v.y});
    // The city and battle checks cast rays through the screen, so they must follow the placing of
    // both nodes; run earlier, they would judge the view before the move.
    CheckMyMainCityOutScreen();
    CheckInBattle();
    FireDragCallbacks();
}

void MapCameraController::OnStartTouch(Scene3DTouchEvent* touchEvent) {
    RW_PATCH(MapCameraController, OnStartTouch, touchEvent);
    const int w = engine::Screen::Width();
    const int h = engine::Screen::Height();
    // The fields hold other points than their names suggest: moveScaleTop is the ground under the
    // screen centre, moveScaleBottom under the middle of the left edge, moveScaleRight under the
    // middle of the bottom edge.
    GroundUnder(static_cast<float>(w / 2), static_cast<float>(h / 2), moveScaleTop);
    GroundUnder(0.0f, static_cast<float>(h / 2), moveScaleBottom);
    GroundUnder(static_cast<float>(w / 2), 0.0f, moveScaleRight);
    // World units per pixel, which MoveByFinger and ReleaseDrag multiply by. If the ground runs 25
    // units from the left edge to the centre of a screen 1000 pixels wide, this is 25 / 500 =
    // 0.05, and a drag of 100 pixels moves the map 5 units. A screen without width gives 0 and no
    // movement.
    coefficientX =
        w / 2 > 0 ? std::fabs(moveScaleBottom.x - moveScaleTop.x) / static_cast<float>(w / 2) : 0.0f;
    coefficientZ =
        h / 2 > 0 ? std::fabs(moveScaleRight.z - moveScaleTop.z) / static_cast<float>(h / 2) : 0.0f;
}

void MapCameraController::CheckTouchCamera() {
    RW_PATCH(MapCameraController, CheckTouchCamera);
    if (!isInit || !MapClickController::Instance().IsEnable()) return;
    NewChangeZoom();
    // The UI test applies while no drag is running, so a drag begun on the map goes on when the
    // finger passes over a panel.
    if (!isMove) {
        if (!engine::Input::MultiTouchEnabled()) engine::Input::SetMultiTouchEnabled(true);
        if (GetCurrentTouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
            const engine::Touch touch = engine::Input::GetTouch(0);
            if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv()) {
                const std::array<lua::LuaRef, 1> args = {env->Make(touch.position)};
                ZluaMgr::Instance().FirLuaMsg("GetMouseClick", args);
            }
            if (engine::EventSystem::IsPointerOverGameObject(touch.fingerId) && !IsPointerIgnoreUI()) {
                // Holds the whole press back from the map: later calls return early until the
                // press is lifted.
                isClickedUI = true;
                isCurMove = false;
                return;
            }
        }
        // The call that sees the release clears the flag but still returns, so letting go of a UI
        // element does not reach ReleaseDrag and fire a map click.
        if (isClickedUI) {
            if (engine::Input::GetMouseButtonUp(0) ||
                (engine::Input::TouchCount() > 0 && GestureLifted(engine::Input::GetTouch(0).phase)))
                isClickedUI = false;
            return;
        }
    }
    DragMap();
    ZoomMap();
}

void MapCameraController::DragMap() {
    RW_PATCH(MapCameraController, DragMap);
    if (IsMobile)
        MobileDragMap();
    else
        ComDragMap();
    // A zero offset means no glide. ReleaseDrag sets the target, a new press clears it, and a
    // running drag keeps it waiting.
    if (isMove || offset == engine::Vector3::Zero()) return;
    const engine::Vector3 at = GetCameraRootPosition();
    const engine::Vector3 next =
        engine::Vector3::SmoothDamp(at, offset, currentVelocity, smoothTime,
                                    std::numeric_limits<float>::infinity(), engine::Time::DeltaTime());
    SetCameraRootPosition(next);
    const engine::Vector3 placed = GetCameraRootPosition();
    // A glide whose target lies past the clamps would push against them for ever: it ends there.
    if ((next - offset).SqrMagnitude() < 0.1f || (placed == at && next != at))
        offset = engine::Vector3::Zero();
}

void MapCameraController::MoveByFinger(engine::Vector2 position) {
    const engine::Vector2 d = position - lastPos;
    const engine::Vector3 at = GetCameraRootPosition();
    // The camera moves against the finger so that the ground follows it: 100 pixels to the right
    // at 0.05 lowers x by 5.
    SetCameraRootPosition({at.x - d.x * coefficientX, at.y, at.z - d.y * coefficientZ});
    lastPos = position;
    // Any movement at all turns the press into a drag. isMove is what ReleaseDrag reads to tell a
    // drag from a click.
    if (d != engine::Vector2::Zero()) isMove = isCurMove = true;
}

void MapCameraController::FireClick(engine::Vector3 screenPos) {
    // The list is copied so that a handler may add or remove handlers while it runs. An exception
    // from one is logged and the rest are still called.
    const std::vector<ClickCallback> handlers = OnClcik;
    for (const ClickCallback& handler : handlers) {
        try {
            if (handler && !handler.IsMissing()) handler(screenPos);
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
}

void MapCameraController::ReleaseDrag(engine::Vector2 position, float motionScale, engine::Vector3 up) {
    if (!isMove) FireClick(engine::Input::MousePosition());
    // Cleared after the click test and before the glide, because DragMap does not glide while
    // isMove is set.
    isMove = false;
    lastWorldPos = {(position.x - lastPos.x) * coefficientX * motionScale, 0.0f,
                    (position.y - lastPos.y) * coefficientZ * motionScale};
    // startWorldPos is zeroed at the press, so the throw is the reverse of the last finger step:
    // 10 pixels right at 0.05 and scale 1 give -0.5 in x.
    const engine::Vector3 throwBy = startWorldPos - lastWorldPos;
    vecn = throwBy.Normalized();
    const float m = throwBy.Magnitude();
    const float z = CameraZoom();
    // The least throw that starts a glide follows the zoom, is raised to m_minThreshold and then
    // capped by m_maxThreshold, which wins if the two conflict.
    if (m > std::min(m_maxThreshold, std::max(z * m_curThreshold, m_minThreshold))) {
        const engine::Vector3 at = GetCameraRootPosition();
        // The throw's length is capped first, then scaled by a factor that depends on 1 - z: with
        // m_vecnScale 10 and zoom 0.2 the factor is 8 before its own limits apply.
        const float reach = std::min(m, m_offsetThreshold) *
                            std::clamp(m_vecnScale * (1.0f - z), m_vecnScaleMin, m_vecnScaleMax);
        offset = {at.x + vecn.x * reach, at.y, at.z + vecn.z * reach};
        currentVelocity = engine::Vector3::Zero();
    }
    upPos = up;
}

void MapCameraController::MobileDragMap() {
    RW_PATCH(MapCameraController, MobileDragMap);
    const int count = engine::Input::TouchCount();
    if (count == 1 && BitState[MapConstant::CamerMove]) {
        const engine::Touch t = engine::Input::GetTouch(0);
        switch (t.phase) {
            case engine::TouchPhase::Began:
                // Later moves and the release count if they come from this finger. IsTouchInput,
                // set by a pinch, is reset here, so the finger left over from a pinch cannot drag
                // the map until a new press begins.
                touchFingerId = t.fingerId;
                isMove = isCurMove = IsTouchInput = false;
                lastPos = t.position;
                startWorldPos = engine::Vector3::Zero();
                offset = engine::Vector3::Zero();
                break;
            case engine::TouchPhase::Moved:
                if (IsTouchInput || t.fingerId != touchFingerId) break;
                // While a city object holds the touch, lastPos still follows the finger; otherwise
                // the map would jump by the whole distance once the touch is free again.
                if (WorldMapLinks::City().IsTouchObj())
                    lastPos = t.position;
                else
                    MoveByFinger(t.position);
                break;
            case engine::TouchPhase::Ended:
                if (IsTouchInput || t.fingerId != touchFingerId) break;
                ReleaseDrag(t.position, 2.0f * CameraZoomSlideVal() + 1.0f,
                            {t.position.x, t.position.y, 0.0f});
                break;
            default:
                break;
        }
    }
    if (count > 1 && BitState[MapConstant::CamerZoom]) {
        IsTouchInput = true;
        const float d = engine::Vector2::Distance(engine::Input::GetTouch(0).position,
                                                  engine::Input::GetTouch(1).position);
        if (!iszoom) {
            // The first step is measured from the fingers' first distance, so a pinch of the
            // threshold or less never zooms.
            dis = d;
            iszoom = true;
            preZoomDistance = d;
        } else if (std::fabs(d - preZoomDistance) > MapConstant::ZoomThreshold) {
            preZoomDistance = d;
            const float z = CameraZoom();
            // Spreading the fingers lowers the zoom: from 200 to 240 pixels with a step of 0.001
            // the change is (200 - 240) * 0.001 = -0.04. Further touches beyond the first two are
            // ignored.
            SetCameraZoom(z + (dis - d) * GestureZoomStep(*this, z));
            RecordPlayerLastZoomData();
            dis = d;
        }
    } else {
        // Forgets the distance when a finger lifts, so the next pinch starts from its own spacing.
        iszoom = false;
    }
}

void MapCameraController::ComDragMap() {
    RW_PATCH(MapCameraController, ComDragMap);
    if (!BitState[MapConstant::CamerMove]) return;
    const engine::Vector3 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        isMove = isCurMove = false;
        lastPos = {mouse.x, mouse.y};
        startWorldPos = engine::Vector3::Zero();
        offset = engine::Vector3::Zero();
    } else if (engine::Input::GetMouseButton(0)) {
        MoveByFinger({mouse.x, mouse.y});
    }
    // Tested apart from the press above, so a press and release seen in the same call still end as
    // a click.
    if (engine::Input::GetMouseButtonUp(0)) ReleaseDrag({mouse.x, mouse.y}, 1.0f, mouse);
}

void MapCameraController::ApplyWheel(float axis) {
    const float z = CameraZoom();
    const float k = GestureZoomStep(*this, z);
    // A negative axis raises the zoom up to 1, a positive one lowers it down to 0, and a wheel at
    // rest records nothing. From 0.95 with a step of 0.1 the result is 1.
    if (axis < 0.0f) {
        SetCameraZoom(std::min(z + m_cameraZoomEditorThreshold * k, 1.0f));
        RecordPlayerLastZoomData();
    } else if (axis > 0.0f) {
        SetCameraZoom(std::max(z - m_cameraZoomEditorThreshold * k, 0.0f));
        RecordPlayerLastZoomData();
    }
}

void MapCameraController::ZoomMap() {
    RW_PATCH(MapCameraController, ZoomMap);
    if (!BitState[MapConstant::CamerZoom]) return;
    ApplyWheel(engine::Input::GetAxis("Mouse ScrollWheel"));
}

int MapCameraController::GetCurrentTouchCount() const {
    int count = 0;
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (!GestureLifted(engine::Input::GetTouch(i).phase)) ++count;
    return count;
}

bool MapCameraController::IsPointerIgnoreUI() const {
    return MapPointerUI::IsPointerIgnoreUI();
}

void MapCameraController::SetBoundary(float width, float height, float x, float y) {
    RW_PATCH(MapCameraController, SetBoundary, width, height, x, y);
    // Width and height are half extents: width 10 around x 100 gives the edges 90 and 110.
    mBoundary = {x + width, y + height, x - width, y - height, true};
}

void MapCameraController::ClearBounday() {
    RW_PATCH(MapCameraController, ClearBounday);
    mBoundary.isSet = false;
}

void MapCameraController::SetFogBoundary(float width, float height) {
    RW_PATCH(MapCameraController, SetFogBoundary, width, height);
    // Stores the size alone; the clamps change when CalculateFogBoundary next builds the rectangle
    // from it.
    FogWidth = width;
    FogHeight = height;
}

void MapCameraController::CalculateFogBoundary() {
    RW_PATCH(MapCameraController, CalculateFogBoundary);
    if (!IsCheckMapBoundary || !scene3DTouchEvent.Get()) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    engine::Vector3 tr, bl, c;
    GroundUnder(w, h, tr);
    GroundUnder(0.0f, 0.0f, bl);
    GroundUnder(w / 2.0f, h / 2.0f, c);
    // The limits keep the view inside the fog area, not just its centre. With scales of 1, a
    // centre at x 50, a left ground point at 30, a right one at 72 and FogWidth 200, x may run
    // from 20 to 178.
    const float xMin = (c.x - bl.x) * boundaryLeftScale;
    const float xMax = FogWidth - (tr.x - c.x) * boundaryRightScale;
    const float yMax = (c.z - tr.z) * boundaryTopScale;
    const float yMin = (c.z - bl.z) * boundaryBottomScale - FogHeight;
    fogBoundaryRect = engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    // A set boundary outranks the fog rectangle in the clamps, so no correction is needed now.
    // Otherwise the camera is placed again if it lies outside, which also runs the checks and drag
    // callbacks.
    if (mBoundary.isSet) return;
    const engine::Vector3 at = GetCameraRootPosition();
    if (at.x > xMax || at.x < xMin || at.z < yMin || at.z > yMax) SetCameraRootPosition(at);
}

void MapCameraController::SetMyCityPosition(float x, float y) {
    RW_PATCH(MapCameraController, SetMyCityPosition, x, y);
    myCityPositionX = x;
    myCityPositionY = y;
    myCityLeftX = x - myCityOffset;
    myCityRightX = x + myCityOffset;
    // The top edge has the smaller z here; the overlap test relies on that order. The box uses
    // myCityOffset as it is at this call.
    myCityTopZ = y - myCityOffset;
    myCityBottomZ = y + myCityOffset;
}

bool MapCameraController::CheckMyMainCityOutScreen() {
    RW_PATCH(MapCameraController, CheckMyMainCityOutScreen);
    // Out of screen is the answer whenever it cannot be judged: no touch handler, a city at 0, 0,
    // or a screen corner without ground.
    bool out = true;
    if (scene3DTouchEvent.Get() && (myCityPositionX != 0.0f || myCityPositionY != 0.0f)) {
        engine::Vector3 bl, tr;
        GroundUnder(0.0f, 0.0f, bl);
        GroundUnder(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()),
                    tr);
        if (bl != engine::Vector3::Zero() && tr != engine::Vector3::Zero()) {
            const auto overlaps = [](float low, float high, float from, float to) {
                // The last test catches a box larger than the view: a box from 0 to 100 has
                // neither end inside a view from 40 to 60, yet it covers it.
                return (low >= from && low <= to) || (high >= from && high <= to) ||
                       (low <= from && high >= to);
            };
            out = !(overlaps(myCityLeftX, myCityRightX, bl.x, tr.x) &&
                    overlaps(myCityTopZ, myCityBottomZ, bl.z, tr.z));
        }
    }
    if (isMyCityOutScreen != out) isMyCityOutScreen = out;
    return out;
}

void MapCameraController::CheckInBattle() {
    RW_PATCH(MapCameraController, CheckInBattle);
    if (!scene3DTouchEvent.Get()) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    engine::Vector3 centre, topLeft, topRight;
    // The battle check gets the three points together or is not called at all.
    if (GroundUnder(w / 2.0f, h / 2.0f, centre) && GroundUnder(0.0f, h, topLeft) &&
        GroundUnder(w, h, topRight))
        WorldMapLinks::Battle().CheckInBattle(centre, topLeft, topRight);
}
