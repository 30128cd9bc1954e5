#pragma once
// The lenient number reads of the text-part records: a part that does not parse gives 0.

#include <cstdint>
#include <string_view>

namespace TextParts {

std::int32_t IntOrZero(std::string_view part);
float NumberOrZero(std::string_view part);

}  // namespace TextParts
