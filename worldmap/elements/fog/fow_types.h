/*
 * Defines two small flag sets and the operators that combine and test them without casts at the
 * call site.
 */
#pragma once
// The fog's two layers (a bit set) and how the revealers of a pass cover a grid area (flags).

#include <cstdint>

enum class eFOWLayer : std::uint8_t { None = 0, Vision = 1, Fog = 2 };

constexpr eFOWLayer operator|(eFOWLayer a, eFOWLayer b) {
    return static_cast<eFOWLayer>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr eFOWLayer operator&(eFOWLayer a, eFOWLayer b) {
    return static_cast<eFOWLayer>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
// Masked to the two layer bits, so the complement of Fog is exactly Vision.
constexpr eFOWLayer operator~(eFOWLayer a) {
    return static_cast<eFOWLayer>(~static_cast<std::uint8_t>(a) & 3);
}
// Given several bits, true when at least one is in the set; None gives false.
constexpr bool HasLayer(eFOWLayer set, eFOWLayer bit) {
    return (set & bit) != eFOWLayer::None;
}

// Two bits per layer. Fog has the low pair here but the high bit in eFOWLayer, so the values don't
// convert by a cast.
enum class FOWGridAreaHitType : std::uint8_t {
    None = 0,
    FogContain = 1,
    FogIntersect = 2,
    VisionContain = 4,
    VisionIntersect = 8
};

constexpr FOWGridAreaHitType operator|(FOWGridAreaHitType a, FOWGridAreaHitType b) {
    return static_cast<FOWGridAreaHitType>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr FOWGridAreaHitType operator&(FOWGridAreaHitType a, FOWGridAreaHitType b) {
    return static_cast<FOWGridAreaHitType>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasHit(FOWGridAreaHitType set, FOWGridAreaHitType bit) {
    return (set & bit) != FOWGridAreaHitType::None;
}
