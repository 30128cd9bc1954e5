// The rig's moves on command (focus, jumps, fitting points on screen, scripted views, the city's
// relocation) and its conversions between screen, UI and ground.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/messages.h"
#include "platform/core/transform.h"
#include "platform/math/vector2_int.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/controls/screens/scene_load_window.h"
#include "util/p.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_pos_tramsform.h"

// Gives a tween duration from a distance or a zoom value. Horizontal divides by 100 /
// FOCUSE_POSTION and clamps to MOVE_SPEED_MIN..MOVE_SPEED_MAX: at the default fields a distance of
// 50 gives 0.5, raised to 1. A distance of exactly 0 skips the clamp and gives 0. Vertical is not
// clamped here, so callers that need limits apply their own.
float MapCameraController::GetMoveCoefficient(MoveCoefficientType type, float v) const {
    if (type == MoveCoefficientType::vertical) return std::fabs(v * FOCUSE_INNER_CITY);
    if (v == 0.0f) return 0.0f;
    float t = v / (100.0f / FOCUSE_POSTION);
    t = std::min(t, MOVE_SPEED_MAX);
    // The lower bound is applied last, so it wins should the two limits ever be set crossed.
    t = std::max(t, MOVE_SPEED_MIN);
    return std::fabs(t);
}

// The result's z has the opposite sign to the ground's: callers negate p.z before they move the
// rig. Without elementPosTramsform the zero vector comes back.
engine::Vector3 MapCameraController::GridToGround(std::int32_t gridX, std::int32_t gridY) const {
    engine::Vector3 p{};
    if (elementPosTramsform) elementPosTramsform->PosTransform({gridX, gridY}, p);
    return p;
}

// Shared by the focus moves that run outside a sequence. The tween is kept in m_moveTween and a
// new move kills the previous one, so two of these tweens never pull the root to different
// targets.
engine::TweenPtr MapCameraController::MoveRoot(engine::Vector3 target, float duration, engine::Ease ease,
                                               Callback done) {
    engine::Transform* root = _CameraRootTransform.Get();
    if (!root) {
        // With no root there is nothing to animate, but done still runs, so a zoom step or caller
        // waiting on the move is not lost.
        if (done) done();
        return nullptr;
    }
    if (m_moveTween) m_moveTween->Kill();
    m_moveTween = engine::DOMove(root, target, duration);
    m_moveTween->SetEase(ease).SetUpdate(engine::UpdateType::Late);
    if (done) m_moveTween->OnComplete(engine::Owned(this, std::move(done)));
    return m_moveTween;
}

// x and z are ground coordinates. The duration follows the longer of the two axis distances, not
// the diagonal.
void MapCameraController::FocusPostion(float x, float z, Callback callBack) {
    RW_PATCH(MapCameraController, FocusPostion, x, z, callBack);
    const engine::Vector3 at = GetCameraRootPosition();
    const float dx = std::fabs(x - at.x);
    const float dz = std::fabs(z - at.z);
    // When both axes are within half a unit the move counts as finished: no tween is made and the
    // callback runs before this method returns. VerifyCityPostion relies on this when it has no
    // shift to apply.
    if (dx < 0.5f && dz < 0.5f) {
        if (callBack) callBack();
        return;
    }
    offset = engine::Vector3::Zero();
    MoveRoot({x, 0.0f, z}, GetMoveCoefficient(MoveCoefficientType::horizontal, std::max(dx, dz)),
             engine::Ease::OutCubic, std::move(callBack));
}

// Moves to a ground point, then changes to a level taken from the jump table. While m_IsZoomAuto
// is set the request is dropped, though offset has already been cleared.
void MapCameraController::FocusInnerCityPostion(float x, float z, bool isJump) {
    RW_PATCH(MapCameraController, FocusInnerCityPostion, x, z, isJump);
    offset = engine::Vector3::Zero();
    if (m_IsZoomAuto) return;
    if (m_CameraJumpAngleOfView.empty()) {
        P::LogError("FocusInnerCityPostion: no jump entries (out of range)");
        return;
    }
    const CameraJumpAngleOfView* chosen = &m_CameraJumpAngleOfView.front();
    // A jump takes the first entry. Otherwise the first entry above the current level is taken,
    // which relies on m_key ascending: with keys 2, 4, 6, level 3 goes to 4, while level 6 finds
    // nothing higher and falls back to 2.
    if (!isJump && _CurZoomType < m_CameraJumpAngleOfView.back().m_key) {
        for (const CameraJumpAngleOfView& view : m_CameraJumpAngleOfView) {
            if (view.m_key > _CurZoomType) {
                chosen = &view;
                break;
            }
        }
    }
    // The key is copied out so that the delayed zoom step holds no pointer into the jump table,
    // which could have changed by the time the move ends.
    const std::int32_t key = chosen->m_key;
    const auto zoomStep = [this, key] { ChangeCameraZoom(key, 0.0f, nullptr); };
    const engine::Vector3 at = GetCameraRootPosition();
    const engine::Vector3 target{x, 0.0f, z};
    const engine::Vector3 flat{at.x, 0.0f, at.z};
    // Compares squared lengths, so the limit is 100 ground units. Height is left out on both
    // sides.
    if ((target - flat).SqrMagnitude() > 10000.0f) {
        // Far: an immediate move. The depth keeps its value across it (the zoom step that follows
        // sets the new one).
        JumpFocusPostion(x, -z);
        zoomStep();
        return;
    }
    const float dx = std::fabs(x - at.x);
    const float dz = std::fabs(z - at.z);
    // MOVE_FOCUS_SPEED_MAX caps the duration in spite of its name: lowering it makes the move
    // faster. The zoom step starts when the move completes.
    MoveRoot(
        target,
        std::min(GetMoveCoefficient(MoveCoefficientType::horizontal, std::max(dx, dz)), MOVE_FOCUS_SPEED_MAX),
        engine::Ease::Linear, zoomStep);
}

void MapCameraController::FocusChangeCameraZoom(std::int32_t gridX, std::int32_t gridY) {
    RW_PATCH(MapCameraController, FocusChangeCameraZoom, gridX, gridY);
    const engine::Vector3 p = GridToGround(gridX, gridY);
    FocusInnerCityPostion(p.x, -p.z, false);
}

// Moves to a ground point, then changes to toType. moveCallBack is handed to ChangeCameraZoom and
// is not run on arrival. If m_IsZoomAuto is set the method returns without calling it, so callers
// can't count on it.
void MapCameraController::JumpWorldPostion(float x, float z, std::int32_t toType, float tempOffset,
                                           Callback moveCallBack) {
    RW_PATCH(MapCameraController, JumpWorldPostion, x, z, toType, tempOffset, moveCallBack);
    offset = engine::Vector3::Zero();
    if (m_IsZoomAuto) return;
    auto zoomStep = [this, toType, tempOffset, moveCallBack = std::move(moveCallBack)] {
        ChangeCameraZoom(toType, tempOffset, moveCallBack);
    };
    const engine::Vector3 at = GetCameraRootPosition();
    const engine::Vector3 target{x, 0.0f, z};
    // Far here means more than 200 ground units, twice the limit of FocusInnerCityPostion. The
    // root is placed at once and the zoom step waits 0.4 on a timer instead of following directly.
    if ((target - engine::Vector3{at.x, 0.0f, at.z}).SqrMagnitude() > 40000.0f) {
        JumpFocusPostion(x, -z);
        TimerManager::GetInstance();  // its frames run the timer
        // The rig's own timer: stopped when the rig goes, and skipped should it run after.
        TimerManager::StopTimer(m_jumpZoomTimer);
        // The timer of an earlier far jump was stopped just before this assignment. Overwriting it
        // while it was pending would lose the handle needed to stop it.
        m_jumpZoomTimer = TimerCallBack::FromCallable(engine::Owned(this, std::move(zoomStep)));
        TimerManager::StartTimer(m_jumpZoomTimer, 0.4f);
        return;
    }
    const float dx = std::fabs(x - at.x);
    const float dz = std::fabs(z - at.z);
    MoveRoot(
        target,
        std::min(GetMoveCoefficient(MoveCoefficientType::horizontal, std::max(dx, dz)), MOVE_FOCUS_SPEED_MAX),
        engine::Ease::Linear, std::move(zoomStep));
}

// mapY runs against the ground's z, so a caller holding a ground z passes -z: a z of 30 arrives as
// -30 and is turned back into 30.
void MapCameraController::JumpFocusPostion(float x, float mapY) {
    RW_PATCH(MapCameraController, JumpFocusPostion, x, mapY);
    SetCameraRootPosition({x, CameraZoomVal(), -mapY});
}

void MapCameraController::JumpFocusEntity(std::int32_t slotId) {
    RW_PATCH(MapCameraController, JumpFocusEntity, slotId);
    // An unknown slot leaves the camera where it is. The entity's position is already in ground
    // coordinates, so z keeps its sign here, unlike a GridToGround result.
    if (WorldMapSystem::SceneEntityBase* entity = SceneElementRegistry::Get(slotId)) {
        const engine::Vector3 p = entity->Pos();
        SetCameraRootPosition({p.x, CameraZoomVal(), p.z});
    }
}

void MapCameraController::LookAtMap(engine::Vector3 screenPos) {
    RW_PATCH(MapCameraController, LookAtMap, screenPos);
    engine::Vector3 w;
    // The level test comes first, so at or below CameraClickZoomVal no ray is cast. A screen point
    // that misses the map plane is ignored too.
    if (_CurZoomType > CameraClickZoomVal && Scene2World(screenPos, w))
        JumpWorldPostion(w.x, w.z, MapConstant::World, 0.0f, nullptr);
}

void MapCameraController::SettleCityPostion(std::int32_t gridX, std::int32_t gridY, std::int32_t slotId,
                                            std::int32_t newSlotId) {
    RW_PATCH(MapCameraController, SettleCityPostion, gridX, gridY, slotId, newSlotId);
    const engine::Vector3 p = GridToGround(gridX, gridY);
    // The loading window takes settle as a callback, and the rig may be gone when it runs. Hence
    // the Ref checked inside the lambda instead of a bare this, and the target p computed
    // beforehand and captured by value.
    engine::Ref<MapCameraController> self = this;
    const auto settle = [self, p] {
        MapCameraController* rig = self.Get();
        if (!rig) return;
        WorldMapLinks::Game().ClearEnterWorldMap();
        rig->_OldZoomType = MapConstant::OutExtra;
        rig->SetCameraRootPosition({p.x, rig->CameraZoomVal(), -p.z});
        rig->ResetMainCityEndCall();
    };
    if (SceneLoadWindow* window = SceneLoadWindow::Instance())
        window->ShowJpgView(settle, 0.0f, true);
    else
        settle();  // without a loading screen the move is made at once
}

void MapCameraController::ResetMainCityEndCall() {
    RW_PATCH(MapCameraController, ResetMainCityEndCall);
    WorldMapLinks::Game().ShowMainCity();
    WorldMapLinks::City().ShowHint("迁城成功");
}

// Shifts the view just enough to bring a box of ground points on screen. The ground under the
// bottom left and top right screen corners serves as the visible range. If either corner misses
// the plane, both shifts stay 0 and FocusPostion ends at once.
void MapCameraController::VerifyCityPostion(engine::Vector3 top, engine::Vector3 bottom, engine::Vector3 left,
                                            engine::Vector3 right) {
    RW_PATCH_OVERLOAD(MapCameraController, VerifyCityPostion, 0, top, bottom, left, right);
    engine::Vector3 bl, tr;
    float dx = 0.0f;
    float dz = 0.0f;
    const bool blHit = Scene2World({0.0f, 0.0f, 0.0f}, bl);
    const bool trHit = Scene2World(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()), 0.0f},
        tr);
    if (blHit && trHit && bl != engine::Vector3::Zero() && tr != engine::Vector3::Zero()) {
        // On each axis one side takes precedence: a box wider than the view is aligned by its
        // right edge, a taller one by its bottom edge.
        if (right.x > tr.x)
            dx = right.x - tr.x;
        else if (left.x < bl.x)
            dx = left.x - bl.x;
        if (bottom.z < bl.z)
            dz = bottom.z - bl.z;
        else if (top.z > tr.z)
            dz = top.z - tr.z;
        // Only a shift to the right gets extra room: with right.x 53 and tr.x 50, dx becomes 3 +
        // 1.8 = 4.8.
        if (dx > 0.0f) dx += 1.8f;
    }
    const engine::Vector3 at = GetCameraRootPosition();
    FocusPostion(at.x + dx, at.z + dz, nullptr);
}

// Does the fitting in screen pixels, inside the ShowVector margins. pos1 is tested against the
// left and top limits and pos2 against the right and bottom ones, so pos1 must be the upper left
// point on screen.
void MapCameraController::VerifyCityPostion(engine::Vector3 pos1, engine::Vector3 pos2) {
    RW_PATCH_OVERLOAD(MapCameraController, VerifyCityPostion, 1, pos1, pos2);
    engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Vector3 s1 = camera->WorldToScreenPoint(pos1);
    const engine::Vector3 s2 = camera->WorldToScreenPoint(pos2);
    const engine::Vector3 c = (s1 + s2) * 0.5f;
    const float top = ShowVector.x, bottom = ShowVector.y, left = ShowVector.z, right = ShowVector.w;
    float dx = 0.0f;
    float dy = 0.0f;
    // On a screen 1080 wide with a right margin of 190 the limit is 890, so a point at 950 gives
    // dx = 60.
    if (s2.x > w - right)
        dx = s2.x - (w - right);
    else if (s1.x < left)
        dx = s1.x - left;
    if (s2.y < bottom)
        dy = s2.y - bottom;
    else if (s1.y > h - top)
        dy = s1.y - (h - top);
    // The pixel shift is turned into a ground shift by casting rays at the points' middle before
    // and after it, since the ground length of a pixel depends on the view. That difference is
    // then added to the ground point under the screen centre.
    engine::Vector3 a, b, g;
    Scene2World({c.x, c.y, 0.0f}, a);
    Scene2World({c.x + dx, c.y + dy, 0.0f}, b);
    Scene2World({w / 2.0f, h / 2.0f, 0.0f}, g);
    const engine::Vector3 target = g + (b - a);
    FocusPostion(target.x, target.z, nullptr);
}

void MapCameraController::SetShowRect(engine::RectTransform* rect) {
    RW_PATCH(MapCameraController, SetShowRect, rect);
    if (!rect) return;
    const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();  // bl, tl, tr, br
    engine::Camera* ui = GetUICamera();
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(ui, corners[1]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(ui, corners[3]);
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Screen y grows upwards, so the top margin is measured down from h. On a 1080 x 1920 screen,
    // a rectangle from (0, 1610) to (890, 430) gives 310, 430, 0, 190.
    ShowVector = {h - a.y, b.y, a.x, w - b.x};
}

// Moves first and zooms afterwards, all in one sequence that replaces the previous one. Without a
// root it returns and callBack is not run.
void MapCameraController::SetPos2ScreenCenter(std::int32_t gridX, std::int32_t gridY, Callback callBack) {
    RW_PATCH(MapCameraController, SetPos2ScreenCenter, gridX, gridY, callBack);
    engine::Transform* root = _CameraRootTransform.Get();
    if (!root) return;
    const engine::Vector3 p = GridToGround(gridX, gridY);
    const engine::Vector3 target{p.x, 0.0f, pos2ScreenFocusOffset - p.z};
    const engine::Vector3 at = GetCameraRootPosition();
    const float zoomGap = std::fabs(pos2ScreenFocusZoom - CameraZoom());
    float t = GetMoveCoefficient(MoveCoefficientType::vertical, pos2ScreenFocusZoom);
    // At the default fields 0.8 * 2 = 1.6 is raised to 2. A value above the maximum is not cut to
    // it but replaced by a short 0.1.
    if (t < FOCUSE_INNER_CITY_MIX) t = FOCUSE_INNER_CITY_MIX;
    if (t > FOCUSE_INNER_CITY_MAX) t = 0.1f;
    auto move =
        engine::DOMove(root, target,
                       GetMoveCoefficient(MoveCoefficientType::horizontal,
                                          std::max(std::fabs(p.x - at.x), std::fabs(target.z - at.z))));
    move->SetEase(engine::Ease::Linear);
    if (m_sequence) m_sequence->Kill();
    auto sequence = engine::DOTween::Sequence();
    sequence->Append(move);
    sequence->AppendInterval(zoomGap * pos2ScreenAppendDelay);
    // The zoom is started from a callback, so the sequence does not wait for it. With a zoom gap
    // of 0.6 and default fields, it starts 0.06 after the move and callBack runs 0.3 later, while
    // the zoom of duration 2 is still going.
    sequence->AppendCallback(engine::Owned(this, [this, t] {
        if (m_zoomTween) m_zoomTween->Kill();
        m_zoomTween = ZoomTween(pos2ScreenFocusZoom, t);
    }));
    sequence->AppendInterval(std::min(pos2ScreenScaleDelayMax, pos2ScreenScaleDelay * zoomGap));
    sequence->AppendCallback(engine::Unowned([callBack = std::move(callBack)] {
        if (callBack) callBack();
    }));
    sequence->SetTarget(this);
    m_sequence = sequence;
}

void MapCameraController::SetCurCameraPos() {
    RW_PATCH(MapCameraController, SetCurCameraPos);
    const engine::Vector3 at = GetCameraRootPosition();
    // recordCurPos is a 2D vector whose y holds the ground z; RestoreCurCameraPos unpacks it the
    // same way.
    recordCurPos = {at.x, at.z};
    recordCurZoom = CameraZoom();
}

// Runs in the reverse order of SetPos2ScreenCenter: zoom first, then the move. Here the zoom tween
// is appended to the sequence itself, so the move waits until it has finished.
void MapCameraController::RestoreCurCameraPos() {
    RW_PATCH(MapCameraController, RestoreCurCameraPos);
    float t =
        std::max(GetMoveCoefficient(MoveCoefficientType::vertical, recordCurZoom), FOCUSE_INNER_CITY_MIX);
    if (t > FOCUSE_INNER_CITY_MAX) t = 0.1f;
    const engine::Vector3 at = GetCameraRootPosition();
    const float moveTime =
        GetMoveCoefficient(MoveCoefficientType::horizontal,
                           std::max(std::fabs(recordCurPos.x - at.x), std::fabs(recordCurPos.y - at.z)));
    // Both are stopped first, since either could still be changing the zoom against the new tween.
    if (m_zoomTween) m_zoomTween->Kill();
    if (m_sequence) m_sequence->Kill();
    auto sequence = engine::DOTween::Sequence();
    sequence->Append(ZoomTween(recordCurZoom, t));
    sequence->AppendInterval(std::fabs(recordCurZoom - CameraZoom()) * pos2ScreenAppendDelay);
    // moveTime is fixed when the restore is requested, but recordCurPos is read only when this
    // step runs.
    sequence->AppendCallback(engine::Owned(this, [this, moveTime] {
        MoveRoot({recordCurPos.x, 0.0f, recordCurPos.y}, moveTime, engine::Ease::Linear, nullptr);
    }));
    sequence->SetTarget(this);
    m_sequence = sequence;
}

bool MapCameraController::Scene2World(engine::Vector3 screenPos, engine::Vector3& worldPos) const {
    // Cleared up front, so a missing camera or a ray that misses the plane leaves zero along with
    // the false result.
    worldPos = engine::Vector3::Zero();
    const engine::Camera* camera = m_camera.Get();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screenPos);
    float enter = 0.0f;
    if (!mapPlane.Raycast(ray, enter)) return false;
    worldPos = ray.GetPoint(enter);
    return true;
}

bool MapCameraController::UI2World(engine::Transform* uiObject, engine::Camera* uiCamera,
                                   engine::Vector3& worldPos) const {
    worldPos = engine::Vector3::Zero();
    if (!uiObject) return false;
    // Goes through screen space: uiCamera projects the object to pixels, then the map camera's ray
    // through that pixel finds the ground.
    const engine::Vector2 s =
        engine::RectTransformUtility::WorldToScreenPoint(uiCamera, uiObject->Position());
    return Scene2World({s.x, s.y, 0.0f}, worldPos);
}

// Besides converting, this moves target over worldObject's place on screen. On false, target keeps
// its old position, so the caller has to hide it if it should not stay there.
bool MapCameraController::WorldToScreenPoint(engine::Transform* worldObject, engine::RectTransform* rect,
                                             engine::Transform* target) {
    RW_PATCH(MapCameraController, WorldToScreenPoint, worldObject, rect, target);
    // Looked up by tag on first use and kept. The search repeats on later calls for as long as no
    // camera is held.
    if (!_uiCamera.Get())
        if (engine::GameObject* go = engine::FindWithTag("UICamera"))
            _uiCamera = go->GetComponent<engine::Camera>();
    engine::Camera* camera = m_camera.Get();
    if (!worldObject || !rect || !target || !camera) return false;
    const engine::Vector3 s = camera->WorldToScreenPoint(worldObject->Position());
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {s.x, s.y}, _uiCamera.Get(),
                                                                          local) ||
        !rect->GetRect().Contains(local))  // only while the point lies in the rectangle
        return false;
    // local is measured in rect's own space, so target lands in the right place only if its parent
    // shares that space.
    target->SetLocalPosition({local.x, local.y, 0.0f});
    return true;
}

engine::Vector3 MapCameraController::GetScreenCenterPosition() const {
    engine::Vector3 p;
    GroundUnder(static_cast<float>(engine::Screen::Width()) / 2.0f,
                static_cast<float>(engine::Screen::Height()) / 2.0f, p);
    return p;
}

float MapCameraController::GetCameraOffsetZ() const {
    if (m_CameraAngleOfView.size() < 2) {
        P::LogError("GetCameraOffsetZ: fewer than two zoom levels (out of range)");
        return 0.0f;
    }
    const float near = m_CameraAngleOfView[MapConstant::InternalExtra].m_ZoomCurve;
    const float next = m_CameraAngleOfView[MapConstant::Internal].m_ZoomCurve;
    // Falls linearly from 2 at the near depth to 0 at the next one: with depths -380 and -480, a
    // camera at -430 gives (1 - 50 / 100) * 2 = 1. Beyond the next depth it turns negative. The
    // two depths must differ, as their gap is the divisor.
    return (1.0f - std::fabs(CameraZoomVal() - near) / std::fabs(next - near)) * 2.0f;
}

void MapCameraController::ShowWorldUICamera() {
    RW_PATCH(MapCameraController, ShowWorldUICamera);
    engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    // Finds the object by name under the map camera and does not use m_WorldUICamera, so renaming
    // or moving that child would leave this call without effect.
    if (engine::Transform* child = camera->GetGameObject()->GetTransform()->Find("WorldUICamera"))
        child->GetGameObject()->SetActive(true);
}
