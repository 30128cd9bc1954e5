/*
 * Removes an emptied observer after a delay, with the routine running on CoroutineManager because
 * the observer itself is disabled by then.
 */
#include "foundation/scene/observer_base.h"

#include <utility>

#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"

namespace Rw::Mono::detail {

namespace {

// Takes its arguments by value: the routine outlives the call that starts it, while ScheduleClear
// has `wait` only by reference.
engine::Coroutine ClearAfter(engine::Ref<engine::Behaviour> observer,
                             bool (*isEmpty)(const engine::Behaviour&), WaitObject wait) {
    if (auto* w = std::get_if<engine::WaitForSeconds>(&wait)) {
        co_await *w;
    } else if (auto* r = std::get_if<engine::WaitForSecondsRealtime>(&wait)) {
        co_await *r;
    } else if (auto* n = std::get_if<engine::NextFrame>(&wait)) {
        co_await *n;
    } else if (auto* e = std::get_if<engine::WaitForEndOfFrame>(&wait)) {
        co_await *e;
    } else if (auto* f = std::get_if<engine::WaitForFixedUpdate>(&wait)) {
        co_await *f;
    }
    // Resolved only after the wait: by then the observer may be gone, marked for destruction or
    // filled again, and then nothing is destroyed.
    engine::Behaviour* target = observer.Get();
    if (target && !target->IsMarkedForDestroy() && isEmpty(*target)) engine::Object::Destroy(target);
}

}  // namespace

void ScheduleClear(engine::Ref<engine::Behaviour> observer, bool (*isEmpty)(const engine::Behaviour&),
                   const WaitObject& wait) {
    CoroutineManager::GetInstance()->StartCoroutine(ClearAfter(std::move(observer), isEmpty, wait));
}

}  // namespace Rw::Mono::detail
