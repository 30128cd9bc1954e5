/*
 * Walks a byte string one unit at a time, a unit being a well-formed UTF-8 character or an
 * ill-formed run. A single decoder decides how many bytes each unit takes, and the four public
 * methods loop over it, so measuring, cutting, checking and repairing agree on where units begin.
 * No state is kept between calls.
 */
#include "util/unicode_text.h"

#include <cstdint>

namespace {

struct Unit {
    std::size_t bytes;  // consumed
    std::size_t utf16;  // code units it reads as
    bool valid;
};

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

// One character (or one ill-formed run) at `pos`, after the well-formed table of UTF-8.
Unit Next(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {1, 1, true};
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (InRange(lead, 0xC2, 0xDF)) {
        need = 1;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        need = 2;
        // E0 followed by 80..9F would be an overlong form of a value below U+0800.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        need = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return {1, 1, false};
    }
    std::size_t n = 1;
    for (; n <= need; ++n) {
        if (pos + n >= text.size()) return {n, 1, false};
        const auto c = static_cast<unsigned char>(text[pos + n]);
        // The byte that breaks the sequence is not consumed: E2 82 41 gives a run of two bytes,
        // then 41 is read as "A".
        if (!(n == 1 ? InRange(c, lo, hi) : InRange(c, 0x80, 0xBF))) return {n, 1, false};
    }
    return {n, need == 3 ? 2u : 1u, true};
}

}  // namespace

std::size_t UnicodeText::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Unit u = Next(text, pos);
        units += u.utf16;
        pos += u.bytes;
    }
    return units;
}

std::string_view UnicodeText::Utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Unit u = Next(text, pos);
        // Also keeps the unsigned subtraction from wrapping: with 1 unit left, a four-byte
        // character (2 units) ends the prefix.
        if (u.utf16 > units) break;
        units -= u.utf16;
        pos += u.bytes;
    }
    return text.substr(0, pos);
}

std::size_t UnicodeText::InvalidUtf8At(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Unit u = Next(bytes, pos);
        if (!u.valid) return pos;
        pos += u.bytes;
    }
    return std::string_view::npos;
}

std::string UnicodeText::ToValidUtf8(std::string_view bytes) {
    std::string out;
    // Only a starting size: a lone bad byte grows to three.
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Unit u = Next(bytes, pos);
        if (u.valid)
            out.append(bytes.substr(pos, u.bytes));
        else
            out.append("\xEF\xBF\xBD");
        pos += u.bytes;
    }
    return out;
}
