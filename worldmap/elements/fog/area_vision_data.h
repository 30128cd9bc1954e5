#pragma once
// The vision rectangles of each city's area (revealer key and rectangle in grid units, centre
// x, y), keyed by the city's slot id: the map's vision-area file. Its stored form is JSON:
//   {"list": [{"id": 7, "visions": [{"key": 70001, "x": 10, "y": 20, "width": 30, "height": 40}]}]}
// Read checks everything: a bad file gives AreaVisionError naming what and where.

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class AreaVisionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AreaVisionData {
public:
    struct VisionData {
        std::int32_t key = 0;
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const VisionData&, const VisionData&) = default;
    };
    struct CityArea {
        std::int32_t id = 0;
        std::vector<VisionData> visions;
        operator const std::vector<VisionData>&() const { return visions; }
    };

    void Init(const std::map<std::int32_t, CityArea>& table) { m_dir = table; }
    // The area's visions; std::out_of_range when absent.
    const std::vector<VisionData>& operator[](std::int32_t key) const;
    std::size_t Count() const { return m_dir.size(); }
    bool ContainsKey(std::int32_t key) const { return m_dir.count(key) != 0; }
    bool TryGetValue(std::int32_t key, CityArea& area) const;
    const CityArea* Find(std::int32_t key) const;

    // The stored form (list rebuilt from the table, by id).
    std::string ToJson() const;
    // Reads the stored form; a repeated area id is an error.
    static AreaVisionData FromJson(std::span<const std::uint8_t> bytes);

    std::map<std::int32_t, CityArea> m_dir;
    std::vector<CityArea> list;
};
