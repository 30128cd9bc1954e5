/*
 * Builds the golden tables in memory and reads golden files back as raw bytes, so that tests can
 * compare the two. GoldenTables makes records by hand or through Slot and Road, and TableOf turns
 * each list into a table by serialising it first, so the tables are loaded from bytes just as a
 * file's would be. Records goes the other way and flattens a table into a plain vector of rows.
 */
#pragma once
// The tables the golden script writes, built in code, and the golden files it wrote.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/serialize_help.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "platform/testing/test_paths.h"
#include "worldmap/core/db/map_data.h"

namespace mapdbtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadGolden(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty vector rather than an exception, so a missing
    // golden file shows up as a failed comparison.
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline Bytes Golden(const std::string& name) {
    return ReadGolden(std::filesystem::path(engine::test::TestDataDir()) / name);
}

// A table of the given type filled with `records` (through its own byte form).
template <class Table, class Record>
std::unique_ptr<Table> TableOf(const std::vector<Record>& records) {
    Bytes bytes;
    // Records with their own Writer are written one after another behind a 32-bit count; other
    // records go through StructArrayToBytes as a block.
    if constexpr (std::is_base_of_v<VexaLib::Data::IBinaryReadWriter, Record>) {
        Rw::Serialize::RwBinaryWriter w(bytes);
        w.WriteUInt32(static_cast<std::uint32_t>(records.size()));
        for (const Record& r : records)
            r.Writer(w);
        // Flushed before bytes.size() is taken below, so that whatever the writer still holds is
        // counted.
        w.Flush();
    } else {
        bytes = VexaLib::SerializeHelp::StructArrayToBytes(records);
    }
    return std::make_unique<Table>(bytes, 0, bytes.size());
}

// The order is type, res, subtype, and both types are std::uint8_t, so a swapped pair of small
// numbers still compiles.
inline Game::DB::map_slot Slot(std::int32_t id, std::uint8_t type, std::uint16_t res, std::uint8_t subtype,
                               std::int32_t city, float cx, float cy, std::int32_t name,
                               std::vector<std::int32_t> related) {
    Game::DB::map_slot s;
    s.id = id;
    s.type = type;
    s.res = res;
    s.subtype = subtype;
    s.citySlotId = city;
    s.cx = cx;
    s.cy = cy;
    s.nameId = name;
    s.relatedSlotId = std::move(related);
    return s;
}

// Sets the id and the path; scale, width, height and centre are left for the caller to fill in.
inline Game::DB::map_road Road(std::int32_t id, std::vector<engine::Vector3> points) {
    Game::DB::map_road r;
    r.id = id;
    r.PathPosition = std::move(points);
    return r;
}

// The tables of write_golden.py's golden.bytes.
inline Game::DB::map_data GoldenTables() {
    using namespace Game::DB;
    map_data data;
    // Slot 4 passes 0 for city and name and an empty list, matching the keys that the JSON source
    // in the mapdb tool test leaves out.
    data.slots = TableOf<map_slot_tb>(std::vector<map_slot>{Slot(3, 1, 513, 4, 9, 1.5f, -2.0f, 100, {4, 5}),
                                                            Slot(4, 2, 7, 13, 0, 20.25f, 30.5f, 0, {})});
    // Value-initialised with {}, so a plain field left unassigned below holds no indeterminate
    // value.
    map_obstacle o1{};
    o1.id = 7;
    o1.res = 9201;
    o1.type = 3;
    o1.cx = 10.5f;
    o1.cy = 20.0f;
    o1.angle = 90;
    map_obstacle o2{};
    o2.id = 8;
    o2.res = 9202;
    o2.type = 1;
    o2.cx = -1.0f;
    o2.cy = 0.25f;
    o2.angle = 359;
    data.obstacles = TableOf<map_obstacle_tb>(std::vector<map_obstacle>{o1, o2});
    map_road road = Road(120005, {{0.0f, 45.0f, 1.0f}, {2.0f, 90.0f, 3.0f}});
    road.RoadScale = 1;
    road.width = 2.5f;
    road.height = 3.0f;
    road.center = {1.0f, 0.0f, -2.0f};
    data.roads = TableOf<map_road_tb>(std::vector<map_road>{road});
    map_block block;
    block.id = 12;
    block.roadIds = {3, 9};
    block.obstacleIds = {1, 2, 5};
    data.blocks = TableOf<map_block_tb>(std::vector<map_block>{block});
    AreaColor c1;
    c1.id = 1;
    c1.Color = {255, 0, 0, 128};
    AreaColor c2;
    c2.id = 2;
    c2.Color = {0, 255, 0, 255};
    data.areaColors = TableOf<AreaColor_tb>(std::vector<AreaColor>{c1, c2});
    map_vision v{};
    v.id = 6;
    v.x = 1.0f;
    v.z = 2.0f;
    v.width = 30.0f;
    v.height = 40.0f;
    v.fogType = 1;
    v.areaId = 2;
    v.isvision = 1;
    data.visions = TableOf<map_vision_tb>(std::vector<map_vision>{v});
    return data;
}

// Copies the rows in the table's own iteration order and drops the keys; a test that compares the
// result depends on that order.
template <class Table>
auto Records(const Table& table) {
    std::vector<typename Table::Map::mapped_type> out;
    for (const auto& entry : table)
        out.push_back(entry.second);
    return out;
}

}  // namespace mapdbtest
