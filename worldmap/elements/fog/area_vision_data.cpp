/*
 * Reads, writes and looks up the table of vision rectangles. FromJson walks the file from the root
 * down to each number and throws AreaVisionError at the first fault, so a caller gets a whole
 * table or none. Lookups and ToJson use m_dir alone, while list, filled here only by FromJson,
 * keeps the file's order.
 */
#include "worldmap/elements/fog/area_vision_data.h"

#include <limits>
#include <nlohmann/json.hpp>

// The reference points into m_dir, so it must not outlive the entry; Init, which replaces the
// table, ends it.
const std::vector<AreaVisionData::VisionData>& AreaVisionData::operator[](std::int32_t key) const {
    auto it = m_dir.find(key);
    if (it == m_dir.end()) throw std::out_of_range("AreaVisionData: no area " + std::to_string(key));
    return it->second.visions;
}

// Copies the whole area with its rectangles; Find gives the same answer without the copy. On a
// miss, area keeps what the caller had in it.
bool AreaVisionData::TryGetValue(std::int32_t key, CityArea& area) const {
    const CityArea* found = Find(key);
    if (found) area = *found;
    return found != nullptr;
}

const AreaVisionData::CityArea* AreaVisionData::Find(std::int32_t key) const {
    auto it = m_dir.find(key);
    return it == m_dir.end() ? nullptr : &it->second;
}

std::string AreaVisionData::ToJson() const {
    // The ordered type keeps keys as inserted, so id is written before visions instead of by
    // alphabet.
    nlohmann::ordered_json areas = nlohmann::ordered_json::array();
    for (const auto& [id, area] : m_dir) {
        nlohmann::ordered_json visions = nlohmann::ordered_json::array();
        for (const VisionData& v : area.visions)
            visions.push_back(
                {{"key", v.key}, {"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}});
        areas.push_back({{"id", id}, {"visions", std::move(visions)}});
    }
    nlohmann::ordered_json root;
    root["list"] = std::move(areas);
    return root.dump(1);
}

namespace {

// The context in where becomes part of the message, as in list[0].visions[2].x.
std::int32_t AreaVisionInt(const nlohmann::json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw AreaVisionError("vision-area file: " + where + " has no \"" + name + "\"");
    // Strict on the JSON type: 3.0 is stored as a float and refused, though its value is whole.
    if (!it->is_number_integer())
        throw AreaVisionError("vision-area file: " + where + "." + name + " is not an integer");
    // Read as 64 bits before narrowing, so 2147483648 is reported as out of range instead of
    // turning negative.
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw AreaVisionError("vision-area file: " + where + "." + name + " is out of range");
    return static_cast<std::int32_t>(v);
}

}  // namespace

AreaVisionData AreaVisionData::FromJson(std::span<const std::uint8_t> bytes) {
    // The last argument turns off the parser's own exceptions; bad text comes back as a discarded
    // value and is reported as an AreaVisionError like the other faults.
    nlohmann::json root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded()) throw AreaVisionError("vision-area file: not JSON");
    if (!root.is_object()) throw AreaVisionError("vision-area file: the root is not an object");
    AreaVisionData data;
    auto listIt = root.find("list");
    if (listIt == root.end()) return data;  // no areas
    if (!listIt->is_array()) throw AreaVisionError("vision-area file: \"list\" is not an array");
    for (std::size_t i = 0; i < listIt->size(); ++i) {
        const nlohmann::json& a = (*listIt)[i];
        const std::string where = "list[" + std::to_string(i) + "]";
        if (!a.is_object()) throw AreaVisionError("vision-area file: " + where + " is not an object");
        CityArea area;
        area.id = AreaVisionInt(a, "id", where);
        // An area without visions is valid: it is stored with no rectangles and ContainsKey still
        // finds it.
        if (auto v = a.find("visions"); v != a.end()) {
            if (!v->is_array())
                throw AreaVisionError("vision-area file: " + where + ".visions is not an array");
            for (std::size_t j = 0; j < v->size(); ++j) {
                const nlohmann::json& e = (*v)[j];
                const std::string at = where + ".visions[" + std::to_string(j) + "]";
                if (!e.is_object()) throw AreaVisionError("vision-area file: " + at + " is not an object");
                // A braced list is evaluated left to right, so with several bad fields the error
                // names the first in this order.
                area.visions.push_back({AreaVisionInt(e, "key", at), AreaVisionInt(e, "x", at),
                                        AreaVisionInt(e, "y", at), AreaVisionInt(e, "width", at),
                                        AreaVisionInt(e, "height", at)});
            }
        }
        // Tested before either insert, because emplace would silently keep the earlier area.
        if (data.m_dir.count(area.id))
            throw AreaVisionError("vision-area file: " + where + " repeats area id " +
                                  std::to_string(area.id));
        // The copy must come before the move below, which empties the rectangles of area.
        data.list.push_back(area);
        data.m_dir.emplace(area.id, std::move(area));
    }
    return data;
}
