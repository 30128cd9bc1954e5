#pragma once
// Seedable pseudo-random numbers: xorshift128 over four 32-bit words. Every draw is integer or plain
// float arithmetic (no libm except sqrt), so a seed gives the same sequence on every machine.
//
// RandomGenerator is a value (copy it to fork a sequence); Random is the engine's shared one,
// seeded once at start-up from the system and re-seeded only by start-up code and tests.

#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

struct RandomState {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class RandomGenerator {
public:
    explicit RandomGenerator(int seed = 0) { InitState(seed); }
    explicit RandomGenerator(const RandomState& state) { SetState(state); }

    void InitState(int seed);
    RandomState State() const { return m_state; }
    // An all-zero state would draw zeros forever; it is taken as InitState(0).
    void SetState(const RandomState& state);

    int Range(int minInclusive, int maxExclusive);        // min when min >= max
    float Range(float minInclusive, float maxInclusive);  // either order
    float Value();                                        // [0, 1], both ends included
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint32_t Next();
    RandomState m_state;
};

// The shared generator. Thread-safe.
class Random {
public:
    static void InitState(int seed);
    static RandomState State();
    static void SetState(const RandomState& state);

    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
};

}  // namespace engine
