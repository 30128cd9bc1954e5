// The seeded subtractive generator of the starting morale against a python3 version written
// apart from it, and the morale draw's bounds.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/subtractive_random.h"
#include "platform/testing/test_paths.h"

namespace {

// The numbers python3 prints for the arguments, one a line.
std::vector<std::int64_t> Python(const std::string& args) {
    const std::string command =
        "python3 " + std::string(engine::test::TestDataDir()) + "/subtractive_random.py " + args;
    std::vector<std::int64_t> numbers;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return numbers;
    char line[64];
    while (std::fgets(line, sizeof line, pipe))
        numbers.push_back(std::stoll(line));
    EXPECT_EQ(pclose(pipe), 0) << command;
    return numbers;
}

TEST(SubtractiveRandomTest, FirstDrawsMatchTheIndependentVersion) {
    constexpr int kDraws = 60;  // past the table's length, so the lagged indices wrap
    const std::int32_t seeds[] = {0,
                                  1,
                                  42,
                                  -1,
                                  161803398,
                                  std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t seed : seeds) {
        const std::vector<std::int64_t> expected =
            Python(std::to_string(seed) + " " + std::to_string(kDraws) + " 10 1000");
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(kDraws + 1)) << seed;
        SubtractiveRandom random(seed);
        for (int i = 0; i < kDraws; ++i)
            ASSERT_EQ(random.NextValue(), expected[i]) << "seed " << seed << " draw " << i;
        EXPECT_EQ(FightTeam::SeededMorale(seed, 10, 1000), expected[kDraws]) << seed;
    }
}

TEST(SubtractiveRandomTest, TheMoraleDrawStaysInItsRange) {
    struct Case {
        std::int32_t seed, min, max, expected;
    };
    // Equal bounds give min; the widest range does not overflow.
    const std::vector<Case> cases = {
        {7, 50, 50, 50},
        {7, 50, 51, 50},
        {0, 0, 2, 1},  // 1559595546 / (2^31 - 1) = 0.726...
        {0, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 971707444},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FightTeam::SeededMorale(c.seed, c.min, c.max), c.expected) << c.seed << " " << c.min;
}

}  // namespace
