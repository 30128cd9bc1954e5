#include "city/city_text_parse.h"

#include <limits>

#include "foundation/base/text_parse.h"

namespace CityTextParse {

std::optional<std::int32_t> ResourceId(std::string_view resource) {
    return Rw::Tool::TryParseInt32(resource);
}

bool IsGridName(std::string_view name) {
    return name.starts_with(kGridPrefix);
}

std::optional<std::int16_t> GridNumber(std::string_view name) {
    if (!IsGridName(name)) return std::nullopt;
    const std::optional<std::int32_t> n = Rw::Tool::TryParseInt32(name.substr(kGridPrefix.size()));
    if (!n || *n < std::numeric_limits<std::int16_t>::min() || *n > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*n);
}

}  // namespace CityTextParse
