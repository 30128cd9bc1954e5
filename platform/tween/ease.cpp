/*
 * Turns linear progress into eased progress and translates eases to and from script numbers and
 * names. EaseValue settles both ends first and then picks a formula, with the bounce, elastic and
 * flash shapes coming from helpers that the In, Out and InOut forms mirror or rescale. The number
 * and name functions share one table whose order has to match the enumerators.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
constexpr float kTwoPi = std::numbers::pi_v<float> * 2.0f;
// The flash eases blink this many times between start and end.
constexpr int kFlashBlinks = 3;

// Indexed by the enumerator's number: a name added or moved here without the same change in Ease
// would shift every lookup after it.
constexpr std::array<std::string_view, kEaseCount> kEaseNames = {
    "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};

// Four parabolas with one steepness. As k is d squared, each piece reaches exactly 1 where the
// next begins: at t = 1/d the first gives k / (d * d) = 1, and at t = 2/d the second gives 0.25 +
// 0.75 = 1. The added constants are the low points of the ever smaller rebounds.
float OutBounceCurve(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// A sine that dies away around 1. At t = 0 the quarter-period shift makes the sine -1, so the
// result is 0; at t = 1 about 0.0005 is still left over, which EaseValue hides by answering 1
// itself.
float OutElasticCurve(float t) {
    constexpr float period = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * kTwoPi / period) + 1.0f;
}

// The blink: the value sits at the start or at the end, alternating `kFlashBlinks * 2` times, and
// follows `shape` (the eased progress) while at the end.
float FlashCurve(float t, float shaped) {
    // Six segments: t = 0.1 falls in segment 0 and gives `shaped`, t = 0.2 falls in segment 1 and
    // gives 0. The last segment is odd, so the value waits at the start until EaseValue returns 1
    // at the end.
    const int segment = static_cast<int>(t * kFlashBlinks * 2.0f);
    return (segment % 2 == 0) ? shaped : 0.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Both ends are exact for every ease, also where a formula misses them: InExpo would give 2 to
    // the power -10 at t = 0. Below, t lies strictly between 0 and 1, which also keeps the square
    // roots of the Circ eases real.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Unset:
            // Recurses once; kDefaultEase must never be Unset itself, or this would not end.
            return EaseValue(kDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The InOut forms switch formula at 0.5, where both halves give 0.5: here 2 * 0.25 and
            // -1 + 3 * 0.5.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            // An In curve is its Out curve turned about the middle: 1 - Out(1 - t).
            return 1.0f - OutElasticCurve(1.0f - t);
        case Ease::OutElastic:
            return OutElasticCurve(t);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * (1.0f - OutElasticCurve(1.0f - 2.0f * t))
                            : 0.5f * OutElasticCurve(2.0f * t - 1.0f) + 0.5f;
        case Ease::InBack:
            // Drops below 0 before rising, to about -0.088 at t = 0.5, so callers must blend
            // without clamping to keep the pull back.
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            constexpr float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounceCurve(1.0f - t);
        case Ease::OutBounce:
            return OutBounceCurve(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounceCurve(1.0f - 2.0f * t)) * 0.5f
                            : OutBounceCurve(2.0f * t - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash:
            return FlashCurve(t, 1.0f);
        case Ease::InFlash:
            return FlashCurve(t, t * t);
        case Ease::OutFlash:
            return FlashCurve(t, -t * (t - 2.0f));
        case Ease::InOutFlash:
            return FlashCurve(t, t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t);
    }
    // Reached by a number cast to Ease that matches no enumerator; it then moves linearly.
    return t;
}

std::optional<Ease> EaseFromNumber(int number) {
    // The check comes before the cast, so a script's number can't become an Ease without a name.
    if (number < 0 || number >= kEaseCount) return std::nullopt;
    return static_cast<Ease>(number);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // An exact, case-sensitive match.
    for (int i = 0; i < kEaseCount; ++i)
        if (kEaseNames[static_cast<std::size_t>(i)] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    // A value outside the table gives an empty view; the others point at string literals, so they
    // stay valid for the whole run.
    const int n = static_cast<int>(ease);
    return n >= 0 && n < kEaseCount ? kEaseNames[static_cast<std::size_t>(n)] : std::string_view{};
}

}  // namespace engine
