/*
 * Defines the slot, obstacle, road and block records in two storage styles. Slots, roads and
 * blocks contain lists, so their size varies and they go through Read and Writer. An obstacle has
 * only fixed-size members and is described by ByteLayout, with Read and Writer left empty. In all
 * four, Id returns the id member and operator== covers every member, which lets a table be
 * compared with its reread copy.
 */
#pragma once
// The counted-form records of the world-map database (slots, roads, blocks) and the raw-form
// obstacle. Each is all zero when default-made; an id below 1 marks the empty record a failed
// lookup gives. ToString is the record as JSON.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/i_config.h"
#include "config/struct_layout.h"
#include "platform/math/vector3.h"

namespace Game::DB {

struct map_slot : VexaLib::Data::IConfig<std::int32_t>, VexaLib::Data::IBinaryReadWriter {
    static constexpr std::string_view kFullName = "Game.DB.map_slot";
    static constexpr std::size_t MAX_RELATEDSLOTID_COUNT = 4;

    std::int32_t id = 0;
    std::uint8_t type = 0;
    std::uint16_t res = 0;
    std::uint8_t subtype = 0;
    std::int32_t citySlotId = 0;
    float cx = 0;
    float cy = 0;
    std::int32_t nameId = 0;
    // At most 65535 entries can be written; an empty list is valid and is stored as a count of 0.
    std::vector<std::int32_t> relatedSlotId;

    std::int32_t Id() const override { return id; }
    // True for 0 and for negative ids, so a real slot needs an id of 1 or more.
    bool IsStructNull() const { return id < 1; }
    void Read(Rw::Serialize::RwBinaryReader& reader) override;
    void Writer(Rw::Serialize::RwBinaryWriter& writer) const override;
    std::string ToString() const;

    // Floats compare by value, so a slot with a NaN coordinate is unequal even to its own copy.
    // The related slots must match in order too.
    friend bool operator==(const map_slot& a, const map_slot& b) {
        return std::tie(a.id, a.type, a.res, a.subtype, a.citySlotId, a.cx, a.cy, a.nameId,
                        a.relatedSlotId) ==
               std::tie(b.id, b.type, b.res, b.subtype, b.citySlotId, b.cx, b.cy, b.nameId, b.relatedSlotId);
    }
};

struct map_obstacle : VexaLib::Data::IConfig<std::int32_t> {
    static constexpr std::string_view kFullName = "Game.DB.map_obstacle";

    std::int32_t id = 0;
    std::uint16_t res = 0;
    std::uint8_t type = 0;
    float cx = 0;
    float cy = 0;
    std::uint16_t angle = 0;

    std::int32_t Id() const override { return id; }
    bool IsStructNull() const { return id < 1; }
    // Does nothing, so an obstacle passed through a reader stays unchanged.
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}
    std::string ToString() const;

    friend bool operator==(const map_obstacle& a, const map_obstacle& b) {
        return std::tie(a.id, a.res, a.type, a.cx, a.cy, a.angle) ==
               std::tie(b.id, b.res, b.type, b.cx, b.cy, b.angle);
    }

    // The image is packed: 4+2+1+4+4+2 = 17 bytes. The float cx starts at the unaligned byte 7, so
    // these offsets differ from those of the members in memory.
    static constexpr auto ByteLayout = VexaLib::MakeLayout<map_obstacle>(
        17, VexaLib::Field(&map_obstacle::id, 0), VexaLib::Field(&map_obstacle::res, 4),
        VexaLib::Field(&map_obstacle::type, 6), VexaLib::Field(&map_obstacle::cx, 7),
        VexaLib::Field(&map_obstacle::cy, 11), VexaLib::Field(&map_obstacle::angle, 15));
};
// Stops the build when the size and offsets above fail the layout check.
static_assert(map_obstacle::ByteLayout.Valid());

// A road piece; `distance` is kept in memory only (the file does not store it).
struct map_road : VexaLib::Data::IConfig<std::int32_t>, VexaLib::Data::IBinaryReadWriter {
    static constexpr std::string_view kFullName = "Game.DB.map_road";

    std::int32_t id = 0;
    // Counts in operator==, so a road with distance 5 differs from the same road read back into a
    // new record, where it is 0.
    float distance = 0;
    std::uint8_t RoadScale = 0;
    float width = 0;
    float height = 0;
    engine::Vector3 center{};
    std::vector<engine::Vector3> PathPosition;  // x, z ground position; y the yaw in degrees

    std::int32_t Id() const override { return id; }
    bool IsStructNull() const { return id < 1; }
    void Read(Rw::Serialize::RwBinaryReader& reader) override;
    void Writer(Rw::Serialize::RwBinaryWriter& writer) const override;
    std::string ToString() const;

    // Defined in the source file and compares floats by their bits, unlike the std::tie
    // comparisons of the other records.
    friend bool operator==(const map_road& a, const map_road& b);
};

struct map_block : VexaLib::Data::IConfig<std::int32_t>, VexaLib::Data::IBinaryReadWriter {
    static constexpr std::string_view kFullName = "Game.DB.map_block";

    std::int32_t id = 0;
    std::vector<std::int32_t> roadIds;
    // Entries are 16 bits wide, so a value above 65535 does not fit, whereas roadIds takes full
    // int32 values.
    std::vector<std::uint16_t> obstacleIds;

    std::int32_t Id() const override { return id; }
    bool IsStructNull() const { return id < 1; }
    void Read(Rw::Serialize::RwBinaryReader& reader) override;
    void Writer(Rw::Serialize::RwBinaryWriter& writer) const override;
    std::string ToString() const;

    friend bool operator==(const map_block& a, const map_block& b) {
        return std::tie(a.id, a.roadIds, a.obstacleIds) == std::tie(b.id, b.roadIds, b.obstacleIds);
    }
};

}  // namespace Game::DB
