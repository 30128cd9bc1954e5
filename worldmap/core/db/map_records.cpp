/*
 * Streams slots, roads and blocks field by field and prints the records as JSON. The stream holds
 * no field names, so each Read must take the same fields, with the same widths and order, as its
 * Writer puts out. A change to one side needs the same change to the other and makes existing
 * files unreadable. Each Writer checks its list sizes before the first byte, so a list that is too
 * long leaves the output untouched.
 */
#include "worldmap/core/db/map_records.h"

#include <bit>

#include <nlohmann/json.hpp>

#include "config/binary_util.h"
#include "worldmap/core/db/record_json.h"

namespace Game::DB {

// The fixed fields take 24 bytes (4+1+2+1+4+4+4+4) and come before the related slot list, which
// brings its own count.
void map_slot::Read(Rw::Serialize::RwBinaryReader& reader) {
    id = reader.ReadInt32();
    type = reader.ReadByte();
    res = reader.ReadUInt16();
    subtype = reader.ReadByte();
    citySlotId = reader.ReadInt32();
    cx = reader.ReadSingle();
    cy = reader.ReadSingle();
    nameId = reader.ReadInt32();
    relatedSlotId = BinaryUtil::ReadInts(reader);
}

void map_slot::Writer(Rw::Serialize::RwBinaryWriter& writer) const {
    // A 16-bit count holds at most 65535; a longer list throws here, before the id is written.
    BinaryUtil::CheckCount16(relatedSlotId.size());
    writer.WriteInt32(id);
    writer.WriteByte(type);
    writer.WriteUInt16(res);
    writer.WriteByte(subtype);
    writer.WriteInt32(citySlotId);
    writer.WriteSingle(cx);
    writer.WriteSingle(cy);
    writer.WriteInt32(nameId);
    BinaryUtil::WriterInts(writer, relatedSlotId);
}

std::string map_slot::ToString() const {
    return RecordJson::Dump({{"id", id},
                             {"type", type},
                             {"res", res},
                             {"subtype", subtype},
                             {"citySlotId", citySlotId},
                             {"cx", RecordJson::Number(cx)},
                             {"cy", RecordJson::Number(cy)},
                             {"nameId", nameId},
                             {"relatedSlotId", relatedSlotId}});
}

std::string map_obstacle::ToString() const {
    return RecordJson::Dump({{"id", id},
                             {"res", res},
                             {"type", type},
                             {"cx", RecordJson::Number(cx)},
                             {"cy", RecordJson::Number(cy)},
                             {"angle", angle}});
}

// The stream has no distance, so that member keeps the value it had, which is 0 for a new record.
void map_road::Read(Rw::Serialize::RwBinaryReader& reader) {
    id = reader.ReadInt32();
    RoadScale = reader.ReadByte();
    width = reader.ReadSingle();
    height = reader.ReadSingle();
    center = BinaryUtil::ReadVector3(reader);
    PathPosition = BinaryUtil::ReadVector3List(reader);
}

void map_road::Writer(Rw::Serialize::RwBinaryWriter& writer) const {
    BinaryUtil::CheckCount16(PathPosition.size());
    writer.WriteInt32(id);
    writer.WriteByte(RoadScale);
    writer.WriteSingle(width);
    writer.WriteSingle(height);
    BinaryUtil::WriterVector3(writer, center);
    BinaryUtil::WriterVector3List(writer, PathPosition);
}

std::string map_road::ToString() const {
    // Starting from an explicit array makes a road without points print [] and not null.
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const engine::Vector3& p : PathPosition)
        points.push_back(RecordJson::Vector(p));
    return RecordJson::Dump({{"id", id},
                             {"distance", RecordJson::Number(distance)},
                             {"RoadScale", RoadScale},
                             {"width", RecordJson::Number(width)},
                             {"height", RecordJson::Number(height)},
                             {"center", RecordJson::Vector(center)},
                             {"PathPosition", std::move(points)}});
}

// Field by field and bit for bit: the engine's Vector3 equality is approximate.
bool operator==(const map_road& a, const map_road& b) {
    // Comparing bits makes a NaN equal to the same NaN pattern and 0.0 different from -0.0, the
    // reverse of what == on floats gives.
    const auto same = [](float x, float y) {
        return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    };
    const auto sameVector = [&](const engine::Vector3& x, const engine::Vector3& y) {
        return same(x.x, y.x) && same(x.y, y.y) && same(x.z, y.z);
    };
    // The sizes must match before the loop below, which indexes the points of b by the size of a.
    if (a.id != b.id || !same(a.distance, b.distance) || a.RoadScale != b.RoadScale ||
        !same(a.width, b.width) || !same(a.height, b.height) || !sameVector(a.center, b.center) ||
        a.PathPosition.size() != b.PathPosition.size())
        return false;
    for (std::size_t i = 0; i < a.PathPosition.size(); ++i)
        if (!sameVector(a.PathPosition[i], b.PathPosition[i])) return false;
    return true;
}

// Road ids take 4 bytes an entry and obstacle ids 2, each list after its own 16-bit count.
void map_block::Read(Rw::Serialize::RwBinaryReader& reader) {
    id = reader.ReadInt32();
    roadIds = BinaryUtil::ReadIntList(reader);
    obstacleIds = BinaryUtil::ReadUshortList(reader);
}

void map_block::Writer(Rw::Serialize::RwBinaryWriter& writer) const {
    // Both lists are checked up front; if the second check came after the road ids, a long
    // obstacle list would fail with half a record written.
    BinaryUtil::CheckCount16(roadIds.size());
    BinaryUtil::CheckCount16(obstacleIds.size());
    writer.WriteInt32(id);
    BinaryUtil::WriterIntList(writer, roadIds);
    BinaryUtil::WriterUshortList(writer, obstacleIds);
}

std::string map_block::ToString() const {
    return RecordJson::Dump({{"id", id}, {"roadIds", roadIds}, {"obstacleIds", obstacleIds}});
}

}  // namespace Game::DB
