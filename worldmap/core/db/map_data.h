#pragma once
// The world-map database file: six sections in the order slots, obstacles, roads, blocks,
// areaColors, visions, each an int32 byte length L and L bytes of the table's body (counted for
// slots, roads and blocks, raw for the others). Nothing before the first section or after the
// last.
//
// ReadDatas builds the tables on the player's frames, one step a turn: a 1 ms wait before each
// length read and before each table build (twelve in all); each table is stored as soon as it is
// built. A section length below 0 or past the end of the file, or a table body its bytes cannot
// hold, fails with a MapDataException naming the table and the byte offset before anything of it
// is copied; the tables stored before the failure stay, the later ones stay null.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/coroutine.h"
#include "worldmap/core/db/map_data_exception.h"
#include "worldmap/core/db/map_tables.h"

namespace Game::DB {

class map_data {
public:
    using Bytes = std::span<const std::uint8_t>;

    static constexpr std::size_t SectionCount = 6;
    static constexpr std::array<std::string_view, SectionCount> SectionNames{
        "slots", "obstacles", "roads", "blocks", "areaColors", "visions"};

    std::unique_ptr<map_slot_tb> slots;
    std::unique_ptr<map_obstacle_tb> obstacles;
    std::unique_ptr<map_road_tb> roads;
    std::unique_ptr<map_block_tb> blocks;
    std::unique_ptr<AreaColor_tb> areaColors;
    std::unique_ptr<map_vision_tb> visions;

    // Awaited by a routine (co_await): a failure is rethrown there. The bytes are kept by the
    // routine while it runs.
    engine::Coroutine ReadDatas(std::vector<std::uint8_t> bytes);
    // The same steps without the waits (tools and benchmarks).
    void ReadDatasNow(Bytes bytes);

    // The file image of the six tables (a table not built counts as empty). A list too long for its
    // 16-bit count fails with an ArgumentException and nothing is written.
    std::vector<std::uint8_t> WriteData() const;

    // The little-endian int32 at `position`; a MapDataException past the end.
    static std::int32_t ReadBytes(Bytes bytes, std::size_t position);

    // One step of the reader: the length of section `index` at `position`, checked against the
    // bytes after it; `position` moves past the length.
    static std::size_t ReadSectionLength(Bytes bytes, std::size_t& position, std::size_t index);
    // The other step: builds table `index` from its body and stores it.
    void ReadSection(std::size_t index, Bytes bytes, std::size_t offset, std::size_t length);
};

}  // namespace Game::DB
