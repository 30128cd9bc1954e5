/*
 * Collects one tick of a recording, moves it to and from the binary stream, and hands its contents
 * to playback. AddEvent files each event in one of eight typed lists while UpdateTag notes where
 * the kind changes; Combined walks those notes to rebuild the single order. Reader runs Combined
 * once as a test, CombineEvent keeps its result in combine_events for ProcesAlloc, and WriteText
 * prints it. Transform keys bypass the tags: they are held packed and unpacked when they join a
 * playback table. Reader and Writer must agree on the order of the lists, as the stream does not
 * name them.
 */
#include "replay/replay_frame.h"

#include <array>
#include <ostream>
#include <typeinfo>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "foundation/serialize/serialize_binary.h"
#include "replay/replay_exception.h"
#include "replay/replay_text.h"

using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;
using Rw::Serialize::SerializeException;

namespace {

// Event kinds of the eight lists, as tags_type stores them.
enum : std::uint8_t {
    // These values go into the stream through tags_type, so renumbering them would misread stored
    // frames. They also index the cursor array in Combined, with 0 left free to mean "no kind
    // yet". The numbering is not the order in which the lists are stored: object_events_single
    // comes before object_events_byte there.
    kEvents = 1,
    kEventsSingle = 2,
    kObjectEvents = 3,
    kObjectEventsByte = 4,
    kObjectEventsSingle = 5,
    kFillAmount = 6,
    kSetParent = 7,
    kSliderValue = 8,
};

// The offset is the reader's position at the time of the call, so it lies just past the bytes that
// were read last.
[[noreturn]] void Refuse(const RwBinaryReader& r, const std::string& what) {
    throw SerializeException(SerializeException::Kind::Format,
                             what + " at offset " + std::to_string(r.Offset()), {}, r.Offset());
}

// A stored list: 0x51, an int32 count, then each element. A frame always holds all thirteen.
// `reserve` gets how many elements may be reserved up front.
template <class R, class F>
void ReadList(RwBinaryReader& r, const char* name, std::size_t minBytesEach, R&& reserve, F&& element) {
    const std::uint8_t tag = r.ReadByte();
    if (tag != SerializeBinary::kTagObject)
        Refuse(r, std::string("replay frame list ") + name + " is missing");
    const std::int32_t count = r.ReadInt32();
    // A negative count is treated like a wrong tag: the list counts as missing, not as empty. An
    // empty list has the count 0.
    if (count < 0) Refuse(r, std::string("replay frame list ") + name + " is missing");
    // The count is checked before anything is reserved or read. With 3 bytes as the least size of
    // an element, a count of 1000 needs at least 3000 more bytes in the stream.
    reserve(r.CheckCount(count, minBytesEach));
    for (std::int32_t i = 0; i < count; ++i)
        element();
}

void ExpectTag(RwBinaryReader& r, std::uint8_t expected, const char* name) {
    const std::uint8_t tag = r.ReadByte();
    if (tag != expected) {
        // ReadByte has already stepped over the tag, hence the minus one: a wrong tag at byte 40
        // leaves Offset() at 41 and is reported at 40.
        throw SerializeException(SerializeException::Kind::Format,
                                 std::string("replay frame list ") + name + ": element tag " +
                                     std::to_string(tag) + " at offset " + std::to_string(r.Offset() - 1),
                                 {}, r.Offset() - 1);
    }
}

template <class T>
void ReadRecords(RwBinaryReader& r, const char* name, std::size_t bodyMin,
                 std::vector<std::shared_ptr<T>>& out) {
    // bodyMin is the smallest body without its tag; the 1 added here is the tag byte that
    // ExpectTag consumes.
    ReadList(
        r, name, 1 + bodyMin, [&](std::size_t n) { out.reserve(n); },
        [&] {
            ExpectTag(r, SerializeBinary::kTagObject, name);
            out.push_back(std::make_shared<T>(T::Reader(r)));
        });
}

template <class T>
void ReadKeys(RwBinaryReader& r, const char* name, std::size_t body, std::vector<T>& out) {
    // Unlike the event records, keys are held by value in the vector, so their addresses last only
    // until it grows or is compacted.
    ReadList(
        r, name, 1 + body, [&](std::size_t n) { out.reserve(n); },
        [&] {
            ExpectTag(r, SerializeBinary::kTagObject, name);
            out.push_back(T::Reader(r));
        });
}

void BeginList(RwBinaryWriter& w, std::size_t count) {
    w.WriteByte(SerializeBinary::kTagObject);
    SerializeBinary::WriteCount(w, count);
}

template <class T>
void WriteRecords(RwBinaryWriter& w, const std::vector<std::shared_ptr<T>>& list) {
    BeginList(w, list.size());
    for (const auto& e : list) {
        // The stream has no form for a null element, since ReadRecords expects the object tag in
        // front of each one. The list head is already written at this point, so the output is
        // incomplete after this throw.
        if (!e) throw ReplayException("a replay frame holds a null event");
        w.WriteByte(SerializeBinary::kTagObject);
        T::Writer(w, *e);
    }
}

template <class T>
void WriteKeys(RwBinaryWriter& w, const std::vector<T>& list) {
    BeginList(w, list.size());
    for (const auto& e : list) {
        w.WriteByte(SerializeBinary::kTagObject);
        T::Writer(w, e);
    }
}

// The list of a kind, by position i, as a record of the frame.
std::shared_ptr<ReplayDataBase> ElementOf(const ReplayFrame& f, std::uint8_t kind, std::size_t i) {
    // A position past the end gives null instead of an invalid access, and Combined turns that
    // null into its error. The returned pointer shares ownership with the list.
    auto at = [i](const auto& list) -> std::shared_ptr<ReplayDataBase> {
        return i < list.size() ? list[i] : nullptr;
    };
    switch (kind) {
        case kEvents:
            return at(f.events);
        case kEventsSingle:
            return at(f.events_single);
        case kObjectEvents:
            return at(f.object_events);
        case kObjectEventsByte:
            return at(f.object_events_byte);
        case kObjectEventsSingle:
            return at(f.object_events_single);
        case kFillAmount:
            return at(f.object_events_fillamount);
        case kSetParent:
            return at(f.object_events_setparent);
        case kSliderValue:
            return at(f.object_events_slidervalue);
        default:
            return nullptr;
    }
}

}  // namespace

ReplayFrame::ReplayFrame(std::uint16_t index, float time) : index(index), time(time) {
    RW_PATCH_CTOR(ReplayFrame, index, time);
}

// Takes values that are already packed and stores them as given; ProcesPostions unpacks them.
// Adding a key may move the vector, so all keys must be in place before ProcesPostionsShirk takes
// their addresses.
void ReplayFrame::AddPostion(std::uint16_t idx, std::int16_t x, std::int16_t y, std::int16_t z) {
    RW_PATCH(ReplayFrame, AddPostion, idx, x, y, z);
    postions.emplace_back(idx, x, y, z);
}

void ReplayFrame::AddRotation(std::uint16_t idx, std::uint8_t x, std::uint8_t y, std::uint8_t z,
                              std::uint8_t w) {
    RW_PATCH(ReplayFrame, AddRotation, idx, x, y, z, w);
    rotations.emplace_back(idx, x, y, z, w);
}

void ReplayFrame::AddScale(std::uint16_t idx, std::int16_t x, std::int16_t y, std::int16_t z) {
    RW_PATCH(ReplayFrame, AddScale, idx, x, y, z);
    scales.emplace_back(idx, x, y, z);
}

// Sums in size_t, so the total cannot wrap at 65536 as a 16-bit count would; the limit checks rely
// on that. Transform keys are not counted.
std::size_t ReplayFrame::TotalEvents() const {
    return events.size() + events_single.size() + object_events.size() + object_events_single.size() +
           object_events_byte.size() + object_events_fillamount.size() + object_events_slidervalue.size() +
           object_events_setparent.size();
}

void ReplayFrame::AddEvent(std::shared_ptr<ReplayDataBase> evt) {
    RW_PATCH(ReplayFrame, AddEvent, evt);
    // Must come before the dereference below, which typeid needs to see the object's actual class.
    if (!evt) throw ReplayException("Not Find EventList");
    const ReplayDataBase& record = *evt;
    const std::type_info& type = typeid(record);
    std::uint8_t kind = 0;
    // The match is on the exact class: an object of a class derived from one of these does not
    // land in its base's list, where the base's Writer would store it.
    if (type == typeid(ReplayEvent))
        kind = kEvents;
    else if (type == typeid(ReplayEventSingle))
        kind = kEventsSingle;
    else if (type == typeid(ReplayObjectEvent))
        kind = kObjectEvents;
    else if (type == typeid(ReplayObjectEventByte))
        kind = kObjectEventsByte;
    else if (type == typeid(ReplayObjectEventSingle))
        kind = kObjectEventsSingle;
    else if (type == typeid(ReplayObjectEventFillAmount))
        kind = kFillAmount;
    else if (type == typeid(ReplayObjectEventSetParent))
        kind = kSetParent;
    else if (type == typeid(ReplayObjectEventSliderValue))
        kind = kSliderValue;
    else
        throw ReplayException("Not Find EventList");
    // Checked before UpdateTag, because a throw after it would leave a tag without an event. With
    // at most 65535 events, the highest position is 65534 and both positions and count fit in 16
    // bits.
    if (TotalEvents() >= kMaxEvents)
        throw ReplayException("replay frame " + std::to_string(index) + " already holds 65535 events");
    // The tag must be set before the event is added: it records the current total, which is the
    // position the new event is about to take.
    UpdateTag(kind);
    auto as = [&evt]<class T>(std::vector<std::shared_ptr<T>>& list) {
        // The cast needs no check as the typeid test has fixed the class. evt is moved from and is
        // empty afterwards.
        list.push_back(std::static_pointer_cast<T>(std::move(evt)));
    };
    switch (kind) {
        case kEvents:
            as(events);
            break;
        case kEventsSingle:
            as(events_single);
            break;
        case kObjectEvents:
            as(object_events);
            break;
        case kObjectEventsByte:
            as(object_events_byte);
            break;
        case kObjectEventsSingle:
            as(object_events_single);
            break;
        case kFillAmount:
            as(object_events_fillamount);
            break;
        case kSetParent:
            as(object_events_setparent);
            break;
        default:
            as(object_events_slidervalue);
            break;
    }
}

// Opens a new run only when the kind changes. Two ReplayEvents, one ReplayObjectEvent and another
// ReplayEvent give tags 0, 2, 3 and tags_type 1, 3, 1. record_type starts at 0, which is no kind,
// so the first event opens a run. It is not stored either, so the first event added to a frame
// that was read opens one too, even if the kind is the same.
void ReplayFrame::UpdateTag(std::uint8_t kind) {
    RW_PATCH(ReplayFrame, UpdateTag, kind);
    if (kind == record_type) return;
    record_type = kind;
    tags.push_back(GetTotalCount());
    tags_type.push_back(kind);
}

std::uint16_t ReplayFrame::GetTotalCount() const {
    RW_PATCH(ReplayFrame, GetTotalCount);
    return static_cast<std::uint16_t>(TotalEvents());
}

// Looks at events only: a frame that holds nothing but transform keys counts as empty.
bool ReplayFrame::IsEmpty() const {
    RW_PATCH(ReplayFrame, IsEmpty);
    return TotalEvents() == 0;
}

// Rebuilds the order by taking, at each position, the next unused event of the current run's kind.
// For tags 0, 2, 3 with kinds 1, 3, 1 the result is events[0], events[1], object_events[0],
// events[2]. Each step uses a different event and there are as many steps as events, so a normal
// return means that each event appears exactly once.
std::vector<std::shared_ptr<ReplayDataBase>> ReplayFrame::Combined() const {
    const std::size_t n = TotalEvents();
    std::vector<std::shared_ptr<ReplayDataBase>> out(n);
    std::array<std::size_t, 9> cursor{};
    std::uint8_t current = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // A loop rather than a single test, so that of several tags at the same position the last
        // one decides.
        while (next < tags.size() && tags[next] == i) {
            current = next < tags_type.size() ? tags_type[next] : 0;
            ++next;
        }
        // The kind may come straight from a stream, so it is tested against 8 before it indexes
        // the nine cursors.
        std::shared_ptr<ReplayDataBase> e =
            current <= 8 ? ElementOf(*this, current, cursor[current]) : nullptr;
        // Null here means an unknown kind, no tag at position 0, or a run that asks for more
        // events than its list holds.
        if (!e)
            throw ReplayException("replay frame " + std::to_string(index) +
                                  ": tags do not match its events at " + std::to_string(i));
        ++cursor[current];
        out[i] = std::move(e);
    }
    return out;
}

// Stores a snapshot: events added later are missing until the next call. If Combined throws, the
// previous combine_events stays as it was.
void ReplayFrame::CombineEvent(std::uint8_t flag) {
    RW_PATCH(ReplayFrame, CombineEvent, flag);
    combine_events = Combined();
}

void ReplayFrame::ProcesPostions(ReplayPostionTable& table) const {
    RW_PATCH(ReplayFrame, ProcesPostions, table);
    // Each key is appended under its object's index with this frame's time, so frames must be
    // processed in time order for an object's list to be in time order. A second call on the same
    // table adds the keys again.
    for (const RecordPostion& k : postions)
        table[k.index].push_back(ReplayPostion{time, k.postion()});
}

void ReplayFrame::ProcesRotation(ReplayRotationTable& table) const {
    RW_PATCH(ReplayFrame, ProcesRotation, table);
    for (const RecordRotation& k : rotations)
        table[k.index].push_back(ReplayRotation{time, k.rotation()});
}

void ReplayFrame::ProcesScale(ReplayScaleTable& table) const {
    RW_PATCH(ReplayFrame, ProcesScale, table);
    for (const RecordScale& k : scales)
        table[k.index].push_back(ReplayScale{time, k.scale()});
}

// Reads combine_events, so CombineEvent must have run, or no task is produced. Each task is timed
// 1.0 ahead of the frame: a load at 5.0 is due at 4.0. The order matters, as events before
// InitOver in this frame give Init tasks and those after it Running ones.
void ReplayFrame::ProcesAlloc(std::vector<ReplayManager::AllocTask>& tasks) const {
    RW_PATCH(ReplayFrame, ProcesAlloc, tasks);
    bool inited = false;
    for (const auto& e : combine_events) {
        if (!e) continue;
        const ReplayDataBase& record = *e;
        if (typeid(record) != typeid(ReplayEvent)) continue;
        auto evt = std::static_pointer_cast<ReplayEvent>(e);
        if (evt->evt == ReplayEventKind::AllocObject || evt->evt == ReplayEventKind::LoadObject) {
            tasks.push_back(ReplayManager::AllocTask{
                time - 1.0f, evt,
                inited ? ReplayManager::AllocTask::Type::Running : ReplayManager::AllocTask::Type::Init});
        }
        if (evt->evt == ReplayEventKind::InitOver) inited = true;
    }
}

ReplayFrame ReplayFrame::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayFrame, Reader, r);
    ReplayFrame f;
    f.index = r.ReadUInt16();
    f.time = r.ReadSingle();
    // The numbers passed here are lower bounds for a record's body. If a record's stored form
    // becomes shorter than its bound, the bound must drop too, or valid streams could be refused.
    ReadRecords(r, "events", 2, f.events);
    ReadRecords(r, "events_single", 1, f.events_single);
    ReadRecords(r, "object_events", 4, f.object_events);
    ReadRecords(r, "object_events_single", 3, f.object_events_single);
    ReadRecords(r, "object_events_byte", 4, f.object_events_byte);
    ReadRecords(r, "object_events_fillamount", 3, f.object_events_fillamount);
    ReadRecords(r, "object_events_slidervalue", 3, f.object_events_slidervalue);
    ReadRecords(r, "object_events_setparent", 32, f.object_events_setparent);
    // Three bytes for each entry: the element tag and a uint16. For tags_type it is two.
    ReadList(
        r, "tags", 3, [&](std::size_t n) { f.tags.reserve(n); },
        [&] {
            ExpectTag(r, 0x58, "tags");
            f.tags.push_back(r.ReadUInt16());
        });
    ReadList(
        r, "tags_type", 2, [&](std::size_t n) { f.tags_type.reserve(n); },
        [&] {
            ExpectTag(r, 0x59, "tags_type");
            f.tags_type.push_back(r.ReadByte());
        });
    // A position or scale key takes 8 bytes, a uint16 index and three int16 values; a rotation
    // takes 6, the index and four single bytes.
    ReadKeys(r, "postions", 8, f.postions);
    ReadKeys(r, "rotations", 6, f.rotations);
    ReadKeys(r, "scales", 8, f.scales);
    if (f.TotalEvents() > kMaxEvents)
        Refuse(r, "replay frame " + std::to_string(f.index) + " holds over 65535 events");
    if (f.tags.size() != f.tags_type.size())
        Refuse(r, "replay frame " + std::to_string(f.index) + ": tags and tag kinds differ in count");
    // A trial run whose result is discarded: it proves that the tags fit the lists, so a later
    // Combined on the unchanged frame succeeds. The ReplayException becomes a SerializeException,
    // so callers see a mismatch as a format error with an offset.
    try {
        (void)f.Combined();
    } catch (const ReplayException& e) {
        Refuse(r, e.what());
    }
    return f;
}

// Must mirror Reader field by field. combine_events, record_type and remove_keys are left out and
// have their defaults after reading.
void ReplayFrame::Writer(RwBinaryWriter& w, const ReplayFrame& v) {
    RW_PATCH_STATIC(ReplayFrame, Writer, w, v);
    w.WriteUInt16(v.index);
    w.WriteSingle(v.time);
    WriteRecords(w, v.events);
    WriteRecords(w, v.events_single);
    WriteRecords(w, v.object_events);
    WriteRecords(w, v.object_events_single);
    WriteRecords(w, v.object_events_byte);
    WriteRecords(w, v.object_events_fillamount);
    WriteRecords(w, v.object_events_slidervalue);
    WriteRecords(w, v.object_events_setparent);
    BeginList(w, v.tags.size());
    for (std::uint16_t t : v.tags) {
        w.WriteByte(0x58);
        w.WriteUInt16(t);
    }
    BeginList(w, v.tags_type.size());
    for (std::uint8_t t : v.tags_type) {
        w.WriteByte(0x59);
        w.WriteByte(t);
    }
    WriteKeys(w, v.postions);
    WriteKeys(w, v.rotations);
    WriteKeys(w, v.scales);
}

std::string ReplayFrame::ToString() const {
    RW_PATCH(ReplayFrame, ToString);
    return "ReplayFrame=" + std::to_string(index) + "," + ReplayText::Num(time) + "," +
           std::to_string(remove_keys);
}

void ReplayFrame::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayFrame, WriteText, out);
    // Built before the first line goes out, so a mismatch throws without leaving half a dump. It
    // also guarantees that the pointers printed below are not null.
    const auto combined = Combined();
    out << ToString() << '\n';
    for (const auto& k : postions)
        k.WriteText(out);
    for (const auto& k : rotations)
        k.WriteText(out);
    for (const auto& k : scales)
        k.WriteText(out);
    for (const auto& e : combined)
        e->WriteText(out);
    out << "ReplayFrame End=" << postions.size() << "," << rotations.size() << "," << scales.size() << ","
        << combined.size() << '\n';
}
