/*
 * Offers two independent shakes. CameraShake tweens a transform, one shake at a time, saving its
 * pose first so that it can be put back. ShakeCamera moves nothing itself: after SetShake, each
 * TryShakeCamera call returns a random offset for the caller to use until the deadline passes.
 */
#include "battle/presentation/camera_shake.h"

#include "battle/flow/game_ctrl.h"
#include "battle/presentation/main_camera.h"
#include "battle/presentation/presentation_random.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"

CameraShake& CameraShake::Instance() {
    RW_PATCH_STATIC(CameraShake, Instance);
    static NoDestructor<CameraShake> instance;
    return instance.get();
}

void CameraShake::SetCameraRoot(engine::GameObject* cameraObj) {
    RW_PATCH(CameraShake, SetCameraRoot, cameraObj);
    CameraObj_ = cameraObj;
}

void CameraShake::Reset() {
    if (tween_) tween_->Kill(false);
    tween_.reset();
    CameraObj_ = nullptr;
    m_shaken = nullptr;
}

void CameraShake::DoShake(float power, float duration, engine::Transform* shakeCameraTrm, ShakeType st) {
    RW_PATCH(CameraShake, DoShake, power, duration, shakeCameraTrm, st);
    engine::Transform* t = shakeCameraTrm;
    if (!t) {
        // A transform passed in wins over the stored root. Without either, the main camera's
        // object is looked up and remembered for later calls.
        if (!CameraObj_)
            if (MainCamera* camera = MainCamera::Find()) CameraObj_ = camera->GetGameObject();
        if (engine::GameObject* go = CameraObj_.Get()) t = go->GetTransform();
    }
    if (!t) return;
    // A shake still running: its transform goes back to the pose saved before it, so that the
    // pose saved now is the camera's own and not a displaced one.
    const bool running = tween_ && tween_->IsActive();
    if (running && m_shaken.Get()) {
        m_shaken->SetLocalPosition(postion);
        m_shaken->SetLocalRotation(rotation);
    }
    // Killed without completing, so the interrupted shake's callback does not run and cannot
    // overwrite the new one's state.
    if (tween_) tween_->Kill(false);
    tween_.reset();
    postion = t->LocalPosition();
    rotation = t->LocalRotation();
    m_shaken = t;
    engine::Ref<engine::Transform> target(t);
    // The saved pose is read when the tween ends, not copied now. It still belongs to this shake
    // then, because a later DoShake kills this tween before saving another pose. The Ref lets the
    // callback skip a transform destroyed meanwhile.
    auto restore = [this, target] {
        tween_.reset();
        if (engine::Transform* tr = target.Get()) {
            tr->SetLocalPosition(postion);
            tr->SetLocalRotation(rotation);
        }
        if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->shakeOnce = true;
    };
    switch (st) {
        case ShakeType::Position: {
            auto tw = engine::DOShakePosition(t, duration, engine::Vector3{power, power, power}, 100, 180.0f,
                                              false, true);
            tw->OnComplete(engine::Unowned(restore));
            tween_ = tw;
            break;
        }
        case ShakeType::RightLeft: {
            auto tw = engine::DOPunchRotation(t, engine::Vector3{0.0f, power, 0.0f}, duration, 10, 1.0f);
            tw->OnComplete(engine::Unowned([this, target] {
                tween_.reset();
                // Kept as given: the turn ends at Euler (45, 0, 0) whatever pose was saved.
                if (engine::Transform* tr = target.Get())
                    tr->SetLocalEulerAngles(engine::Vector3{45.0f, 0.0f, 0.0f});
            }));
            tween_ = tw;
            break;
        }
        case ShakeType::UpDown: {
            auto tw = engine::DOPunchPosition(t, postion + engine::Vector3{power, 0.0f, power}, duration, 10,
                                              1.0f, false);
            tw->OnComplete(engine::Unowned(restore));
            tween_ = tw;
            break;
        }
        default:
            // Must return rather than break: tween_ is empty here and the easing line below
            // dereferences it.
            return;
    }
    tween_->SetEase(engine::Ease::InOutBounce);
}

void ShakeCamera::SetShake(float range, float shakeTime) {
    RW_PATCH(ShakeCamera, SetShake, range, shakeTime);
    isShake = true;
    shakeRange = range;
    // Real time is used, so the shake runs out even while game time is slowed or paused.
    const double end = engine::Time::RealtimeSinceStartup() + shakeTime;
    // The deadline only moves later: with one at 12.0, a request ending at 11.0 keeps 12.0, though
    // its range applies at once.
    if (end > endShakeTime) endShakeTime = end;
}

engine::Vector3 ShakeCamera::TryShakeCamera() {
    RW_PATCH(ShakeCamera, TryShakeCamera);
    if (!isShake) return engine::Vector3::Zero();
    float r = PresentationRandom::Range(-shakeRange, shakeRange);
    // The call that finds the deadline passed returns zero and clears the flag, so the caller's
    // last offset is no displacement.
    if (engine::Time::RealtimeSinceStartup() >= endShakeTime) {
        isShake = false;
        r = 0.0f;
    }
    // One draw serves all three axes, so the offset lies on a diagonal: r = 0.2 gives (0.2, 0.2,
    // 0.2).
    return engine::Vector3{r, r, r};
}
