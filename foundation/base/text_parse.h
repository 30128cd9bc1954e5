#pragma once
// Numbers and flags read from texts as the platform reads them, whatever the C++ locale says:
// surrounding white space (tab, line feed, vertical tab, form feed, carriage return, blank) is
// allowed, then an optional sign and ASCII digits; floating numbers take a '.' as decimal point
// and an optional exponent. Malformed texts throw Rw::FormatException, numbers outside the
// type's range Rw::OverflowException. Floats are rounded once, to nearest.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Rw::Tool {

bool ParseBoolean(std::string_view text);
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseSingle(std::string_view text);
double ParseDouble(std::string_view text);

// Nothing for a malformed or out-of-range text.
std::optional<std::int32_t> TryParseInt32(std::string_view text);

// The platform's number conversions: a floating value becomes the nearest integer (ties to
// even); NaN or a result outside the range throws Rw::OverflowException.
std::int32_t ToInt32(double v);
std::int64_t ToInt64(double v);
std::int32_t ToInt32(std::int64_t v);

bool IsWhiteSpace(char c);
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace Rw::Tool
