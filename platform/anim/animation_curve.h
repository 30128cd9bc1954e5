#pragma once
// A curve of values over time, given by keys. Between two keys the value follows a cubic Hermite
// piece through the left key's out-slope and the right key's in-slope (value per second); an
// infinite slope makes the piece a step: the value stays at the left key's until the right key.
// Weighted slopes (a key's weightedMode) turn the piece into a cubic Bezier whose handles reach
// `weight` of the piece's duration along the slopes; a weight of 1/3 gives the plain Hermite piece.
// Before the first key and after the last the pre- and post-wrap modes apply: Loop repeats the key
// range, PingPong mirrors it, every other mode holds the first or last value.

#include <initializer_list>
#include <vector>

#include "platform/anim/wrap_mode.h"

namespace engine {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

// An aggregate: Keyframe{time, value}, Keyframe{time, value, inTangent, outTangent}, ...
struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // Used only where weightedMode says so; clamped to 0..1 when evaluated.
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept in time order; of keys at one time the first given stays.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line: both slopes the one between the two points. Equal times give one key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat slopes at both ends: slow out, slow in. Equal times give one key.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value at both times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys, the key's value with one key; a NaN time gives the first key's value.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    // As the constructor does.
    void SetKeys(std::vector<Keyframe> keys);
    // Number of keys.
    int Length() const { return static_cast<int>(m_keys.size()); }
    // Throws std::out_of_range outside 0..Length()-1.
    const Keyframe& operator[](int index) const;

    // The key's index in time order, or -1 (nothing added) when a key at that time exists already.
    int AddKey(Keyframe key);
    // A key whose slopes are the one between its neighbours (flat when it is the first or last).
    int AddKey(float time, float value);
    // Replaces the key at index and returns its new index. When another key has the new time, the
    // moved key keeps its old time. Throws std::out_of_range for a bad index.
    int MoveKey(int index, Keyframe key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);
    void ClearKeys() { m_keys.clear(); }

    WrapMode PreWrapMode() const { return m_preWrap; }
    void SetPreWrapMode(WrapMode mode) { m_preWrap = mode; }
    WrapMode PostWrapMode() const { return m_postWrap; }
    void SetPostWrapMode(WrapMode mode) { m_postWrap = mode; }

private:
    void CheckIndex(int index, const char* operation) const;
    // Index of the key with exactly that time, or -1.
    int FindTime(float time) const;
    // The curve's value inside [first key, last key].
    float EvaluateInside(float time) const;

    std::vector<Keyframe> m_keys;  // in time order, one key per time
    WrapMode m_preWrap = WrapMode::Clamp;
    WrapMode m_postWrap = WrapMode::Clamp;
};

}  // namespace engine
