/*
 * Describes two records that are stored as fixed-size byte images instead of being streamed field
 * by field. The ByteLayout of each gives the image size and the offset of each member, while its
 * Read and Writer overrides do nothing. A new or resized member therefore needs changes in the
 * layout, in operator== and, for map_vision, in ToString as well.
 */
#pragma once
// The raw-form area records of the world-map database: an area's colour and a fog vision
// rectangle, each a fixed byte image.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "config/i_config.h"
#include "config/struct_layout.h"
#include "platform/math/color.h"

namespace Game::DB {

// One byte of id, three bytes of padding (ignored when read, zero when written), the colour.
struct AreaColor : VexaLib::Data::IConfig<std::uint8_t> {
    static constexpr std::string_view kFullName = "Game.DB.AreaColor";

    std::uint8_t id = 0;
    engine::Color32 Color{};

    std::uint8_t Id() const override { return id; }
    // Empty because ByteLayout describes the bytes; a call leaves the record as it was.
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}

    friend bool operator==(const AreaColor& a, const AreaColor& b) {
        return a.id == b.id && a.Color.r == b.Color.r && a.Color.g == b.Color.g && a.Color.b == b.Color.b &&
               a.Color.a == b.Color.a;
    }

    // The id fills byte 0 and the four colour bytes start at 4, which makes 8 bytes a record.
    static constexpr auto ByteLayout = VexaLib::MakeLayout<AreaColor>(8, VexaLib::Field(&AreaColor::id, 0),
                                                                      VexaLib::Field(&AreaColor::Color, 4));
};
static_assert(AreaColor::ByteLayout.Valid());

struct map_vision : VexaLib::Data::IConfig<std::int32_t> {
    static constexpr std::string_view kFullName = "Game.DB.map_vision";

    std::int32_t id = 0;
    float x = 0;
    float z = 0;
    float width = 0;
    float height = 0;
    std::uint8_t fogType = 0;
    std::uint8_t areaId = 0;
    std::uint8_t isvision = 0;

    std::int32_t Id() const override { return id; }
    // Ids start at 1: 0 and negative ids count as the empty record.
    bool IsStructNull() const { return id < 1; }
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}
    std::string ToString() const;

    // Floats compare by value here, so a record holding NaN differs from itself, while 0.0 equals
    // -0.0.
    friend bool operator==(const map_vision& a, const map_vision& b) {
        return std::tie(a.id, a.x, a.z, a.width, a.height, a.fogType, a.areaId, a.isvision) ==
               std::tie(b.id, b.x, b.z, b.width, b.height, b.fogType, b.areaId, b.isvision);
    }

    // Packed without padding: five 4-byte members take bytes 0 to 19 and three single bytes take
    // 20 to 22, hence 23.
    static constexpr auto ByteLayout = VexaLib::MakeLayout<map_vision>(
        23, VexaLib::Field(&map_vision::id, 0), VexaLib::Field(&map_vision::x, 4),
        VexaLib::Field(&map_vision::z, 8), VexaLib::Field(&map_vision::width, 12),
        VexaLib::Field(&map_vision::height, 16), VexaLib::Field(&map_vision::fogType, 20),
        VexaLib::Field(&map_vision::areaId, 21), VexaLib::Field(&map_vision::isvision, 22));
};
static_assert(map_vision::ByteLayout.Valid());

}  // namespace Game::DB
