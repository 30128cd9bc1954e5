/*
 * Turns text into booleans, integers and floating-point numbers by fixed rules that ignore the
 * locale, and converts numbers to integers with range checks. The parsers trim white space at both
 * ends and then require the whole rest to fit the form. Wrong form raises FormatException and a
 * value out of range OverflowException, while TryParseInt32 answers both with an empty optional.
 */
#include "foundation/base/text_parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "foundation/base/format_exception.h"

namespace Rw::Tool {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

// Keeps the two failures apart so that ParseIntegerOrThrow can pick the matching exception.
enum class Status { Ok, Format, Overflow };

// A plain range test, which also holds for bytes above 127 that are negative where char is signed.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes one optional sign, then digits only, and writes out only on Ok.
template <class I>
Status ParseInteger(std::string_view text, I& out) {
    std::string_view s = TrimWhiteSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return Status::Format;
    // The whole text is checked before any arithmetic, so a long number with a stray letter at its
    // end is Format, not Overflow.
    for (char c : s)
        if (!IsDigit(c)) return Status::Format;
    // Accumulate toward the negative side, which holds one more value than the positive side.
    I value = 0;
    for (char c : s) {
        const I digit = static_cast<I>(c - '0');
        // Tests whether value * 10 - digit would still fit, without computing it. For 32 bits and
        // value -214748364, digit 8 gives the limit -214748364 and passes; digit 9 gives
        // -214748363, because division truncates toward zero, and overflows.
        if (value < (std::numeric_limits<I>::min() + digit) / 10) return Status::Overflow;
        value = static_cast<I>(value * 10 - digit);
    }
    if (!negative) {
        // The minimum has no positive counterpart: "-2147483648" is a valid Int32, "2147483648"
        // ends here.
        if (value == std::numeric_limits<I>::min()) return Status::Overflow;
        value = static_cast<I>(-value);
    }
    out = value;
    return Status::Ok;
}

[[noreturn]] void ThrowOverflow(const char* typeName) {
    throw Rw::OverflowException(std::string("Value was either too large or too small for ") + typeName + ".");
}

template <class I>
I ParseIntegerOrThrow(std::string_view text, const char* typeName) {
    I out = 0;
    switch (ParseInteger(text, out)) {
        case Status::Ok:
            return out;
        case Status::Overflow:
            // Does not return, so control cannot run on into the default case.
            ThrowOverflow(typeName);
        default:
            throw Rw::FormatException(kBadFormat);
    }
}

// [sign] digits [. digits] [(e|E) [sign] digits], at least one mantissa digit. Out of range:
// overflow when the number is large, zero (with its sign) when it is tiny.
template <class F>
F ParseFloating(std::string_view text, const char* typeName) {
    std::string_view s = TrimWhiteSpace(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t numberStart = i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++fracDigits;
    }
    // "5." and ".5" pass, "." does not. This also stops "inf" and "nan", which from_chars would
    // accept.
    if (intDigits + fracDigits == 0) throw Rw::FormatException(kBadFormat);
    const std::size_t mantissaEnd = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++expDigits;
        // An exponent mark needs digits behind it: "1e" and "1e+" are refused.
        if (expDigits == 0) throw Rw::FormatException(kBadFormat);
    }
    if (i != s.size()) throw Rw::FormatException(kBadFormat);

    // from_chars takes no '+' sign, in the mantissa or the exponent.
    std::string number(s.substr(numberStart));
    // At this point the exponent's sign is the only '+' possible. Erasing it shortens the text
    // behind the mantissa, so the mantissa's offsets stay valid in number.
    if (auto plus = number.find('+'); plus != std::string::npos) number.erase(plus, 1);
    F value{};
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Where the first significant digit stands decides whether the number is huge or tiny.
        long long exponent = 0;
        if (mantissaEnd - numberStart < number.size()) {
            std::string_view exp = std::string_view(number).substr(mantissaEnd - numberStart + 1);
            bool expNegative = !exp.empty() && exp.front() == '-';
            if (expNegative) exp.remove_prefix(1);
            for (char c : exp) {
                exponent = exponent * 10 + (c - '0');
                // Stops long before a long row of exponent digits could overflow the counter.
                if (exponent > 100000) break;
            }
            if (expNegative) exponent = -exponent;
        }
        long long position = 0;  // decimal exponent of the first non-zero mantissa digit
        const std::string_view mantissa = s.substr(numberStart, mantissaEnd - numberStart);
        const std::size_t point = mantissa.find('.');
        const std::size_t pointAt = point == std::string_view::npos ? mantissa.size() : point;
        // For "1234" the point counts as standing at 4, so the digit at 0 gives position 3. For
        // "0.005" the point is at 1 and the digit at 4, giving -3.
        for (std::size_t k = 0; k < mantissa.size(); ++k) {
            if (mantissa[k] == '.' || mantissa[k] == '0') continue;
            position =
                k < pointAt ? static_cast<long long>(pointAt - k) - 1 : -static_cast<long long>(k - pointAt);
            break;
        }
        // "5e-400" has 0 - 400 < 0 and becomes zero, negative zero if a minus stood in front;
        // "0.005e400" has -3 + 400 and overflows.
        if (position + exponent < 0) return negative ? -F(0) : F(0);
        ThrowOverflow(typeName);
    }
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        throw Rw::FormatException(kBadFormat);
    return negative ? -value : value;
}

}  // namespace

// Space and the ASCII run from tab to carriage return; wider Unicode spaces are not trimmed.
bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text, not a copy, and is empty when there is nothing but
// white space.
std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool ParseBoolean(std::string_view text) {
    const std::string_view s = TrimWhiteSpace(text);
    // Only the input is folded to lower case, so word must be given in lower case.
    auto equalsIgnoreCase = [s](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase("true")) return true;
    if (equalsIgnoreCase("false")) return false;
    throw Rw::FormatException("String was not recognized as a valid Boolean.");
}

std::int32_t ParseInt32(std::string_view text) {
    return ParseIntegerOrThrow<std::int32_t>(text, "an Int32");
}

std::int64_t ParseInt64(std::string_view text) {
    return ParseIntegerOrThrow<std::int64_t>(text, "an Int64");
}

float ParseSingle(std::string_view text) {
    return ParseFloating<float>(text, "a Single");
}

double ParseDouble(std::string_view text) {
    return ParseFloating<double>(text, "a Double");
}

std::optional<std::int32_t> TryParseInt32(std::string_view text) {
    std::int32_t out = 0;
    if (ParseInteger(text, out) != Status::Ok) return std::nullopt;
    return out;
}

std::int32_t ToInt32(double v) {
    const double r = std::nearbyint(v);  // the default rounding mode: nearest, ties to even
    // Written as a negated range so that NaN, which fails every comparison, overflows too. The
    // check follows the rounding: 2147483647.4 is accepted, 2147483647.5 rounds up to 2147483648
    // and throws.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) ThrowOverflow("an Int32");
    return static_cast<std::int32_t>(r);
}

std::int64_t ToInt64(double v) {
    const double r = std::nearbyint(v);
    // The upper bound is exclusive because the largest Int64 has no exact double; the nearest one
    // is 9223372036854775808, already one too many.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) ThrowOverflow("an Int64");
    return static_cast<std::int64_t>(r);
}

std::int32_t ToInt32(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        ThrowOverflow("an Int32");
    return static_cast<std::int32_t>(v);
}

}  // namespace Rw::Tool
