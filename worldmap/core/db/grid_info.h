#pragma once
// The terrain grid: one packed 11-byte tile per cell, keyed by x + y * Size.x, in a file that is
// the tiles end to end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/abstract_byte_table.h"
#include "config/i_config.h"
#include "config/struct_layout.h"
#include "platform/math/vector2_int.h"

namespace Game::DB {

struct gridInfo : VexaLib::Data::IConfig<std::int32_t> {
    static constexpr std::string_view kFullName = "Game.DB.gridInfo";

    std::int32_t id = 0;
    std::uint8_t maskId1 = 0;
    std::uint8_t rotation1 = 0;
    std::uint8_t maskId2 = 0;
    std::uint8_t rotation2 = 0;
    std::vector<std::uint8_t> elementType;  // three entries once read

    std::int32_t Id() const override { return id; }
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}

    // Entry 0 of elementType (0 for a record that has none).
    std::uint8_t type() const { return Element(0); }
    bool IsBlend() const { return Element(0) != Element(1); }
    bool IsSameType(std::uint8_t t) const { return Element(0) == t; }
    // "id,maskId1,rotation1,maskId2,rotation2,e0,e1,e2"
    std::string ToString() const;

    friend bool operator==(const gridInfo& a, const gridInfo& b) {
        return std::tie(a.id, a.maskId1, a.rotation1, a.maskId2, a.rotation2, a.elementType) ==
               std::tie(b.id, b.maskId1, b.rotation1, b.maskId2, b.rotation2, b.elementType);
    }

    static constexpr auto ByteLayout = VexaLib::MakeLayout<gridInfo>(
        11, VexaLib::Field(&gridInfo::id, 0), VexaLib::Field(&gridInfo::maskId1, 4),
        VexaLib::Field(&gridInfo::rotation1, 5), VexaLib::Field(&gridInfo::maskId2, 6),
        VexaLib::Field(&gridInfo::rotation2, 7), VexaLib::InlineArray(&gridInfo::elementType, 8, 3));

private:
    std::uint8_t Element(std::size_t i) const { return i < elementType.size() ? elementType[i] : 0; }
};
static_assert(gridInfo::ByteLayout.Valid());

class gridInfo_tb : public VexaLib::Data::AbstractByteTable<std::int32_t, gridInfo> {
public:
    static constexpr engine::Vector2Int DefaultSize{104, 156};

    gridInfo_tb(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length)
        : AbstractByteTable(data, offset, length) {}
    gridInfo_tb(std::span<const std::uint8_t> data, engine::Vector2Int size, std::size_t offset,
                std::size_t length)
        : AbstractByteTable(data, offset, length), Size(size) {}

    using AbstractByteTable::Item;
    // The tile of cell (x, y); a miss logs the table's miss line, then
    // "no find gridInfo => x = <x>,y = <y> !", and gives an all-zero tile.
    gridInfo Item(std::int32_t x, std::int32_t y) const;
    // The cell of a tile id. A Size.x below 1 gives (0, 0).
    void GetXAndY(std::int32_t id, std::int32_t& x, std::int32_t& y) const;

    engine::Vector2Int Size = DefaultSize;
};

}  // namespace Game::DB
