// The action camera rig: follow, shake, zoom, jumps and the map framework's frame callbacks.

#include "modes/action/act_camera_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/mono/map_cs_update_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene_links.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/script_binder.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"
#include "worldmap/core/map/scene_3d_element_event.h"

namespace {
// The key that jumps the zoom back to 0 (a developer's shortcut kept from the original rig).
constexpr auto kActCameraResetKey = static_cast<engine::KeyCode>('h');

// Tags of UI objects that let a touch through to the map, for a hit on the UI layer in
// IsPointerIgnoreUI.
bool ActIgnoreTag(const engine::GameObject* go) {
    return go->CompareTag("worldMapIgnoreUI") || go->CompareTag("WorldMapBeforeClickUI") ||
           go->CompareTag("WorldMapAfterClickUI");
}
}  // namespace

ActCameraController::ActCameraController() = default;

ActCameraController::~ActCameraController() = default;

// Moves the rig and keeps the value, which FollowTarget falls back on when there is no role.
void ActCameraController::SetPosition(engine::Vector3 value) {
    _Position = value;
    GetTransform()->SetLocalPosition(value);
}

void ActCameraController::SetAngle(engine::Vector3 value) {
    _Angle = value;
    GetTransform()->SetLocalEulerAngles(value);
}

void ActCameraController::Start() {
    RW_PATCH(ActCameraController, Start);
    MapCamera = GetGameObject()->GetComponentInChildren<engine::Camera>(true);
    // The mask as the camera starts out; SetImmersive builds on it and goes back to it.
    if (engine::Camera* cam = MapCamera.Get()) NormalCullingMask = cam->CullingMask();
    Scene3DElementEvent* touch = GetGameObject()->GetComponent<Scene3DElementEvent>();
    if (!touch) touch = GetGameObject()->AddComponent<Scene3DElementEvent>();
    _TouchData = touch;
    touch->OnInit(MapCamera.Get(), engine::LayerMask::GetMask({"Soldier"}));
    // The zoom and shake nodes, when the template does not name them: the first child and its own.
    engine::Transform* root = GetTransform();
    // Following moves the root, zooming its child and shaking the grandchild. As each writes the
    // local position of its own node, none overwrites another.
    if (!m_CamerZoom && root->ChildCount() > 0) m_CamerZoom = root->GetChild(0);
    if (!m_ShakeCamer && m_CamerZoom && m_CamerZoom->ChildCount() > 0)
        m_ShakeCamer = m_CamerZoom->GetChild(0);
    // The links are not cleared in OnDestroy, so they hold a Ref instead of a bare pointer: once
    // the rig is gone, a shake does nothing and a point conversion returns zero.
    ActSceneLinks::Get().shakeCamera = [self = engine::Ref<ActCameraController>(this)](float range,
                                                                                       float time) {
        if (ActCameraController* cam = self.Get()) cam->SetShake(range, time);
    };
    ActSceneLinks::Get().worldToUIPoint = [self = engine::Ref<ActCameraController>(this)](
                                              engine::Vector3 world, engine::Transform* parent) {
        ActCameraController* cam = self.Get();
        return cam ? cam->WorldToUIPoint(world, parent) : engine::Vector2{};
    };
}

// Drives the map framework's physics step, through which registered objects such as
// ActBoxSizeModule get their FixedUpdate.
void ActCameraController::FixedUpdate() {
    RW_PATCH(ActCameraController, FixedUpdate);
    MapCsUpdateMgr::FixedUpdate();
}

void ActCameraController::Update() {
    RW_PATCH(ActCameraController, Update);
    if (engine::Input::GetKeyDown(kActCameraResetKey)) JumpCameraZoom(0.0f);
    TouchCheck();
    MapCsUpdateMgr::Update();
    if (ActSceneLinks::Get().updateFloatingTexts) ActSceneLinks::Get().updateFloatingTexts();
}

// The role's local position plus the offset becomes the rig's local position, so both must be
// placed in matching parent spaces. Without a role the rig stays where it is.
engine::Vector3 ActCameraController::FollowTarget() const {
    const engine::Transform* role = mainRole.Get();
    return role ? role->LocalPosition() + followPos : _Position;
}

void ActCameraController::LateUpdate() {
    RW_PATCH(ActCameraController, LateUpdate);
    // While locked, the move tween owns the position and following would overwrite it. Unlocked
    // and without a role, the frame ends here, before the shake and the framework's late update.
    if (!IsLockCamera) {
        if (!mainRole) return;
        SetPosition(FollowTarget());
    }
    // Assigned, not added, so the offsets of successive frames don't pile up.
    if (engine::Transform* shake = m_ShakeCamer.Get()) shake->SetLocalPosition(shakeCamera.TryShakeCamera());
    MapCsUpdateMgr::LateUpdate();
}

void ActCameraController::OnDestroy() {
    RW_PATCH(ActCameraController, OnDestroy);
    // Both tweens write to this rig, so they are stopped before it goes.
    if (m_zoomTween) m_zoomTween->Kill();
    if (m_moveTween) m_moveTween->Kill();
    MapCsUpdateMgr::Instance().Reset();
    if (ActSceneLinks::Get().removeAllFloatingTexts) ActSceneLinks::Get().removeAllFloatingTexts();
}

void ActCameraController::InitCamera(engine::Vector3 pos, engine::Vector3 follow, engine::Vector3 angle) {
    RW_PATCH(ActCameraController, InitCamera, pos, follow, angle);
    // followPos takes effect once a role is set. cameraAngle is the resting angle: jumps turn away
    // from it and CancelLockCamera turns back to it.
    cameraPos = pos;
    followPos = follow;
    cameraAngle = angle;
    SetPosition(pos);
    SetAngle(angle);
}

void ActCameraController::SetFollowPlayer(ActPlayerEntity* entity) {
    RW_PATCH(ActCameraController, SetFollowPlayer, entity);
    player = entity;
    // A null entity ends the following, and the rig keeps its last position.
    mainRole = entity ? entity->transform.Get() : nullptr;
}

void ActCameraController::SetShake(float shakeRange, float shakeTime) {
    RW_PATCH(ActCameraController, SetShake, shakeRange, shakeTime);
    shakeCamera.SetShake(shakeRange, shakeTime);
}

void ActCameraController::SetImmersive(bool isImmersive) {
    RW_PATCH(ActCameraController, SetImmersive, isImmersive);
    if (engine::Camera* cam = MapCamera.Get()) {
        // Starts from the stored mask, not the camera's current one, so repeated calls give the
        // same result. Layer 8, for example, would clear bit 256. The test for a negative layer
        // avoids shifting by -1 when the name is unknown.
        std::int32_t mask = NormalCullingMask;
        const int worldMap = engine::LayerMask::NameToLayer("WorldMap");
        if (isImmersive && worldMap >= 0) mask &= ~(1 << worldMap);
        cam->SetCullingMask(mask);
    }
    if (ActSceneLinks::Get().setBattleUIActive) ActSceneLinks::Get().setBattleUIActive(!isImmersive);
}

void ActCameraController::SetCameraZoom(float v) {
    RW_PATCH(ActCameraController, SetCameraZoom, v);
    // The incoming value is compared before clamping. One below LowestZoom therefore passes this
    // test again and again, and is clamped to the same result.
    if (v == m_OldZoom) return;
    // The upper limit is applied last and so wins: ZoomOf can give a LowestZoom above 1, and the
    // zoom then ends at 1. std::clamp would be undefined with its bounds crossed like that.
    v = std::min(std::max(v, LowestZoom), 1.0f);
    m_currentZoom = m_OldZoom = v;
    // Zoom 0 puts the node at LOWEST_Y and zoom 1 at HIGHEST_Y, linear in between. With ends of 10
    // and 30, say, a zoom of 0.25 gives 15.
    if (engine::Transform* zoom = m_CamerZoom.Get())
        zoom->SetLocalPosition({0.0f, 0.0f, LOWEST_Y + (HIGHEST_Y - LOWEST_Y) * v});
}

// Turns a height into a zoom factor, the reverse of the mapping in SetCameraZoom. With ends of 10
// and 30, a height of 15 gives 5 / 20 = 0.25. Distance counts the same on either side of LOWEST_Y
// and the result may exceed 1, so SetCameraZoom has to clamp it. Equal ends give 0 instead of a
// division by zero.
float ActCameraController::ZoomOf(float y) const {
    const float range = std::fabs(HIGHEST_Y - LOWEST_Y);
    return range > 0.0f ? std::fabs(y - LOWEST_Y) / range : 0.0f;
}

void ActCameraController::InitCameraZoom(float y) {
    RW_PATCH(ActCameraController, InitCameraZoom, y);
    SetCameraZoom(ZoomOf(y));
}

// val is a height, like the argument of InitCameraZoom and JumpCameraZoom, while LowestZoom holds
// the factor made from it.
void ActCameraController::SetLowestZoom(float val) {
    RW_PATCH(ActCameraController, SetLowestZoom, val);
    LowestZoom = ZoomOf(val);
    if (CameraZoom() < LowestZoom) JumpCameraZoom(val);
}

void ActCameraController::JumpCameraZoom(float val) {
    RW_PATCH(ActCameraController, JumpCameraZoom, val);
    // Keeps TouchCheck away from the zoom until the tween completes. val is a height that ZoomOf
    // converts, not a factor.
    IsLockZoom = true;
    // The running jump is stopped first, or two tweens would write the zoom in the same frames.
    if (m_zoomTween) m_zoomTween->Kill();
    m_zoomTween = engine::DOTween::To(engine::Owned(this, [this] { return CameraZoom(); }),
                                      engine::Owned(this, [this](const float& v) { SetCameraZoom(v); }),
                                      ZoomOf(val), kJumpZoomTime);
    m_zoomTween->SetTarget(this);
    m_zoomTween->OnComplete(engine::Owned(this, [this] { IsLockZoom = false; }));
}

void ActCameraController::JumpWorldPostion(engine::Vector3 worldPosition, engine::Vector3 angle, float time) {
    RW_PATCH(ActCameraController, JumpWorldPostion, worldPosition, angle, time);
    // Stays set after the jump arrives: completion only logs, so the rig holds the spot, without
    // following or touch zoom, until CancelLockCamera has run its course.
    IsLockCamera = true;
    const engine::Vector3 start = Position();
    // Progress shared by the getter and the setter; it lives on the heap because both lambdas
    // outlast this call.
    auto t = std::make_shared<float>(0.0f);
    if (m_moveTween) m_moveTween->Kill();
    m_moveTween = engine::DOTween::To([t] { return *t; },
                                      engine::Owned(this,
                                                    [this, t, start, worldPosition, angle](const float& v) {
                                                        *t = v;
                                                        // The tween runs from 0 to 1 and the curve shapes
                                                        // it. The clamp cuts off overshoot, so the rig never
                                                        // passes its target. With e = 0.25, a move from x =
                                                        // 0 to x = 10 stands at 2.5.
                                                        const float e = std::clamp(
                                                            moveAnimationCurve.Evaluate(v), 0.0f, 1.0f);
                                                        SetPosition(start + (worldPosition - start) * e);
                                                        // The angles are blended axis by axis as plain
                                                        // numbers, so going from 350 to 10 turns back
                                                        // through 180.
                                                        SetAngle(cameraAngle + (angle - cameraAngle) * e);
                                                    }),
                                      1.0f, time);
    m_moveTween->SetTarget(this);
    m_moveTween->OnComplete([] { P::LogError(fmt::format(kJumpLog, engine::Time::RealtimeSinceStartup())); });
}

void ActCameraController::CancelLockCamera(float time) {
    RW_PATCH(ActCameraController, CancelLockCamera, time);
    // Without a lock the rig already follows, and there is nothing to return from.
    if (!IsLockCamera) return;
    const engine::Vector3 start = Position();
    const engine::Vector3 startAngle = Angle();
    auto t = std::make_shared<float>(0.0f);
    if (m_moveTween) m_moveTween->Kill();
    m_moveTween = engine::DOTween::To([t] { return *t; },
                                      engine::Owned(this,
                                                    [this, t, start, startAngle](const float& v) {
                                                        *t = v;
                                                        const float e = std::clamp(
                                                            moveAnimationCurve.Evaluate(v), 0.0f, 1.0f);
                                                        // The target is read anew at each step, so the rig
                                                        // closes in on a role that keeps moving. Once e
                                                        // reaches 1, the position is the one LateUpdate
                                                        // would set, and the hand-over shows no jump.
                                                        SetPosition(start + (FollowTarget() - start) * e);
                                                        SetAngle(startAngle + (cameraAngle - startAngle) * e);
                                                    }),
                                      1.0f, time);
    m_moveTween->SetTarget(this);
    m_moveTween->OnComplete(engine::Owned(this, [this] {
        P::LogError(fmt::format(kCancelLog, engine::Time::RealtimeSinceStartup()));
        // Released only at the end; any earlier and LateUpdate would overwrite the tween's
        // position with the follow position.
        IsLockCamera = false;
    }));
}

void ActCameraController::TouchCheck() {
    if (IsLockCamera || IsLockZoom) return;
    if (!engine::Input::MultiTouchEnabled()) engine::Input::SetMultiTouchEnabled(true);
    const int count = engine::Input::TouchCount();
    // Counts the fingers still down; a touch that ended this frame is still in the list but can't
    // start a press.
    int active = 0;
    for (int i = 0; i < count; ++i) {
        const engine::TouchPhase ph = engine::Input::GetTouch(i).phase;
        active += ph != engine::TouchPhase::Ended && ph != engine::TouchPhase::Canceled;
    }
    if (active > 0) {
        const engine::Touch first = engine::Input::GetTouch(0);
        // A press belongs to the UI when its first finger lands on a UI object that is not marked
        // as see-through. It is decided at the Began phase, so a finger that slides onto the UI
        // later doesn't stop a zoom.
        if (first.phase == engine::TouchPhase::Began &&
            engine::EventSystem::IsPointerOverGameObject(first.fingerId) && !IsPointerIgnoreUI()) {
            isClickedUI = true;
            return;
        }
    }
    if (!isClickedUI) {
        ZoomMap();
        return;
    }
    // The press is over when the first finger or the mouse button lifts. This frame still doesn't
    // zoom; the next one may.
    const bool firstEnded = count > 0 && (engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended ||
                                          engine::Input::GetTouch(0).phase == engine::TouchPhase::Canceled);
    if (engine::Input::GetMouseButtonUp(0) || firstEnded) isClickedUI = false;
}

// True when the map may use the touch. The hits are read in list order: the first one on the UI
// layer decides by its three tags, while a hit on another layer counts only with
// "worldMapIgnoreUI". No hit at all leaves the touch to the map, and hits that settle nothing keep
// it from the map.
bool ActCameraController::IsPointerIgnoreUI() {
    RW_PATCH(ActCameraController, IsPointerIgnoreUI);
    const engine::Vector2 at =
        engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Vector2{0.0f, 0.0f};
    const std::vector<engine::Graphic*> hits = engine::EventSystem::RaycastAll(at);
    touchUIResults.assign(hits.begin(), hits.end());
    if (hits.empty()) return true;
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    for (const engine::Graphic* hit : hits) {
        const engine::GameObject* go = hit->GetGameObject();
        if (go->Layer() == uiLayer) return ActIgnoreTag(go);
        if (go->CompareTag("worldMapIgnoreUI")) return true;
    }
    return false;
}

// The step grows with the zoom factor, so zooming is finer near 0. The lower bound takes over
// there, since the product itself falls to 0.
float ActCameraController::ZoomStep() const {
    return std::clamp(m_cameraZoomThreshold * CameraZoom(), m_cameraZoomThresholdMin,
                      m_cameraZoomThresholdMax);
}

void ActCameraController::ZoomMap() {
    RW_PATCH(ActCameraController, ZoomMap);
    // The pinch may change the zoom, so the wheel branches below call ZoomStep again instead of
    // sharing this value.
    Pinch(ZoomStep());
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    // A negative wheel value raises the factor and a positive one lowers it. The limits here are 0
    // and 1; SetCameraZoom still applies LowestZoom.
    if (wheel < 0.0f) {
        SetCameraZoom(std::min(CameraZoom() + m_cameraZoomEditorThreshold * ZoomStep(), 1.0f));
    } else if (wheel > 0.0f) {
        SetCameraZoom(std::max(CameraZoom() - m_cameraZoomEditorThreshold * ZoomStep(), 0.0f));
    }
}

void ActCameraController::Pinch(float step) {
    if (engine::Input::TouchCount() < 2) {
        // Lifting a finger ends the pinch, so the next one measures its starting distance afresh.
        iszoom = false;
        return;
    }
    IsTouchInput = true;
    const engine::Vector2 a = engine::Input::GetTouch(0).position;
    const engine::Vector2 b = engine::Input::GetTouch(1).position;
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    // The first frame with two fingers only records their distance. Zooming at once would use the
    // distance left over from an earlier pinch and make the view jump.
    if (!iszoom) {
        dis = d;
        iszoom = true;
        preZoomDistance = 0.0f;
        return;
    }
    // Small movements are held back until the distance differs from the last applied one by more
    // than the threshold; dis stays put meanwhile, so the whole movement is then applied. Going
    // from 200 to 190 adds 10 * step, and spreading the fingers lowers the factor. As
    // preZoomDistance starts at 0, the first comparison is with the full distance.
    if (std::fabs(d - preZoomDistance) > kMapZoomThreshold) {
        preZoomDistance = d;
        SetCameraZoom(CameraZoom() + (dis - d) * step);
        dis = d;
    }
}

// Goes through two cameras: the map camera turns the world point into screen pixels, and the UI
// camera turns those into a point local to the parent's rectangle. Without a map camera the result
// is zero.
engine::Vector2 ActCameraController::WorldToUIPoint(engine::Vector3 worldPositon,
                                                    engine::Transform* parent) const {
    RW_PATCH(ActCameraController, WorldToUIPoint, worldPositon, parent);
    const engine::Camera* cam = MapCamera.Get();
    if (!cam) return {};
    const engine::Vector3 screen = cam->WorldToScreenPoint(worldPositon);
    const std::shared_ptr<IGameEntryUI> entry = GameUtilityUILinks::GameEntry();
    engine::Vector2 local{};
    // The rectangle is a component beside the parent's transform.
    const engine::RectTransform* rect =
        parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rect, {screen.x, screen.y}, entry ? entry->UICamera() : nullptr, local);
    return local;
}

void ActCameraController::BindScript(ScriptBinder& b) {
    using C = ActCameraController;
    // Scripts reach these members by the quoted names, so a name, including its spelling as in
    // "JumpWorldPostion", has to stay when the C++ side is renamed. The properties given by a
    // lambda have a getter alone and can't be assigned from scripts.
    b.Class<ActCameraController>()
        .Base<engine::Component>()
        .Property("TouchData", &C::TouchData)
        .Property("Position", &C::Position, &C::SetPosition)
        .Property("Angle", &C::Angle, &C::SetAngle)
        .Property("CameraZoom", &C::CameraZoom, &C::SetCameraZoom)
        .Property("IsLockCamera", [](C& c) { return c.IsLockCamera; })
        .Property("IsLockZoom", [](C& c) { return c.IsLockZoom; })
        .Property("LowestZoom", [](C& c) { return c.LowestZoom; })
        .Property("player", [](C& c) { return c.player.Get(); })
        .Method("InitCamera", &C::InitCamera)
        .Method("SetFollowPlayer", &C::SetFollowPlayer)
        .Method("SetShake", &C::SetShake)
        .Method("SetImmersive", &C::SetImmersive)
        .Method("JumpWorldPostion", &C::JumpWorldPostion)
        .Method("CancelLockCamera", &C::CancelLockCamera)
        .Method("SetLockCameraZoom", &C::SetLockCameraZoom)
        .Method("InitCameraZoom", &C::InitCameraZoom)
        .Method("JumpCameraZoom", &C::JumpCameraZoom)
        .Method("SetLowestZoom", &C::SetLowestZoom)
        .Method("WorldToUIPoint", &C::WorldToUIPoint);
}
