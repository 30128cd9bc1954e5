#pragma once
// Knuth's subtractive generator in its widely used seeded form: 55 values, lagged subtraction
// with the second index 21 places ahead, the seed constant 161803398 and the modulus 2^31 - 1. The
// starting morale of a fight draws from it, so one seed and one range give one morale on every
// machine. Arithmetic wraps in 32 bits as the form it copies does.

#include <array>
#include <cstdint>

class SubtractiveRandom {
public:
    static constexpr std::int32_t kBig = 2147483647;  // 2^31 - 1
    static constexpr std::int32_t kSeed = 161803398;

    explicit SubtractiveRandom(std::int32_t seed);

    // The next value in [0, 2^31 - 1).
    std::int32_t NextValue();
    // The next value over 2^31 - 1: in [0, 1).
    double Sample();
    // min + floor(Sample() x (max - min)): in [min, max), min itself when max <= min.
    std::int32_t Next(std::int32_t min, std::int32_t max);

private:
    std::array<std::int32_t, 56> m_seedArray{};
    int m_next = 0;
    int m_nextp = 21;
};
