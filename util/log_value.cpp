/*
 * Turns logged values into text and fills composite formats with them. FormatComposite walks the
 * format once, cuts each placeholder into index, alignment and number format, and asks
 * LogValue::Text for the argument's text. Text dispatches on the held type: integers go to
 * IntegerText and floating-point values to FloatText. Both try ParseStandard first and Custom
 * after it, and fall back to the plain text when neither takes the format. The helpers keep no
 * state between calls.
 */
#include "util/log_value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// General form with `digits` significant digits, written as the engine's runtime writes it:
// "1E+07", "NaN", "Infinity", and no negative zero.
template <class F>
std::string General(F v, int digits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0 and so ends here; to_chars would write it as "-0".
    if (v == 0) return "0";
    char buf[64];
    // The exponent form starts once the exponent reaches `digits`: with 7 digits 1234567 stays as
    // it is, while 10000000 becomes "1e+07".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, ec == std::errc() ? end : buf);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Fixed form writes out every integer digit, up to 309 for a double, hence the much larger
    // buffer than in General.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, ec == std::errc() ? end : buf);
    // "-0.00" is written without its sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// Inserts ',' every three digits of the integer part.
std::string Grouped(std::string s) {
    std::size_t start = s.front() == '-' ? 1 : 0;
    std::size_t end = s.find('.');
    if (end == std::string::npos) end = s.size();
    // Works from the right so that earlier insertions don't shift later positions: "1234567.89"
    // gets commas at 4, then 1, giving "1,234,567.89". Stopping before `start` keeps "-123" from
    // becoming "-,123".
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(end) - 3; i > static_cast<std::ptrdiff_t>(start);
         i -= 3)
        s.insert(static_cast<std::size_t>(i), 1, ',');
    return s;
}

std::string ZeroPadded(std::string digits, int width) {
    // The width counts digits, not the sign: "-5" at width 3 becomes "-005". A width of -1 pads
    // nothing.
    bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// Standard format "Xnn": the letter and its optional precision.
struct Standard {
    char letter;
    // Empty when the letter stands alone, so each format can apply its own default.
    std::optional<int> precision;
};

std::optional<Standard> ParseStandard(std::string_view f) {
    // Three characters at most, so the precision has no more than two; "0.00" fails on its first
    // character and is left to Custom.
    if (f.empty() || !std::isalpha(static_cast<unsigned char>(f[0])) || f.size() > 3) return std::nullopt;
    Standard s{f[0], std::nullopt};
    if (f.size() > 1) {
        int p = 0;
        auto [ptr, ec] = std::from_chars(f.data() + 1, f.data() + f.size(), p);
        // The number must use up the rest of the text, otherwise a format such as "F2x" would pass
        // as "F2".
        if (ec != std::errc() || ptr != f.data() + f.size()) return std::nullopt;
        s.precision = p;
    }
    return s;
}

// Simple custom number formats: literals around one pattern of '0', '#', ',' and '.'.
std::optional<std::string> Custom(double v, std::string_view f) {
    std::size_t first = f.find_first_of("0#");
    if (first == std::string_view::npos) return std::nullopt;
    // Can't fail: the character at `first` is in this set too. What lies before `first` and after
    // `last` is copied unchanged around the number.
    std::size_t last = f.find_last_of("0#.,");
    std::string_view pattern = f.substr(first, last - first + 1);
    std::size_t dot = pattern.find('.');
    std::string_view integer = pattern.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    int minInt = 0, minFrac = 0, maxFrac = 0;
    // A comma groups only with a digit placeholder somewhere after it: "#,##0" groups, "0," does
    // not.
    bool group =
        integer.find(',') != std::string_view::npos && integer.find_last_of("0#") > integer.find(',');
    for (char c : integer)
        if (c == '0') ++minInt;
    for (char c : fraction) {
        if (c == '0') ++minFrac, ++maxFrac;
        if (c == '#') ++maxFrac;
    }
    // Rounds to the most decimals the pattern allows; the optional ones are trimmed next.
    std::string s = Fixed(v, maxFrac);
    std::size_t point = s.find('.');
    if (point != std::string::npos) {
        std::size_t keep = s.size();
        // Drops zeros that only a '#' asked for: 1.5 in "0.0#" starts as "1.50" and ends as "1.5".
        // For "0.##" a value of 2 loses both zeros, and then its point.
        while (keep > point + 1 + static_cast<std::size_t>(minFrac) && s[keep - 1] == '0')
            --keep;
        s.resize(keep);
        if (s.back() == '.') s.pop_back();
    }
    bool negative = s.front() == '-';
    // The sign is set aside so that the integer length, the padding and the grouping count digits
    // only.
    if (negative) s.erase(0, 1);
    std::size_t intLen = s.find('.');
    if (intLen == std::string::npos) intLen = s.size();
    if (intLen == 1 && s[0] == '0' && minInt == 0) {
        s.erase(0, 1);  // "#.##" writes 0.5 as ".5"
        intLen = 0;
    }
    // Padding comes before grouping so that the added zeros are grouped too: 12 in "0,000" becomes
    // "0012", then "0,012".
    if (static_cast<int>(intLen) < minInt) s.insert(0, static_cast<std::size_t>(minInt) - intLen, '0');
    if (group) s = Grouped(s);
    if (negative && s.find_first_not_of("0.,") != std::string::npos) s.insert(0, 1, '-');
    return std::string(f.substr(0, first)) + s + std::string(f.substr(last + 1));
}

// Length in UTF-16 code units, as the runtime counts a text.
std::size_t Utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char b : s) {
        // Continuation bytes (10xxxxxx) add nothing, so each character counts at its lead byte. A
        // lead byte from 0xF0 starts a four-byte character, which takes two units in UTF-16.
        if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;
    }
    return n;
}

template <class I>
std::string Hex(I v, bool upper, int width) {
    char buf[32];
    // The cast makes a negative value its 64-bit two's complement, so no minus sign reaches the
    // padding.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(v), 16);
    std::string s(buf, ec == std::errc() ? end : buf);
    if (upper)
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ZeroPadded(s, width);
}

template <class I>
std::string IntegerText(I v, std::string_view format) {
    std::string plain = std::to_string(v);
    if (format.empty()) return plain;
    if (auto st = ParseStandard(format)) {
        // -1 marks a missing precision: D and X then pad nothing, and F, N and P use two decimals.
        int p = st->precision.value_or(-1);
        switch (st->letter) {
            case 'D':
            case 'd':
                return ZeroPadded(plain, p);
            case 'X':
            case 'x':
                return Hex(v, st->letter == 'X', p);
            case 'G':
            case 'g':
                return plain;
            case 'F':
            case 'f':
                return Fixed(static_cast<double>(v), p < 0 ? 2 : p);
            case 'N':
            case 'n':
                return Grouped(Fixed(static_cast<double>(v), p < 0 ? 2 : p));
            case 'P':
            case 'p':
                // 1 in "P0" gives "100 %".
                return Grouped(Fixed(static_cast<double>(v) * 100.0, p < 0 ? 2 : p)) + " %";
            default:
                return plain;
        }
    }
    // Custom gives nothing when the format has no '0' or '#'; the plain number is written then.
    return Custom(static_cast<double>(v), format).value_or(plain);
}

template <class F>
std::string FloatText(F v, std::string_view format, int defaultDigits) {
    if (format.empty()) return General(v, defaultDigits);
    if (auto st = ParseStandard(format)) {
        int p = st->precision.value_or(-1);
        switch (st->letter) {
            case 'G':
            case 'g':
                // "G0" means the same as "G" here.
                return General(v, p <= 0 ? defaultDigits : p);
            case 'R':
            case 'r':
                // 9 and 17 significant digits are enough for any float or double to be read back
                // as the same value.
                return General(v, std::is_same_v<F, float> ? 9 : 17);
            case 'F':
            case 'f':
                return Fixed(v, p < 0 ? 2 : p);
            case 'N':
            case 'n':
                return Grouped(Fixed(v, p < 0 ? 2 : p));
            case 'P':
            case 'p':
                return Grouped(Fixed(static_cast<double>(v) * 100.0, p < 0 ? 2 : p)) + " %";
            default:
                return General(v, defaultDigits);
        }
    }
    // Custom pads and groups characters as if they were digits, which must not happen to "NaN" or
    // "Infinity".
    if (std::isnan(v) || std::isinf(v)) return General(v, defaultDigits);
    return Custom(v, format).value_or(General(v, defaultDigits));
}

}  // namespace

std::string LogValue::Text(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::string_view s) const { return std::string(s); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t v) const { return IntegerText(v, format); }
        std::string operator()(std::uint64_t v) const { return IntegerText(v, format); }
        std::string operator()(float v) const { return FloatText(v, format, 7); }
        std::string operator()(double v) const { return FloatText(v, format, 15); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    };
    // Only numbers look at the format; texts and bools ignore it.
    return std::visit(Visitor{format}, m_value);
}

std::string FormatComposite(std::string_view format, std::span<const LogValue> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            out += '}';
            // A lone '}' is written as it stands; a doubled one gives a single brace.
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, so a number format cannot contain one. With none
        // left, the rest of the format is copied as it is.
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is split off before the comma is looked for, because the number format may
        // hold commas itself: "{0:#,##0}" has no alignment.
        if (std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        bool ok = true;
        if (std::size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            // from_chars does not skip leading spaces, so "{0, 8}" needs this.
            while (!a.empty() && a.front() == ' ')
                a.remove_prefix(1);
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            ok = ec == std::errc() && p == a.data() + a.size();
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        std::size_t index = 0;
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        // An empty index, trailing characters, a minus sign, an overflow or an index past the
        // arguments each leave the placeholder as written.
        ok =
            ok && !item.empty() && ec == std::errc() && p == item.data() + item.size() && index < args.size();
        if (!ok) {
            out.append(format.substr(i, close - i + 1));
        } else {
            std::string text = args[index].Text(spec);
            // The sign picks the side: 2.5 in "{0,5:F1}" becomes "  2.5", and with -5 the two
            // spaces follow it. Longer text is never cut.
            std::size_t width = static_cast<std::size_t>(std::abs(alignment));
            std::size_t length = Utf16Length(text);
            if (length < width) {
                if (alignment > 0) {
                    text.insert(0, width - length, ' ');
                } else {
                    text.append(width - length, ' ');
                }
            }
            out += text;
        }
        i = close + 1;
    }
    return out;
}
