#pragma once
// The special values of target rules as the rule finders read them: decimal numbers and texts
// split on one separator with empty pieces dropped. A value that does not parse is a
// configuration error: std::invalid_argument naming what was expected.

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/generated/table_enums.h"

namespace special_value {

// "2", "-1.5", "+3": a whole text that is one decimal number.
inline float ParseDecimal(std::string_view text, std::string_view what) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc{} || ptr != end)
        throw std::invalid_argument(std::string(what) + ": not a number: \"" + std::string(text) + "\"");
    return value;
}

// "101", "-3": a whole text that is one decimal integer.
inline std::int32_t ParseInteger(std::string_view text, std::string_view what) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc{} || ptr != end)
        throw std::invalid_argument(std::string(what) + ": not a whole number: \"" + std::string(text) +
                                    "\"");
    return value;
}

inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = text.find(separator, start);
        const std::size_t stop = at == std::string_view::npos ? text.size() : at;
        if (stop > start) pieces.push_back(text.substr(start, stop - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

// "101,102": the model ids of the closest-special rule.
std::vector<std::int32_t> ParseModelIds(std::string_view text);

// "attr&a&b": an attribute of AttrEnum (name or number), read from the current attributes when
// a > 0 (else from those at battle start), the largest wanted when b > 0 (else the smallest).
struct AttributeRule {
    AttrEnum attr{};
    bool current = false;
    bool largest = false;
};
AttributeRule ParseAttributeRule(std::string_view text);

// "Type-id-id&Type-id": buff types of BuffTypeEnum (name or number), each with the buff ids that
// go with it; a type given twice is an error.
struct BuffRuleEntry {
    BuffTypeEnum type{};
    std::vector<std::int32_t> ids;
};
std::vector<BuffRuleEntry> ParseBuffRule(std::string_view text);

}  // namespace special_value
