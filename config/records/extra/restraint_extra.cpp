/*
 * Turns the two texts of a restraint row into byte pairs on demand. Both accessors go through
 * Cached, which returns the stored pair or runs Parse, and Parse reads each half with Byte. Each
 * column has its own cache and reported flag, so a bad text in one does not silence the other.
 */
#include <charconv>
#include <string_view>

#include "config/generated/records/restraint.h"
#include "config/row_checks.h"

const restraint::kv restraint::kv::Empty{0, 0};

namespace {

// One piece as an unsigned 8-bit decimal number: digits only, 0 to 255.
std::optional<std::uint8_t> Byte(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first non-digit without an error, so the end check is what rejects
    // "12x"; 256 parses but fails the range.
    if (ec != std::errc{} || end != piece.data() + piece.size() || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// Pieces 0 and 1 of the text split at every '|' (empty pieces kept); further pieces are ignored.
std::optional<restraint::kv> Parse(std::string_view text) {
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(bar + 1);
    const auto key = Byte(text.substr(0, bar));
    // "1|2|9" gives (1, 2); without a second bar the whole rest is the value.
    const auto value = Byte(rest.substr(0, rest.find('|')));
    if (!key || !value) return std::nullopt;
    return restraint::kv(*key, *value);
}

std::optional<restraint::kv> Cached(std::optional<restraint::kv>& cache, bool& reported, std::int32_t id,
                                    std::string_view column, const std::string& text) {
    if (cache) return cache;
    cache = Parse(text);
    // A failed parse leaves the cache empty, so the text is parsed again on each call but reported
    // once.
    if (!cache && !reported) {
        reported = true;
        ReportBadCell("restraint", id, column, text, "not an aspect|number pair of 0..255");
    }
    return cache;
}

}  // namespace

std::optional<restraint::kv> restraint::restraintAttKV() const {
    return Cached(m_restraintAttKV, m_attReported, Id, "restraintAtt", restraintAtt);
}

std::optional<restraint::kv> restraint::restraintDefKV() const {
    return Cached(m_restraintDef, m_defReported, Id, "restraintDef", restraintDef);
}
