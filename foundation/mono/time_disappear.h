#pragma once
// Deactivates its scene object `delay` seconds of game time after each time it is enabled.

#include "platform/core/mono_behaviour.h"

namespace Rw::Mono {

class TimeDisappear : public engine::MonoBehaviour {
public:
    // Sets both the delay and the time left.
    void SetTime(float time);

    void OnEnable() override;
    void Update() override;

    float delay = 1.0f;
    float clock = 0.0f;  // seconds left; below 0 once it has fired
};

}  // namespace Rw::Mono
