#pragma once
// The city areas of one world-map scene, as DataManager keeps them per scene kind: each area's id
// and its boundary polygon in whole map units. The file is JSON (docs/libraries/config.md, "Area files"):
//
//   {"areas": [{"id": 7, "points": [[0, 0], [12, 0], [12, 9]]}, ...]}

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/vector2_int.h"

namespace Game::DB {

// The map scenes (DataManager keys its area data by WorldMap and KingMap). No scene has 2.
enum class SceneType : std::int32_t {
    WorldMap = 1,
    KingMap = 3,
    KingMap2 = 4,
    CampMap = 5,
    KingMap3 = 6,
    WorldGuide = 7,
    MiniCampMap = 8,
    MapEx3 = 9,
    MapEx4 = 10,
    MapEx5 = 11,
    MapEx6 = 12,
    MapEx7 = 13,
    MapEx8 = 14,
    MapEx9 = 15,
    MapEx10 = 16,
    KingPlayoffMap = 99,
};

}  // namespace Game::DB

class AreaDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AreaData {
public:
    struct CityArea {
        std::int32_t id = 0;
        std::vector<engine::Vector2Int> points;  // the boundary, in file order
    };

    // Reads the area file; throws AreaDataError naming what is wrong and where (malformed JSON, a
    // missing or non-integer id or point, a repeated id).
    static std::shared_ptr<const AreaData> Parse(std::string_view text);

    // Null when the scene has no area of that id.
    const CityArea* Find(std::int32_t id) const;
    // The area of a slot that exists; a missing one throws std::out_of_range naming it.
    const CityArea& Item(std::int32_t slotId) const;
    std::size_t Count() const { return m_areas.size(); }
    bool ContainsKey(std::int32_t slotId) const { return m_areas.find(slotId) != m_areas.end(); }
    const std::unordered_map<std::int32_t, CityArea>& Areas() const { return m_areas; }

private:
    std::unordered_map<std::int32_t, CityArea> m_areas;
};
