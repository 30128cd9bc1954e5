/*
 * Wraps a delegate in the Timer coroutine and runs it on the component that GetInstance returns
 * after calling CreateMono.
 */
#include "foundation/mono/coroutine_manager.h"

#include <exception>
#include <utility>

#include "foundation/mono/rw_single_mono.h"

namespace Rw::Mono {

namespace {

// The arguments are taken by value, so the coroutine frame owns them after StartTimer has
// returned.
engine::Coroutine Timer(Delegate<void()> action, float delay, bool realtime) {
    if (realtime) {
        co_await engine::WaitForSecondsRealtime(delay);
    } else {
        co_await engine::WaitForSeconds(delay);
    }
    // Tested after the wait, so what counts is the delegate's state when it falls due.
    if (!action || action.IsMissing()) co_return;
    try {
        action();
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

}  // namespace

RwSingleMono* CoroutineManager::GetInstance() {
    RwSingleMono::CreateMono();
    return RwSingleMono::GetInstance();
}

engine::CoroutineHandle CoroutineManager::StartTimer(Delegate<void()> action, float delay, bool realtime) {
    return GetInstance()->StartCoroutine(Timer(std::move(action), delay, realtime));
}

}  // namespace Rw::Mono
