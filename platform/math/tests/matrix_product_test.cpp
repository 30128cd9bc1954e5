// The matrix product, bit for bit the left-to-right sums of single-precision products that
// stored transforms and digests were made with.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/math/matrix4x4.h"

namespace engine {
namespace {

// The product one element at a time, as the column-major definition reads.
Matrix4x4 ElementByElement(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            volatile float sum = a.m[row] * b.m[col * 4];
            sum = sum + a.m[row + 4] * b.m[1 + col * 4];
            sum = sum + a.m[row + 8] * b.m[2 + col * 4];
            sum = sum + a.m[row + 12] * b.m[3 + col * 4];
            r.m[row + col * 4] = sum;
        }
    return r;
}

// Random matrices whose sums round (values of every magnitude), and ones with signed zeros,
// infinities, NaNs and subnormals in every place: every element has the reference's bits.
TEST(MatrixProduct, EveryElementHasTheBitsOfTheLeftToRightSum) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-30, 30);
    const float specials[] = {0.0f,
                              -0.0f,
                              1.0f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::denorm_min(),
                              -1.0e-40f,
                              3.0e38f};
    std::uniform_int_distribution<std::size_t> special(0, std::size(specials) - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int round = 0; round < 4000; ++round) {
        Matrix4x4 a, b;
        for (int i = 0; i < 16; ++i) {
            const bool wild = round >= 2000;
            a.m[i] = wild && kind(random) == 0 ? specials[special(random)]
                                               : std::ldexp(unit(random), exponent(random));
            b.m[i] = wild && kind(random) == 0 ? specials[special(random)]
                                               : std::ldexp(unit(random), exponent(random));
        }
        const Matrix4x4 got = a * b;
        const Matrix4x4 want = ElementByElement(a, b);
        // Which of two NaNs a sum passes on is the machine's choice of operand order; a NaN is
        // a NaN, every other value its bits.
        for (int i = 0; i < 16; ++i) {
            if (std::isnan(want.m[i])) {
                ASSERT_TRUE(std::isnan(got.m[i])) << "round " << round << " element " << i;
                continue;
            }
            ASSERT_EQ(std::bit_cast<std::uint32_t>(got.m[i]), std::bit_cast<std::uint32_t>(want.m[i]))
                << "round " << round << " element " << i;
        }
    }
}

}  // namespace
}  // namespace engine
