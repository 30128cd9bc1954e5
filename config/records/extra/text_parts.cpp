#include "config/records/extra/text_parts.h"

#include <exception>

#include "foundation/base/text_parse.h"

namespace TextParts {

std::int32_t IntOrZero(std::string_view part) {
    return Rw::Tool::TryParseInt32(part).value_or(0);
}

float NumberOrZero(std::string_view part) {
    try {
        return Rw::Tool::ParseSingle(part);
    } catch (const std::exception&) {
        return 0;  // malformed or out of range: nothing is reported
    }
}

}  // namespace TextParts
