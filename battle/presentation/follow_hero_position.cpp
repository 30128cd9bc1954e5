/*
 * Moves an object in one of two modes. Without a lock, SetPosition fixes a start, a target and a
 * duration, and Update interpolates between them until the move is finished. With a lock,
 * FixedUpdate keeps aiming at the entity and Update advances along that heading, while the
 * interpolation is suspended. Enabling or disabling sets isReset, which turns the next smooth move
 * into a jump, so a reused object does not glide in from its old place.
 */
#include "battle/presentation/follow_hero_position.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "util/math_tool.h"

void FollowHeroPosition::SetSpeed(float moveSpeed_) {
    RW_PATCH(FollowHeroPosition, SetSpeed, moveSpeed_);
    moveSpeed = moveSpeed_;
}

void FollowHeroPosition::Jump(engine::Vector3 position) {
    RW_PATCH(FollowHeroPosition, Jump, position);
    GetTransform()->SetPosition(position);
    // Marking the move finished stops Update from pulling the object back onto an earlier path.
    m_IsMovedFinish = true;
    oldPosition = GetTransform()->Position();
}

void FollowHeroPosition::SetPosition(engine::Vector3 position, bool smooth, float addSpeed_) {
    RW_PATCH(FollowHeroPosition, SetPosition, position, smooth, addSpeed_);
    // Passing the same target again leaves a running move alone instead of restarting its clock.
    if (position == targetPosition) return;
    m_isSmooth = smooth;
    smoothTime = 0.0f;
    if (!smooth) {
        GetTransform()->SetPosition(position);
        m_IsMovedFinish = true;
        return;
    }
    addSpeed = addSpeed_;
    targetPosition = position;
    if (isReset) {
        isReset = false;
        return Jump(position);
    }
    m_IsMovedFinish = false;
    oldPosition = GetTransform()->Position();
    const float d = engine::Vector3::Distance(oldPosition, position);
    // A distance of exactly 20 is still covered smoothly; only more than that jumps.
    if (d > kMaxSmoothDistance) return Jump(position);
    const float speed = moveSpeed * addSpeed;
    // A move of no length, or at no speed, has no duration to divide by: it arrives at once
    // (also while the game's time stands still).
    if (d <= 0.0f || !(speed > 0.0f)) return Jump(position);
    // A distance of 6 at moveSpeed 3 and addSpeed 1 takes 2 seconds.
    moveSt = d / speed;
}

void FollowHeroPosition::Update() {
    RW_PATCH(FollowHeroPosition, Update);
    if (lockEnemy) {
        // Waits for FixedUpdate to aim and turn the object before the first step.
        if (IsMove)
            GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() +
                                             forward * engine::Time::DeltaTime());
        return;
    }
    if (!m_isSmooth || m_IsMovedFinish) return;
    smoothTime += engine::Time::DeltaTime();
    const float ratio = moveSt > 0.0f ? smoothTime / moveSt : 1.0f;
    const float t = std::clamp(ratio, 0.0f, 1.0f);
    // Interpolates from the fixed start, so frame errors do not add up. With moveSt 2 and
    // smoothTime 0.5, t is 0.25, a quarter of the way; the clamp prevents overshoot on a long
    // frame.
    GetTransform()->SetPosition(oldPosition + (targetPosition - oldPosition) * t);
    if (ratio >= 1.0f) {
        oldPosition = targetPosition;
        m_IsMovedFinish = true;
    }
}

// The result is a velocity of length addSpeed; moveSpeed plays no part in a locked run. lockEnemy
// must not be null here, which both callers check first.
engine::Vector3 FollowHeroPosition::Heading() const {
    const engine::Vector3 to = lockEnemy->Position() - GetTransform()->LocalPosition();
    return to.Normalized() * addSpeed;
}

void FollowHeroPosition::SetLockEnemy(IFollowLockTarget* lockEnemy_, float addSpeed_) {
    RW_PATCH(FollowHeroPosition, SetLockEnemy, lockEnemy_, addSpeed_);
    lockEnemy = lockEnemy_;
    // Cleared for a new lock as well, so the object does not move before it has been turned toward
    // the new entity.
    IsMove = false;
    if (!lockEnemy) {
        targetPosition = GetTransform()->LocalPosition();
        return;
    }
    addSpeed = addSpeed_;
    forward = Heading();
}

void FollowHeroPosition::FixedUpdate() {
    RW_PATCH(FollowHeroPosition, FixedUpdate);
    if (!lockEnemy) return;
    forward = Heading();
    // Only the yaw is set, so the model stays upright even when the entity is higher or lower.
    const engine::Vector3 to = lockEnemy->Position() - GetTransform()->LocalPosition();
    GetTransform()->SetLocalRotation(
        engine::Quaternion::Euler(0.0f, WorldMapSystem::MathTool::ToAngle(to), 0.0f));
    IsMove = true;
}

void FollowHeroPosition::OnEnable() {
    RW_PATCH(FollowHeroPosition, OnEnable);
    isReset = true;
}

void FollowHeroPosition::OnDisable() {
    RW_PATCH(FollowHeroPosition, OnDisable);
    isReset = true;
    oldPosition = {};
    targetPosition = {};
}
