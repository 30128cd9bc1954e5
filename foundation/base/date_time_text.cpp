#include "foundation/base/date_time_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

namespace Rw {

namespace {

constexpr std::array<const char*, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

std::string Padded(long long v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, v);
    return buf;
}

std::string Offset(int minutes, int form) {
    char sign = minutes < 0 ? '-' : '+';
    int a = minutes < 0 ? -minutes : minutes;
    if (form == 1) return sign + std::to_string(a / 60);
    if (form == 2) return sign + Padded(a / 60, 2);
    return sign + Padded(a / 60, 2) + ":" + Padded(a % 60, 2);
}

}  // namespace

std::int64_t LocalUtcOffsetSeconds(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

LocalDateTime ToLocalDateTime(std::int64_t unixMilliseconds) {
    using namespace std::chrono;
    const sys_time<milliseconds> instant{milliseconds{unixMilliseconds}};
    const std::int64_t seconds = floor<std::chrono::seconds>(instant).time_since_epoch().count();
    return LocalDateTime{milliseconds{unixMilliseconds + LocalUtcOffsetSeconds(seconds) * 1000}};
}

std::string FormatDateTime(LocalDateTime value, std::string_view format, int utcOffsetMinutes) {
    using namespace std::chrono;
    if (format.size() == 1) {
        std::string_view standard = StandardPattern(format[0]);
        if (!standard.empty()) format = standard;
    }
    const local_days day = floor<days>(value);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{value - day};
    const int year = static_cast<int>(ymd.year());
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int dayOfMonth = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const int hour = static_cast<int>(time.hours().count());
    const int minute = static_cast<int>(time.minutes().count());
    const int second = static_cast<int>(time.seconds().count());
    const long long millis = time.subseconds().count();
    const unsigned weekday = std::chrono::weekday{day}.c_encoding();

    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c) {
            case 'd':
                if (run == 1)
                    out += std::to_string(dayOfMonth);
                else if (run == 2)
                    out += Padded(dayOfMonth, 2);
                else if (run == 3)
                    out += std::string_view(kDayNames[weekday]).substr(0, 3);
                else
                    out += kDayNames[weekday];
                break;
            case 'f':
            case 'F': {
                // Ticks are 100 ns; only milliseconds are kept here.
                std::string digits = Padded(millis, 3) + "0000";
                digits.resize(std::min<std::size_t>(run, 7));
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0')
                        digits.pop_back();
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 'g':
                out += "A.D.";
                break;
            case 'h': {
                int h12 = hour % 12 == 0 ? 12 : hour % 12;
                out += run == 1 ? std::to_string(h12) : Padded(h12, 2);
                break;
            }
            case 'H':
                out += run == 1 ? std::to_string(hour) : Padded(hour, 2);
                break;
            case 'm':
                out += run == 1 ? std::to_string(minute) : Padded(minute, 2);
                break;
            case 'M':
                if (run == 1)
                    out += std::to_string(month);
                else if (run == 2)
                    out += Padded(month, 2);
                else if (run == 3)
                    out += std::string_view(kMonthNames[month - 1]).substr(0, 3);
                else
                    out += kMonthNames[month - 1];
                break;
            case 's':
                out += run == 1 ? std::to_string(second) : Padded(second, 2);
                break;
            case 't':
                out += run == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'y':
                if (run == 1)
                    out += std::to_string(year % 100);
                else if (run == 2)
                    out += Padded(year % 100, 2);
                else
                    out += Padded(year, static_cast<int>(run));
                break;
            case 'z':
                out += Offset(utcOffsetMinutes, static_cast<int>(std::min<std::size_t>(run, 3)));
                break;
            case 'K':
                out += Offset(utcOffsetMinutes, 3);
                run = 1;
                break;
            case '\'':
            case '"': {
                std::size_t end = format.find(c, i + 1);
                const bool closed = end != std::string_view::npos;
                if (!closed) end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                run = (closed ? end + 1 : end) - i;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                run = 2;
                break;
            case '%':
                run = 1;  // "%d": the next letter on its own is a custom specifier
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace Rw
