/*
 * Parses a colour text along one of two paths chosen by the first character: a leading '#' means
 * hex digits, anything else is looked up in a fixed name table. Both paths end in FromBytes, which
 * maps 0..255 channels to 0..1 floats. The output is assigned just before each true return, so a
 * failed parse leaves it untouched.
 */
#include "platform/math/color_utility.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

struct Named {
    std::string_view name;
    std::uint32_t rgb;
};

// Names must be lower case, since EqualsIgnoreCase folds just the caller's text. Values follow
// HTML, not the Color constants: "green" has g = 128 / 255, while "lime" equals Color::Green().
constexpr std::array<Named, 23> kNames{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

Color FromBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text.front() != '#') {
        for (const Named& n : kNames) {
            if (!EqualsIgnoreCase(text, n.name)) continue;
            // For "orange", 0xFFA500 splits into 255, 165 and 0. Red needs no mask because the
            // table leaves the top byte zero.
            color = FromBytes(n.rgb >> 16, (n.rgb >> 8) & 0xFF, n.rgb & 0xFF, 255);
            return true;
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    // All digits are checked before anything is assigned, so "#12345G" fails on its last character
    // with the colour intact.
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const std::optional<int> v = HexDigit(hex[i]);
        if (!v) return false;
        d[i] = *v;
    }
    if (hex.size() <= 4) {  // one digit a channel, repeated: "#F008" is "#FF000088"
        color = FromBytes(static_cast<std::uint32_t>(d[0] * 17), static_cast<std::uint32_t>(d[1] * 17),
                          static_cast<std::uint32_t>(d[2] * 17),
                          hex.size() == 4 ? static_cast<std::uint32_t>(d[3] * 17) : 255u);
        return true;
    }
    // Joins the digit pair starting at i: "A0" gives 10 * 16 + 0 = 160.
    const auto byte = [&](int i) {
        return static_cast<std::uint32_t>(d[static_cast<std::size_t>(i)] * 16 +
                                          d[static_cast<std::size_t>(i + 1)]);
    };
    color = FromBytes(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255u);
    return true;
}

}  // namespace engine
