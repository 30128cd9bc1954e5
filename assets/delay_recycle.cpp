/*
 * Counts down game time each frame and gives the object back when it runs out.
 */
#include "assets/delay_recycle.h"

#include "assets/pool_manager.h"
#include "platform/core/time.h"

DelayRecycle::DelayRecycle() {
    RW_PATCH_CTOR(DelayRecycle);
}

void DelayRecycle::Init(std::string_view text) {
    RW_PATCH(DelayRecycle, Init, text);
    path = PoolManager::KeyHash(text);
    countdown = delay;
}

void DelayRecycle::Update() {
    RW_PATCH(DelayRecycle, Update);
    // Negative means idle, both before Init and after the countdown ends, so each Init gives back
    // at most once.
    if (countdown < 0.0f) return;
    countdown -= engine::Time::DeltaTime();
    if (countdown < 0.0f && PoolManager::Instance) PoolManager::Instance->PushHash(path, GetGameObject());
}
