#pragma once
// The formation shapes of the world map, by army count: the table the loader builds from the
// file map_formation for DataManager. A record is a packed 19-byte image: armynumber at 0, x and
// y at 1 and 5, then the ten formation cells; the file is the images end to end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "config/abstract_byte_table.h"
#include "config/i_config.h"
#include "config/struct_layout.h"
#include "platform/math/vector2_int.h"

namespace Game::DB {

struct map_formation : VexaLib::Data::IConfig<std::uint8_t> {
    static constexpr std::string_view kFullName = "Game.DB.map_formation";
    static constexpr std::size_t MAX_Formation_COUNT = 10;

    std::uint8_t armynumber = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<std::uint8_t> Formation;

    std::uint8_t Id() const override { return armynumber; }
    // The formation grid's column and row counts.
    engine::Vector2Int lattice() const { return {x, y}; }
    // The nonzero cells (1-based cell numbers of the lattice), in order.
    std::vector<std::uint8_t> GetFormationArray() const {
        std::vector<std::uint8_t> cells;
        for (std::size_t i = 0; i < Formation.size() && i < MAX_Formation_COUNT; ++i)
            if (Formation[i] != 0) cells.push_back(Formation[i]);
        return cells;
    }
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}

    static constexpr auto ByteLayout = VexaLib::MakeLayout<map_formation>(
        19, VexaLib::Field(&map_formation::armynumber, 0), VexaLib::Field(&map_formation::x, 1),
        VexaLib::Field(&map_formation::y, 5),
        VexaLib::InlineArray(&map_formation::Formation, 9, MAX_Formation_COUNT));
};
static_assert(map_formation::ByteLayout.Valid());

class map_formation_tb : public VexaLib::Data::AbstractByteTable<std::uint8_t, map_formation> {
public:
    map_formation_tb(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length)
        : AbstractByteTable(data, offset, length) {}
};

}  // namespace Game::DB
