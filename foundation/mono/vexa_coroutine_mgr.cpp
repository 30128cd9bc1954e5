/*
 * Runs callers' coroutines on a single component that is created on demand and survives scene
 * loads. InvokeRepeating checks its arguments, wraps the action in an endless routine and starts
 * it through AddCoroutine, so the returned handle is what RemoveCoroutine needs to end it.
 */
#include "foundation/mono/vexa_coroutine_mgr.h"

#include <exception>
#include <utility>

#include "foundation/base/argument_exception.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"

namespace VexaLib {

engine::Ref<CoroutineMgr> CoroutineMgr::_instance;

namespace {

// The action is taken by value, so the routine owns it across its waits.
engine::Coroutine Repeat(Delegate<void()> action, float time, float repeatRate) {
    co_await engine::WaitForSeconds(time);
    for (;;) {
        // A call that throws is reported; the repeat goes on.
        try {
            // Tested on each round: a missing action is skipped, but the routine keeps waiting
            // until it is removed.
            if (!action.IsMissing()) action();
        } catch (...) {
            Rw::ReportCallbackError(std::current_exception());
        }
        co_await engine::WaitForSeconds(repeatRate);
    }
}

}  // namespace

CoroutineMgr* CoroutineMgr::Instance() {
    if (!_instance) {
        engine::GameObject* host = engine::GameObject::Create("[CoroutineMgr]");
        engine::Object::DontDestroyOnLoad(host);
        _instance = host->AddComponent<CoroutineMgr>();
    }
    return _instance.Get();
}

engine::CoroutineHandle CoroutineMgr::AddCoroutine(engine::Coroutine routine) {
    engine::CoroutineHandle handle = Instance()->StartCoroutine(std::move(routine));
    engine::Debug::Log("添加");
    return handle;
}

void CoroutineMgr::RemoveCoroutine(const engine::CoroutineHandle& routine) {
    Instance()->StopCoroutine(routine);
}

engine::CoroutineHandle CoroutineMgr::InvokeRepeating(Delegate<void()> action, float time, float repeatRate) {
    if (!action) throw Rw::ArgumentNullException("action");
    // A repeat rate of 0 is refused, while a first delay of 0 is allowed.
    if (time < 0.0f || repeatRate <= 0.0f)
        throw Rw::ArgumentOutOfRangeException(time < 0.0f ? "time" : "repeatRate");
    return AddCoroutine(Repeat(std::move(action), time, repeatRate));
}

}  // namespace VexaLib
