/*
 * Computes ground-plane angles through two small per-thread tables, one keyed by a direction and
 * one by a rotation. Each question has one possible slot, so a colliding question simply replaces
 * the answer there and costs a recomputation later.
 */
#include "platform/physics/nav_heading.h"

#include <array>
#include <bit>
#include <cstdint>

#include "platform/math/mathf.h"

namespace engine {

float NavHeading(float x, float z) {
    struct KeptHeading {
        std::uint64_t key = 0;
        float angle = 0.0f;
        bool used = false;
    };
    constexpr int kHeadingBits = 8;
    thread_local std::array<KeptHeading, std::size_t{1} << kHeadingBits> kept{};
    // Comparing bits rather than floats keeps 0.0 and -0.0 apart, whose arctangents can differ,
    // and lets a repeated NaN match itself.
    const std::uint64_t key =
        std::uint64_t{std::bit_cast<std::uint32_t>(x)} << 32 | std::bit_cast<std::uint32_t>(z);
    // The slot by the high bits of a multiplicative hash of both words.
    KeptHeading& slot = kept[(key * 0x9E3779B97F4A7C15ull) >> (64 - kHeadingBits)];
    // An unfilled slot has key 0, the same as the question (0, 0); used tells them apart.
    if (slot.used && slot.key == key) return slot.angle;
    slot.key = key;
    slot.angle = Mathf::Atan2(x, z);
    slot.used = true;
    return slot.angle;
}

float NavFacing(Quaternion rotation) {
    struct KeptFacing {
        std::uint64_t key[2] = {};
        float angle = 0.0f;
        bool used = false;
    };
    constexpr int kFacingBits = 7;
    thread_local std::array<KeptFacing, std::size_t{1} << kFacingBits> kept{};
    const std::uint64_t key[2] = {std::uint64_t{std::bit_cast<std::uint32_t>(rotation.x)} << 32 |
                                      std::bit_cast<std::uint32_t>(rotation.y),
                                  std::uint64_t{std::bit_cast<std::uint32_t>(rotation.z)} << 32 |
                                      std::bit_cast<std::uint32_t>(rotation.w)};
    KeptFacing& slot =
        kept[((key[0] * 0x9E3779B97F4A7C15ull) ^ (key[1] * 0xC2B2AE3D27D4EB4Full)) >> (64 - kFacingBits)];
    if (slot.used && slot.key[0] == key[0] && slot.key[1] == key[1]) return slot.angle;
    const Vector3 forward = rotation * Vector3::Forward();
    slot.key[0] = key[0];
    slot.key[1] = key[1];
    // The comparison also takes in -0.0, so a vertical forward gives 0 whatever the signs of its
    // zeros.
    slot.angle = forward.x == 0.0f && forward.z == 0.0f ? 0.0f : Mathf::Atan2(forward.x, forward.z);
    slot.used = true;
    return slot.angle;
}

}  // namespace engine
