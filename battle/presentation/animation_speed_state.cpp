/*
 * Drives the animator's overall speed from a lookup on its current state. The speed read on waking
 * serves both as the fallback for unlisted states and as the value put back on destruction.
 */
#include "battle/presentation/animation_speed_state.h"

std::unordered_map<int, float>& AnimationSpeedState::dic() {
    static std::unordered_map<int, float> speeds;
    return speeds;
}

void AnimationSpeedState::Awake() {
    RW_PATCH(AnimationSpeedState, Awake);
    mAnimator = GetComponent<engine::Animator>();
    if (mAnimator) lastSpeed = mAnimator->Speed();
}

void AnimationSpeedState::Update() {
    RW_PATCH(AnimationSpeedState, Update);
    engine::Animator* animator = mAnimator.Get();
    if (!animator) return;
    // The short-name hash matches the key SetSpeed makes from a bare state name; a path including
    // the layer name would hash differently.
    const int state = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
    const auto it = dic().find(state);
    animator->SetSpeed(it != dic().end() ? it->second : lastSpeed);
}

void AnimationSpeedState::OnDestroy() {
    RW_PATCH(AnimationSpeedState, OnDestroy);
    if (engine::Animator* animator = mAnimator.Get()) animator->SetSpeed(lastSpeed);
    mAnimator = nullptr;
}

void AnimationSpeedState::SetSpeed(const std::string& animName, float speed) {
    RW_PATCH(AnimationSpeedState, SetSpeed, animName, speed);
    dic().insert_or_assign(engine::Animator::StringToHash(animName), speed);
}
