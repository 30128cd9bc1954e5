#pragma once
// The action scene's camera rig: follows the own role with a fixed offset, flies to a fixed view
// and back, zooms by pinch and wheel between two depths, shakes, and drives the map framework's
// per-frame registry from its frame callbacks (so that registry runs only while the rig exists).
// The rig: the root (follow, jumps, angle), the zoom node below it (local z) and the shake node.

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pooled_class_object.h"
#include "battle/presentation/camera_shake.h"
#include "platform/anim/animation_curve.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"
#include "worldmap/core/map/scene_3d_element_event.h"

class ActPlayerEntity;
class ScriptBinder;
namespace engine {
class Camera;
class Graphic;
class Transform;
class Tween;
}  // namespace engine

class ActCameraController : public AbsComMono {
public:
    static constexpr float kMapZoomThreshold = 2.0f;  // pixels of finger distance
    static constexpr float kJumpZoomTime = 2.0f;
    static constexpr const char* kJumpLog = "AAAA相机移动到目标位置:{0}";
    static constexpr const char* kCancelLog = "AAAA相机复位跟随目标:{0}";

    ActCameraController();
    ~ActCameraController() override;
    static void BindScript(ScriptBinder& b);

    // The rig's touch-event component (made at start, over the layer "Soldier").
    Scene3DElementEvent* TouchData() const { return _TouchData.Get(); }
    engine::Vector3 Position() const { return _Position; }
    void SetPosition(engine::Vector3 value);
    engine::Vector3 Angle() const { return _Angle; }
    void SetAngle(engine::Vector3 value);

    void InitCamera(engine::Vector3 cameraPos, engine::Vector3 followPos, engine::Vector3 cameraAngle);
    void SetFollowPlayer(ActPlayerEntity* entity);
    void SetShake(float shakeRange, float shakeTime);
    void SetImmersive(bool isImmersive);
    void JumpWorldPostion(engine::Vector3 worldPosition, engine::Vector3 angle, float time);
    void CancelLockCamera(float time);
    void SetLockCameraZoom(bool isLockZoom) { IsLockZoom = isLockZoom; }
    float CameraZoom() const { return m_currentZoom; }
    void SetCameraZoom(float v);
    void InitCameraZoom(float y);
    void JumpCameraZoom(float val);
    void SetLowestZoom(float val);
    // The zoom value of a depth of the zoom node.
    float ZoomOf(float y) const;
    bool IsPointerIgnoreUI();
    void ZoomMap();
    engine::Vector2 WorldToUIPoint(engine::Vector3 worldPositon, engine::Transform* parent) const;

    engine::Ref<Scene3DElementEvent> _TouchData;
    ShakeCamera shakeCamera;
    engine::Vector3 cameraPos;
    engine::Vector3 cameraAngle;
    engine::Vector3 followPos;
    Pool::PoolRef<ActPlayerEntity> player;
    engine::Ref<engine::Transform> mainRole;
    engine::Vector3 _Position;
    engine::Vector3 _Angle;
    bool IsLockCamera = false;
    bool IsLockZoom = true;
    engine::AnimationCurve moveAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Camera> MapCamera;
    engine::Ref<engine::Transform> m_CamerZoom;
    engine::Ref<engine::Transform> m_ShakeCamer;
    std::int32_t NormalCullingMask = -1;
    bool isClickedUI = false;
    bool IsTouchInput = false;
    bool iszoom = false;
    float dis = 0.0f;
    float preZoomDistance = 0.0f;
    engine::Vector3 CameraPos;
    float m_cameraZoomThreshold = 0.003f;
    float m_cameraZoomEditorThreshold = 100.0f;
    float m_cameraZoomThresholdMin = 0.0001f;
    float m_cameraZoomThresholdMax = 0.0005f;
    float m_currentZoom = -1.0f;
    float m_OldZoom = -1.0f;
    float HIGHEST_Y = -12.0f;
    float LOWEST_Y = 0.0f;
    float LowestZoom = 0.0f;
    std::vector<engine::Ref<engine::Graphic>> touchUIResults;

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void TouchCheck();
    void Pinch(float step);
    float ZoomStep() const;
    engine::Vector3 FollowTarget() const;
    std::shared_ptr<engine::Tween> m_zoomTween;
    std::shared_ptr<engine::Tween> m_moveTween;
};
