/*
 * Evaluates a keyed curve and edits its key list. Evaluate brings a time outside the key range
 * back into it through WrapInto or answers with an end value, then EvaluateInside picks the two
 * neighbouring keys and Piece blends them. The binary searches rely on m_keys being sorted with
 * distinct times, which holds because keys enter through AddKey(Keyframe); the constructor,
 * SetKeys, the timed AddKey and MoveKey all end there. Inserting or removing a key shifts later
 * indices and can invalidate references from Keys() or operator[].
 */
#include "platform/anim/animation_curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/math/mathf.h"

namespace engine {
namespace {

bool KeysByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Modes are bit flags: Both (3) contains In (1) and Out (2), while None matches neither.
bool Has(WeightedMode mode, WeightedMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

float Bezier(float u, float p0, float p1, float p2, float p3) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

// The parameter u at which the Bezier of x controls (0, x1, x2, 1) reaches x. With x1 and x2 in
// 0..1 the curve rises monotonically, so halving the interval converges.
float SolveBezierParameter(float x, float x1, float x2) {
    float lo = 0.0f;
    float hi = 1.0f;
    // A fixed count bounds the cost; 32 halvings shrink the interval to about the resolution of a
    // float.
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (Bezier(mid, 0.0f, x1, x2, 1.0f) < x)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5f * (lo + hi);
}

float Piece(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    // Written as a negation so that a NaN duration also stops here, before the division.
    if (!(dt > 0.0f)) return k1.value;
    // Must come before the blend: a zero weight times an infinite slope would be NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;

    const bool outWeighted = Has(k0.weightedMode, WeightedMode::Out);
    const bool inWeighted = Has(k1.weightedMode, WeightedMode::In);
    // Slopes are per second but s runs 0..1, hence the factor dt. With flat slopes, keys (0, 0)
    // and (2, 4) at time 1 give s = 0.5, h00 = h01 = 0.5 and the value 2.
    if (!outWeighted && !inWeighted) {
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
    }

    // One weighted side is enough to get here; the other takes 1/3, its plain Hermite handle.
    // Clamping keeps both x controls in 0..1, as the solver needs.
    const float w0 = outWeighted ? Mathf::Clamp01(k0.outWeight) : Keyframe::kDefaultWeight;
    const float w1 = inWeighted ? Mathf::Clamp01(k1.inWeight) : Keyframe::kDefaultWeight;
    const float u = SolveBezierParameter(s, w0, 1.0f - w1);
    const float y1 = k0.value + w0 * dt * k0.outTangent;
    const float y2 = k1.value - w1 * dt * k1.inTangent;
    return Bezier(u, k0.value, y1, y2, k1.value);
}

// Maps a time outside the key range into it; false when the mode holds the end value instead.
bool WrapInto(WrapMode mode, float first, float length, float& time) {
    if (!(length > 0.0f)) return false;
    switch (mode) {
        case WrapMode::Loop:
            // With keys from 1 to 3, time 3.5 loops to 1.5, while PingPong turns it back to 2.5.
            time = first + Mathf::Repeat(time - first, length);
            return true;
        case WrapMode::PingPong:
            time = first + Mathf::PingPong(time - first, length);
            return true;
        default:
            return false;
    }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The outer slopes stay 0 because Piece reads just the left key's out-slope and the right
    // key's in-slope.
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, slope},
                          Keyframe{timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    return AnimationCurve{Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, value}};
    return AnimationCurve{Keyframe{timeStart, value}, Keyframe{timeEnd, value}};
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // NaN fails every comparison below, so without this test it would fall through to the last
    // key's value.
    if (m_keys.size() == 1 || std::isnan(time)) return m_keys.front().value;
    const float first = m_keys.front().time;
    const float last = m_keys.back().time;
    if (time < first) {
        if (!WrapInto(m_preWrap, first, last - first, time)) return m_keys.front().value;
    } else if (time > last) {
        if (!WrapInto(m_postWrap, first, last - first, time)) return m_keys.back().value;
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // Finds the first key strictly later than time, so a time exactly on a key starts the piece to
    // its right, and a step takes its new value there.
    auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (right == m_keys.begin()) return m_keys.front().value;
    if (right == m_keys.end()) return m_keys.back().value;
    return Piece(*(right - 1), *right, time);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_keys.clear();
    m_keys.reserve(keys.size());
    for (const Keyframe& k : keys)
        AddKey(k);
}

void AnimationCurve::CheckIndex(int index, const char* operation) const {
    if (index < 0 || index >= Length())
        throw std::out_of_range(fmt::format("AnimationCurve::{}: key {} out of range (the curve has {})",
                                            operation, index, Length()));
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index, "operator[]");
    return m_keys[static_cast<std::size_t>(index)];
}

int AnimationCurve::FindTime(float time) const {
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    return at != m_keys.end() && at->time == time ? static_cast<int>(at - m_keys.begin()) : -1;
}

int AnimationCurve::AddKey(Keyframe key) {
    // The first key not earlier than the new one is both the insertion point and the sole place a
    // duplicate can sit.
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, KeysByTime);
    if (at != m_keys.end() && at->time == key.time) return -1;
    at = m_keys.insert(at, key);
    return static_cast<int>(at - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe{time, value});
    // Skips a refused key (-1) and the two ends. Adding (1, 5) between (0, 0) and (4, 8) gives it
    // slope 2; the neighbours keep their own slopes.
    if (index > 0 && index + 1 < Length()) {
        const Keyframe& before = m_keys[static_cast<std::size_t>(index - 1)];
        const Keyframe& after = m_keys[static_cast<std::size_t>(index + 1)];
        const float slope = (after.value - before.value) / (after.time - before.time);
        Keyframe& added = m_keys[static_cast<std::size_t>(index)];
        added.inTangent = slope;
        added.outTangent = slope;
    }
    return index;
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    CheckIndex(index, "MoveKey");
    const int clash = FindTime(key.time);
    // Settled before the erase, while index still names the old key; the time is then free, so
    // AddKey does not refuse it. With keys at 0, 1 and 2, moving key 0 to 1.5 returns 1.
    if (clash >= 0 && clash != index) key.time = m_keys[static_cast<std::size_t>(index)].time;
    m_keys.erase(m_keys.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index, "RemoveKey");
    m_keys.erase(m_keys.begin() + index);
}

}  // namespace engine
