/*
 * Defines four map record types and borrows a fifth, the loader's formation record, so that two
 * ways of storing a row can be exercised. Two of the types list their columns in a compile-time
 * ByteLayout and leave Read and Writer empty, so the layout alone describes their bytes. The other
 * two move their bytes through Read and Writer, which have to take the columns in the same order,
 * because nothing in those calls says which column comes next.
 */
#pragma once
// World-map records in the shapes the map database stores (the real ones belong to the map code):
// a packed 11-byte grid tile with an inline array, an unpacked 8-byte area colour, a 19-byte
// formation keyed by a byte (the loader's own), and two counted-form records with 16-bit-counted
// lists.

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/binary_util.h"
#include "config/i_config.h"
#include "config/map_formation.h"
#include "config/struct_layout.h"
#include "platform/math/color.h"

namespace maptest {

using VexaLib::Field;
using VexaLib::InlineArray;
using VexaLib::MakeLayout;

struct gridInfo : VexaLib::Data::IConfig<std::int32_t> {
    static constexpr std::string_view kFullName = "Game.DB.gridInfo";

    std::int32_t id = 0;
    std::uint8_t maskId1 = 0;
    std::uint8_t rotation1 = 0;
    std::uint8_t maskId2 = 0;
    std::uint8_t rotation2 = 0;
    std::vector<std::uint8_t> elementType;

    // Declaring the constructor below removes the implicit default one, so it is asked for here.
    gridInfo() = default;
    gridInfo(std::int32_t id, std::uint8_t m1, std::uint8_t r1, std::uint8_t m2, std::uint8_t r2,
             std::vector<std::uint8_t> elements)
        : id(id), maskId1(m1), rotation1(r1), maskId2(m2), rotation2(r2), elementType(std::move(elements)) {}

    std::int32_t Id() const override { return id; }
    // Empty, so a call takes nothing from the reader and leaves the fields as they were.
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}

    // The offsets leave no gaps: id fills 0 to 3, the four single bytes 4 to 7 and the three
    // elements 8 to 10, which makes 11. Widening a field means moving every offset after it and
    // raising the total.
    static constexpr auto ByteLayout =
        MakeLayout<gridInfo>(11, Field(&gridInfo::id, 0), Field(&gridInfo::maskId1, 4),
                             Field(&gridInfo::rotation1, 5), Field(&gridInfo::maskId2, 6),
                             Field(&gridInfo::rotation2, 7), InlineArray(&gridInfo::elementType, 8, 3));

    // Vector equality includes the length, so the element lists {1, 2} and {1, 2, 0} make two
    // records unequal.
    friend bool operator==(const gridInfo& a, const gridInfo& b) {
        return a.id == b.id && a.maskId1 == b.maskId1 && a.rotation1 == b.rotation1 &&
               a.maskId2 == b.maskId2 && a.rotation2 == b.rotation2 && a.elementType == b.elementType;
    }
};
static_assert(gridInfo::ByteLayout.Valid());

// One byte, three alignment bytes, the colour.
struct AreaColor : VexaLib::Data::IConfig<std::uint8_t> {
    static constexpr std::string_view kFullName = "Game.DB.AreaColor";

    std::uint8_t id = 0;
    engine::Color32 Color{};

    std::uint8_t Id() const override { return id; }
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}

    // Color starts at 4, not 1, and fills the rest of the 8 bytes; bytes 1 to 3 belong to no
    // field.
    static constexpr auto ByteLayout =
        MakeLayout<AreaColor>(8, Field(&AreaColor::id, 0), Field(&AreaColor::Color, 4));
};
static_assert(AreaColor::ByteLayout.Valid());

// The formation record is the real one the loader reads.
using Game::DB::map_formation;

struct map_slot : VexaLib::Data::IConfig<std::int32_t>, VexaLib::Data::IBinaryReadWriter {
    static constexpr std::string_view kFullName = "Game.DB.map_slot";

    std::int32_t id = 0;
    std::uint8_t type = 0;
    std::uint16_t res = 0;
    std::uint8_t subtype = 0;
    std::int32_t citySlotId = 0;
    float cx = 0;
    float cy = 0;
    std::int32_t nameId = 0;
    std::vector<std::int32_t> relatedSlotId;

    std::int32_t Id() const override { return id; }
    // Columns follow each other without padding: type sits at offset 4, so res starts at the odd
    // offset 5 and subtype at 7. The list comes last, after 24 fixed bytes.
    void Read(Rw::Serialize::RwBinaryReader& r) override {
        id = r.ReadInt32();
        type = r.ReadByte();
        res = r.ReadUInt16();
        subtype = r.ReadByte();
        citySlotId = r.ReadInt32();
        cx = r.ReadSingle();
        cy = r.ReadSingle();
        nameId = r.ReadInt32();
        relatedSlotId = Game::DB::BinaryUtil::ReadInts(r);
    }
    // Mirrors Read call for call; a column moved or widened on one side alone would shift all that
    // follow it.
    void Writer(Rw::Serialize::RwBinaryWriter& w) const override {
        w.WriteInt32(id);
        w.WriteByte(type);
        w.WriteUInt16(res);
        w.WriteByte(subtype);
        w.WriteInt32(citySlotId);
        w.WriteSingle(cx);
        w.WriteSingle(cy);
        w.WriteInt32(nameId);
        Game::DB::BinaryUtil::WriterInts(w, relatedSlotId);
    }

    // The floats are compared exactly, which suits values copied through bytes; a NaN would make a
    // record unequal to itself.
    friend bool operator==(const map_slot& a, const map_slot& b) {
        return a.id == b.id && a.type == b.type && a.res == b.res && a.subtype == b.subtype &&
               a.citySlotId == b.citySlotId && a.cx == b.cx && a.cy == b.cy && a.nameId == b.nameId &&
               a.relatedSlotId == b.relatedSlotId;
    }
};

struct map_block : VexaLib::Data::IConfig<std::int32_t>, VexaLib::Data::IBinaryReadWriter {
    static constexpr std::string_view kFullName = "Game.DB.map_block";

    std::int32_t id = 0;
    std::vector<std::int32_t> roadIds;
    std::vector<std::uint16_t> obstacleIds;

    std::int32_t Id() const override { return id; }
    // obstacleIds begins wherever roadIds ends, so the first list's count decides where the second
    // is read. Each list helper has its counterpart in Writer, and the two lists differ in element
    // width.
    void Read(Rw::Serialize::RwBinaryReader& r) override {
        id = r.ReadInt32();
        roadIds = Game::DB::BinaryUtil::ReadIntList(r);
        obstacleIds = Game::DB::BinaryUtil::ReadUshortList(r);
    }
    void Writer(Rw::Serialize::RwBinaryWriter& w) const override {
        w.WriteInt32(id);
        Game::DB::BinaryUtil::WriterIntList(w, roadIds);
        Game::DB::BinaryUtil::WriterUshortList(w, obstacleIds);
    }
};

}  // namespace maptest
