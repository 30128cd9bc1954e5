/*
 * Holds a recorded round and turns it into bytes and back. The body is a fixed run of header
 * fields, then a tag, the number of frames, and the frames with a tag before each one. Reader
 * checks tags and count as it goes and throws a format error with the offset of the bad field.
 * Writer must stay in step with it.
 */
#include "replay/replay_data.h"

#include <ostream>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "foundation/serialize/serialize_binary.h"
#include "replay/replay_text.h"

using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;
using Rw::Serialize::SerializeException;

namespace {
// The sum is 72, used as the smallest size of a stored frame when a count is checked: 1000 frames
// need at least 72000 bytes.
constexpr std::size_t kFrameMinBytes = 1 + 6 + 13 * 5;
}

ReplayData::ReplayData(std::string version, std::string version2, std::string game_Id, std::int32_t round,
                       std::string at, std::string scene)
    : version(std::move(version)),
      version2(std::move(version2)),
      game_Id(std::move(game_Id)),
      round(round),
      at(std::move(at)),
      scene(std::move(scene)) {
    // The strings were moved out of the parameters above, so the hook is given the members.
    RW_PATCH_CTOR(ReplayData, this->version, this->version2, this->game_Id, round, this->at, this->scene);
}

ReplayFrame ReplayData::NewFrame() {
    RW_PATCH(ReplayData, NewFrame);
    // Counts before use, so the first frame of a new replay has index 1. The 16-bit count wraps to
    // 0 after 65535.
    ++count;
    return ReplayFrame(count, time);
}

ReplayData ReplayData::Reader(RwBinaryReader& r) {
    RW_PATCH_STATIC(ReplayData, Reader, r);
    ReplayData d;
    d.version = r.ReadString();
    d.version2 = r.ReadString();
    d.game_Id = r.ReadString();
    d.round = r.ReadInt32();
    d.at = r.ReadString();
    d.scene = r.ReadString();
    d.count = r.ReadUInt16();
    d.time = r.ReadSingle();
    const std::uint8_t tag = r.ReadByte();
    // The tag has already been consumed, hence the minus 1 in the reported offset: a bad tag at 40
    // leaves the reader at 41. The count below is 4 bytes, hence the minus 4.
    if (tag != SerializeBinary::kTagObject)
        throw SerializeException(SerializeException::Kind::Format,
                                 "replay frames are missing at offset " + std::to_string(r.Offset() - 1), {},
                                 r.Offset() - 1);
    const std::int32_t n = r.ReadInt32();
    if (n < 0)
        throw SerializeException(SerializeException::Kind::Format,
                                 "replay frames are missing at offset " + std::to_string(r.Offset() - 4), {},
                                 r.Offset() - 4);
    // Goes through CheckCount before any memory is reserved, as n comes straight from the stream.
    d.frames.reserve(r.CheckCount(n, kFrameMinBytes));
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint8_t ft = r.ReadByte();
        if (ft != SerializeBinary::kTagObject)
            throw SerializeException(SerializeException::Kind::Format,
                                     "replay frame " + std::to_string(i) + " is missing at offset " +
                                         std::to_string(r.Offset() - 1),
                                     {}, r.Offset() - 1);
        d.frames.push_back(ReplayFrame::Reader(r));
    }
    return d;
}

void ReplayData::Writer(RwBinaryWriter& w, const ReplayData& v) {
    RW_PATCH_STATIC(ReplayData, Writer, w, v);
    w.WriteString(v.version);
    w.WriteString(v.version2);
    w.WriteString(v.game_Id);
    w.WriteInt32(v.round);
    w.WriteString(v.at);
    w.WriteString(v.scene);
    w.WriteUInt16(v.count);
    w.WriteSingle(v.time);
    w.WriteByte(SerializeBinary::kTagObject);
    // This is the number of frames really held. It can differ from v.count, which NewFrame raises
    // even if the frame is never added.
    SerializeBinary::WriteCount(w, v.frames.size());
    for (const ReplayFrame& f : v.frames) {
        w.WriteByte(SerializeBinary::kTagObject);
        ReplayFrame::Writer(w, f);
    }
}

std::string ReplayData::ToString() const {
    RW_PATCH(ReplayData, ToString);
    return "ReplayData=" + scene + "," + std::to_string(count) + "," + ReplayText::Num(time);
}

void ReplayData::WriteText(std::ostream& out) const {
    RW_PATCH(ReplayData, WriteText, out);
    out << "ReplayData Version=" << version << "[" << version2 << "]\n";
    out << ToString() << '\n';
    for (const ReplayFrame& f : frames)
        f.WriteText(out);
    out << "ReplayData End\n";
}
