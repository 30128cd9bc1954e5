/*
 * Runs tweens on a transform, which BigSmall also uses as the key to kill them by. BigSmall starts
 * its endless tween through RecoverAnim on every enable and ends it on disable or destroy. The
 * spin in UITools belongs to no component, so its progress lives in a heap value that the tween's
 * callbacks share and keep alive.
 */
#include "ui/framework/animation/tween_components.h"

#include "foundation/patch/patch_hook.h"
#include "platform/math/quaternion.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"

void BigSmall::OnEnable() {
    RW_PATCH(BigSmall, OnEnable);
    RecoverAnim();
}

void BigSmall::OnDisable() {
    RW_PATCH(BigSmall, OnDisable);
    engine::Transform* t = GetTransform();
    t->SetLocalScale(engine::Vector3::One());
    engine::DOTween::Kill(t, true);
}

void BigSmall::OnDestroy() {
    RW_PATCH(BigSmall, OnDestroy);
    engine::DOTween::Kill(GetTransform(), false);
}

void BigSmall::RecoverAnim() {
    RW_PATCH(BigSmall, RecoverAnim);
    engine::Transform* t = GetTransform();
    engine::DOTween::Kill(t, true);
    // Comes after the kill because a completing kill can write an end value to the scale; the new
    // pulse then starts from 1. With the defaults it reaches 1.1 after 0.8 s and 1 again after 1.6
    // s.
    t->SetLocalScale(engine::Vector3::One());
    engine::DOScale(t, range, duration)->SetLoops(-1, engine::LoopType::Yoyo);
}

void ShakeAni::ToShake() {
    RW_PATCH(ShakeAni, ToShake);
    engine::DOShakeRotation(GetTransform(), 2.0f, engine::Vector3{15.0f, 0.0f, 15.0f}, 10, 90.0f, true)
        ->SetEase(engine::Ease::Linear);
}

engine::SequencePtr UITools::AnimIgnoreTimeScaleByRotationZ(engine::Ref<engine::Transform> tran,
                                                            float duration, std::int32_t loopNum,
                                                            float endAngle, std::int32_t forword,
                                                            bool ignoreTimeScale) {
    RW_PATCH_STATIC(UITools, AnimIgnoreTimeScaleByRotationZ, tran, duration, loopNum, endAngle, forword,
                    ignoreTimeScale);
    // Two loops, an endAngle of 90 and forword -1 give (720 + 90) x -1 = -810 degrees.
    const float total = (static_cast<float>(loopNum) * 360.0f + endAngle) * static_cast<float>(forword);
    auto value = std::make_shared<float>(0.0f);
    auto spin =
        engine::DOTween::To([value] { return *value; },
                            [value, tran, total](const float& v) {
                                *value = v;
                                // Fetched anew at each step, since the transform may go before the
                                // spin ends. The angle is absolute, and rotation about x and y
                                // becomes 0.
                                if (engine::Transform* t = tran.Get())
                                    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, total * v));
                            },
                            1.0f, duration);
    spin->SetUpdate(ignoreTimeScale);
    return engine::DOTween::Sequence();
}
