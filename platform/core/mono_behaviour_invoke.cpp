// Delayed calls by operation name on a component's own coroutines, so that they end with it.
#include <algorithm>

#include "platform/core/mono_behaviour.h"

namespace engine {
namespace {

// Both parameters are taken by value: the coroutine's frame must own op beyond the return of
// Invoke.
Coroutine InvokeAfter(float time, std::function<void()> op) {
    co_await WaitForSeconds(time);
    op();
}

}  // namespace

void MonoBehaviour::Invoke(std::string_view methodName, float time, std::function<void()> op) {
    std::erase_if(m_invokes, [](const auto& e) { return !e.second.IsRunning(); });
    if (!op) return;
    CoroutineHandle handle = StartCoroutine(InvokeAfter(time, std::move(op)));
    // A refused start gives a handle that isn't running, so nothing is recorded. Names may repeat:
    // two pending calls under one name are two entries, and cancelling that name stops both.
    if (handle.IsRunning()) m_invokes.emplace_back(std::string(methodName), std::move(handle));
}

void MonoBehaviour::CancelInvoke(std::string_view methodName) {
    for (auto& [name, handle] : m_invokes)
        if (name == methodName) StopCoroutine(handle);
    std::erase_if(m_invokes, [&](const auto& e) { return e.first == methodName || !e.second.IsRunning(); });
}

void MonoBehaviour::CancelInvoke() {
    for (auto& entry : m_invokes)
        StopCoroutine(entry.second);
    m_invokes.clear();
}

// Being const it can't drop finished entries, so it tests each handle as well as the name.
bool MonoBehaviour::IsInvoking(std::string_view methodName) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [&](const auto& e) { return e.first == methodName && e.second.IsRunning(); });
}

}  // namespace engine
