// Replay files, gzip or the raw stream: only SerializeException may come out; what was read
// writes a stream that reads back and writes the same bytes again, and its text dump runs.
#include <sstream>

#include "foundation/serialize/byte_stream.h"
#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/serialize_exception.h"
#include "fuzz/fuzz_common.h"
#include "replay/replay_file.h"
#include "replay/tests/golden_replay.h"

namespace {

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;
// 16u << 20 is 16777216 bytes (16 MiB), the limit handed to both reads; a small gzip input can
// inflate to far more than its own size.
constexpr std::uint64_t kMaxBytes = 16u << 20;

void Seeds(const fuzz::AddSeed& add) {
    const ReplayData golden = replay_test::GoldenReplay();
    add("golden_raw", ReplayFile::WriteRaw(golden));
    add("golden_gzip", ReplayFile::WriteGzip(golden));
    add("empty", ReplayFile::WriteGzip(ReplayData("v3", "", "", 0, "", "")));
    // A wrong byte after the body, through gzip; a gzip stream cut before its trailer, and one
    // with a wrong CRC32.
    fuzz::Bytes notEnd = ReplayFile::WriteRaw(golden);
    notEnd.back() = 0x1F;
    // The inner scope destroys gz before zipped.Bytes() is read, because a gzip stream gets its
    // trailer only when it is ended.
    Rw::Serialize::MemoryOutputStream zipped;
    {
        Rw::Serialize::GzipOutputStream gz(zipped);
        gz.Write(notEnd.data(), notEnd.size());
    }
    add("not_end_gzip", zipped.Bytes());
    const fuzz::Bytes whole = ReplayFile::WriteGzip(golden);
    // A gzip trailer is 8 bytes, the CRC32 and then the length, so this drops exactly the trailer
    // and keeps all the compressed data.
    add("gzip_cut_trailer", fuzz::Bytes(whole.begin(), whole.end() - 8));
    fuzz::Bytes badCrc = whole;
    // The byte 8 from the end is the first of the CRC32. XOR with 0xFF flips all its bits, so it
    // differs whatever it was: 0x3C becomes 0xC3.
    badCrc[badCrc.size() - 8] ^= 0xFF;
    add("gzip_bad_crc", badCrc);
    struct One {
        const char* name;
        std::shared_ptr<ReplayDataBase> evt;
    };
    // Each entry becomes a seed of its own, so the fuzzer starts with a valid encoding of each
    // event class here and need not find its layout by mutation.
    const One each[] = {
        {"event_single", ReplayEventSingle::Create(ReplayEventKind::End)},
        {"event", ReplayEvent::Create(ReplayEventKind::TimeScale, ValueList{Value::From(1.5f)})},
        {"object_single", ReplayObjectEventSingle::Create(3, ReplayObjectEventKind::Enable)},
        {"object_event",
         ReplayObjectEvent::Create(3, ReplayObjectEventKind::AnimatorCrossFade,
                                   ValueList{Value::From(std::uint8_t{9}), Value::From(0.25f)})},
        {"object_byte", ReplayObjectEventByte::Create(3, ReplayObjectEventKind::AnimatorSpeed, 25)},
        {"fill_amount", ReplayObjectEventFillAmount::Create(3, 255)},
        {"slider_value", ReplayObjectEventSliderValue::Create(3, 0)},
        {"set_parent",
         std::make_shared<ReplayObjectEventSetParent>(
             3, 4, engine::Vector3{1, 2, 3}, engine::Quaternion{0, 0, 0, 1}, engine::Vector3{1, 1, 1})},
    };
    // A fresh replay per event, with one frame holding that event and one position. The position
    // uses index 3, the same as the object events above.
    for (const One& o : each) {
        ReplayData d("v3", "1", "seed", 1, "", "Map11");
        ReplayFrame f = d.NewFrame();
        f.AddEvent(o.evt);
        f.AddPostion(3, 1, 2, 3);
        d.frames.push_back(std::move(f));
        add(o.name, ReplayFile::WriteRaw(d));
    }
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

// Only the first read may refuse. The later steps work on data already accepted, so they stand
// outside the try and an exception there is a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReplayData d;
    try {
        d = ReplayFile::Read({data, size}, kMaxBytes);
    } catch (const Rw::Serialize::SerializeException&) {
        return 0;
    }
    // The input itself is no use for comparing, since it may be gzip while this is raw; the first
    // written stream is the reference instead.
    const fuzz::Bytes written = ReplayFile::WriteRaw(d);
    const fuzz::Bytes again = ReplayFile::WriteRaw(ReplayFile::ReadRaw(written, kMaxBytes));
    fuzz::ExpectSame(written, again, "the replay stream");
    // The dump is not checked; it only has to finish without a crash or an exception.
    std::ostringstream text;
    d.WriteText(text);
    return 0;
}
