// TimerService: time stamps in the device's zone and count-down texts.

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/mono/timer_service.h"

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Rounds the quotient down where C++ division cuts towards zero, so moments before 1970 fall into
// the right second or day. For -1500 by 1000, q is -1 with remainder -500, the signs differ, and
// the result is -2. `b` must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t UnixMillisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void CheckTimeOfDay(std::int32_t hour, std::int32_t minute, std::int32_t second) {
    // 23:59:59 is the last time accepted; neither 24:00:00 nor a leap second of 60 passes.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("time of day out of range: " + std::to_string(hour) + ":" +
                                std::to_string(minute) + ":" + std::to_string(second));
}

// Pads but never cuts: 7 gives "07", 123 stays "123".
std::string TwoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again. `from` must not be empty, since an empty string matches at every
    // position.
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// Removes `units` UTF-16 code units from the front, never cutting a character.
void DropUtf16Front(std::string& text, std::size_t units) {
    std::size_t i = 0;
    // Expects valid UTF-8 starting on a character boundary. With one unit left and a
    // surrogate-pair character next, the loop stops and leaves that character whole.
    while (units > 0 && i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t cost = length == 4 ? 2 : 1;  // outside the BMP: a surrogate pair
        if (cost > units) break;
        units -= cost;
        // The clamp keeps the index inside the text when its last character is cut short.
        i = std::min(text.size(), i + length);
    }
    text.erase(0, i);
}

// Drops the leading unit: its four characters, then everything before the next placeholder (all
// of it when none follows).
void DropLeadingUnit(std::string& text) {
    // "{aa}x {bb}y" first becomes "x {bb}y", then "{bb}y": the label behind the dropped
    // placeholder goes with it.
    DropUtf16Front(text, 4);
    const std::size_t next = text.find('{');
    if (next == std::string::npos) {
        text.clear();
    } else {
        text.erase(0, next);
    }
}

// The text before the first remaining placeholder (all of it when none remains).
std::string BeforePlaceholder(const std::string& text) {
    const std::size_t next = text.find('{');
    return next == std::string::npos ? text : text.substr(0, next);
}

// Turns milliseconds into whole seconds and never returns a negative: -999 to -1 truncate to 0,
// and anything lower is set to 0.
std::int64_t Seconds(std::int64_t time_) {
    return time_ > -1000 ? time_ / 1000 : 0;
}

}  // namespace

std::int32_t TimerService::RealHour() {
    // The int32 maximum marks an offset not yet worked out. Once filled, the value is reused as it
    // is, so the time stamps built on it share one offset even if the device's zone changes in
    // between.
    if (realHour == std::numeric_limits<std::int32_t>::max()) {
        // Whole hours, truncated: a half-hour zone loses its minutes.
        realHour = static_cast<std::int32_t>(Rw::LocalUtcOffsetSeconds(UnixMillisecondsNow() / 1000) / 3600);
    }
    return realHour;
}

std::int64_t TimerService::localTime() {
    RW_PATCH(TimerService, localTime);
    const std::int64_t now = UnixMillisecondsNow();
    // The offset is read afresh here, while RealHour() takes off the kept whole hours. In a
    // whole-hour zone the two cancel out; at +5:30, 19800000 - 18000000 leaves the result 1800000
    // ms ahead of Unix time.
    const std::int64_t localNow = now + Rw::LocalUtcOffsetSeconds(FloorDiv(now, 1000)) * 1000;
    return localNow - static_cast<std::int64_t>(RealHour()) * 3600000;
}

std::int64_t TimerService::GetHourTimeStamp(std::int32_t hour, std::int32_t minute, std::int32_t second) {
    RW_PATCH(TimerService, GetHourTimeStamp, hour, minute, second);
    CheckTimeOfDay(hour, minute, second);
    const std::int64_t origin = static_cast<std::int64_t>(RealHour()) * 3600000;
    // Shifting by the origin before the floor makes the day begin at local midnight instead of UTC
    // midnight. With RealHour 8 and a server time of 72000000, the sum 100800000 floors to
    // 86400000; asking for 05:00:00 then gives 86400000 + 18000000 - 28800000 = 75600000. The
    // result belongs to the server's current day and may already have passed.
    const std::int64_t dayStart = FloorDiv(origin + serverTime(), kMsPerDay) * kMsPerDay;
    return dayStart + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * 1000 - origin;
}

std::int64_t TimerService::GetYearTimeStamp(std::int32_t year, std::int32_t month, std::int32_t day,
                                            std::int32_t hour, std::int32_t minute, std::int32_t second) {
    RW_PATCH(TimerService, GetYearTimeStamp, year, month, day, hour, minute, second);
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses days the month does not have: 29 February 2023 throws, 29 February 2024 passes.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !date.ok())
        throw std::out_of_range("date out of range: " + std::to_string(year) + "-" + std::to_string(month) +
                                "-" + std::to_string(day));
    CheckTimeOfDay(hour, minute, second);
    // Days since 1970-01-01, negative before it. 1970-01-02 00:00:00 with RealHour 8 becomes
    // 86400000 - 28800000 = 57600000.
    const std::int64_t days = sys_days{date}.time_since_epoch().count();
    const std::int64_t origin = static_cast<std::int64_t>(RealHour()) * 3600000;
    return days * kMsPerDay + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * 1000 - origin;
}

Rw::LocalDateTime TimerService::GetDateTime(std::int64_t milliseconds) {
    RW_PATCH_STATIC(TimerService, GetDateTime, milliseconds);
    return Rw::ToLocalDateTime(milliseconds);
}

std::string TimerService::ConvertTimeToDateTimeString(std::int64_t _time, std::string_view _format) {
    RW_PATCH_STATIC(TimerService, ConvertTimeToDateTimeString, _time, _format);
    const std::string_view format = _format.empty() ? std::string_view("yyyy-MM-dd HH:mm:ss") : _format;
    // The offset is the one in force at `_time`, not now, so a date on the other side of a
    // daylight-saving change gets its own. At +5:30 it is 330.
    const int offsetMinutes = static_cast<int>(Rw::LocalUtcOffsetSeconds(FloorDiv(_time, 1000)) / 60);
    return Rw::FormatDateTime(GetDateTime(_time), format, offsetMinutes);
}

// Each unit is what remains after the next larger one, whether or not the format shows that larger
// one: 25 hours in a format without days reads 01 hours. Days are written without padding.
std::string TimerService::toTimeString(std::int64_t time_, std::string_view format_) {
    RW_PATCH_STATIC(TimerService, toTimeString, time_, format_);
    const std::int64_t s = Seconds(time_);
    std::string text(format_);
    if (text.find(dd) != std::string::npos) ReplaceAll(text, dd, std::to_string(s / maxDay));
    if (text.find(hh) != std::string::npos) ReplaceAll(text, hh, TwoDigits(s % maxDay / maxHour));
    if (text.find(mm) != std::string::npos) ReplaceAll(text, mm, TwoDigits(s % maxHour / maxMinute));
    if (text.find(ss) != std::string::npos) ReplaceAll(text, ss, TwoDigits(s % maxMinute));
    return text;
}

// Starts at the first unit that is not zero and writes at most `showCount_` units. For 3723000 ms,
// a format of days, hours, minutes and seconds and a count of 2, the days are dropped, 01 hours
// and 02 minutes are written, and the text is cut before the seconds.
std::string TimerService::toTimeSimplifyString(std::int64_t time_, std::string_view format_,
                                               std::int32_t showCount_) {
    RW_PATCH_STATIC(TimerService, toTimeSimplifyString, time_, format_, showCount_);
    const std::int64_t s = Seconds(time_);
    std::string text(format_);
    std::int32_t shown = 0;
    if (text.find(dd) != std::string::npos) {
        const std::int64_t days = s / maxDay;
        if (days >= 1) {
            ReplaceAll(text, dd, std::to_string(days));
            shown = 1;
        } else {
            // The cut is made at the front of the text, not where `dd` was found, so the format
            // has to open with the days placeholder.
            DropLeadingUnit(text);
        }
    }
    // Hours, then minutes: written when not leading or not zero, else dropped.
    const std::pair<std::string_view, std::int64_t> units[] = {{hh, s % maxDay / maxHour},
                                                               {mm, s % maxHour / maxMinute}};
    for (const auto& [placeholder, value] : units) {
        // Checked before each unit, so the label of the last written unit stays while later
        // placeholders and their labels go.
        if (shown >= showCount_) return BeforePlaceholder(text);
        const std::size_t pos = text.find(placeholder);
        // A unit the format lacks is passed over without counting towards `showCount_`.
        if (pos == std::string::npos) continue;
        // A position above 0 means text stands before the unit, usually a larger unit already
        // written, so a zero is kept there: 1 day and 0 hours shows the hours as 00.
        if (pos > 0 || value >= 1) {
            ReplaceAll(text, placeholder, TwoDigits(value));
            ++shown;
        } else {
            DropLeadingUnit(text);
        }
    }
    if (shown >= showCount_) return BeforePlaceholder(text);
    const std::size_t pos = text.find(ss);
    if (pos == std::string::npos) return text;
    const std::int64_t seconds = s % maxMinute;
    // Seconds are the last unit and are not dropped: a zero at the front is written as a single
    // "0", while 5 gives "05".
    ReplaceAll(text, ss, pos > 0 || seconds >= 1 ? TwoDigits(seconds) : std::string("0"));
    return text;
}
