#pragma once
// The seeds a battle-sim run fights: `--seeds A:B` (A to B - 1) or `--seed S --runs N` (S to
// S + N - 1), checked before any battle so that a bad range fights nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace battlesim {

struct SeedRange {
    std::int32_t first = 1;
    std::int32_t count = 1;
};

// Reads "A:B": two whole numbers, A below B, every seed an int32. False with a message naming what
// is wrong (`error` starts with the option and its text).
bool ParseSeedRange(std::string_view text, SeedRange& range, std::string& error);

// The range of `--seed S --runs N`; false when its last seed passes the int32 seeds.
bool SeedRangeOfRuns(std::int32_t seed, std::int32_t runs, SeedRange& range, std::string& error);

}  // namespace battlesim
