#pragma once
// The JSON sources of the world-map database and the terrain grid (docs/formats/worldmap-db.md),
// made into their file images. A field of the wrong type or out of its range throws
// std::runtime_error naming the table, the record and the field; nothing is written then.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mapdb {

// {"slots": [...], "obstacles": [...], "roads": [...], "blocks": [...], "areaColors": [...],
//  "visions": [...]}: a missing table is empty.
std::vector<std::uint8_t> BuildDatabase(const nlohmann::json& source);
// {"width": W, "height": H, "tile": {fields of every tile}, "tiles": [{"x", "y", fields}, ...]}:
// W x H tiles keyed x + y * W, each the default tile with the overrides of its cell.
std::vector<std::uint8_t> BuildGrid(const nlohmann::json& source);

}  // namespace mapdb
