#pragma once
// The 32-bit text hash that names the URL image cache files and forms localization key codes:
// over the text's UTF-16 code units, h1 = h2 = 5381, pairs of units into h1 = h1 * 33 ^ first
// and h2 = h2 * 33 ^ second up to the end or a unit of value 0, then h1 + h2 * 1566083941,
// wrapping.

#include <cstdint>
#include <string_view>
#include <vector>

namespace TextHashing {

// UTF-16 code units of UTF-8 text; a byte that starts no well-formed sequence is one unit (U+FFFD).
std::vector<char16_t> Utf16Units(std::string_view text);
std::uint32_t TextHash(const std::vector<char16_t>& units);

}  // namespace TextHashing
