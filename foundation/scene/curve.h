#pragma once
// A curve read by the time elapsed since it started (game time, or real time when asked).

#include "platform/anim/animation_curve.h"
#include "platform/core/mono_behaviour.h"

namespace Rw::Mono {

class Curve : public engine::MonoBehaviour {
public:
    Curve() = default;
    // A copy starts from 0.
    Curve(const Curve& other)
        : engine::MonoBehaviour(other), curve(other.curve), real_time(other.real_time) {}

    void Reset() { time = 0.0f; }
    // The curve's value at the elapsed time.
    float UpdateCurve() const { return curve.Evaluate(time); }
    // As long as the curve reports itself (its number of keys), in seconds.
    bool IsOver() const { return time >= static_cast<float>(curve.Length()); }

    void Update() override;

    engine::AnimationCurve curve;
    bool real_time = false;
    float time = 0.0f;
};

}  // namespace Rw::Mono
