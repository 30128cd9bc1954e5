/*
 * Binds each record type to its key type and storage form on top of AbstractByteTable. The two
 * templates fix the form, and the six classes only inherit the (data, offset, length) constructor
 * through which the reader builds them. The key type has to match what the record's Id returns:
 * uint8 for AreaColor, int32 for the others.
 */
#pragma once
// The six keyed tables of the world-map database: slots, roads and blocks in the counted form,
// obstacles, area colours and visions in the raw form.

#include <cstddef>
#include <cstdint>
#include <span>

#include "config/abstract_byte_table.h"
#include "worldmap/core/db/map_area_records.h"
#include "worldmap/core/db/map_records.h"

namespace Game::DB {

// For records whose size varies: the body begins with a 4-byte count, so an empty table still
// takes 4 bytes. A repeated key makes the build fail.
template <class TKey, class TValue>
class CountedMapTable : public VexaLib::Data::AbstractByteTable<TKey, TValue> {
public:
    CountedMapTable(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length)
        : VexaLib::Data::AbstractByteTable<TKey, TValue>(data, offset, length,
                                                         VexaLib::Data::ByteTableForm::Counted) {}
};

// No count is stored; the number of records follows from the section length, so 34 bytes hold two
// 17-byte obstacles. Of several records with the same key the first is kept.
template <class TKey, class TValue>
class RawMapTable : public VexaLib::Data::AbstractByteTable<TKey, TValue> {
public:
    RawMapTable(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length)
        : VexaLib::Data::AbstractByteTable<TKey, TValue>(data, offset, length) {}
};

class map_slot_tb : public CountedMapTable<std::int32_t, map_slot> {
    using CountedMapTable::CountedMapTable;
};
class map_obstacle_tb : public RawMapTable<std::int32_t, map_obstacle> {
    using RawMapTable::RawMapTable;
};
class map_road_tb : public CountedMapTable<std::int32_t, map_road> {
    using CountedMapTable::CountedMapTable;
};
class map_block_tb : public CountedMapTable<std::int32_t, map_block> {
    using CountedMapTable::CountedMapTable;
};
class AreaColor_tb : public RawMapTable<std::uint8_t, AreaColor> {
    using RawMapTable::RawMapTable;
};
class map_vision_tb : public RawMapTable<std::int32_t, map_vision> {
    using RawMapTable::RawMapTable;
};

}  // namespace Game::DB
