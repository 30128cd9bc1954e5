/*
 * Pins the replay file format byte by byte and checks how the reader treats damaged input. A
 * golden replay is written raw or as gzip and compared with stored files, with the gzip tool and
 * with its own read-back; comparing WriteRaw output stands for comparing all written fields. The
 * lower-level cases send strings, parameters, events and frames through the Write helper and check
 * bytes or sizes. The failure cases cut, flip or inflate a stream and expect a SerializeException.
 * Data files come from the test data folder and the gzip cases need a shell with gzip and zcat.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "foundation/serialize/byte_stream.h"
#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "foundation/serialize/serialize_binary.h"
#include "platform/base/settings.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "replay/replay_exception.h"
#include "replay/replay_file.h"
#include "replay/replay_params.h"
#include "replay/replay_serialize.h"
#include "replay/replay_timed_keys.h"
#include "replay/tests/golden_replay.h"

using Rw::Reflection::Value;
using Rw::Reflection::ValueList;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeException;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A file that can't be opened gives an empty vector and no error, so a caller that must tell the
// two apart checks for empty.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a shell
// command may read it right after.
void WriteFile(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

std::string Data(const char* name) {
    return std::string(engine::test::TestDataDir()) + "/" + name;
}

// Captures standard output only; callers add 2>&1 to take in error text as well. The status is
// pclose's wait status, 0 just when the command succeeded, and it is left untouched if popen
// fails, which is why callers start it at -1.
std::string Shell(const std::string& cmd, int* status = nullptr) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    // Reads to the end before pclose, so the command can't block on a full pipe. Appending by
    // length keeps zero bytes, which zcat's binary output contains.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int rc = pclose(p);
    if (status) *status = rc;
    return out;
}

// Returns just the bytes that f writes: closing the writer adds nothing, as the lone 0x50 of an
// empty string shows below. The end byte 0x1E therefore belongs to whole replay files and not to
// the writer.
template <class F>
Bytes Write(F&& f) {
    Bytes out;
    RwBinaryWriter w(out);
    f(w);
    w.Close();
    return out;
}

}  // namespace

TEST(ReplayFile, RawStreamEqualsTheScriptsBytesAndReadsItsGzip) {
    const Bytes ours = ReplayFile::WriteRaw(replay_test::GoldenReplay());
    EXPECT_EQ(ours, ReadFile(Data("golden_raw.bin")));

    const Bytes file = ReadFile(Data("golden.rep"));
    ReplayData read = ReplayFile::Read(file, ReplayFile::kDefaultMaxBytes);
    EXPECT_EQ(read.version, "v3");
    EXPECT_EQ(read.game_Id, "g42");
    ASSERT_EQ(read.frames.size(), 2u);
    // Writing the decoded replay again compares the whole content and not just the fields named
    // above.
    EXPECT_EQ(ReplayFile::WriteRaw(read), ours);
}

TEST(ReplayFile, AByteAfterTheBodyOtherThanTheEndByteIsRefusedGzipOrNot) {
    // not_end_raw.bin is golden_raw.bin with its end byte 0x1E changed to 0x1F; not_end.rep is
    // that stream through the gzip tool (gzip -9 -n).
    const Bytes raw = ReadFile(Data("not_end_raw.bin"));
    const Bytes gzipped = ReadFile(Data("not_end.rep"));
    ASSERT_TRUE(ReplayFile::IsGzip(gzipped));
    for (const Bytes* bytes : {&raw, &gzipped}) {
        // A try block in place of EXPECT_THROW, because the kind, text and offset of the error are
        // checked as well.
        try {
            ReplayFile::Read(*bytes, ReplayFile::kDefaultMaxBytes);
            ADD_FAILURE() << (bytes == &raw ? "raw" : "gzip") << " read";
        } catch (const SerializeException& e) {
            EXPECT_EQ(e.GetKind(), SerializeException::Kind::StreamNotEnd);
            EXPECT_STREQ(e.what(), "Stream Not End");
            // The offset counts bytes of the unpacked stream, so it is the same for the raw and
            // the gzip'd input.
            EXPECT_EQ(e.Offset(), raw.size() - 1) << "the offset of the wrong byte";
        }
    }
    // Without any byte after the body the file reads, gzip'd or not.
    const Bytes whole = ReadFile(Data("golden_raw.bin"));
    const Bytes bare(whole.begin(), whole.end() - 1);
    // The end byte may be absent on reading but is written back, so the result equals the whole
    // file and not the shortened input.
    EXPECT_EQ(ReplayFile::WriteRaw(ReplayFile::Read(bare, ReplayFile::kDefaultMaxBytes)), whole);
    Rw::Serialize::MemoryOutputStream memory;
    {
        Rw::Serialize::GzipOutputStream gz(memory);
        gz.Write(bare.data(), bare.size());
    }
    EXPECT_EQ(ReplayFile::WriteRaw(ReplayFile::Read(memory.Bytes(), ReplayFile::kDefaultMaxBytes)), whole);
}

TEST(ReplayFile, AGzipStreamCutBeforeItsTrailerOrWithAWrongTrailerIsAnError) {
    // Made from `gzip -9 -n golden_raw.bin`: its last 8 bytes cut, a CRC32 byte flipped, a
    // length byte flipped (gzip -t refuses each).
    struct Case {
        const char* file;
        const char* says;
    };
    for (const Case c :
         {Case{"cut_trailer.rep", "ends before its trailer"}, Case{"bad_crc.rep", "incorrect data check"},
          Case{"bad_length.rep", "incorrect length check"}}) {
        const Bytes bytes = ReadFile(Data(c.file));
        // Guards against a data file that is not there: it would come back empty and fail for a
        // different reason than the damage under test.
        ASSERT_FALSE(bytes.empty()) << c.file;
        try {
            ReplayFile::Read(bytes, ReplayFile::kDefaultMaxBytes);
            ADD_FAILURE() << c.file << " read as whole";
        } catch (const SerializeException& e) {
            // Damage to the gzip layer is reported as Io, apart from the StreamNotEnd given for a
            // wrong byte after an intact body.
            EXPECT_EQ(e.GetKind(), SerializeException::Kind::Io) << c.file;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.file << ": " << e.what();
        }
        int status = -1;
        Shell("gzip -t '" + Data(c.file) + "' 2>&1", &status);
        EXPECT_NE(status, 0) << "the gzip tool refuses " << c.file << " too";
    }
}

TEST(ReplayFile, SerializerRegistriesWriteAndReadTheSameBytes) {
    // Regist comes before either call. The names run against common use: DeserializeToBytes turns
    // the object into bytes, and Serialize<ReplayData> turns bytes back into an object.
    ReplaySerialize::Regist();
    const ReplayData d = replay_test::GoldenReplay();
    const Bytes viaSerializer = Rw::Serialize::SerializeBinary::DeserializeToBytes(d);
    EXPECT_EQ(viaSerializer, ReplayFile::WriteRaw(d));
    const ReplayData back = Rw::Serialize::SerializeBinary::Serialize<ReplayData>(std::span(viaSerializer));
    EXPECT_EQ(ReplayFile::WriteRaw(back), viaSerializer);
}

TEST(ReplayFile, RealGzipToolAgrees) {
    engine::test::ScratchDir dir;
    const ReplayData d = replay_test::GoldenReplay();
    const std::string rep = (dir / "ours.rep").string();
    WriteFile(rep, ReplayFile::WriteGzip(d));
    int status = -1;
    // gzip -t unpacks the whole file and checks its CRC and length, so a 0 status covers the
    // trailer too.
    Shell("gzip -t '" + rep + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << "gzip -t refused our file";
    const std::string unzipped = Shell("zcat '" + rep + "'");
    const Bytes raw = ReplayFile::WriteRaw(d);
    EXPECT_EQ(Bytes(unzipped.begin(), unzipped.end()), raw);

    const std::string rawPath = (dir / "raw.bin").string();
    WriteFile(rawPath, raw);
    // The other direction: without -n the tool stores the file name in the gzip header, so the
    // reader has to get past that optional field.
    Shell("gzip -9 -c '" + rawPath + "' > '" + (dir / "best.rep").string() + "'");
    const ReplayData back =
        ReplayFile::Read(ReadFile((dir / "best.rep").string()), ReplayFile::kDefaultMaxBytes);
    EXPECT_EQ(ReplayFile::WriteRaw(back), raw);
}

TEST(ReplayFile, FieldAndTaggedStrings) {
    struct Case {
        std::string text;
        Bytes field;
    };
    const std::string long300(300, 'x');
    // An empty string is the single byte 0x50. Any other is 0x51, the length in bytes and the
    // text, so "a" becomes 51 01 61.
    for (const Case& c : {Case{"", {0x50}}, Case{"a", {0x51, 0x01, 0x61}}}) {
        EXPECT_EQ(Write([&](RwBinaryWriter& w) { w.WriteString(c.text); }), c.field) << c.text;
        RwBinaryReader r{std::span<const std::uint8_t>(c.field)};
        EXPECT_EQ(r.ReadString(), c.text);
    }
    const Bytes big = Write([&](RwBinaryWriter& w) { w.WriteString(long300); });
    ASSERT_GE(big.size(), 3u);
    // Lengths go out 7 bits at a time, low bits first, with the top bit set while more follow: 300
    // is 2 * 128 + 44, so 0x2C | 0x80 = 0xAC, then 0x02. With the 0x51 and 300 letters that makes
    // 303 bytes.
    EXPECT_EQ((Bytes{big[0], big[1], big[2]}), (Bytes{0x51, 0xAC, 0x02}));
    EXPECT_EQ(big.size(), 303u);

    // Inside a parameter array: count byte, then the tagged form.
    EXPECT_EQ(
        Write([](RwBinaryWriter& w) { ReplayParams::Write(w, ValueList{Value::From(std::string("a"))}); }),
        (Bytes{0x01, 0x52, 0x51, 0x51, 0x01, 0x61}));
    // An empty string needs one byte after its 0x52 tag, while "a" above has a further 0x51 and
    // then its full field form.
    EXPECT_EQ(Write([](RwBinaryWriter& w) { ReplayParams::Write(w, ValueList{Value::From(std::string())}); }),
              (Bytes{0x01, 0x52, 0x50}));
}

TEST(ReplayFile, FrameSizes) {
    // extra is what the fill adds to the size of an empty frame. fill is a plain function pointer,
    // so the lambdas in the table can't capture anything.
    struct Case {
        const char* what;
        void (*fill)(ReplayFrame&);
        std::size_t extra;
    };
    const Case cases[] = {
        {"empty", [](ReplayFrame&) {}, 0},
        {"position key", [](ReplayFrame& f) { f.AddPostion(1, 2, 3, 4); }, 9},
        {"scale key", [](ReplayFrame& f) { f.AddScale(1, 2, 3, 4); }, 9},
        {"rotation key", [](ReplayFrame& f) { f.AddRotation(1, 2, 3, 4, 5); }, 7},
        {"single event (tag 3 + kind 2 + body 2)",
         [](ReplayFrame& f) { f.AddEvent(ReplayEventSingle::Create(ReplayEventKind::End)); }, 3 + 2 + 2},
        {"set parent (tag, kind, 0x51 + 32)",
         [](ReplayFrame& f) {
             f.AddEvent(std::make_shared<ReplayObjectEventSetParent>(
                 1, 2, engine::Vector3{}, engine::Quaternion{}, engine::Vector3{}));
         },
         3 + 2 + 33},
        {"two object singles, one run",
         [](ReplayFrame& f) {
             // Neighbouring events of one type share a single tag and kind: 3 + 2 + 4 + 4 = 13
             // bytes, where two separate runs would take 18. The differing event kinds, Enable and
             // Disable, don't break the run.
             f.AddEvent(ReplayObjectEventSingle::Create(1, ReplayObjectEventKind::Enable));
             f.AddEvent(ReplayObjectEventSingle::Create(2, ReplayObjectEventKind::Disable));
         },
         3 + 2 + 4 + 4},
    };
    for (const Case& c : cases) {
        ReplayFrame f(1, 0);
        c.fill(f);
        const Bytes b = Write([&](RwBinaryWriter& w) { ReplayFrame::Writer(w, f); });
        // An empty frame takes 71 bytes: 6 for its index and time, then 13 lists at 5 bytes each,
        // 0x51 and a four-byte count. A list added to the frame changes this sum and the format
        // with it.
        EXPECT_EQ(b.size(), 6 + 13 * 5 + c.extra) << c.what;
    }
}

TEST(ReplayFile, EventsReadBack) {
    // A missing parameter array is written as count 0 and reads back empty.
    ReplayEvent e(ReplayEventKind::TimeScale, {});
    const Bytes b = Write([&](RwBinaryWriter& w) { ReplayEvent::Writer(w, e); });
    // One byte for the kind, whose number is 10, and one for the parameter count.
    EXPECT_EQ(b, (Bytes{10, 0}));
    RwBinaryReader r{std::span<const std::uint8_t>(b)};
    EXPECT_TRUE(ReplayEvent::Reader(r).ps.empty());

    ReplayObjectEventSetParent sp(3, 4, engine::Vector3{1, 2, 3}, engine::Quaternion{-1.0f, 0.5f, 0, 1},
                                  engine::Vector3{1, 1, 1});
    // Rotation parts are stored as signed bytes scaled by 125: -1 gives -125, which reads as 131
    // when unsigned, 0.5 gives 62.5 and is kept as 62, and 1 gives 125.
    EXPECT_EQ(sp.rx, 131);
    EXPECT_EQ(sp.ry, 62);
    EXPECT_EQ(sp.rw, 125);
    const Bytes spb = Write([&](RwBinaryWriter& w) { ReplayObjectEventSetParent::Writer(w, sp); });
    // Two bytes each for index and parent, 12 for the position, 4 for the rotation and 12 for the
    // scale. Position and scale stay full floats here, unlike in the keys.
    EXPECT_EQ(spb.size(), 32u);
    EXPECT_NE(sp.ToString().find("Rotation=131,62,0,125"), std::string::npos) << sp.ToString();

    EXPECT_EQ(ReplayEventSingle(ReplayEventKind::End).ToString(), "ReplayEventSingle=End");
    // This type and the slider one take no kind argument; each supplies its own. The number 21 is
    // checked because kinds are stored as numbers, so renumbering would break existing files.
    EXPECT_EQ(ReplayObjectEventFillAmount(1, 2).GetEvent(), ReplayObjectEventKind::FillAmount);
    EXPECT_EQ(static_cast<int>(ReplayObjectEventSliderValue(1, 2).GetEvent()), 21);
    EXPECT_EQ(ReplayObjectEventByte(5, ReplayObjectEventKind::AnimatorSpeed, 25).ToString(),
              "ReplayObjectEventByte=AnimatorSpeed,Index=[5],Value=25");
    EXPECT_EQ(ReplayObjectEventFillAmount(5, 9).ToString(), "ReplayObjectEventFillAmount Index=[5],Value=9");
    EXPECT_EQ(
        ReplayEvent(ReplayEventKind::PlaySound, ValueList{Value::From(std::int32_t{3}), Value()}).ToString(),
        "ReplayEvent=PlaySound,Ps=[3,Null]");
    // A kind number outside the enumeration prints as its number.
    EXPECT_EQ(ReplayEventSingle(static_cast<ReplayEventKind>(200)).ToString(), "ReplayEventSingle=200");

    // The parameter count is a single byte, so 255 is the most an event can hold. Create refuses
    // more at once, before a wrapped count could reach a file.
    EXPECT_THROW(ReplayEvent::Create(ReplayEventKind::Scene, ValueList(256)), ReplayException);
    EXPECT_THROW(ReplayObjectEvent::Create(1, ReplayObjectEventKind::Frozen, ValueList(300)),
                 ReplayException);
    EXPECT_NO_THROW(ReplayEvent::Create(ReplayEventKind::Scene, ValueList(255)));
}

TEST(ReplayFile, TextDump) {
    std::ostringstream out;
    replay_test::GoldenReplay().WriteText(out);
    const std::string text = out.str();
    // Key lines show the decoded value and then the stored numbers. For the position, x and z are
    // scaled by 200 and y by 10: 1.5 gives 300, -2 gives -20 and 3.25 gives 650. A scale of 1 is
    // stored as 25.
    for (const char* line :
         {"ReplayData Version=v3[1.0.7]\n", "ReplayData=Map11,2,0.5\n", "ReplayFrame=1,0,0\n",
          "Postions=30001,(1.5, -2, 3.25),300,-20,650\n", "Rotation=30001,(0, 0.496, 0, -1),0,62,0,131\n",
          "Scale=30001,(1, 1, 1),25,25,25\n", "ReplayEventSingle=FightStart\n",
          "ReplayEvent=CacheObject,Ps=[30001,RecordObjectPath=Battle,0,[5,2]]\n", "ReplayFrame End=1,1,1,4\n",
          "ReplayObjectEvent=HudDamage,Index=[30001],Ps=[1200,True,0.5,a,Null]\n",
          "ReplayFrame End=0,0,0,6\n", "ReplayData End\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- in ---\n" << text;
}

TEST(ReplayFile, TimedKeysWriteTheirTimeAndValue) {
    EXPECT_EQ((ReplayPostion{0.5f, {1.5f, -2.0f, 3.25f}}.ToString()), "Key Time=0.5,(1.5, -2, 3.25)");
    EXPECT_EQ((ReplayRotation{12.02f, {0.0f, 0.7071068f, 0.0f, 0.7071068f}}.ToString()),
              "Key Time=12.02,(0, 0.7071068, 0, 0.7071068)");
    EXPECT_EQ((ReplayScale{0.0f, {1.0f, 1.0f, 1.0f}}.ToString()), "Key Time=0,(1, 1, 1)");
    // Very small and very large values switch to an exponent with a capital E, a sign and at least
    // two digits, whatever the C++ stream default would print.
    EXPECT_EQ((ReplayScale{0.1f, {1.0e-7f, 1.0e8f, 2.0f}}.ToString()), "Key Time=0.1,(1E-07, 1E+08, 2)");
}

TEST(ReplayFile, BadStreamsFailWithTheReadersErrors) {
    const Bytes raw = ReplayFile::WriteRaw(replay_test::GoldenReplay());
    // Every truncation and every one-byte change fails cleanly or reads something that writes back.
    // (without its end byte the value is whole: the end byte is checked only when a byte follows)
    for (std::size_t n = 0; n < raw.size(); ++n) {
        const Bytes cut(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
        // The longest cut, with only the end byte gone, is left out because it reads as a whole
        // replay.
        if (n + 1 < raw.size()) {
            EXPECT_THROW(ReplayFile::ReadRaw(cut, ReplayFile::kDefaultMaxBytes), SerializeException) << n;
        }
        // The masks flip the lowest bit, the highest bit and all bits, so that lengths, tags and
        // signs are each disturbed in small and large ways.
        for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            Bytes bad = raw;
            bad[n] ^= flip;
            try {
                ReplayData d = ReplayFile::ReadRaw(bad, ReplayFile::kDefaultMaxBytes);
                const Bytes again = ReplayFile::WriteRaw(d);
                // A changed byte can still make a valid replay with other content, so the result
                // is compared with its own rewrite and not with the original. An exception of any
                // other type escapes the catch and fails the test.
                EXPECT_EQ(ReplayFile::WriteRaw(ReplayFile::ReadRaw(again, ReplayFile::kDefaultMaxBytes)),
                          again);
            } catch (const SerializeException&) {
            }
        }
    }
    const Bytes gz = ReplayFile::WriteGzip(replay_test::GoldenReplay());
    for (std::size_t n = 0; n < gz.size(); ++n) {
        const Bytes cut(gz.begin(), gz.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            (void)ReplayFile::Read(cut, ReplayFile::kDefaultMaxBytes);
        } catch (const SerializeException&) {
        }
    }
}

TEST(ReplayFile, MissingListAndForeignParameterTypeAreRefused) {
    Bytes raw = ReplayFile::WriteRaw(replay_test::GoldenReplay());
    // The first frame's events list: after the header and the frames' 0x51 + count + frame 0x51 + 6.
    // 0x51, the six header texts and numbers, the frames' 0x51 and count, a frame's 0x51, index, time.
    const std::size_t header = 1 + 4 + 7 + 5 + 4 + 21 + 7 + 2 + 4;
    const std::size_t firstList = header + 5 + 1 + 6;
    // Stops the case if the golden replay's header changes length, since the patch below would
    // then hit some other byte.
    ASSERT_EQ(raw[firstList], 0x51);
    Bytes missing = raw;
    // 0x50 marks an absent value where 0x51 opens a present one. The reader refuses an absent list
    // and names it with its offset, and doesn't take it as empty.
    missing[firstList] = 0x50;
    try {
        ReplayFile::ReadRaw(missing, ReplayFile::kDefaultMaxBytes);
        ADD_FAILURE() << "a frame without its events list was read";
    } catch (const SerializeException& e) {
        EXPECT_NE(std::string(e.what()).find("events is missing at offset"), std::string::npos) << e.what();
    }

    // A parameter naming a type that is not a replay record.
    Bytes p = {0x01, 0x51};
    // After the count of 1 and the 0x51 tag comes the type name as an ordinary string field, which
    // the reader looks at before it builds anything.
    const Bytes text = Write([](RwBinaryWriter& w) { w.WriteString("System.Object,mscorlib"); });
    p.insert(p.end(), text.begin(), text.end());
    RwBinaryReader r{std::span<const std::uint8_t>(p)};
    EXPECT_THROW(ReplayParams::Read(r), SerializeException);
}

TEST(ReplayFile, GzipBombStopsAtTheCap) {
    // 100000 empty frames: 7 MB of stream in a few KB of gzip.
    ReplayData header("v3", "", "bomb", 1, "", "");
    Bytes raw = ReplayFile::WriteRaw(header);
    // This works only because the header replay has no frames, which leaves the four-byte count
    // and the end byte as the last 5 bytes. The list's own 0x51 stays in place.
    raw.resize(raw.size() - 5);  // the frame count and the end byte
    constexpr std::int32_t kFrames = 100000;
    const Bytes count = Write([](RwBinaryWriter& w) { w.WriteInt32(kFrames); });
    raw.insert(raw.end(), count.begin(), count.end());
    ReplayFrame empty(1, 0);
    // The frame writer gives only the body, so the 0x51 that opens a list entry is put in front by
    // hand: 72 bytes a frame, 7.2 million in all.
    Bytes frame = {0x51};
    const Bytes body = Write([&](RwBinaryWriter& w) { ReplayFrame::Writer(w, empty); });
    frame.insert(frame.end(), body.begin(), body.end());
    for (std::int32_t i = 0; i < kFrames; ++i)
        raw.insert(raw.end(), frame.begin(), frame.end());
    raw.push_back(0x1E);
    Rw::Serialize::MemoryOutputStream mem;
    {
        Rw::Serialize::GzipOutputStream gz(mem);
        gz.Write(raw.data(), raw.size());
        gz.Close();
    }
    const Bytes bomb = mem.TakeBytes();
    ASSERT_LT(bomb.size(), 64u * 1024);
    try {
        // The cap of 1 MiB applies to the unpacked size: the packed input is under 64 KiB, so a
        // check of the input length alone would let it through.
        ReplayFile::Read(bomb, 1u << 20);
        ADD_FAILURE() << "the bomb was read";
    } catch (const SerializeException& e) {
        EXPECT_NE(std::string(e.what()).find("replay.maxBytes"), std::string::npos) << e.what();
    }
    // The same bytes read under 16 MiB, which shows that the cap caused the refusal above and not
    // a fault in the hand-built stream.
    EXPECT_EQ(ReplayFile::Read(bomb, 16u << 20).frames.size(), std::size_t(kFrames));

    // The setting, with its default.
    EXPECT_EQ(ReplayFile::MaxBytes(), ReplayFile::kDefaultMaxBytes);
    engine::ScopedSetting s("replay.maxBytes", "1024");
    EXPECT_EQ(ReplayFile::MaxBytes(), 1024u);
    EXPECT_THROW(ReplayFile::ReadRaw(Bytes(2048, 0x51), ReplayFile::MaxBytes()), SerializeException);
}
