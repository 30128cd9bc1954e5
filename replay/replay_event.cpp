/*
 * Implements global events in two forms: a bare kind, stored as one byte, and a kind followed by a
 * parameter list. The second derives from the first and reuses its Writer for the kind, while
 * ReplayParams handles the list. Kinds read from a stream are not checked against the enumeration;
 * printing copes with unknown ones.
 */
#include "replay/replay_event.h"

#include <array>
#include <ostream>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "replay/replay_params.h"

using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;

std::string ReplayEventKindName(ReplayEventKind kind) {
    // Filled in the order of the kind list but looked up by number, so the list must follow the
    // kind numbers from 0 without gaps.
    static constexpr std::array<const char*, kReplayEventKindCount> kNames = {
#define RW_REPLAY_KIND_NAME(name) #name,
        RW_REPLAY_EVENT_KINDS(RW_REPLAY_KIND_NAME)
#undef RW_REPLAY_KIND_NAME
    };
    const auto n = static_cast<std::int32_t>(kind);
    if (n >= 0 && n < kReplayEventKindCount) return kNames[static_cast<std::size_t>(n)];
    return std::to_string(n);
}

ReplayEventSingle::ReplayEventSingle(Event kind) : evt(kind) {
    RW_PATCH_CTOR(ReplayEventSingle, kind);
}

std::shared_ptr<ReplayEventSingle> ReplayEventSingle::Create(Event kind) {
    RW_PATCH_STATIC(ReplayEventSingle, Create, kind);
    return std::make_shared<ReplayEventSingle>(kind);
}

ReplayEventSingle ReplayEventSingle::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayEventSingle, Reader, r);
    return ReplayEventSingle(static_cast<Event>(r.ReadByte()));
}

// Only the low 8 bits are stored, so kinds 0 to 255 survive a round trip; 300 would come back as
// 44.
void ReplayEventSingle::Writer(RwBinaryWriter& w, const ReplayEventSingle& v) {
    RW_PATCH_STATIC(ReplayEventSingle, Writer, w, v);
    w.WriteByte(static_cast<std::uint8_t>(static_cast<std::int32_t>(v.evt) & 0xFF));
}

std::string ReplayEventSingle::ToString() const {
    RW_PATCH(ReplayEventSingle, ToString);
    return "ReplayEventSingle=" + ReplayEventKindName(evt);
}

void ReplayEventSingle::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayEventSingle, WriteText, out);
    out << ToString() << '\n';
}

ReplayEvent::ReplayEvent(Event kind, Rw::Reflection::ValueList ps)
    : ReplayEventSingle(kind), ps(std::move(ps)) {
    // The parameter ps is empty after the move, so the hook sees the member.
    RW_PATCH_CTOR(ReplayEvent, kind, this->ps);
}

std::shared_ptr<ReplayEvent> ReplayEvent::Create(Event kind, Rw::Reflection::ValueList ps) {
    RW_PATCH_STATIC(ReplayEvent, Create, kind, ps);
    // The size is checked here and not in the constructor, so code that builds an event directly
    // bypasses the limit.
    ReplayParams::CheckSize(ps.size(), "ReplayEvent.Create");
    return std::make_shared<ReplayEvent>(kind, std::move(ps));
}

// Widens a bare event to the parameter form, keeping its kind and giving it an empty list.
std::shared_ptr<ReplayEvent> ReplayEvent::Transform(const ReplayEventSingle& single) {
    RW_PATCH_STATIC(ReplayEvent, Transform, single);
    return std::make_shared<ReplayEvent>(single.evt, Rw::Reflection::ValueList{});
}

ReplayEvent ReplayEvent::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayEvent, Reader, r);
    // Reads the kind itself instead of calling the base Reader, so a change to the base layout has
    // to be repeated here.
    ReplayEvent v;
    v.evt = static_cast<Event>(r.ReadByte());
    v.ps = ReplayParams::Read(r);
    return v;
}

void ReplayEvent::Writer(RwBinaryWriter& w, const ReplayEvent& v) {
    RW_PATCH_STATIC(ReplayEvent, Writer, w, v);
    ReplayEventSingle::Writer(w, v);
    ReplayParams::Write(w, v.ps);
}

std::string ReplayEvent::ToString() const {
    RW_PATCH(ReplayEvent, ToString);
    return "ReplayEvent=" + ReplayEventKindName(evt) + ",Ps=" + ReplayParams::Print(ps);
}

void ReplayEvent::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayEvent, WriteText, out);
    out << ToString() << '\n';
}
