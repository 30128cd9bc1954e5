/*
 * Turns the JSON text of an area file into a shared, read-only map from id to polygon and answers
 * lookups in it. Parse tests the shape of each level before reading it and takes every number
 * through Int32, so a bad value ends the load with its position in the error. The map is handed
 * out only after the last entry is in, so a caller never gets a half-filled one.
 */
#include "config/area_data.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::int32_t Int32(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number_integer()) throw AreaDataError(where + " is not an integer");
    // The parser keeps non-negative numbers unsigned. Read as int64, 18446744073709551615 would
    // turn into -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw AreaDataError(where + " is out of the int32 range");
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    const std::int64_t v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw AreaDataError(where + " is out of the int32 range");
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::shared_ptr<const AreaData> AreaData::Parse(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw AreaDataError("area data: not JSON");
    // contains() must come before doc["areas"]: on a non-const object operator[] would insert a
    // null for a missing key.
    if (!doc.is_object() || !doc.contains("areas") || !doc["areas"].is_array())
        throw AreaDataError("area data: no \"areas\" array");
    auto data = std::make_shared<AreaData>();
    const auto& areas = doc["areas"];
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const std::string where = "area data: areas[" + std::to_string(i) + "]";
        const auto& entry = areas[i];
        if (!entry.is_object() || !entry.contains("id")) throw AreaDataError(where + " has no id");
        CityArea area;
        area.id = Int32(entry["id"], where + ".id");
        // An area without "points" is accepted and keeps an empty boundary.
        if (entry.contains("points")) {
            const auto& points = entry["points"];
            if (!points.is_array()) throw AreaDataError(where + ".points is not an array");
            area.points.reserve(points.size());
            for (std::size_t p = 0; p < points.size(); ++p) {
                const std::string at = where + ".points[" + std::to_string(p) + "]";
                if (!points[p].is_array() || points[p].size() != 2)
                    throw AreaDataError(at + " is not [x, y]");
                area.points.push_back({Int32(points[p][0], at + "[0]"), Int32(points[p][1], at + "[1]")});
            }
        }
        const std::int32_t id = area.id;
        if (!data->m_areas.emplace(id, std::move(area)).second)
            throw AreaDataError(where + ": id " + std::to_string(id) + " is repeated");
    }
    return data;
}

// The pointer leads into the map, so it is good only while the AreaData is held.
const AreaData::CityArea* AreaData::Find(std::int32_t id) const {
    auto it = m_areas.find(id);
    return it == m_areas.end() ? nullptr : &it->second;
}

const AreaData::CityArea& AreaData::Item(std::int32_t slotId) const {
    auto it = m_areas.find(slotId);
    if (it == m_areas.end()) throw std::out_of_range("area data: no slot " + std::to_string(slotId));
    return it->second;
}
