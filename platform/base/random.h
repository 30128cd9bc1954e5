#pragma once
// Seedable pseudo-random numbers: xorshift128 over four 32-bit words. Every draw is integer or plain
// float arithmetic (no libm except sqrt), so a seed gives the same sequence on every machine.
//
// RandomGenerator is a value (copy it to fork a sequence); Random is the engine's shared one,
// seeded once at start-up from the system and re-seeded only by start-up code and tests.
//
// Random is the battle's stream: only battle logic (battle/, replay/, the modes' battle rules)
// draws from it, so one seed gives one battle. What is shown draws from a stream of its own
// (UiRandom, TweenRandom, AudioRandom, MapLooksRandom, CityLooksRandom, EffectsRandom; the battle's
// presentation has PresentationRandom): a loading bar, a reward flight or a shake running beside a
// battle never moves the battle's sequence. tools/check_random_streams.py refuses a draw on
// Random from anywhere else.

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

// The streams of what is shown. Each is its own seeded sequence (none is the battle's), locked
// like Random; SeedShownStreams seeds them all from one seed (start-up, each battle, tests).
enum class ShownStream : std::uint8_t { Ui, Tween, Audio, WorldMap, City, Effects, Count };

namespace detail {
void StreamInitState(ShownStream stream, int seed);
RandomState StreamState(ShownStream stream);
void StreamSetState(ShownStream stream, const RandomState& state);
int StreamRange(ShownStream stream, int minInclusive, int maxExclusive);
float StreamRange(ShownStream stream, float minInclusive, float maxInclusive);
float StreamValue(ShownStream stream);
Vector2 StreamInsideUnitCircle(ShownStream stream);
Vector3 StreamInsideUnitSphere(ShownStream stream);
Vector3 StreamOnUnitSphere(ShownStream stream);
}  // namespace detail

template <ShownStream S>
class StreamRandom {
public:
    // Seeds this stream from `seed` (mixed with the stream's own constant: another sequence than
    // any other stream's, and than the battle's).
    static void InitState(int seed) { detail::StreamInitState(S, seed); }
    static RandomState State() { return detail::StreamState(S); }
    static void SetState(const RandomState& state) { detail::StreamSetState(S, state); }

    static int Range(int minInclusive, int maxExclusive) {
        return detail::StreamRange(S, minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return detail::StreamRange(S, minInclusive, maxInclusive);
    }
    static float Value() { return detail::StreamValue(S); }
    static Vector2 InsideUnitCircle() { return detail::StreamInsideUnitCircle(S); }
    static Vector3 InsideUnitSphere() { return detail::StreamInsideUnitSphere(S); }
    static Vector3 OnUnitSphere() { return detail::StreamOnUnitSphere(S); }
};

using UiRandom = StreamRandom<ShownStream::Ui>;              // windows, controls, UI animations
using TweenRandom = StreamRandom<ShownStream::Tween>;        // the tween engine (shakes)
using AudioRandom = StreamRandom<ShownStream::Audio>;        // sound choices
using MapLooksRandom = StreamRandom<ShownStream::WorldMap>;  // the world map's looks
using CityLooksRandom = StreamRandom<ShownStream::City>;     // the city's looks
using EffectsRandom = StreamRandom<ShownStream::Effects>;    // pooled scene effects (stuck arrows)

// Seeds every stream of what is shown from one seed.
void SeedShownStreams(int seed);

}  // namespace engine
