#pragma once
// The battle camera: the component on the engine's main camera of a side-view battle scene. It
// follows the mean depth of the fighting units, moves between the initial, soldier-bag and fight
// poses, keeps the per-game-type parameter sets, adds the manual pan and zoom of its gestures,
// hides and shows the stage camera, and keeps the effect camera (FightTeam.tfEffectCamera) on its
// pose. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/caster_ref.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class GestureProcess;
class ICameraTarget;
class ScriptBinder;
namespace engine {
class Camera;
class Tween;
class Transform;
}  // namespace engine

class MainCamera : public AbsComMono {
public:
    static constexpr float DEFAULT_FOV = 60.0f;

    MainCamera();
    ~MainCamera() override;

    static void BindScript(ScriptBinder& b);
    // The MainCamera on the engine's main camera, or null.
    static MainCamera* Find();

    // ---- component steps
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- targets
    void ClearTarget();
    void AddTarget(ICameraTarget* target);
    void Remove(ICameraTarget* target);

    // ---- stage camera
    void SetPVECameraFOV(bool isShow);
    void SetGameCtrlCamerFOVState(bool state);

    // ---- parameter sets and the initial pose
    void SetScreenFactor();
    void OnExtendCameraParam();
    void SetBabelCameraParam();
    void InitCameraPos();
    void InitCameraPos(bool offsetZ);
    void InitCameraPos(engine::Vector3 position, engine::Vector3 angles);

    // ---- views
    void SwitchView(bool value);
    void SwitchToFightView();
    void SwitchFightViewNoAni(bool start);
    void SwitchSoldierBagView(std::int32_t bagViewType, bool noAnim);
    void CameraRation();
    bool IgnoreCameraRation();
    void SetToBattleArraySpeed(float averageSpeed);
    engine::Coroutine StartRobCityFight();

    // ---- follow
    void FollowTargets(float time);
    engine::Vector3 GetAveragePos();
    engine::Vector3 GetMainPos();
    void ResetManual();
    void SetGuesture(bool enable);

    // The physics-step moves (called by FixedUpdate).
    void OnSwitchFightViewBySmooth();
    void OnSwitchSoldierBagViewBySmooth();

    // ---- fields, in declaration order
    engine::Vector3 offset{};
    engine::Vector3 offsetH{};
    float trackSpeed = 0.0f;
    float trackSpeed2 = 3.0f;
    engine::Vector3 averagePos{};
    engine::Vector3 initPos{};
    engine::Vector3 initEulerAngles{};
    engine::Vector3 initPos2{};
    engine::Quaternion initEulerQuaternion{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 fightPos{};
    engine::Quaternion fightQuaternion{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion fightQuaternionH{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 soldierBagPos{};
    engine::Quaternion soldierBagQuaternion{0.0f, 0.0f, 0.0f, 0.0f};
    bool bSwitchFightView = false;
    std::int32_t bSwitchSoldierBagViewType = 0;
    float zoffset = 24.6f;
    engine::Vector3 zSmoothTowardTarget{};
    engine::Vector3 zSmoothTowardTargetH{};
    engine::Vector3 tempTransH{};
    engine::Vector3 tempTrans{};
    // Held weakly: a unit that is gone reads null and is dropped like a destroyed one.
    std::vector<LiveRef<ICameraTarget>> targets;
    float mBattleTrackSpeed = 7.5f;
    engine::Ref<engine::Camera> m_mainCamera;
    std::int32_t m_oldCullingMask = -1;
    std::int32_t m_ScreenWidth = 1080;
    std::int32_t m_ScreenHeight = 1920;
    float m_factor = 1.0f;
    float m_offsetFactor = 1.0f;
    float m_offsetY = 0.08f;
    bool IsMoving = false;
    bool IsArrived = false;
    engine::Ref<GestureProcess> m_GestureProcess;
    engine::Vector3 offset_manual{};
    GameCtrl::GameType mLastGameType = GameCtrl::GameType::None;
    float mSpeedDatatime = 1.0f;
    float mSpeedfactor = 1.0f;
    float move_step = 0.0f;
    engine::Vector3 postion_start{};
    engine::Quaternion quaternion_start{0.0f, 0.0f, 0.0f, 0.0f};

    // ---- what the battle run reports: game seconds from the last SwitchView to its arrival
    // (negative until one arrived).
    float ArrivalSeconds() const { return m_arrivalSeconds; }

    RW_PATCH_BASE(MainCamera, AbsComMono, Start, void());
    RW_PATCH_BASE(MainCamera, AbsComMono, Update, void());
    RW_PATCH_BASE(MainCamera, AbsComMono, FixedUpdate, void());

private:
    // The three choices of the view style.
    engine::Vector3 FollowOffset();
    engine::Vector3 ViewOffset() const;
    engine::Quaternion FightRotation() const;
    // Destroys the camera object's first child at once (the weather effect).
    void DestroyFirstChild();
    // The effect camera's transform (FightTeam.tfEffectCamera), or null.
    static engine::Transform* EffectCamera();
    // The fight-view arrival: status, weather, the march or the scripts.
    void OnArriveFightView();
    // The re-formation follow's 0.1 s move to the goal; the one of the last frame stops.
    void TweenTo(engine::Vector3 goal);

    std::shared_ptr<engine::Tween> m_followTween;
    // The culling mask has been saved: a mask of -1 (every layer) is a saved mask too, not the
    // "not saved" mark, or a hidden camera would save its empty mask and never render again.
    bool m_cullingMaskSaved = false;
    float m_switchViewTime = 0.0f;
    float m_arrivalSeconds = -1.0f;
};
