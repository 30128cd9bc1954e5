/*
 * Checks Base64 both through GameUtility, which works on text, and through the Base64 class, which
 * works on raw bytes. The cases cover standard vectors, all byte values, skipped whitespace,
 * malformed input and decoded bytes that are not valid UTF-8.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/format_exception.h"
#include "util/base64.h"
#include "util/game_utility.h"

namespace {

// RFC 4648, section 10.
struct Vector {
    const char* plain;
    const char* encoded;
};
constexpr Vector kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, Rfc4648Vectors) {
    for (const auto& v : kRfc4648) {
        EXPECT_EQ(GameUtility::Base64Encode(v.plain), v.encoded);
        EXPECT_EQ(GameUtility::Base64Decode(v.encoded), v.plain);
    }
}

TEST(Base64, EncodesTheUtf8BytesOfText) {
    EXPECT_EQ(GameUtility::Base64Encode("你好"), "5L2g5aW9");
    EXPECT_EQ(GameUtility::Base64Decode("5L2g5aW9"), "你好");
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // 256 bytes are 85 groups of three and one byte over, so the text ends in "==".
    const std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
    EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");  // the two high alphabet letters
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64, DecodeSkipsLineBreaksAndSpaces) {
    EXPECT_EQ(GameUtility::Base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(GameUtility::Base64Decode(" Zm8=\n"), "fo");
}

TEST(Base64, DecodeRejectsWhatIsNotBase64) {
    // Covers wrong padding, text after the padding, an incomplete last group, and characters
    // outside the standard alphabet, such as the URL variant's '-'.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm8=x", "Zm9", "Zm9vY", "Zm-v"})
        EXPECT_THROW(GameUtility::Base64Decode(bad), Rw::FormatException) << bad;
}

// The expected literal is split in two because an 'a' straight after \xBD would be read as another
// hex digit.
TEST(Base64, DecodedBytesThatAreNotUtf8ReadAsReplacementCharacters) {
    // 0xFF 'a' and a lone continuation byte 0x80.
    EXPECT_EQ(GameUtility::Base64Decode("/2E="),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(GameUtility::Base64Decode("gA=="), "\xEF\xBF\xBD");
}

}  // namespace
