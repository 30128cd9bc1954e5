// Clocks and count-down texts of GameUtility.
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "foundation/patch/patch_hook.h"
#include "util/game_utility.h"

namespace {

std::int64_t UnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t GameUtility::GetCurrentTimestamp() {
    RW_PATCH_STATIC(GameUtility, GetCurrentTimestamp);
    return UnixMilliseconds();
}

std::int64_t GameUtility::CurrentTimestamp() {
    RW_PATCH_STATIC(GameUtility, CurrentTimestamp);
    return UnixMilliseconds();
}

std::string GameUtility::CountdownTime(float time) {
    RW_PATCH_STATIC(GameUtility, CountdownTime, time);
    // NaN reads as nothing left; +infinity as the longest count-down a float holds.
    if (!(time > 0.0f)) time = 0.0f;
    time = std::fmin(time, std::numeric_limits<float>::max());
    // Float division as the scripts' runtime does it; floor(time / 60) never runs ahead of
    // floor(time) / 60, so the fields stay consistent.
    const float days = std::floor(time / 86400.0f);
    if (days > 0.0f) {
        const float hours = std::fmod(std::floor(time / 3600.0f), 24.0f);
        return fmt::format("{:.0f}天{:.0f}小时", days, hours);
    }
    const int hours = static_cast<int>(std::floor(time / 3600.0f));  // below 24 here
    const int minutes = static_cast<int>(std::floor(time / 60.0f)) % 60;
    const int seconds = static_cast<int>(std::floor(time)) % 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}
