#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).

namespace engine {

enum class Ease {
    Linear,
    OutQuad,  // the default of every tween
    OutBounce,
    InOutBounce,
    OutCirc,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);

}  // namespace engine
