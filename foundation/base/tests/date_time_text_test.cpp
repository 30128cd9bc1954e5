/*
 * Pins the text that Rw::FormatDateTime makes of fixed moments under custom patterns, quoted
 * literals and one-letter standard formats.
 */
#include "foundation/base/date_time_text.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

Rw::LocalDateTime At(int y, unsigned m, unsigned d, int h, int mi, int s, int ms) {
    return Rw::LocalDateTime{local_days{year{y} / month{m} / day{d}}.time_since_epoch() + hours{h} +
                             minutes{mi} + seconds{s} + milliseconds{ms}};
}

TEST(DateTimeTextTest, CustomAndStandardFormats) {
    const auto t = At(2024, 3, 9, 15, 4, 5, 70);
    struct Case {
        const char* format;
        const char* expected;
    };
    for (const Case& c : {
             Case{"yyyy-MM-dd HH:mm:ss", "2024-03-09 15:04:05"},
             Case{"yy/M/d h:m:s tt", "24/3/9 3:4:5 PM"},
             Case{"dddd, dd MMMM yyyy", "Saturday, 09 March 2024"},
             Case{"HH:mm:ss.fff", "15:04:05.070"},
             Case{"ss.FFF", "05.07"},
             Case{"'at' HH\\h mm \"min\"", "at 15h 04 min"},
             Case{"zzz K z", "+08:00 +08:00 +8"},
             Case{"s", "2024-03-09T15:04:05"},
             Case{"G", "03/09/2024 15:04:05"},
             Case{"%d", "9"},
         }) {
        // The offset is in minutes: 480 / 60 = 8, shown as +08:00 by zzz and K and as +8 by z.
        EXPECT_EQ(Rw::FormatDateTime(t, c.format, 480), c.expected) << c.format;
    }
    // Hour 0 reads 12 AM on the 12-hour clock. An offset of -90 minutes is one and a half hours
    // behind, of which zz shows the whole hour.
    EXPECT_EQ(Rw::FormatDateTime(At(2024, 3, 9, 0, 0, 0, 0), "h tt zz", -90), "12 AM -01");
}

}  // namespace
