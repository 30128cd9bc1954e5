/*
 * Reads item ids and grid cell numbers out of text. Both go through the same 32-bit parser; the
 * optional-returning functions leave failure to the caller, while BuildingResourceId logs it and
 * falls back to 0.
 */
#include "city/city_text_parse.h"

#include <limits>
#include <set>
#include <string>
#include <utility>

#include "config/generated/records/buildings.h"
#include "util/p.h"

#include "foundation/base/text_parse.h"

namespace CityTextParse {

std::optional<std::int32_t> ResourceId(std::string_view resource) {
    return Rw::Tool::TryParseInt32(resource);
}

std::int32_t BuildingResourceId(const buildings& row) {
    if (const std::optional<std::int32_t> id = ResourceId(row.resource)) return *id;
    // Reported once per row and text for the life of the process.
    static std::set<std::pair<std::int32_t, std::string>> reported;
    if (reported.emplace(row.Id, row.resource).second)
        P::LogError("buildings row " + std::to_string(row.Id) + ": resource \"" + row.resource +
                    "\" is no item id; item 0 is used");
    return 0;
}

bool IsGridName(std::string_view name) {
    return name.starts_with(kGridPrefix);
}

std::optional<std::int16_t> GridNumber(std::string_view name) {
    if (!IsGridName(name)) return std::nullopt;
    const std::optional<std::int32_t> n = Rw::Tool::TryParseInt32(name.substr(kGridPrefix.size()));
    // The range is tested before narrowing because a plain cast would wrap: "grid70000" would
    // become cell 4464. "grid12" gives 12, and a bare "grid" gives nothing.
    if (!n || *n < std::numeric_limits<std::int16_t>::min() || *n > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*n);
}

}  // namespace CityTextParse
