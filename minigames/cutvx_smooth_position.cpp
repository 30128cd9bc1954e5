/*
 * Moves a transform to a target in local space, at once or over time, and reports the start and
 * end of motion through a callback. SetPosition chooses between the two and, for an ease, fixes
 * the start point and duration that Update works from each frame. Enabling or disabling sets
 * isReset, which makes the next smooth move a jump.
 */
#include "minigames/cutvx_smooth_position.h"

#include <algorithm>

#include "platform/core/transform.h"

void CutVxSmoothPosition::SetSpeed(float moveSpeed_, AnimCallback animCallback_) {
    RW_PATCH(CutVxSmoothPosition, SetSpeed, moveSpeed_, animCallback_);
    moveSpeed = moveSpeed_;
    animCallback = std::move(animCallback_);
}

void CutVxSmoothPosition::SetPosition(engine::Vector3 position, bool isSmooth_, float addSpeed_) {
    RW_PATCH(CutVxSmoothPosition, SetPosition, position, isSmooth_, addSpeed_);
    // Repeating the current target leaves a running ease alone instead of restarting its clock.
    if (engine::Vector3::Distance(position, targetPosition) < kSameDistance) return;
    isSmooth = isSmooth_;
    smoothTime = 0.0f;
    if (!isSmooth) {
        GetTransform()->SetLocalPosition(position);
        IsMovedFinish = true;
        Tell(false);
        return;
    }
    addSpeed = addSpeed_;
    targetPosition = position;
    if (isReset) {
        isReset = false;
        Snap(position);
        return;
    }
    IsMovedFinish = false;
    oldPosition = GetTransform()->LocalPosition();
    const float d = engine::Vector3::Distance(targetPosition, oldPosition);
    if (d > kSnapDistance) {
        Snap(position);
        return;
    }
    // A distance of 3 at moveSpeed 3 and addSpeed 2 takes 0.5 s. Neither factor may be zero.
    moveSt = d / (moveSpeed * addSpeed);
    Tell(true);
}

void CutVxSmoothPosition::Snap(engine::Vector3 position) {
    GetTransform()->SetLocalPosition(position);
    IsMovedFinish = true;
    oldPosition = position;
    Tell(false);
}

void CutVxSmoothPosition::Tell(bool moving) const {
    if (animCallback) animCallback(moving);
}

void CutVxSmoothPosition::OnEnable() {
    RW_PATCH(CutVxSmoothPosition, OnEnable);
    isReset = true;
}

void CutVxSmoothPosition::OnDisable() {
    RW_PATCH(CutVxSmoothPosition, OnDisable);
    isReset = true;
    oldPosition = engine::Vector3{};
    targetPosition = engine::Vector3{};
}

void CutVxSmoothPosition::Update() {
    RW_PATCH(CutVxSmoothPosition, Update);
    if (!isSmooth || IsMovedFinish) return;
    smoothTime += DeltaTime();
    const float f = smoothTime / moveSt;
    // A long frame can push f past 1; the clamp keeps the model from overshooting.
    GetTransform()->SetLocalPosition(oldPosition +
                                     (targetPosition - oldPosition) * std::clamp(f, 0.0f, 1.0f));
    if (f >= 1.0f) {
        oldPosition = targetPosition;
        IsMovedFinish = true;
        Tell(false);
    }
}
