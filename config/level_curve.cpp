/*
 * Looks up a stat by column name and level in the level table's rows. A constant table pairs each
 * name with a pointer to the matching float member, so one scan replaces a long chain of
 * comparisons.
 */
#include "config/level_curve.h"

#include <utility>

namespace {

using Curve = float level::*;

// A curve missing here reads as 0 without an error, since the lookup knows no other names. The att
// curves run to 9 while def and hp stop at 7.
constexpr std::pair<std::string_view, Curve> kCurves[] = {
    {"att1", &level::att1},         {"def1", &level::def1},         {"hp1", &level::hp1},
    {"att2", &level::att2},         {"def2", &level::def2},         {"hp2", &level::hp2},
    {"att3", &level::att3},         {"def3", &level::def3},         {"hp3", &level::hp3},
    {"att4", &level::att4},         {"def4", &level::def4},         {"hp4", &level::hp4},
    {"att5", &level::att5},         {"def5", &level::def5},         {"hp5", &level::hp5},
    {"att6", &level::att6},         {"def6", &level::def6},         {"hp6", &level::hp6},
    {"att7", &level::att7},         {"def7", &level::def7},         {"hp7", &level::hp7},
    {"atthero1", &level::atthero1}, {"defhero1", &level::defhero1}, {"hphero1", &level::hphero1},
    {"atthero2", &level::atthero2}, {"defhero2", &level::defhero2}, {"hphero2", &level::hphero2},
    {"atthero3", &level::atthero3}, {"defhero3", &level::defhero3}, {"hphero3", &level::hphero3},
    {"atthero4", &level::atthero4}, {"defhero4", &level::defhero4}, {"hphero4", &level::hphero4},
    {"att8", &level::att8},         {"att9", &level::att9},         {"atthero5", &level::atthero5},
    {"defhero5", &level::defhero5}, {"hphero5", &level::hphero5},
};
// Catches an entry added or dropped by mistake, not a name paired with the wrong member.
static_assert(std::size(kCurves) == 38);

}  // namespace

float LevelCurveByName(std::span<const std::unique_ptr<level>> rows, std::string_view name, std::int32_t n) {
    // The test for n < 1 comes first, so a negative n never reaches the unsigned cast. With 3
    // rows, n = 3 reads rows[2] and n = 4 gives 0.
    if (n < 1 || static_cast<std::size_t>(n) > rows.size()) return 0;
    const level* row = rows[static_cast<std::size_t>(n) - 1].get();
    if (!row) return 0;
    for (const auto& [curve, column] : kCurves)
        if (curve == name) return row->*column;
    return 0;
}
