/*
 * Runs ColorUtility::TryParseHtmlString over texts it must accept and texts it must refuse.
 * Accepted ones are compared channel by channel with the expected colour; refused ones must leave
 * the caller's colour as it was.
 */
#include <gtest/gtest.h>

#include "platform/math/color_utility.h"

namespace engine {
namespace {

TEST(ColorUtility, ParsesHtmlColourTexts) {
    const struct {
        const char* text;
        Color expected;
    } good[] = {
        {"#FF8080", {1.0f, 0.502f, 0.502f, 1.0f}},
        {"#ff808040", {1.0f, 0.502f, 0.502f, 0.251f}},
        {"#F80", {1.0f, 0.533f, 0.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"Grey", {0.502f, 0.502f, 0.502f, 1.0f}},
        {"#F008", {1.0f, 0.0f, 0.0f, 0.533f}},
        {"#F00", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"#FF000080", {1.0f, 0.0f, 0.0f, 0.502f}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1.0f}},
    };
    for (const auto& c : good) {
        Color color{};
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        // Three-decimal expectations need the tolerance: hex 80 is 128 / 255 = 0.50196, and a
        // single digit 8 counts as 88, 136 / 255 = 0.5333.
        EXPECT_NEAR(color.r, c.expected.r, 5e-4f) << c.text;
        EXPECT_NEAR(color.g, c.expected.g, 5e-4f) << c.text;
        EXPECT_NEAR(color.b, c.expected.b, 5e-4f) << c.text;
        EXPECT_NEAR(color.a, c.expected.a, 5e-4f) << c.text;
    }
    for (const char* bad : {"#GG0000", "", "#", "#12345", "FF8080", "#FF80800", "reddish", "F00", "#F00G"}) {
        // Starts at alpha 0 because a default Color is opaque, so overwriting it with a default
        // would be noticed.
        Color color = Color::Clear();
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, color)) << bad;
        EXPECT_EQ(color.a, 0.0f) << "left unchanged: " << bad;
    }
}

}  // namespace
}  // namespace engine
