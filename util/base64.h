#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding) of bytes. Decoding skips spaces, tabs and line
// ends, as the texts handed around by servers and scripts may be wrapped.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Throws Rw::FormatException naming the character position (never the text) when the text is
    // not base64: a foreign character, a length that is not a multiple of four, misplaced padding.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};
