#include "util/pair.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "foundation/patch/patch_hook.h"

namespace {

// Splits like a plain split that keeps empty parts; only the first N parts are wanted.
template <std::size_t N>
std::array<std::string_view, N> FirstParts(std::string_view text, char separator, const char* who) {
    std::array<std::string_view, N> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (start > text.size())
            throw std::out_of_range(std::string(who) + ": \"" + std::string(text) + "\" has " +
                                    std::to_string(i) + " parts separated by '" + separator + "', needs " +
                                    std::to_string(N));
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        parts[i] = text.substr(start, end - start);
        start = end + 1;
    }
    return parts;
}

bool IsNumberSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal integer with optional surrounding white space and sign, within [low, high].
int64_t ReadInteger(std::string_view part, int64_t low, int64_t high, const char* who) {
    std::string_view digits = part;
    while (!digits.empty() && IsNumberSpace(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && IsNumberSpace(digits.back()))
        digits.remove_suffix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9' ||
        end != digits.data() + digits.size())
        throw std::invalid_argument(std::string(who) + ": \"" + std::string(part) +
                                    "\" is not a decimal number");
    const uint64_t limit = negative ? static_cast<uint64_t>(-low) : static_cast<uint64_t>(high);
    if (error == std::errc::result_out_of_range || magnitude > limit)
        throw std::out_of_range(std::string(who) + ": \"" + std::string(part) + "\" is out of range");
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

int32_t ReadInt32(std::string_view part, const char* who) {
    return static_cast<int32_t>(
        ReadInteger(part, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), who));
}

}  // namespace

Pair Pair::Parse(std::string_view data) {
    RW_PATCH_STATIC(Pair, Parse, data);
    if (data.empty()) return Pair{};
    const auto parts = FirstParts<2>(data, SPLITCHAR, "Pair::Parse");
    return Pair{ReadInt32(parts[0], "Pair::Parse"), ReadInt32(parts[1], "Pair::Parse")};
}

KeyAndValue KeyAndValue::Parse(std::string_view data) {
    RW_PATCH_STATIC(KeyAndValue, Parse, data);
    if (data.empty()) throw std::invalid_argument("KeyAndValue::Parse: argument missing: data");
    const auto parts = FirstParts<3>(data, '&', "KeyAndValue::Parse");
    return KeyAndValue{static_cast<uint8_t>(ReadInteger(parts[0], 0, 255, "KeyAndValue::Parse")),
                       ReadInt32(parts[1], "KeyAndValue::Parse"), ReadInt32(parts[2], "KeyAndValue::Parse")};
}
