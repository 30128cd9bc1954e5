// The battle camera's start, parameter sets, initial pose, targets, follow and stage camera.
#include "battle/presentation/main_camera.h"

#include <cmath>

#include "battle/flow/fight_team.h"
#include "battle/presentation/gesture_process.h"
#include "battle/presentation/main_camera_detail.h"
#include "battle/units/cast_cache.h"
#include "battle/units/i_caster.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "util/i_fake_behaviour.h"
#include "util/p.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using GameType = GameCtrl::GameType;
using main_camera_detail::CurrentGameType;
using main_camera_detail::StyleA;

// Picks the types that OnExtendCameraParam gives ApplyDuelSet; Babel has its own set and the rest
// share the standard one.
bool IsDuelType(GameType t) {
    return t == GameType::PVP || t == GameType::SuperPVP || t == GameType::Replay || t == GameType::Record;
}

// What every parameter set writes besides its own values.
void CommonSet(MainCamera& c, float initAngleX) {
    c.trackSpeed = 7.2f;
    c.initEulerAngles = Vector3{initAngleX, 0.0f, 0.0f};
    // Derived from the angles on the line before, so the two have to be set in this order.
    c.initEulerQuaternion = Quaternion::Euler(c.initEulerAngles);
    c.soldierBagPos = Vector3{0.0f, 50.0f, 10.0f};
    c.soldierBagQuaternion = Quaternion::Euler(85.0f, 0.0f, 0.0f);
}

// A first set for Start, before the game type is looked at. It leaves offsetH and fightQuaternionH
// untouched; the sets applied by OnExtendCameraParam write those too.
void ApplyStartSet(MainCamera& c) {
    CommonSet(c, 59.1f);
    c.initPos = Vector3{0.0f, 45.7f, -14.6f};
    c.offset = Vector3{0.0f, 45.7f, -35.5f};
    c.fightQuaternion = Quaternion::Euler(45.0f, 0.0f, 0.0f);
}

void ApplyDuelSet(MainCamera& c) {
    CommonSet(c, 45.0f);
    c.initPos = Vector3{19.0f, 53.0f, -41.3f};
    // Both variants get the same values, so StyleA() makes no difference to the offset or the
    // fight rotation in a duel.
    c.offset = c.offsetH = Vector3{19.0f, 53.0f, -41.3f};
    c.fightQuaternion = c.fightQuaternionH = Quaternion::Euler(45.0f, -24.0f, -8.0f);
}

void ApplyStandardSet(MainCamera& c) {
    CommonSet(c, 59.1f);
    // Both values come from SetScreenFactor, which therefore has to run before this set.
    const float f = c.m_factor;
    const float oy = c.m_offsetY;
    c.initPos = Vector3{0.0f, 45.7f, -14.6f};
    // A larger factor moves the camera further out: f = 1.25 and oy = 0.06 give (20.96, 47.6,
    // -44.375).
    c.offset = Vector3{(f + oy) * 16.0f, (f - oy) * 40.0f, f * -35.5f};
    c.offsetH = Vector3{0.0f, 45.7f, -35.5f};
    c.fightQuaternion = Quaternion::Euler(45.0f, -24.0f, 0.0f);
    c.fightQuaternionH = Quaternion::Euler(45.0f, 0.0f, 0.0f);
}

}  // namespace

MainCamera::MainCamera() = default;
MainCamera::~MainCamera() = default;

MainCamera* MainCamera::Find() {
    RW_PATCH_STATIC(MainCamera, Find);
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->GetComponent<MainCamera>() : nullptr;
}

engine::Transform* MainCamera::EffectCamera() {
    // The effect camera belongs to the FightTeam, so there is none without a team, and callers
    // have to check for null.
    FightTeam* team = FightTeam::Instance();
    return team ? team->tfEffectCamera.Get() : nullptr;
}

void MainCamera::Start() {
    RW_PATCH(MainCamera, Start);
    trackSpeed = 7.2f;
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera) camera->SetFarClipPlane(500.0f);
    ApplyStartSet(*this);
    GetTransform()->SetLocalPosition(initPos);
    GetTransform()->SetLocalEulerAngles(initEulerAngles);
    // Has to be set before SetPVECameraFOV below, which returns at once without it.
    m_mainCamera = camera;
    // A scene file cannot set the field: the gestures beside the camera serve.
    if (!m_GestureProcess) m_GestureProcess = GetComponent<GestureProcess>();
    GameCtrl* ctrl = GameCtrl::Instance();
    SetPVECameraFOV(ctrl ? ctrl->StageCameraFOVState() : false);
}

void MainCamera::Update() {
    RW_PATCH(MainCamera, Update);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl || ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) return;
    const GameType type = ctrl->gameType();
    if (type == GameType::TroopFlow) return;
    FightTeam* team = FightTeam::Instance();
    // Babel also waits until the team reports the real start; a missing team counts as not
    // started.
    if (type == GameType::Babel && !(team && team->IsBabelFightRealStart())) return;
    // During a fight view switch FixedUpdate moves the camera, and following here would pull
    // against it. Without targets the gestures are not read either.
    if (targets.empty() || bSwitchFightView) return;
    // The manual offset, from the camera's local axes into world axes.
    if (GestureProcess* gesture = m_GestureProcess.Get())
        offset_manual = GetTransform()->TransformDirection(gesture->UpdateInput());
    FollowTargets(engine::Time::FixedDeltaTime());
}

void MainCamera::FixedUpdate() {
    RW_PATCH(MainCamera, FixedUpdate);
    // One smoothing step per physics step. The fight view switch goes first; a pending soldier bag
    // switch waits until that flag is cleared.
    if (bSwitchFightView)
        OnSwitchFightViewBySmooth();
    else if (bSwitchSoldierBagViewType >= 1)
        OnSwitchSoldierBagViewBySmooth();
}

// ---- targets

void MainCamera::ClearTarget() {
    RW_PATCH(MainCamera, ClearTarget);
    targets.clear();
}

void MainCamera::AddTarget(ICameraTarget* target) {
    RW_PATCH(MainCamera, AddTarget, target);
    // Duplicates are not filtered: a target added twice counts double in the average.
    targets.emplace_back(target);
}

void MainCamera::Remove(ICameraTarget* target) {
    RW_PATCH(MainCamera, Remove, target);
    for (auto it = targets.begin(); it != targets.end(); ++it) {
        if (it->Address() == target) {
            // Only the first match goes, so a target added twice needs two calls. The return is
            // needed because erase invalidates the iterator.
            targets.erase(it);
            return;
        }
    }
}

// ---- stage camera

void MainCamera::SetPVECameraFOV(bool isShow) {
    RW_PATCH(MainCamera, SetPVECameraFOV, isShow);
    engine::Camera* camera = m_mainCamera.Get();
    if (!camera) return;
    // Saved on the first call only. A later call may find the mask at 0 after a hide, and saving
    // that would leave the camera blank when shown again.
    if (!m_cullingMaskSaved) {
        m_oldCullingMask = camera->CullingMask();
        m_cullingMaskSaved = true;
    }
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl || !ctrl->CtrlStageCameraFOV()) return;
    const GameType type = ctrl->gameType();
    if (type != GameType::PVE && type != GameType::Boss && type != GameType::SecretArea) return;
    const std::string name = GetGameObject()->Name();
    if (isShow) {
        // The field of view doubles as the shown flag: DEFAULT_FOV means shown and any other value
        // hidden, so repeating a call changes nothing. The exact comparison works because the same
        // constant was written.
        if (camera->FieldOfView() == DEFAULT_FOV) return;
        camera->SetFieldOfView(DEFAULT_FOV);
        camera->SetCullingMask(m_oldCullingMask);
        SetGameCtrlCamerFOVState(true);
        P::LogErrorFormat("camera name = {0} intance = {1} Show 60", name, InstanceId());
    } else {
        if (camera->FieldOfView() != DEFAULT_FOV) return;
        camera->SetFieldOfView(0.0f);
        camera->SetCullingMask(0);
        SetGameCtrlCamerFOVState(false);
        P::LogErrorFormat("camera name = {0} intance = {1} Hide 0", name, InstanceId());
    }
}

void MainCamera::SetGameCtrlCamerFOVState(bool state) {
    RW_PATCH(MainCamera, SetGameCtrlCamerFOVState, state);
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->SetStageCameraFOVState(state);
}

// ---- parameter sets and the initial pose

void MainCamera::SetScreenFactor() {
    RW_PATCH(MainCamera, SetScreenFactor);
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // This path sets only the factor; m_offsetY and m_offsetFactor keep their earlier values.
    if (m_ScreenHeight >= height) {
        m_factor = 1.0f;
        return;
    }
    // Up to a ratio of 16:9 the height stays 1920 and the factor 1. Taller screens are scaled to a
    // width of 1080 first: 1440 x 3200 becomes 2400 high, a factor of 1.25.
    float h = 1920.0f;
    if (width > 0 && static_cast<float>(height) / static_cast<float>(width) > 1920.0f / 1080.0f)
        h = std::nearbyint(1080.0f / static_cast<float>(width) * static_cast<float>(height));
    m_factor = h / 1920.0f;
    m_offsetY = 0.06f;
    m_offsetFactor = m_factor - 0.06f;
}

void MainCamera::OnExtendCameraParam() {
    RW_PATCH(MainCamera, OnExtendCameraParam);
    // Comes first because ApplyStandardSet reads the factor and offset it computes.
    SetScreenFactor();
    const GameType type = CurrentGameType();
    // A set is applied only when the type changes, except for Babel, whose set also depends on
    // IsBabelUpHero and may differ between calls of the same type.
    if (type != mLastGameType || type == GameType::Babel) {
        mLastGameType = type;
        if (IsDuelType(type))
            ApplyDuelSet(*this);
        else if (type == GameType::Babel)
            SetBabelCameraParam();
        else
            ApplyStandardSet(*this);
    }
    // The pose goes back to its start on every call, even when the set was not applied again.
    GetTransform()->SetLocalPosition(initPos);
    GetTransform()->SetLocalEulerAngles(initEulerAngles);
}

void MainCamera::SetBabelCameraParam() {
    RW_PATCH(MainCamera, SetBabelCameraParam);
    if (CurrentGameType() != GameType::Babel) return;
    FightTeam* team = FightTeam::Instance();
    // Changes only the starting pose: an up hero starts lower and steeper, at y 34.39 and 49.489
    // degrees instead of 45.7 and 45. The follow offset is the same in both cases, and no team
    // counts as not up.
    const bool up = team && team->IsBabelUpHero();
    CommonSet(*this, up ? 49.489f : 45.0f);
    initPos = up ? Vector3{2.02f, 34.39f, -31.81f} : Vector3{2.02f, 45.7f, -35.5f};
    offset = offsetH = Vector3{2.02f, 45.7f, -35.5f};
    fightQuaternion = fightQuaternionH = Quaternion::Euler(45.0f, 0.0f, 0.0f);
}

void MainCamera::InitCameraPos() {
    RW_PATCH(MainCamera, InitCameraPos);
    InitCameraPos(true);
}

void MainCamera::InitCameraPos(bool offsetZ) {
    RW_PATCH_OVERLOAD(MainCamera, InitCameraPos, 1, offsetZ);
    // Writes the whole local position from initPos, so it has to run before z is replaced below.
    OnExtendCameraParam();
    engine::Transform* t = GetTransform();
    Vector3 p = t->LocalPosition();
    GameCtrl* ctrl = GameCtrl::Instance();
    // Starts relative to the team: a teamInitPos.z of 20 and a zoffset of 5 give z = 15, or 20
    // when offsetZ is false.
    p.z = (ctrl ? ctrl->teamInitPos.z : 0.0f) - (offsetZ ? zoffset : 0.0f);
    t->SetLocalPosition(p);
    if (engine::Transform* effect = EffectCamera()) {
        effect->SetLocalPosition(t->LocalPosition());
        effect->SetLocalEulerAngles(initEulerAngles);
    }
    // Reset also switches the gestures off, so SetGuesture(true) is needed before touches count
    // again. offset_manual is a separate copy and has to be cleared too, or GetAveragePos would go
    // on adding it.
    if (GestureProcess* gesture = m_GestureProcess.Get()) gesture->Reset();
    offset_manual = Vector3::Zero();
}

void MainCamera::InitCameraPos(Vector3 position, Vector3 angles) {
    RW_PATCH_OVERLOAD(MainCamera, InitCameraPos, 2, position, angles);
    engine::Transform* t = GetTransform();
    // The position is in world space, but the angles are local. The effect camera then takes over
    // the resulting local position, so this has to be set first.
    t->SetPosition(position);
    t->SetLocalEulerAngles(angles);
    if (engine::Transform* effect = EffectCamera()) {
        effect->SetLocalPosition(t->LocalPosition());
        effect->SetLocalEulerAngles(angles);
    }
}

// ---- follow

Vector3 MainCamera::FollowOffset() {
    return StyleA() || IgnoreCameraRation() ? offset : offsetH;
}

Vector3 MainCamera::ViewOffset() const {
    // Unlike FollowOffset this does not ask IgnoreCameraRation(), so the two differ when that is
    // true and StyleA() is false.
    return StyleA() ? offset : offsetH;
}

Quaternion MainCamera::FightRotation() const {
    return StyleA() ? fightQuaternion : fightQuaternionH;
}

Vector3 MainCamera::GetAveragePos() {
    RW_PATCH(MainCamera, GetAveragePos);
    // Taking the offset off here means a caller that adds it back gets the present position, and
    // the camera stands still.
    if (targets.empty()) return GetTransform()->Position() - FollowOffset();
    averagePos = Vector3::Zero();
    // Runs backwards so that an erase does not shift the entries still to be visited.
    for (std::size_t i = targets.size(); i-- > 0;) {
        ICameraTarget* target = targets[i].Get();
        bool gone = target == nullptr;
        if (!gone) {
            auto* fake = CachedCast<IFakeBehaviour>(target);
            // A fake behaviour can report itself as null behind a valid pointer, so that is
            // checked before its object is asked for. Inactive targets are erased too and have to
            // be added again to be followed.
            engine::GameObject* go = fake && fake->IsNull() ? nullptr : target->GameObject();
            gone = go == nullptr || !go->ActiveSelf();
        }
        if (gone) targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Vector3 sum = Vector3::Zero();
    for (const auto& target : targets)
        sum += target.Get()->Position();
    // The loop above may have emptied the list; sum then stays zero and only the manual offset is
    // left.
    if (!targets.empty()) sum = sum / static_cast<float>(targets.size());
    // Only z follows the targets, while x and y come from the gestures: targets at z 10 and 20
    // with a manual offset of (1, 0, 2) give (1, 0, 17).
    averagePos = Vector3{offset_manual.x, offset_manual.y, sum.z + offset_manual.z};
    return averagePos;
}

Vector3 MainCamera::GetMainPos() {
    RW_PATCH(MainCamera, GetMainPos);
    // Nothing is pruned here, so the first entry may be gone; the camera's own point then serves,
    // as it does for an empty list.
    if (!targets.empty())
        if (ICameraTarget* first = targets.front().Get()) return first->Position();
    return GetTransform()->Position() - FollowOffset();
}

void MainCamera::TweenTo(Vector3 goal) {
    // Two running tweens would both write the position. Killing with false stops the old one where
    // it is instead of jumping to its goal.
    if (m_followTween) m_followTween->Kill(false);
    m_followTween = engine::DOMove(GetTransform(), goal, 0.1f);
}

void MainCamera::FollowTargets(float time) {
    RW_PATCH(MainCamera, FollowTargets, time);
    engine::Transform* t = GetTransform();
    const Vector3 o = FollowOffset();
    const Vector3 a = GetAveragePos();
    FightTeam* team = FightTeam::Instance();
    if (team && team->bToBattleArray()) {
        zSmoothTowardTarget = a + offset;
        zSmoothTowardTargetH = a + offsetH;
        IsMoving = true;
        IsArrived = false;
        // The distance allowed in this call: speed 10, time 0.02 and time scale 2 give 0.4.
        // MoveTowards stops at the goal instead of passing it.
        const float step = mBattleTrackSpeed * time * engine::Time::TimeScale();
        zSmoothTowardTargetH = Vector3::MoveTowards(tempTransH, zSmoothTowardTargetH, step);
        zSmoothTowardTarget = Vector3::MoveTowards(tempTrans, zSmoothTowardTarget, step);
        if (StyleA()) {
            tempTrans = zSmoothTowardTarget;
            TweenTo(tempTrans);
        } else {
            tempTransH = zSmoothTowardTargetH;
            TweenTo(tempTransH);
        }
    } else {
        IsMoving = false;
        IsArrived = true;
        // Covers a share of the remaining distance: 7.2 x 0.02 gives k = 0.144, so 10 units shrink
        // to 8.56. The clamp keeps a long step from overshooting.
        const float k = engine::Mathf::Clamp01(trackSpeed * time);
        const Vector3 p = t->Position();
        t->SetPosition(p + (a + o - p) * k);
    }
    const float k = engine::Mathf::Clamp01(trackSpeed * time);
    // Read again because the follow branch has just moved the camera. The effect camera is thus
    // one easing step ahead: where the main camera has 8.56 units left, it has about 7.33.
    const Vector3 q = t->Position();
    const Vector3 effectPos = q + (a + o - q) * k;
    if (engine::Transform* effect = EffectCamera()) effect->SetPosition(effectPos);
    // The stored point is where MoveTowards starts in the next call, so a change from following to
    // the battle array continues from here without a jump.
    if (StyleA() || IgnoreCameraRation())
        tempTrans = effectPos;
    else
        tempTransH = effectPos;
}

void MainCamera::ResetManual() {
    RW_PATCH(MainCamera, ResetManual);
    // Also switches the gestures off. offset_manual is not touched here and changes when Update
    // next reads the gestures.
    if (GestureProcess* gesture = m_GestureProcess.Get()) gesture->Reset();
}

void MainCamera::SetGuesture(bool enable) {
    RW_PATCH(MainCamera, SetGuesture, enable);
    if (GestureProcess* gesture = m_GestureProcess.Get()) gesture->SetEnable(enable);
}

void MainCamera::SetToBattleArraySpeed(float averageSpeed) {
    RW_PATCH(MainCamera, SetToBattleArraySpeed, averageSpeed);
    // Used only while the team moves to its battle array; ordinary following uses trackSpeed.
    mBattleTrackSpeed = averageSpeed;
}
