#pragma once
// The city's readings of config and scene texts: the item id in a building row's `resource`
// column and the cell number in a grid-city cell's object name ("grid" then a 16-bit decimal).
// Both are platform number texts (white space around, an optional sign, ASCII digits); anything
// else reads as nothing, and the caller reports it.

#include <cstdint>
#include <optional>
#include <string_view>

class buildings;

namespace CityTextParse {

inline constexpr std::string_view kGridPrefix = "grid";

// The item id of a `resource` cell; nothing when it is no 32-bit integer.
std::optional<std::int32_t> ResourceId(std::string_view resource);

// The item id of a building row's `resource`; 0 when the text is no integer, reported once per
// row (config data: the tips fall back to the default sound, no icon flies for item 0).
std::int32_t BuildingResourceId(const buildings& row);

// Whether the object is a grid cell at all (its name starts with "grid").
bool IsGridName(std::string_view name);

// The cell number after "grid"; nothing when the name is no grid cell or the rest is no 16-bit
// decimal ("gridx", "grid70000").
std::optional<std::int16_t> GridNumber(std::string_view name);

}  // namespace CityTextParse
