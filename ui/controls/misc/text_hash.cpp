/*
 * Turns UTF-8 text into UTF-16 units and hashes them; callers chain the two functions, so the hash
 * depends on 16-bit units and not on bytes.
 */
#include "ui/controls/misc/text_hash.h"

#include "platform/base/utf8.h"

namespace TextHashing {

std::vector<char16_t> Utf16Units(std::string_view text) {
    std::vector<char16_t> out;
    for (char32_t cp : engine::DecodeUtf8(text)) {
        if (cp >= 0x10000) {
            // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, giving
            // 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::uint32_t TextHash(const std::vector<char16_t>& units) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (std::size_t i = 0; i < units.size(); i += 2) {
        if (units[i] == 0) break;
        h1 = (h1 * 33u) ^ units[i];
        // With an odd count the last unit enters h1 alone: "a" gives h1 = 177604 and leaves h2 at
        // 5381.
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return h1 + h2 * 1566083941u;
}

}  // namespace TextHashing
