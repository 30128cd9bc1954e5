/*
 * Stores, reads back and prints the three kinds of transform key. A key keeps only its packed
 * integers; the real vector or quaternion is computed through RecordByte whenever it is asked for.
 * Each Reader mirrors its Writer field by field with no tag or length in between, so a change to
 * one without the other shifts everything read after it.
 */
#include "replay/record_transform.h"

#include <ostream>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "replay/record_byte.h"
#include "replay/replay_text.h"

using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;

RecordPostion::RecordPostion(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z)
    : index(index), x(x), y(y), z(z) {
    RW_PATCH_CTOR(RecordPostion, index, x, y, z);
}

// Unpacks on each call and caches nothing, so a change to x, y or z shows at once.
engine::Vector3 RecordPostion::postion() const {
    RW_PATCH(RecordPostion, postion);
    return RecordByte::BytesToPostion3(x, y, z);
}

// Takes 8 bytes: the index and three shorts of 2 bytes each. remove_flag is not in the stream and
// keeps its default of false.
RecordPostion RecordPostion::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(RecordPostion, Reader, r);
    RecordPostion v;
    v.index = r.ReadUInt16();
    v.x = r.ReadInt16();
    v.y = r.ReadInt16();
    v.z = r.ReadInt16();
    return v;
}

void RecordPostion::Writer(RwBinaryWriter& w, const RecordPostion& v) {
    RW_PATCH_STATIC(RecordPostion, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteInt16(v.x);
    w.WriteInt16(v.y);
    w.WriteInt16(v.z);
}

// Prints the unpacked vector and then the raw shorts, so a dump shows both what is played back and
// what is stored.
std::string RecordPostion::ToString() const {
    RW_PATCH(RecordPostion, ToString);
    return "Postions=" + std::to_string(index) + "," + ReplayText::Vec(postion()) + "," + std::to_string(x) +
           "," + std::to_string(y) + "," + std::to_string(z);
}

void RecordPostion::WriteText(std::ostream& out) const {
    RW_PATCH(RecordPostion, WriteText, out);
    out << ToString() << '\n';
}

RecordRotation::RecordRotation(std::uint16_t index, std::uint8_t x, std::uint8_t y, std::uint8_t z,
                               std::uint8_t w)
    : index(index), x(x), y(y), z(z), w(w) {
    RW_PATCH_CTOR(RecordRotation, index, x, y, z, w);
}

engine::Quaternion RecordRotation::rotation() const {
    RW_PATCH(RecordRotation, rotation);
    return RecordByte::BytesToQuaternion(x, y, z, w);
}

// Takes 6 bytes, 2 for the index and one for each component, in the order x, y, z, w.
RecordRotation RecordRotation::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(RecordRotation, Reader, r);
    RecordRotation v;
    v.index = r.ReadUInt16();
    v.x = r.ReadByte();
    v.y = r.ReadByte();
    v.z = r.ReadByte();
    v.w = r.ReadByte();
    return v;
}

void RecordRotation::Writer(RwBinaryWriter& w, const RecordRotation& v) {
    RW_PATCH_STATIC(RecordRotation, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteByte(v.x);
    w.WriteByte(v.y);
    w.WriteByte(v.z);
    w.WriteByte(v.w);
}

// The components are unsigned here, so the raw numbers print as 0 to 255: a byte that stands for
// -1 appears as 255, while the quaternion before it shows the unpacked value.
std::string RecordRotation::ToString() const {
    RW_PATCH(RecordRotation, ToString);
    return "Rotation=" + std::to_string(index) + "," + ReplayText::Quat(rotation()) + "," +
           std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "," + std::to_string(w);
}

void RecordRotation::WriteText(std::ostream& out) const {
    RW_PATCH(RecordRotation, WriteText, out);
    out << ToString() << '\n';
}

RecordScale::RecordScale(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z)
    : index(index), x(x), y(y), z(z) {
    RW_PATCH_CTOR(RecordScale, index, x, y, z);
}

engine::Vector3 RecordScale::scale() const {
    RW_PATCH(RecordScale, scale);
    // Unlike a position, a scale is unpacked with an explicit 10.0f. Changing it alters the
    // meaning of scale keys already stored, as the files hold only the shorts.
    return RecordByte::ShortsToScale3(x, y, z, 10.0f);
}

RecordScale RecordScale::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(RecordScale, Reader, r);
    RecordScale v;
    v.index = r.ReadUInt16();
    v.x = r.ReadInt16();
    v.y = r.ReadInt16();
    v.z = r.ReadInt16();
    return v;
}

// The same 8-byte shape as a position key. Nothing in the bytes tells the two apart, so the
// reading side has to know which kind comes next.
void RecordScale::Writer(RwBinaryWriter& w, const RecordScale& v) {
    RW_PATCH_STATIC(RecordScale, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteInt16(v.x);
    w.WriteInt16(v.y);
    w.WriteInt16(v.z);
}

std::string RecordScale::ToString() const {
    RW_PATCH(RecordScale, ToString);
    return "Scale=" + std::to_string(index) + "," + ReplayText::Vec(scale()) + "," + std::to_string(x) + "," +
           std::to_string(y) + "," + std::to_string(z);
}

void RecordScale::WriteText(std::ostream& out) const {
    RW_PATCH(RecordScale, WriteText, out);
    out << ToString() << '\n';
}
