/*
 * Reads and writes lists behind a 16-bit count, and vectors as three floats. The list readers
 * share ReadCounted16; each list writer checks the size, writes the count, then the elements in
 * order. The stream carries no type or element width, so a reader and its writer must agree on
 * both.
 */
#include "config/binary_util.h"

#include <limits>
#include <string>

#include "foundation/base/argument_exception.h"

namespace Game::DB {

namespace {

// bytesEach must be what one readOne call consumes, as the check multiplies by it: a count of 3 at
// 12 bytes each needs 36 bytes left.
template <class E, class ReadOne>
std::vector<E> ReadCounted16(BinaryUtil::Reader& reader, std::size_t bytesEach, ReadOne readOne) {
    const std::uint16_t count = reader.ReadUInt16();
    std::vector<E> items;
    items.reserve(reader.CheckCount(count, bytesEach));
    for (std::uint16_t i = 0; i < count; ++i)
        items.push_back(readOne(reader));
    return items;
}

}  // namespace

// Has to run before the cast to uint16: 65535 passes, while 65536 would be cast to a count of 0
// with its elements still following.
void BinaryUtil::CheckCount16(std::size_t count) {
    if (count > std::numeric_limits<std::uint16_t>::max())
        throw Rw::ArgumentException(
            "A list of " + std::to_string(count) + " elements does not fit a 16-bit count (at most 65535).",
            "datas");
}

// Both int list names share one layout, so either reader takes what either writer produced.
std::vector<std::int32_t> BinaryUtil::ReadInts(Reader& reader) {
    return ReadCounted16<std::int32_t>(reader, 4, [](Reader& r) { return r.ReadInt32(); });
}

void BinaryUtil::WriterInts(Writer& writer, std::span<const std::int32_t> datas) {
    WriterIntList(writer, datas);
}

std::vector<std::int32_t> BinaryUtil::ReadIntList(Reader& reader) {
    return ReadInts(reader);
}

void BinaryUtil::WriterIntList(Writer& writer, std::span<const std::int32_t> datas) {
    CheckCount16(datas.size());
    writer.WriteUInt16(static_cast<std::uint16_t>(datas.size()));
    for (std::int32_t v : datas)
        writer.WriteInt32(v);
}

std::vector<std::uint16_t> BinaryUtil::ReadUshortList(Reader& reader) {
    return ReadCounted16<std::uint16_t>(reader, 2, [](Reader& r) { return r.ReadUInt16(); });
}

void BinaryUtil::WriterUshortList(Writer& writer, std::span<const std::uint16_t> datas) {
    CheckCount16(datas.size());
    writer.WriteUInt16(static_cast<std::uint16_t>(datas.size()));
    for (std::uint16_t v : datas)
        writer.WriteUInt16(v);
}

// Separate statements fix the read order x, y, z, which WriterVector3 mirrors.
engine::Vector3 BinaryUtil::ReadVector3(Reader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    return {x, y, z};
}

void BinaryUtil::WriterVector3(Writer& writer, engine::Vector3 val) {
    writer.WriteSingle(val.x);
    writer.WriteSingle(val.y);
    writer.WriteSingle(val.z);
}

std::vector<engine::Vector3> BinaryUtil::ReadVector3List(Reader& reader) {
    return ReadCounted16<engine::Vector3>(reader, 12, &ReadVector3);
}

void BinaryUtil::WriterVector3List(Writer& writer, std::span<const engine::Vector3> datas) {
    CheckCount16(datas.size());
    writer.WriteUInt16(static_cast<std::uint16_t>(datas.size()));
    for (const engine::Vector3& v : datas)
        WriterVector3(writer, v);
}

}  // namespace Game::DB
