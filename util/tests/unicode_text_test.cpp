#include <string>

#include <gtest/gtest.h>

#include "util/unicode_text.h"

namespace {

TEST(UnicodeText, CountsUtf16Units) {
    EXPECT_EQ(UnicodeText::Utf16Length(""), 0u);
    EXPECT_EQ(UnicodeText::Utf16Length("abc"), 3u);
    EXPECT_EQ(UnicodeText::Utf16Length("天空"), 2u);
    EXPECT_EQ(UnicodeText::Utf16Length("\xF0\x9F\x98\x80"), 2u);  // beyond U+FFFF: a surrogate pair
    EXPECT_EQ(UnicodeText::Utf16Length("\xC3\xA9"), 1u);
    // Ill-formed bytes count one replacement character per maximal run.
    EXPECT_EQ(UnicodeText::Utf16Length("\xFF\xFE"), 2u);
    EXPECT_EQ(UnicodeText::Utf16Length("\xE5\xA4"), 1u);  // a three-byte character cut short
}

TEST(UnicodeText, PrefixNeverCutsACharacter) {
    const std::string text = "a\xF0\x9F\x98\x80天";
    EXPECT_EQ(UnicodeText::Utf16Prefix(text, 0), "");
    EXPECT_EQ(UnicodeText::Utf16Prefix(text, 1), "a");
    EXPECT_EQ(UnicodeText::Utf16Prefix(text, 2), "a");
    EXPECT_EQ(UnicodeText::Utf16Prefix(text, 3), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(UnicodeText::Utf16Prefix(text, 4), text);
    EXPECT_EQ(UnicodeText::Utf16Prefix(text, 99), text);
}

TEST(UnicodeText, IllFormedRunsBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain 天", "plain 天"},
        {"\xFF", fffd},
        {"a\x80z", "a" + fffd + "z"},
        {"\xE5\xA4z", fffd + "z"},                        // cut short: one replacement for the run
        {"\xED\xA0\x80", fffd + fffd + fffd},             // an encoded surrogate is no character
        {"\xC0\xAF", fffd + fffd},                        // overlong form
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
        {"\xF0\x9F\x98", fffd},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnicodeText::ToValidUtf8(c.in), c.out);
}

}  // namespace
