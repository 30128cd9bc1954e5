#pragma once
// The world map's camera rig: a root object that moves over the ground, a zoom object moved along
// its local depth under it, the map camera inside. It owns the nine zoom levels (depths from the
// scripts' "UserInfoMgr"), the zoom value 0 (closest) .. 1 (farthest) and the current level, whose
// every change walks one level at a time and is told to the scripts (10001), the show queue and
// the element, battle and city services. It turns fingers, mouse and wheel into motion, clamps the
// position to the map, an explicit boundary or the fog area, runs focus moves and scripted zooms
// as tweens, and is the map scene's hub: per frame, late and physics-step runs of the map's update
// registry and show queue. One rig a map scene (Instance). Main thread only.
//
// Files: map_camera_controller.cpp (zoom, levels, start-up, hub), map_camera_gestures.cpp
// (gestures, clamps, bounds, checks), map_camera_focus.cpp (moves and conversions).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/mono/my_timer.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/plane.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "util/bit_state.h"
#include "worldmap/core/map/camera_angle_of_view.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/core/map_constant.h"

namespace engine {
class RectTransform;
}  // namespace engine
class ElementPosTramsform;
class ScriptBinder;
class map;

namespace WorldmapMap {
void StartupCamera();
}

enum class MoveCoefficientType : std::int32_t { horizontal = 1, vertical = 2 };

class MapCameraController : public engine::MonoBehaviour, public IMapClickCamera {
public:
    using ZoomCallback = Delegate<void(float)>;
    using DragCallback = Delegate<void()>;
    using ClickCallback = Delegate<void(engine::Vector3)>;
    using Callback = std::function<void()>;

    // The explicit boundary of SetBoundary (right x, bottom y, left x, top y of the map).
    struct Boundary {
        float right = 0.0f;
        float bottom = 0.0f;
        float left = 0.0f;
        float top = 0.0f;
        bool isSet = false;
    };

    MapCameraController();
    ~MapCameraController() override;

    // ---- statics ----
    static MapCameraController* Instance() { return _Instance.Get(); }
    // False without a rig or while its object is inactive itself.
    static bool IsActive();
    static inline std::int32_t CameraClickZoomVal = MapConstant::EarthExtra;
    static inline std::int32_t DefaultInitZoomType = MapConstant::Out;
    static inline float WaitLoadCompleteTimer = 0.3f;
    static inline float boundaryLeftScale = 0.8f;
    static inline float boundaryRightScale = 0.6f;
    static inline float boundaryTopScale = 0.85f;
    static inline float boundaryBottomScale = 0.8f;
    static inline bool IsCheckMapBoundary = false;
    static void RegisterCameraZoomEvent(const ZoomCallback& callback);
    static void UnregisterCameraZoomEvent(const ZoomCallback& callback);
    static void RegisterCameraDragEvent(const DragCallback& callback);
    static void UnregisterCameraDragEvent(const DragCallback& callback);
    static const std::function<void()>& UpdateWeatherCallback();
    static void SetUpdateWeatherCallback(std::function<void()> callback);
    // Forgets the statics' callbacks and values (tests, scene change).
    static void ResetStatics();

    // ---- zoom and levels ----
    std::int32_t CurZoomType() const { return _CurZoomType; }
    void SetCurZoomType(std::int32_t value);
    float CameraZoom() const { return m_currentZoom; }
    void SetCameraZoom(float value);
    float CameraZoomVal() const;
    float CameraZoomSlideVal() const;
    float GetZoomOriginal(float progress) const;
    float GetZoomProgressByX(float x) const;
    float GetZoomProgressByVal(float depth) const;
    void CalculateZoomChangeByY(float depth);
    void ZoomTypeJump(std::int32_t level);
    const CameraJumpAngleOfView* GetCameraAngleOfViewByMKey(std::int32_t level) const;
    void ChangeCameraZoom(std::int32_t level, float tempOffset, Callback callback);
    void ForceToInnerCityZoom(float tempOffset);
    void UpCityRefreshView(std::int32_t cityLevel, bool initData);
    void NewChangeZoom();
    void RecordPlayerLastZoomData();
    void SetPlayerLastZoomData(std::int32_t level, float offsetY, float zoom);
    void SetCameraPointAndZoom(engine::Vector3 point, float zoom);
    std::int32_t OldZoomType() const { return _OldZoomType; }
    void SetOldZoomType(std::int32_t level) { _OldZoomType = level; }

    // ---- access and lifecycle ----
    bool IsInit() const { return isInit; }
    void SetIsInit(bool value) { isInit = value; }
    bool IsMove() const { return isMove; }
    engine::Camera* MapCamera() const { return m_camera.Get(); }
    engine::Transform* WorldCameraTransform() const { return _worldCameraTransform.Get(); }
    engine::Transform* CameraRootTransform() const { return _CameraRootTransform.Get(); }
    engine::Camera* WorldUICamera() const { return m_WorldUICamera.Get(); }
    engine::Camera* GetUICamera();
    void init();
    void OnActive();
    void SetActive(bool active);
    void TestChangeSeason();
    void TestChangeWeather();
    void TestDayNight();

    // ---- gestures and bounds ----
    engine::Vector3 CameraRootPosition() const { return GetCameraRootPosition(); }
    void SetCameraRootPosition(engine::Vector3 v);
    engine::Vector3 GetCameraRootPosition() const;
    void OnStartTouch(Scene3DTouchEvent* touchEvent);
    void CheckTouchCamera();
    void DragMap();
    void MobileDragMap();
    void ComDragMap();
    void ZoomMap();
    int GetCurrentTouchCount() const;
    bool IsPointerIgnoreUI() const;
    void SetBoundary(float width, float height, float x, float y);
    void ClearBounday();
    void SetFogBoundary(float width, float height);
    void CalculateFogBoundary();
    void SetMyCityPosition(float x, float y);
    engine::Vector3 MyCityPosition() const { return {myCityPositionX, 0.0f, -myCityPositionY}; }
    bool CheckMyMainCityOutScreen();
    void CheckInBattle();

    // ---- focus moves and conversions ----
    float GetMoveCoefficient(MoveCoefficientType type, float v) const;
    void FocusPostion(float x, float z, Callback callBack);
    void FocusInnerCityPostion(float x, float z, bool isJump);
    void FocusChangeCameraZoom(std::int32_t gridX, std::int32_t gridY);
    void JumpWorldPostion(float x, float z, std::int32_t toType, float tempOffset, Callback moveCallBack);
    void JumpFocusPostion(float x, float mapY);
    void JumpFocusEntity(std::int32_t slotId);
    void LookAtMap(engine::Vector3 screenPos);
    void SettleCityPostion(std::int32_t gridX, std::int32_t gridY, std::int32_t slotId,
                           std::int32_t newSlotId);
    void ResetMainCityEndCall();
    void VerifyCityPostion(engine::Vector3 top, engine::Vector3 bottom, engine::Vector3 left,
                           engine::Vector3 right);
    void VerifyCityPostion(engine::Vector3 pos1, engine::Vector3 pos2);
    void SetShowRect(engine::RectTransform* rect);
    void SetPos2ScreenCenter(std::int32_t gridX, std::int32_t gridY, Callback callBack);
    void SetCurCameraPos();
    void RestoreCurCameraPos();
    bool Scene2World(engine::Vector3 screenPos, engine::Vector3& worldPos) const;
    bool UI2World(engine::Transform* uiObject, engine::Camera* uiCamera, engine::Vector3& worldPos) const;
    bool WorldToScreenPoint(engine::Transform* worldObject, engine::RectTransform* rect,
                            engine::Transform* target);
    engine::Vector3 GetScreenCenterPosition() const;
    float GetCameraOffsetZ() const;
    void ShowWorldUICamera();

    // ---- what the clicks read (IMapClickCamera) ----
    std::int32_t CurZoomLevel() const override { return _CurZoomType; }
    std::int32_t StateBits() const override { return static_cast<std::int32_t>(BitState.Value()); }
    bool IsCurMove() const override { return isCurMove; }

    static void BindScript(ScriptBinder& b);

    // ---- scene links ----
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> _worldCameraTransform;
    engine::Ref<engine::GameObject> m_CameraRootAndRotation;
    engine::Ref<engine::Transform> _CameraRootTransform;
    engine::Ref<engine::GameObject> m_CamerZoom;
    engine::Ref<engine::Camera> m_UIcamera;
    engine::Ref<engine::Camera> m_WorldUICamera;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::GameObject> m_RecycleRoad;
    engine::Ref<engine::GameObject> m_RoadAllPoint;
    engine::Ref<Scene3DTouchEvent> scene3DTouchEvent;
    std::shared_ptr<ElementPosTramsform> elementPosTramsform;

    // ---- zoom table ----
    std::vector<CameraAngleOfView> m_CameraAngleOfView;
    std::vector<CameraAngleOfView> m_UpCityView;
    std::vector<CameraJumpAngleOfView> m_CameraJumpAngleOfView;
    float LOWEST_Y = -380.0f;
    float HIGHEST_Y = -1200.0f;
    float FOV_DEFAULT = 3.0f;

    // ---- zoom value ----
    float m_currentZoom = -1.0f;
    float m_OldZoom = -1.0f;
    float zoomP = 0.5f;
    float zoomA = 1.0f;
    float zoomTime = 0.6f;
    float zoomProgress = 0.0f;
    float zoomProgressVal = 0.0f;
    bool zoomOpenProgress = false;

    // ---- zoom levels ----
    std::int32_t _CurZoomType = 0;
    std::int32_t _OldZoomType = 0;
    std::int32_t ChangeToZoom = 0;
    bool m_IsZoomAuto = false;
    std::int32_t playerLastZoomType = -1;
    float playerLastZoomOffsetY = 0.0f;
    float playerLastZoom = 0.0f;

    ::BitState BitState{15};

    // ---- gestures ----
    float MOVE_SPEED_MAX = 1.0f;
    float MOVE_SPEED_MIN = 1.0f;
    float MOVE_FOCUS_SPEED_MAX = 1.0f;
    float m_curThreshold = 6.0f;
    float m_maxThreshold = 5.0f;
    float m_minThreshold = 0.1f;
    float m_cameraZoomThreshold = 0.003f;
    float m_cameraZoomEditorThreshold = 100.0f;
    float m_cameraZoomThresholdMin = 0.0001f;
    float m_cameraZoomThresholdMax = 0.0005f;
    float m_offsetThreshold = 60.0f;
    float m_vecnScale = 10.0f;
    float m_vecnScaleMin = 5.0f;
    float m_vecnScaleMax = 10.0f;
    engine::Vector3 moveScaleTop{};
    engine::Vector3 moveScaleBottom{};
    engine::Vector3 moveScaleRight{};
    float coefficientX = 0.0f;
    float coefficientZ = 0.0f;
    bool isMove = false;
    bool isCurMove = false;
    bool isClickedUI = false;
    engine::Vector3 lastWorldPos{};
    engine::Vector3 startWorldPos{};
    engine::Vector3 vecn{};
    engine::Vector3 offset{};
    engine::Vector3 currentVelocity{};
    float smoothTime = 0.3f;
    engine::Vector2 lastPos{};
    engine::Vector3 upPos{};
    bool IsTouchInput = false;
    bool iszoom = false;
    float dis = 0.0f;
    float preZoomDistance = 0.0f;
    std::int32_t touchFingerId = -1;
    bool IsMobile = false;
    double oldFixedTime = 0.0;
    engine::Plane mapPlane{};
    Boundary mBoundary;
    const ::map* curMapCfg = nullptr;
    float FogWidth = 0.0f;
    float FogHeight = 0.0f;
    engine::Rect fogBoundaryRect{};

    // ---- city box ----
    float myCityPositionX = 0.0f;
    float myCityPositionY = 0.0f;
    float myCityLeftX = 0.0f;
    float myCityRightX = 0.0f;
    float myCityTopZ = 0.0f;
    float myCityBottomZ = 0.0f;
    float myCityOffset = 4.0f;
    bool isMyCityOutScreen = false;

    // ---- focus ----
    float FOCUSE_POSTION = 1.0f;
    float FOCUSE_INNER_CITY = 2.0f;
    float FOCUSE_INNER_CITY_MAX = 2.0f;
    float FOCUSE_INNER_CITY_MIX = 2.0f;
    engine::Vector4 ShowVector{310.0f, 430.0f, 0.0f, 190.0f};  // top, bottom, left, right margins
    float pos2ScreenFocusZoom = 0.8f;
    float pos2ScreenFocusOffset = 0.0f;
    float pos2ScreenScaleDelay = 0.5f;
    float pos2ScreenScaleDelayMax = 0.5f;
    float pos2ScreenAppendDelay = 0.1f;
    engine::Vector2 recordCurPos{};
    float recordCurZoom = 0.0f;

    // ---- environment test fields (values of SeasonEnum, WeatherEnum, DayNightEnum) ----
    std::int32_t m_currentSeason = 2;
    std::int32_t m_preSeason = 2;
    std::int32_t m_weather = 0;
    std::int32_t m_preWeather = 0;
    std::int32_t m_dayNight = 0;
    std::int32_t m_preDayNight = 0;
    bool isInit = false;

    std::int32_t sceneType = 1;
    std::vector<ClickCallback> OnClcik;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // A level that is no entry of the zoom table: logged, true when the caller must stop.
    bool LevelOutOfRange(std::int32_t level, const char* where) const;
    void FireClick(engine::Vector3 screenPos);
    static void FireDragCallbacks();
    // The flick after a lifted drag, from the last frame's finger motion.
    void ReleaseDrag(engine::Vector2 position, float motionScale, engine::Vector3 up);
    void MoveByFinger(engine::Vector2 position);
    void ApplyWheel(float axis);
    // The root tweened to (x, 0, z) over the duration with the ease; done on completion. It and
    // the zoom tween step after LateUpdate (inside a sequence, with the sequence).
    engine::TweenPtr MoveRoot(engine::Vector3 target, float duration, engine::Ease ease, Callback done);
    engine::TweenPtr ZoomTween(float to, float duration);
    engine::Vector3 GridToGround(std::int32_t gridX, std::int32_t gridY) const;
    bool GroundUnder(float sx, float sy, engine::Vector3& point) const;

    bool isTestWeatherInit = false;
    // Scene files name the cameras' objects: their Camera components are added after the rig's,
    // so the rig finds them when it starts.
    engine::Ref<engine::GameObject> m_sceneCamera;
    engine::Ref<engine::GameObject> m_sceneWorldUICamera;
    friend void WorldmapMap::StartupCamera();
    engine::TweenPtr m_zoomTween;
    engine::TweenPtr m_moveTween;
    engine::TweenPtr m_sequence;
    TimerCallBack m_jumpZoomTimer;  // the zoom step after a far jump

    static inline engine::Ref<MapCameraController> _Instance;
};
