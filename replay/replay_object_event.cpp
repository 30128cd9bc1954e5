/*
 * Packs the per-object replay events into compact binary records, reads them back and prints them
 * as text. Each record type has a Reader and a Writer that must name the same fields in the same
 * order, as nothing in the bytes marks a field. The general records store their kind in a byte
 * after the index; FillAmount, SliderValue and SetParent leave it out, because their type already
 * fixes it. No Reader checks what it is given, so the caller has to know which record type comes
 * next.
 */
#include "replay/replay_object_event.h"

#include <array>
#include <ostream>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "replay/record_byte.h"
#include "replay/replay_params.h"
#include "replay/replay_text.h"

using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Kind = ReplayObjectEventKind;

namespace {
// Keeps the low 8 bits of the kind, so kinds have to stay within 0 to 255 to survive a write and a
// read: 258 would come back as 2.
std::uint8_t KindByte(Kind k) {
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(k) & 0xFF);
}
std::string Index(std::uint16_t index) {
    return "Index=[" + std::to_string(index) + "]";
}
}  // namespace

// The names are made from the macro list of kinds and indexed by the enum value, so the two must
// run in the same order from 0. A value outside the list is printed as its number, which keeps a
// record with an unknown kind byte readable in logs.
std::string ReplayObjectEventKindName(ReplayObjectEventKind kind) {
    static constexpr std::array<const char*, kReplayObjectEventKindCount> kNames = {
#define RW_REPLAY_KIND_NAME(name) #name,
        RW_REPLAY_OBJECT_EVENT_KINDS(RW_REPLAY_KIND_NAME)
#undef RW_REPLAY_KIND_NAME
    };
    const auto n = static_cast<std::int32_t>(kind);
    if (n >= 0 && n < kReplayObjectEventKindCount) return kNames[static_cast<std::size_t>(n)];
    return std::to_string(n);
}

// --- ReplayObjectEventSingle

std::shared_ptr<ReplayObjectEventSingle> ReplayObjectEventSingle::Create(std::uint16_t index, Event kind) {
    RW_PATCH_STATIC(ReplayObjectEventSingle, Create, index, kind);
    return std::make_shared<ReplayObjectEventSingle>(index, kind);
}

Kind ReplayObjectEventSingle::GetEvent() const {
    RW_PATCH(ReplayObjectEventSingle, GetEvent);
    return evt;
}

// Takes three bytes: two for the index, one for the kind. The byte is cast without a check, so the
// kind may be one the enum does not name; ReplayObject::Excute ignores a kind that has no handler.
ReplayObjectEventSingle ReplayObjectEventSingle::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayObjectEventSingle, Reader, r);
    ReplayObjectEventSingle v;
    v.index = r.ReadUInt16();
    v.evt = static_cast<Kind>(r.ReadByte());
    return v;
}

// Also writes the head of ReplayObjectEvent and ReplayObjectEventByte. Their Readers read that
// head with lines of their own, so a change of layout here has to be made in all three Readers.
void ReplayObjectEventSingle::Writer(RwBinaryWriter& w, const ReplayObjectEventSingle& v) {
    RW_PATCH_STATIC(ReplayObjectEventSingle, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteByte(KindByte(v.evt));
}

// Gives text such as "ReplayObjectEventSingle=Frozen,Index=[7]".
std::string ReplayObjectEventSingle::ToString() const {
    RW_PATCH(ReplayObjectEventSingle, ToString);
    return "ReplayObjectEventSingle=" + ReplayObjectEventKindName(evt) + "," + Index(index);
}

// Writes one record per line. A plain newline is used, which does not flush the stream for each
// record.
void ReplayObjectEventSingle::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayObjectEventSingle, WriteText, out);
    out << ToString() << '\n';
}

// --- ReplayObjectEvent

std::shared_ptr<ReplayObjectEvent> ReplayObjectEvent::Create(std::uint16_t index, Event kind,
                                                             Rw::Reflection::ValueList ps) {
    RW_PATCH_STATIC(ReplayObjectEvent, Create, index, kind, ps);
    // The count is checked before ps is moved into the record, while the list still has its size,
    // and when the event is made rather than when it is written.
    ReplayParams::CheckSize(ps.size(), "ReplayObjectEvent.Create");
    return std::make_shared<ReplayObjectEvent>(index, kind, std::move(ps));
}

// The fields are read in separate statements because their order is the layout; as arguments of a
// single call their order of evaluation would not be fixed.
ReplayObjectEvent ReplayObjectEvent::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayObjectEvent, Reader, r);
    ReplayObjectEvent v;
    v.index = r.ReadUInt16();
    v.evt = static_cast<Kind>(r.ReadByte());
    v.ps = ReplayParams::Read(r);
    return v;
}

void ReplayObjectEvent::Writer(RwBinaryWriter& w, const ReplayObjectEvent& v) {
    RW_PATCH_STATIC(ReplayObjectEvent, Writer, w, v);
    // The record is passed on by reference as its base, so the shared head is written from it
    // without a copy. The parameters have to follow, as Reader expects them after the kind.
    ReplayObjectEventSingle::Writer(w, v);
    ReplayParams::Write(w, v.ps);
}

// Differs from the single record's text by its name and the printed parameters at the end.
std::string ReplayObjectEvent::ToString() const {
    RW_PATCH(ReplayObjectEvent, ToString);
    return "ReplayObjectEvent=" + ReplayObjectEventKindName(evt) + "," + Index(index) +
           ",Ps=" + ReplayParams::Print(ps);
}

void ReplayObjectEvent::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayObjectEvent, WriteText, out);
    out << ToString() << '\n';
}

// --- ReplayObjectEventByte

std::shared_ptr<ReplayObjectEventByte> ReplayObjectEventByte::Create(std::uint16_t index, Event kind,
                                                                     std::uint8_t value) {
    RW_PATCH_STATIC(ReplayObjectEventByte, Create, index, kind, value);
    return std::make_shared<ReplayObjectEventByte>(index, kind, value);
}

// Four bytes: the three of the shared head, then the value.
ReplayObjectEventByte ReplayObjectEventByte::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayObjectEventByte, Reader, r);
    ReplayObjectEventByte v;
    v.index = r.ReadUInt16();
    v.evt = static_cast<Kind>(r.ReadByte());
    v.value = r.ReadByte();
    return v;
}

// The value comes after the head; writing it first would shift the index and kind for Reader.
void ReplayObjectEventByte::Writer(RwBinaryWriter& w, const ReplayObjectEventByte& v) {
    RW_PATCH_STATIC(ReplayObjectEventByte, Writer, w, v);
    ReplayObjectEventSingle::Writer(w, v);
    w.WriteByte(v.value);
}

std::string ReplayObjectEventByte::ToString() const {
    RW_PATCH(ReplayObjectEventByte, ToString);
    // std::to_string turns the byte into an int, so the value appears as a number; streamed
    // directly it would come out as a character.
    return "ReplayObjectEventByte=" + ReplayObjectEventKindName(evt) + "," + Index(index) +
           ",Value=" + std::to_string(value);
}

void ReplayObjectEventByte::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayObjectEventByte, WriteText, out);
    out << ToString() << '\n';
}

// --- ReplayObjectEventFillAmount

std::shared_ptr<ReplayObjectEventFillAmount> ReplayObjectEventFillAmount::Create(std::uint16_t index,
                                                                                 std::uint8_t value) {
    RW_PATCH_STATIC(ReplayObjectEventFillAmount, Create, index, value);
    return std::make_shared<ReplayObjectEventFillAmount>(index, value);
}

// The kind is not stored but given by the type, so handlers are looked up for this record in the
// same way as for those that carry a kind.
Kind ReplayObjectEventFillAmount::GetEvent() const {
    RW_PATCH(ReplayObjectEventFillAmount, GetEvent);
    return Kind::FillAmount;
}

// Three bytes, as many as a ReplayObjectEventSingle, but the third is the value and not a kind.
// Reading one as the other would not fail, only give a wrong event.
ReplayObjectEventFillAmount ReplayObjectEventFillAmount::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayObjectEventFillAmount, Reader, r);
    ReplayObjectEventFillAmount v;
    v.index = r.ReadUInt16();
    v.value = r.ReadByte();
    return v;
}

// Does not use the writer of the single record, since that would add a kind byte that Reader does
// not expect.
void ReplayObjectEventFillAmount::Writer(RwBinaryWriter& w, const ReplayObjectEventFillAmount& v) {
    RW_PATCH_STATIC(ReplayObjectEventFillAmount, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteByte(v.value);
}

// A space follows the type name here and in the slider record, where the other records have an
// equals sign; anything that splits these lines has to allow for both.
std::string ReplayObjectEventFillAmount::ToString() const {
    RW_PATCH(ReplayObjectEventFillAmount, ToString);
    return "ReplayObjectEventFillAmount " + Index(index) + ",Value=" + std::to_string(value);
}

void ReplayObjectEventFillAmount::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayObjectEventFillAmount, WriteText, out);
    out << ToString() << '\n';
}

// --- ReplayObjectEventSliderValue

std::shared_ptr<ReplayObjectEventSliderValue> ReplayObjectEventSliderValue::Create(std::uint16_t index,
                                                                                   std::uint8_t value) {
    RW_PATCH_STATIC(ReplayObjectEventSliderValue, Create, index, value);
    return std::make_shared<ReplayObjectEventSliderValue>(index, value);
}

// This fixed kind is what sets the record apart from FillAmount once it is read, as both hold just
// an index and a value.
Kind ReplayObjectEventSliderValue::GetEvent() const {
    RW_PATCH(ReplayObjectEventSliderValue, GetEvent);
    return Kind::SliderValue;
}

// The layout equals that of ReplayObjectEventFillAmount, so the bytes alone do not tell the two
// apart.
ReplayObjectEventSliderValue ReplayObjectEventSliderValue::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayObjectEventSliderValue, Reader, r);
    ReplayObjectEventSliderValue v;
    v.index = r.ReadUInt16();
    v.value = r.ReadByte();
    return v;
}

// Index first, then the value, with no kind byte, just as Reader takes them.
void ReplayObjectEventSliderValue::Writer(RwBinaryWriter& w, const ReplayObjectEventSliderValue& v) {
    RW_PATCH_STATIC(ReplayObjectEventSliderValue, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteByte(v.value);
}

std::string ReplayObjectEventSliderValue::ToString() const {
    RW_PATCH(ReplayObjectEventSliderValue, ToString);
    return "ReplayObjectEventSliderValue " + Index(index) + ",Value=" + std::to_string(value);
}

void ReplayObjectEventSliderValue::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayObjectEventSliderValue, WriteText, out);
    out << ToString() << '\n';
}

// --- ReplayObjectEventSetParent

ReplayObjectEventSetParent::ReplayObjectEventSetParent(std::uint16_t index, std::uint16_t parent,
                                                       const engine::Vector3& postion,
                                                       const engine::Quaternion& rotation,
                                                       const engine::Vector3& scale)
    : ReplayObjectEventBase(index),
      parent(parent),
      px(postion.x),
      py(postion.y),
      pz(postion.z),
      sx(scale.x),
      sy(scale.y),
      sz(scale.z) {
    // The rotation is packed into four bytes, one for each component, while position and scale
    // stay full floats. Packing loses precision, so a rotation read back need not have unit
    // length; ReplayObject::HeldRotation normalizes an unpacked one for that reason.
    RecordByte::QuaternionToBytes(rotation, rx, ry, rz, rw);
    RW_PATCH_CTOR(ReplayObjectEventSetParent, index, parent, postion, rotation, scale);
}

Kind ReplayObjectEventSetParent::GetEvent() const {
    RW_PATCH(ReplayObjectEventSetParent, GetEvent);
    return Kind::SetParent;
}

// A fixed 32 bytes: two indices of 2, three position floats of 4, four rotation bytes and three
// scale floats of 4. The rotation stays packed in the record.
ReplayObjectEventSetParent ReplayObjectEventSetParent::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayObjectEventSetParent, Reader, r);
    ReplayObjectEventSetParent v;
    v.index = r.ReadUInt16();
    v.parent = r.ReadUInt16();
    v.px = r.ReadSingle();
    v.py = r.ReadSingle();
    v.pz = r.ReadSingle();
    v.rx = r.ReadByte();
    v.ry = r.ReadByte();
    v.rz = r.ReadByte();
    v.rw = r.ReadByte();
    v.sx = r.ReadSingle();
    v.sy = r.ReadSingle();
    v.sz = r.ReadSingle();
    return v;
}

// Rotation lies between position and scale, unlike a grouping by field size; moving it would break
// Reader and records already written.
void ReplayObjectEventSetParent::Writer(RwBinaryWriter& w, const ReplayObjectEventSetParent& v) {
    RW_PATCH_STATIC(ReplayObjectEventSetParent, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteUInt16(v.parent);
    w.WriteSingle(v.px);
    w.WriteSingle(v.py);
    w.WriteSingle(v.pz);
    w.WriteByte(v.rx);
    w.WriteByte(v.ry);
    w.WriteByte(v.rz);
    w.WriteByte(v.rw);
    w.WriteSingle(v.sx);
    w.WriteSingle(v.sy);
    w.WriteSingle(v.sz);
}

std::string ReplayObjectEventSetParent::ToString() const {
    RW_PATCH(ReplayObjectEventSetParent, ToString);
    using ReplayText::Num;
    // The rotation is shown as its four packed bytes and not as angles or quaternion components,
    // so the text shows exactly what the record stores.
    return "ReplayObjectEventSetParent=Index=[" + std::to_string(index) +
           "],Parent=" + std::to_string(parent) + ",Postion=" + Num(px) + "," + Num(py) + "," + Num(pz) +
           ",Rotation=" + std::to_string(rx) + "," + std::to_string(ry) + "," + std::to_string(rz) + "," +
           std::to_string(rw) + ",Scale=" + Num(sx) + "," + Num(sy) + "," + Num(sz);
}

void ReplayObjectEventSetParent::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayObjectEventSetParent, WriteText, out);
    out << ToString() << '\n';
}
