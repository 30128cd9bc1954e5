// The kept headings against atan2 itself: directions that share one of their two words, asked
// again in turns and after others took their slots, answer as atan2 does, bit for bit.
#include "platform/physics/nav_heading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/math/mathf.h"

namespace engine {
namespace {

struct HeadingCase {
    float x;
    float z;
};

TEST(NavHeading, KeptAnswersAreAtan2sForEveryDirectionAskedAgain) {
    const float next = std::nextafter(0.6f, 1.0f);
    std::vector<HeadingCase> cases{
        {0.6f, 0.8f},          {next, 0.8f},   {0.6f, next},   {0.8f, 0.6f},
        {-0.6f, 0.8f},         {0.6f, -0.8f},  {0.0f, 1.0f},   {-0.0f, 1.0f},
        {0.0f, -1.0f},         {-0.0f, -1.0f}, {1.0f, 0.0f},   {1.0f, -0.0f},
        {0.0f, 0.0f},          {-0.0f, -0.0f}, {1e-30f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
        {std::nanf(""), 1.0f},
    };
    // Many more than the table holds, so every slot is taken over and asked of again.
    std::mt19937 draw(80u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i)
        cases.push_back({unit(draw), unit(draw)});
    // Hundreds of directions with one word in common: some share a slot, told apart by the other.
    for (int i = 0; i < 600; ++i) {
        const float other = unit(draw);
        cases.push_back({0.25f, other});
        cases.push_back({other, -0.5f});
    }
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Forward, backward and in steps of seven: each answer also follows others'.
            const std::size_t k = round == 0 ? i : round == 1 ? cases.size() - 1 - i : (i * 7) % cases.size();
            const HeadingCase& c = cases[k];
            for (int again = 0; again < 2; ++again)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(NavHeading(c.x, c.z)),
                          std::bit_cast<std::uint32_t>(Mathf::Atan2(c.x, c.z)))
                    << "case " << k << " round " << round;
        }
}

}  // namespace
}  // namespace engine
