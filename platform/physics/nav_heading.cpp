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
    const std::uint64_t key =
        std::uint64_t{std::bit_cast<std::uint32_t>(x)} << 32 | std::bit_cast<std::uint32_t>(z);
    // The slot by the high bits of a multiplicative hash of both words.
    KeptHeading& slot = kept[(key * 0x9E3779B97F4A7C15ull) >> (64 - kHeadingBits)];
    if (slot.used && slot.key == key) return slot.angle;
    slot.key = key;
    slot.angle = Mathf::Atan2(x, z);
    slot.used = true;
    return slot.angle;
}

}  // namespace engine
