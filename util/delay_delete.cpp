/*
 * Waits a set number of seconds after Awake in a coroutine, then destroys the component's whole
 * scene object.
 */
#include "util/delay_delete.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

DelayDelete::DelayDelete(float delay) : delay(delay) {
    RW_PATCH_CTOR(DelayDelete, delay);
}

DelayDelete::DelayDelete(const DelayDelete& other) : engine::MonoBehaviour(other), delay(other.delay) {}

void DelayDelete::Awake() {
    RW_PATCH(DelayDelete, Awake);
    // A zero or negative delay is reported, yet the coroutine still starts with it.
    if (delay <= 0.0f) engine::Debug::LogError("delay <=0");
    StartCoroutine(DestroyAfter(delay));
}

void DelayDelete::Destroy() {
    RW_PATCH(DelayDelete, Destroy);
    engine::Object::Destroy(GetGameObject());
}

engine::Coroutine DelayDelete::DestroyAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Destroy();
}
