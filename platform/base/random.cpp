#include "platform/base/random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>

namespace engine {

void RandomGenerator::InitState(int seed) {
    // The usual linear-congruential spread of one seed word over the state words.
    std::uint32_t s[4];
    s[0] = static_cast<std::uint32_t>(seed);
    for (std::uint32_t i = 1; i < 4; ++i)
        s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
    m_state = {s[0], s[1], s[2], s[3]};
}

void RandomGenerator::SetState(const RandomState& state) {
    if (state == RandomState{}) {
        InitState(0);
        return;
    }
    m_state = state;
}

std::uint32_t RandomGenerator::Next() {
    std::uint32_t t = m_state.s0 ^ (m_state.s0 << 11);
    m_state.s0 = m_state.s1;
    m_state.s1 = m_state.s2;
    m_state.s2 = m_state.s3;
    m_state.s3 = m_state.s3 ^ (m_state.s3 >> 19) ^ t ^ (t >> 8);
    return m_state.s3;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^32 mod span would favour the low results: draw again.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r = Next();
    while (r < threshold)
        r = Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

float RandomGenerator::Value() {
    // 2^23 evenly spaced values from 0 to 1, both exact in float.
    return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Weighted form: t = 0 and t = 1 give the ends exactly; the clamp catches rounding in between.
    const float v = minInclusive * (1.0f - t) + maxInclusive * t;
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the square keeps the draw free of sin/cos (same bits on every libm).
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float sqr = p.x * p.x + p.y * p.y + p.z * p.z;
        if (sqr < 1e-6f) continue;  // too near the centre to give a direction
        const float len = std::sqrt(sqr);
        return {p.x / len, p.y / len, p.z / len};
    }
}

namespace {

// The shared generator's lock. A draw holds it for a few dozen instructions, so a thread that finds
// it taken spins (yielding its time slice) instead of sleeping in the kernel; a draw that finds it
// free, as nearly all do, costs one exchange and one store.
class DrawLock {
public:
    void lock() {
        while (m_held.exchange(true, std::memory_order_acquire))
            while (m_held.load(std::memory_order_relaxed))
                std::this_thread::yield();
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};

struct Shared {
    DrawLock lock;
    RandomGenerator generator{static_cast<int>(std::random_device{}())};
};

Shared& SharedGenerator() {
    static Shared shared;
    return shared;
}

template <class F>
auto WithShared(F f) {
    auto& shared = SharedGenerator();
    std::lock_guard lock(shared.lock);
    return f(shared.generator);
}

// The streams of what is shown, seeded from 0 until someone seeds them.
struct Streams {
    Shared streams[static_cast<int>(ShownStream::Count)];
    Streams() { Seed(0); }
    void Seed(int seed) {
        for (int i = 0; i < static_cast<int>(ShownStream::Count); ++i)
            streams[i].generator.InitState(Mixed(static_cast<ShownStream>(i), seed));
    }
    // Each stream its own sequence: the seed mixed with the stream's constant.
    static int Mixed(ShownStream stream, int seed) {
        static constexpr std::uint32_t kSalt[] = {0x51A7'0001u, 0x7EE4'0002u, 0xA0D1'0003u,
                                                  0x3A95'0004u, 0xC171'0005u, 0xEFFE'0006u};
        const std::uint32_t salt = kSalt[static_cast<int>(stream)];
        return static_cast<int>((static_cast<std::uint32_t>(seed) ^ salt) * 2246822519u + salt);
    }
};

Streams& ShownStreams() {
    static Streams streams;
    return streams;
}

template <class F>
auto WithStream(ShownStream stream, F f) {
    auto& shared = ShownStreams().streams[static_cast<int>(stream)];
    std::lock_guard lock(shared.lock);
    return f(shared.generator);
}

}  // namespace

namespace detail {

void StreamInitState(ShownStream stream, int seed) {
    WithStream(stream, [&](RandomGenerator& g) { g.InitState(Streams::Mixed(stream, seed)); });
}
RandomState StreamState(ShownStream stream) {
    return WithStream(stream, [](RandomGenerator& g) { return g.State(); });
}
void StreamSetState(ShownStream stream, const RandomState& state) {
    WithStream(stream, [&](RandomGenerator& g) { g.SetState(state); });
}
int StreamRange(ShownStream stream, int minInclusive, int maxExclusive) {
    return WithStream(stream, [&](RandomGenerator& g) { return g.Range(minInclusive, maxExclusive); });
}
float StreamRange(ShownStream stream, float minInclusive, float maxInclusive) {
    return WithStream(stream, [&](RandomGenerator& g) { return g.Range(minInclusive, maxInclusive); });
}
float StreamValue(ShownStream stream) {
    return WithStream(stream, [](RandomGenerator& g) { return g.Value(); });
}
Vector2 StreamInsideUnitCircle(ShownStream stream) {
    return WithStream(stream, [](RandomGenerator& g) { return g.InsideUnitCircle(); });
}
Vector3 StreamInsideUnitSphere(ShownStream stream) {
    return WithStream(stream, [](RandomGenerator& g) { return g.InsideUnitSphere(); });
}
Vector3 StreamOnUnitSphere(ShownStream stream) {
    return WithStream(stream, [](RandomGenerator& g) { return g.OnUnitSphere(); });
}

}  // namespace detail

void SeedShownStreams(int seed) {
    for (int i = 0; i < static_cast<int>(ShownStream::Count); ++i)
        detail::StreamInitState(static_cast<ShownStream>(i), seed);
}

void Random::InitState(int seed) {
    WithShared([&](RandomGenerator& g) { g.InitState(seed); });
}
RandomState Random::State() {
    return WithShared([](RandomGenerator& g) { return g.State(); });
}
void Random::SetState(const RandomState& state) {
    WithShared([&](RandomGenerator& g) { g.SetState(state); });
}
int Random::Range(int minInclusive, int maxExclusive) {
    return WithShared([&](RandomGenerator& g) { return g.Range(minInclusive, maxExclusive); });
}
float Random::Range(float minInclusive, float maxInclusive) {
    return WithShared([&](RandomGenerator& g) { return g.Range(minInclusive, maxInclusive); });
}
float Random::Value() {
    return WithShared([](RandomGenerator& g) { return g.Value(); });
}
Vector2 Random::InsideUnitCircle() {
    return WithShared([](RandomGenerator& g) { return g.InsideUnitCircle(); });
}
Vector3 Random::InsideUnitSphere() {
    return WithShared([](RandomGenerator& g) { return g.InsideUnitSphere(); });
}
Vector3 Random::OnUnitSphere() {
    return WithShared([](RandomGenerator& g) { return g.OnUnitSphere(); });
}

}  // namespace engine
