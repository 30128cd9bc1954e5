#pragma once
// A repeating delayed call by operation name on a component, beside MonoBehaviour::Invoke: op runs
// `time` seconds of game time later, then every `repeatRate` seconds (a rate of 0 or less runs it
// once), until CancelInvoke(name) or the component's end. Each call is one named Invoke that
// schedules the next before op runs, so a cancel from inside op ends the repetition.

#include <functional>
#include <string_view>

namespace engine {

class MonoBehaviour;

void InvokeRepeating(MonoBehaviour& host, std::string_view methodName, float time, float repeatRate,
                     std::function<void()> op);

}  // namespace engine
