/*
 * Pins down the text and number helpers of GameUtility by exact results: money and countdown
 * texts, decimal cutting, float validity, timestamps, and string trimming, splitting and link
 * markup. Most tests either list direct checks or walk a local table of inputs and expected
 * results, streaming the input into the failure message so that a bad row names itself. The tests
 * share only the constants and the row type below, so they can run in any order.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/format_exception.h"
#include "util/game_utility.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct MoneyCase {
    float value;
    const char* text;
};

// Digits are cut, not rounded: 999999 / 1000 is 999.999 and prints as 999.99K. Trailing zeros go
// as well, so 100000 gives 100K. Amounts below 100000 lose their fraction by flooring, which turns
// -5.5 into -6, and negative zero must not print a sign.
TEST(GameUtilityMoney, FormatMoneyStringUsesKWanBaiWanYi) {
    const MoneyCase cases[] = {
        {99999.9f, "99999"},
        {100000.0f, "100K"},
        {123456.0f, "123.45K"},
        {999999.0f, "999.99K"},
        {1000000.0f, "100万"},
        {9999999.0f, "999.99万"},
        {12345678.0f, "12.34百万"},
        {123456789.0f, "1.23亿"},
        {1e12f, "10000亿"},
        {12345.0f, "12345"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-5.5f, "-6"},
        {-1e10f, "-1E+10"},
        {kNaN, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtility::GetFormatMoneyString(c.value), c.text) << c.value;
}

// Here the first unit already starts at 10000, and there is no K or 百万 step: 12345678 / 10000 =
// 1234.5678 becomes 1234.56万. A negative amount gets no unit whatever its size, so -20000.5 is
// only floored to -20001.
TEST(GameUtilityMoney, FormatMoneyToStringUsesWanAndYiOnly) {
    const MoneyCase cases[] = {
        {9999.0f, "9999"},        {9999.99f, "9999"},         {10000.0f, "1万"},
        {25000.0f, "2.5万"},      {12345678.0f, "1234.56万"}, {99990000.0f, "9999万"},
        {123456789.0f, "1.23亿"}, {-20000.5f, "-20001"},      {kNaN, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtility::GetFormatMoneyToString(c.value), c.text) << c.value;
}

// Negative infinity lies below every unit threshold and prints bare, while positive infinity
// passes them all and takes the largest unit.
TEST(GameUtilityMoney, InfinityPrintsAsTheRuntimeWritesIt) {
    EXPECT_EQ(GameUtility::GetFormatMoneyString(-kInf), "-Infinity");
    EXPECT_EQ(GameUtility::GetFormatMoneyToString(kInf), "Infinity亿");
}

// The cut is a floor at the chosen digit, so negative values move away from zero: -1.231 at two
// decimals is floor(-123.1) / 100 = -1.24. A negative count cuts left of the point: 1234.5 with -2
// is floor(12.345) * 100 = 1200.
TEST(GameUtilityNumber, PreciseDecimalCutsTowardMinusInfinity) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    const Case cases[] = {
        {1.239f, 2, 1.23f}, {-1.231f, 2, -1.24f}, {5.678f, 0, 5.0f},
        {-0.5f, 0, -1.0f},  {2.5f, 1, 2.5f},      {1234.5f, -2, 1200.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtility::GetPreciseDecimal(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

TEST(GameUtilityNumber, ValidFloatAndScale) {
    EXPECT_TRUE(GameUtility::IsValidFloat(0.0f));
    EXPECT_TRUE(GameUtility::IsValidFloat(-std::numeric_limits<float>::max()));
    // The smallest denormal counts as valid too: the test is for finite values, not for normal
    // ones.
    EXPECT_TRUE(GameUtility::IsValidFloat(std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE(GameUtility::IsValidFloat(kNaN));
    EXPECT_FALSE(GameUtility::IsValidFloat(kInf));
    EXPECT_FALSE(GameUtility::IsValidFloat(-kInf));
    EXPECT_EQ(GameUtility::GetScale(), 0.1f);
}

// Fractions of a second are dropped, so 3599.9 stays at 00:59:59. From 86400 seconds on the text
// changes to days and hours and loses the rest: 183659 = 2 * 86400 + 3 * 3600 + 59 gives 2天3小时.
// Negative times and NaN count as zero.
TEST(GameUtilityTime, CountdownTimeTexts) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {-5.0f, "00:00:00"},    {0.0f, "00:00:00"},      {kNaN, "00:00:00"},       {309.0f, "00:05:09"},
        {3599.9f, "00:59:59"},  {3600.0f, "01:00:00"},   {86399.0f, "23:59:59"},   {86400.0f, "1天0小时"},
        {90061.0f, "1天1小时"}, {183659.0f, "2天3小时"}, {864000.0f, "10天0小时"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtility::CountdownTime(c.seconds), c.text) << c.seconds;
}

// The number of days printed for infinity is left open; only the day form is required. The suffix
// length is taken from the string itself because size() counts bytes, not characters.
TEST(GameUtilityTime, CountdownOfHugeTimesStaysInDays) {
    const std::string forever = GameUtility::CountdownTime(kInf);
    EXPECT_NE(forever.find("天"), std::string::npos);
    EXPECT_EQ(forever.substr(forever.size() - std::string("小时").size()), "小时");
}

TEST(GameUtilityTime, TimestampsAreUnixMilliseconds) {
    // 2020-01-01 and 2200-01-01 in ms: a seconds or ticks mix-up falls outside.
    const std::int64_t a = GameUtility::GetCurrentTimestamp();
    const std::int64_t b = GameUtility::CurrentTimestamp();
    for (std::int64_t t : {a, b}) {
        EXPECT_GT(t, 1577836800000LL);
        EXPECT_LT(t, 7258118400000LL);
    }
    // Both calls can fall in the same millisecond, hence less-or-equal.
    EXPECT_LE(a, b);
}

TEST(GameUtilityText, StarText) {
    EXPECT_EQ(GameUtility::GetStarText(3), "111");
    EXPECT_EQ(GameUtility::GetStarText(1), "1");
    EXPECT_EQ(GameUtility::GetStarText(0), "");
    EXPECT_EQ(GameUtility::GetStarText(-2), "");
}

// Text joined by a removal is not searched again: taking "ab" out of "aabb" leaves a new "ab" that
// stays. The pattern is literal, so the parentheses in "(1)" are removed with the digit, and an
// empty pattern changes nothing.
TEST(GameUtilityText, ShortNameRemovesEveryOccurrenceInOnePass) {
    EXPECT_EQ(GameUtility::getShortName("hero_name_x", "_"), "heronamex");
    EXPECT_EQ(GameUtility::getShortName("aabb", "ab"), "ab");
    EXPECT_EQ(GameUtility::getShortName("名字(1)(1)", "(1)"), "名字");
    EXPECT_EQ(GameUtility::getShortName("abc", "x"), "abc");
    EXPECT_EQ(GameUtility::getShortName("abc", ""), "abc");
}

// The count is taken off the end of the text. A count at or above the length empties it, and zero
// or a negative count leaves it alone.
TEST(GameUtilityText, DelStringCountsUtf16Units) {
    struct Case {
        const char* text;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", 3, ""},
        {"abc", 4, ""},
        {"abcd", 1, "abc"},
        {"", 1, ""},
        {"abc", 0, "abc"},
        {"abc", -1, "abc"},
        {"天空", 1, "天"},              // one unit each
        {"a\xF0\x9F\x98\x80", 1, "a"},  // the emoji is two units: cutting it drops it whole
        {"a\xF0\x9F\x98\x80", 2, "a"},
        {"a\xF0\x9F\x98\x80", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtility::DelString(c.text, c.count), c.expected) << c.text << " - " << c.count;
}

// N separators give N + 1 pieces, even at the ends or in an empty text. Matching runs from the
// left, so "a---b" splits at the first two dashes and the third stays with "b". An empty separator
// returns the whole text as one piece.
TEST(GameUtilityText, SplitWithStringKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(GameUtility::SplitWithString("a--b--", "--"), (V{"a", "b", ""}));
    EXPECT_EQ(GameUtility::SplitWithString("--", "--"), (V{"", ""}));
    EXPECT_EQ(GameUtility::SplitWithString("a---b", "--"), (V{"a", "-b"}));
    EXPECT_EQ(GameUtility::SplitWithString("abc", "--"), (V{"abc"}));
    EXPECT_EQ(GameUtility::SplitWithString("", "--"), (V{""}));
    EXPECT_EQ(GameUtility::SplitWithString("a.b.c", "."), (V{"a", "b", "c"}));
    EXPECT_EQ(GameUtility::SplitWithString("abc", ""), (V{"abc"}));
}

// The name is what follows the last slash: the whole text if there is none, nothing if the slash
// comes last.
TEST(GameUtilityText, FilenameFromUrl) {
    EXPECT_EQ(GameUtility::GetFilenameFromUrl("https://cdn.example/res/a/icon.png"), "icon.png");
    EXPECT_EQ(GameUtility::GetFilenameFromUrl("icon.png"), "icon.png");
    EXPECT_EQ(GameUtility::GetFilenameFromUrl("https://cdn.example/res/"), "");
}

// In the full form both colours follow 0x01 with nothing between them; the short form leaves them
// out and keeps the rest of the markup unchanged.
TEST(GameUtilityText, SuperLinkMarkup) {
    EXPECT_EQ(GameUtility::GetSuperLinkText_Full("MailPanel", "1001", "查看", "ff0000", "00ff00"),
              "[0x01ff000000ff00#MailPanel_1001=查看]");
    EXPECT_EQ(GameUtility::GetSuperLinkText("MailPanel", "1001", "查看"), "[0x01#MailPanel_1001=查看]");
}

}  // namespace
