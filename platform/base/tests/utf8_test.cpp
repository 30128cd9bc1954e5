// UTF-8 read as code points: every byte that starts no well-formed sequence is one U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/utf8.h"

namespace {

struct Utf8Case {
    const char* name;
    // Built from a literal, so it ends at the first zero byte; a case with an embedded NUL would
    // need an explicit length.
    std::string bytes;
    std::u32string expected;
};

// The malformed cases also fix the number of replacements: E4 B8 at the end gives two, one for the
// lead byte and one for B8, which is then read on its own.
TEST(Utf8Test, WellFormedTextIsItsCodePointsAndEachBadByteOneReplacement) {
    const Utf8Case cases[] = {
        {"ascii", "ab", U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E9\u4E2D\U0001F600"},
        {"empty", "", U""},
        {"truncated at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"stray continuation byte", "\x80z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"lead byte then ascii", "\xE4z", U"\uFFFDz"},
    };
    for (const Utf8Case& c : cases)
        EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.expected) << c.name;
}

}  // namespace
