#include "platform/core/invoke_repeating.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/core/mono_behaviour.h"

namespace engine {
namespace {

// The repetition's state: each pending call holds it.
struct RepeatingCall {
    MonoBehaviour* host;
    std::string name;
    float rate;
    std::function<void()> op;
};

void ScheduleRepeat(const std::shared_ptr<RepeatingCall>& call, float time) {
    // The component's own calls: they end with it, so `host` is alive whenever one runs.
    call->host->Invoke(call->name, time, [call] {
        if (call->rate > 0.0f) ScheduleRepeat(call, call->rate);
        call->op();
    });
}

}  // namespace

void InvokeRepeating(MonoBehaviour& host, std::string_view methodName, float time, float repeatRate,
                     std::function<void()> op) {
    if (!op) return;
    ScheduleRepeat(std::make_shared<RepeatingCall>(
                       RepeatingCall{&host, std::string(methodName), repeatRate, std::move(op)}),
                   time);
}

}  // namespace engine
