#pragma once
// The hero hall turntable's arithmetic: its key_value settings, the current table of an angle,
// and the goal and length of a snap the shortest way round.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QunyingCarousel {

// The key_value setting read as a decimal float; a missing or non-numeric value is reported and
// reads 0.
float KeyValueFloat(const std::string& key);

// The first table k (1-based) whose bound degreeLimit[k] lies above target; table 1 when none
// does (element 0 is not read).
std::int32_t CurrentTable(float target, const std::vector<float>& degreeLimit);

// The angle a snap from `current` ends on to bring table clickIdx (1-based) to the front, the
// shortest way round: within 180 degrees of current. None (reported) for an index outside degrees.
std::optional<float> SnapGoal(const std::vector<float>& degrees, std::int32_t clickIdx, float current);

// Seconds of a snap from `from` to `goal` at fastSpeedProp degrees a second; 0 (at once) for a
// speed of 0 or less, which would never arrive.
float SnapSeconds(float from, float goal, float fastSpeedProp);

}  // namespace QunyingCarousel
