/*
 * Turns settings and angles into turntable numbers without keeping any state: which table an angle
 * belongs to, where a snap ends and how long it lasts.
 */
#include "modes/troopflow/qunying_carousel.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "config/data_manager.h"
#include "platform/base/debug_log.h"

namespace QunyingCarousel {

float KeyValueFloat(const std::string& key) {
    const std::string text = DataManager::Instance().GetValueByKey(key);
    const char* begin = text.c_str();
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    // The whole text must be a number: "12x" stops strtof before the end and is refused.
    if (text.empty() || end == begin || *end != '\0' || !std::isfinite(value)) {
        engine::Debug::LogWarning(
            fmt::format("hero hall: key_value \"{}\" is \"{}\", not a number; 0 is used", key, text));
        return 0.0f;
    }
    return value;
}

// Bounds must ascend from element 1: with {0, 45, 135}, 100 gives table 2, and 200 passes them all
// and wraps to table 1.
std::int32_t CurrentTable(float target, const std::vector<float>& degreeLimit) {
    for (std::size_t k = 1; k < degreeLimit.size(); ++k)
        if (target < degreeLimit[k]) return static_cast<std::int32_t>(k);
    return 1;
}

std::optional<float> SnapGoal(const std::vector<float>& degrees, std::int32_t clickIdx, float current) {
    if (clickIdx < 1 || static_cast<std::size_t>(clickIdx) > degrees.size()) {
        engine::Debug::LogWarning(
            fmt::format("hero hall: no table {} to turn to ({} angles)", clickIdx, degrees.size()));
        return std::nullopt;
    }
    // From 350 to a table at 10 the goal becomes 370, so it can leave 0..360. Only one turn is
    // corrected, so current must not be several turns away.
    float goal = degrees[static_cast<std::size_t>(clickIdx) - 1];
    if (goal > current && goal - current >= 180.0f)
        goal -= 360.0f;
    else if (goal <= current && current - goal >= 180.0f)
        goal += 360.0f;
    return goal;
}

float SnapSeconds(float from, float goal, float fastSpeedProp) {
    if (!(fastSpeedProp > 0.0f)) return 0.0f;
    return std::fabs(goal - from) / fastSpeedProp;
}

}  // namespace QunyingCarousel
