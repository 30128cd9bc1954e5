/*
 * Spreads a seed over slots 1 to 55 of a table, then makes each draw by subtracting one slot from
 * another and storing the result back. Equal results therefore need the same seed and the same
 * sequence of calls.
 */
#include "battle/flow/subtractive_random.h"

#include <cmath>
#include <limits>

namespace {
// a - b with 32-bit wrap-around.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest int32 has no positive counterpart, so std::abs could not represent its result.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min()
                                         ? std::numeric_limits<std::int32_t>::max()
                                         : std::abs(seed);
    std::int32_t mj = Sub(kSeed, subtraction);
    m_seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each.
        const int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Sub(mk, -kBig);
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            m_seedArray[i] = Sub(m_seedArray[i], m_seedArray[1 + (i + 30) % 55]);
            if (m_seedArray[i] < 0) m_seedArray[i] = Sub(m_seedArray[i], -kBig);
        }
    }
}

std::int32_t SubtractiveRandom::NextValue() {
    if (++m_next >= 56) m_next = 1;
    if (++m_nextp >= 56) m_nextp = 1;
    std::int32_t value = Sub(m_seedArray[m_next], m_seedArray[m_nextp]);
    // Keeps Sample below 1.
    if (value == kBig) --value;
    if (value < 0) value = Sub(value, -kBig);
    m_seedArray[m_next] = value;
    return value;
}

double SubtractiveRandom::Sample() {
    return NextValue() * (1.0 / kBig);
}

std::int32_t SubtractiveRandom::Next(std::int32_t min, std::int32_t max) {
    // Drawn before the range check, so an empty range also advances the sequence.
    const double draw = Sample();
    if (max <= min) return min;
    const double range = static_cast<double>(max) - static_cast<double>(min);
    return static_cast<std::int32_t>(static_cast<double>(min) + std::floor(draw * range));
}
