/*
 * Supplies test data in two forms: map rows put straight into the shared DataManager, and a
 * serialized database. For the latter, records are written to counted bytes, read back as tables
 * and written out again as one map_data.
 */
#pragma once
// A map row for DataManager, and a database built from records, for the core's tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "config/data_index.h"
#include "config/data_manager.h"
#include "config/generated/records/map.h"
#include "config/serialize_help.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "worldmap/core/db/map_data.h"

namespace coretest {

// Map rows (Id, version, width, height); replaces every row DataManager had.
inline void SetMapRows(const std::vector<std::array<std::int32_t, 4>>& rows) {
    auto list = std::make_shared<DataIndex::RowList<::map>>();
    for (const auto& r : rows) {
        auto row = std::make_unique<::map>();
        row->Id = r[0];
        // The second number of an entry lands in mapId; width1 and height1 are 40 and 60 for every
        // row.
        row->mapId = r[1];
        row->width = r[2];
        row->height = r[3];
        row->width1 = 40;
        row->height1 = 60;
        list->push_back(std::move(row));
    }
    // The manager is a singleton, so these rows outlast the calling test until the list is
    // replaced.
    DataManager::Instance().maps = list;
}

// Writes a 32-bit record count, then the records in order; an empty vector gives the count alone.
template <class Record>
std::vector<std::uint8_t> CountedBytes(const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes;
    Rw::Serialize::RwBinaryWriter w(bytes);
    w.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const Record& r : records)
        r.Writer(w);
    w.Flush();
    return bytes;
}

inline Game::DB::map_slot CoreSlot(std::int32_t id, std::uint8_t type, std::uint8_t subtype) {
    Game::DB::map_slot s;
    s.id = id;
    s.type = type;
    s.subtype = subtype;
    // Relates each slot to the next id, so slot 4 of CoreDatabase names a slot 5 that has no
    // record there.
    s.relatedSlotId = {id + 1};
    return s;
}

// Points step along x with the road's id as z: road 40003 with 3 points runs from (0, 0, 40003) to
// (2, 0, 40003).
inline Game::DB::map_road CoreRoad(std::int32_t id, std::size_t points) {
    Game::DB::map_road r;
    r.id = id;
    for (std::size_t i = 0; i < points; ++i)
        r.PathPosition.push_back({static_cast<float>(i), 0.0f, static_cast<float>(id)});
    return r;
}

// Slots 1 (type 2, sub 1), 2 (type 2, sub 4), 3 (type 1, sub 6), 4 (type 1, sub 1); roads 40002
// with 4 points and 40003 with 3; block 12.
inline std::vector<std::uint8_t> CoreDatabase() {
    using namespace Game::DB;
    map_data data;
    const auto slots = CountedBytes(
        std::vector<map_slot>{CoreSlot(1, 2, 1), CoreSlot(2, 2, 4), CoreSlot(3, 1, 6), CoreSlot(4, 1, 1)});
    data.slots = std::make_unique<map_slot_tb>(slots, 0, slots.size());
    const auto roads = CountedBytes(std::vector<map_road>{CoreRoad(40002, 4), CoreRoad(40003, 3)});
    data.roads = std::make_unique<map_road_tb>(roads, 0, roads.size());
    map_block block;
    block.id = 12;
    // Road 40003 is left out, which gives the data a road that no block lists.
    block.roadIds = {40002};
    const auto blocks = CountedBytes(std::vector<map_block>{block});
    data.blocks = std::make_unique<map_block_tb>(blocks, 0, blocks.size());
    return data.WriteData();
}

}  // namespace coretest
