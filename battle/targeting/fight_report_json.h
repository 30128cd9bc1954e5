#pragma once
// The number forms of the battle-log documents: float32 values as JSON numbers in their shortest
// round-trip form, float32 values inside texts in the general form of at most seven significant
// digits, and the separator trim of the listing texts.

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "util/log_value.h"

namespace FightReportJson {

// A float32 as a JSON number: the double whose shortest text is the float's shortest text (0.6f
// is written 0.6, not 0.6000000238418579).
inline nlohmann::ordered_json Float(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return static_cast<double>(v);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

// "G7": 0.6, 10000, 1.234568E+07.
inline std::string Text(float v) {
    return LogValue(v).Text();
}

// The text without the separator at either end.
inline std::string Trim(std::string_view text, char separator) {
    while (!text.empty() && text.front() == separator)
        text.remove_prefix(1);
    while (!text.empty() && text.back() == separator)
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace FightReportJson
