// Whole streams: the end byte, closing, gzip (against the real gzip tool), truncated input and
// counts that promise more than the bytes hold, and sources that hand out a byte at a time.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/tests/serialize_test_types.h"

namespace rwtest {
namespace {

using Rw::Reflection::TypeOf;
using Rw::Reflection::Value;
using Rw::Serialize::GzipInputStream;
using Rw::Serialize::GzipOutputStream;
using Rw::Serialize::InputStream;
using Rw::Serialize::MemoryInputStream;
using Rw::Serialize::MemoryOutputStream;
using Rw::Serialize::OutputStream;
using Rw::Serialize::SerializeException;
using Kind = SerializeException::Kind;

// Hands out at most one byte per read; looks ahead only when told to.
class TrickleStream : public InputStream {
public:
    // With lookAhead false the stream still reports closing and end of data like the others; only
    // the answer to CanLookAhead differs.
    TrickleStream(std::vector<std::uint8_t> bytes, bool lookAhead)
        : m_bytes(std::move(bytes)), m_lookAhead(lookAhead) {}
    // Ignores how many bytes were asked for beyond the first, so a caller that needs four bytes
    // has to call again until it has them. The closed check comes first, which makes even a
    // zero-length read on a closed stream throw.
    std::size_t Read(std::uint8_t* dst, std::size_t n) override {
        ThrowIfClosed();
        if (n == 0 || m_pos == m_bytes.size()) return 0;
        *dst = m_bytes[m_pos++];
        return 1;
    }
    bool CanLookAhead() const override { return m_lookAhead; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_lookAhead;
};

// Takes writes in small pieces, like a file or socket would.
class ChunkSink : public OutputStream {
public:
    // Keeps the bytes in arrival order and counts the calls, so a test can compare the content and
    // also tell whether it came in one piece or several.
    void Write(const std::uint8_t* data, std::size_t n) override {
        ThrowIfClosed();
        bytes.insert(bytes.end(), data, data + n);
        ++writes;
    }
    std::vector<std::uint8_t> bytes;
    int writes = 0;
};

// Text lengths vary with the index: row 39 ends in 39 x's and row 40 in none. The content depends
// only on the index, so two calls with the same n give equal rows.
std::vector<Row> SampleRows(int n) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({i, "row " + std::to_string(i) + std::string(i % 40, 'x')});
    return rows;
}

class SerializeStreamTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, because the tests that read or write Row
    // values rely on its registered functions.
    static void SetUpTestSuite() { Row::Register(); }
};

// After a whole value the data may simply stop or go on with 0x1E, and whatever follows that byte
// is ignored. Another byte in its place gives StreamNotEnd.
TEST_F(SerializeStreamTest, EndByteRules) {
    struct {
        const char* name;
        std::vector<std::uint8_t> tail;
        bool ok;
    } cases[] = {
        {"no end byte", {}, true},
        {"end byte", {0x1E}, true},
        {"bytes after the end byte", {0x1E, 0x00, 0xFF, 0x53}, true},
        {"zero instead of the end byte", {0x00}, false},
        {"a value instead of the end byte", {0x53, 1, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // A complete int32 value of 9: one leading byte and four little-endian ones. Each tail
        // therefore starts at offset 5.
        auto bytes = Bytes({0x53, 9, 0, 0, 0});
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        // The overload that takes a runtime type and the templated one must follow the same rules,
        // so every case goes through both.
        for (bool boxed : {false, true}) {
            MemoryInputStream in(bytes);
            try {
                std::int32_t v =
                    boxed
                        ? SerializeBinary::Serialize(in, TypeOf<std::int32_t>(), nullptr).Get<std::int32_t>()
                        : SerializeBinary::Serialize<std::int32_t>(in);
                // Reaching this line means nothing was thrown, so a case that should have failed
                // is caught here, and the handler below catches the reverse.
                EXPECT_TRUE(c.ok) << c.name;
                EXPECT_EQ(v, 9);
            } catch (const SerializeException& e) {
                EXPECT_FALSE(c.ok) << c.name;
                EXPECT_EQ(e.GetKind(), Kind::StreamNotEnd);
                EXPECT_STREQ(e.what(), "Stream Not End");
                // The offset is that of the unexpected byte itself, just after the five bytes of
                // the value.
                EXPECT_EQ(e.Offset(), 5u);
            }
            // Outside the try block, so it holds whether the read returned or threw.
            EXPECT_TRUE(in.IsClosed()) << c.name;
        }
    }
}

TEST_F(SerializeStreamTest, SourceThatCannotLookAheadSkipsTheEndCheck) {
    // The last byte is neither part of the value nor an end byte. Only the source that can look
    // ahead notices it; the other returns 9 and leaves it unread.
    auto bytes = Bytes({0x53, 9, 0, 0, 0, 0x00});
    TrickleStream blind(bytes, false);
    EXPECT_EQ(SerializeBinary::Serialize<std::int32_t>(blind), 9);
    TrickleStream seeing(bytes, true);
    EXPECT_THROW(SerializeBinary::Serialize<std::int32_t>(seeing), SerializeException);
}

TEST_F(SerializeStreamTest, StreamsAreClosedOnSuccessAndFailure) {
    MemoryOutputStream out;
    // In this API Deserialize is the writing direction and Serialize the reading one.
    SerializeBinary::Deserialize(SampleRows(2), nullptr, out);
    EXPECT_TRUE(out.IsClosed());
    MemoryOutputStream failed;
    // The fixture registers functions for Row only, and no marker attribute is passed (nullptr),
    // so writing a Marked fails. That gives a failed write whose stream must still end up closed.
    EXPECT_THROW(SerializeBinary::Deserialize(Marked{}, nullptr, failed), SerializeException);
    EXPECT_TRUE(failed.IsClosed());

    MemoryInputStream in(out.Bytes());
    EXPECT_EQ(SerializeBinary::Serialize<std::vector<Row>>(in).size(), 2u);
    EXPECT_TRUE(in.IsClosed());
    auto truncated = out.Bytes();
    // Four bytes reach back into the last row. Dropping a single byte would remove just the end
    // byte, and such data still reads.
    truncated.resize(truncated.size() - 4);
    MemoryInputStream bad(truncated);
    EXPECT_THROW(SerializeBinary::Serialize<std::vector<Row>>(bad), SerializeException);
    EXPECT_TRUE(bad.IsClosed());
    // The null pointer is harmless because the closed check comes before the buffer is touched.
    EXPECT_THROW(bad.Read(nullptr, 0), SerializeException);  // closed streams refuse reads
}

TEST_F(SerializeStreamTest, GzipRoundTripHasNoEndCheck) {
    auto rows = SampleRows(300);
    MemoryOutputStream file;
    {
        // Writing the value closes the gzip stream, and by the end of the block the memory stream
        // under it is closed as well.
        GzipOutputStream gz(file);
        SerializeBinary::Deserialize(rows, nullptr, gz);
        EXPECT_TRUE(gz.IsClosed());
    }
    EXPECT_TRUE(file.IsClosed());
    EXPECT_EQ(file.Bytes().at(0), 0x1F);  // gzip magic
    EXPECT_EQ(file.Bytes().at(1), 0x8B);
    {
        GzipInputStream gz(file.Bytes());
        EXPECT_EQ(SerializeBinary::Serialize<std::vector<Row>>(gz), rows);
        EXPECT_TRUE(gz.IsClosed());
    }
    // Inside gzip a wrong byte after the value is not looked at.
    MemoryOutputStream odd;
    {
        GzipOutputStream gz(odd);
        // The sixth byte, 0x00, would be refused in a plain memory stream, as EndByteRules shows.
        // Here the value must still read as 9.
        std::vector<std::uint8_t> raw = Bytes({0x53, 9, 0, 0, 0, 0x00, 0x42});
        // There is no Close call, so the end of the block has to complete the gzip data before
        // odd.Bytes() is read below.
        gz.Write(raw.data(), raw.size());
    }
    GzipInputStream gz(odd.Bytes());
    EXPECT_EQ(SerializeBinary::Serialize<std::int32_t>(gz), 9);
}

// A scratch directory that lives as long as the object. Removal in the destructor also covers an
// ASSERT that leaves the test early.
class TempDir {
public:
    TempDir() {
        // The random suffix keeps test processes that run side by side out of each other's files.
        path = std::filesystem::temp_directory_path() / ("rw_gzip_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The stream buffer iterator takes raw characters, where a formatted read would skip whitespace
// bytes. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// The file is flushed and closed when f goes out of scope, so a tool started after the return sees
// the whole content.
void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(SerializeStreamTest, GzipInteroperatesWithTheGzipTool) {
    // Any non-zero status counts as a missing tool and skips the test instead of failing it.
    if (std::system("gzip --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gzip tool";
    TempDir dir;
    auto rows = SampleRows(1000);
    auto plain = SerializeBinary::DeserializeToBytes(rows);

    // Ours -> gzip -d
    MemoryOutputStream ours;
    {
        GzipOutputStream gz(ours);
        gz.Write(plain.data(), plain.size());
    }
    WriteFile(dir.path / "ours.gz", ours.Bytes());
    // An ASSERT, since comparing the output makes no sense if the tool failed.
    ASSERT_EQ(
        std::system(
            ("gzip -d -c " + (dir.path / "ours.gz").string() + " > " + (dir.path / "ours").string()).c_str()),
        0);
    EXPECT_EQ(ReadFile(dir.path / "ours"), plain);

    // gzip -> ours
    WriteFile(dir.path / "theirs", plain);
    // With -c the tool writes to standard output and keeps its input file. Given a file name it
    // also stores that name in the gzip header, so our reader has to get past an optional header
    // field.
    ASSERT_EQ(std::system(
                  ("gzip -9 -c " + (dir.path / "theirs").string() + " > " + (dir.path / "theirs.gz").string())
                      .c_str()),
              0);
    auto compressed = ReadFile(dir.path / "theirs.gz");
    GzipInputStream gz(compressed);
    EXPECT_EQ(SerializeBinary::Serialize<std::vector<Row>>(gz), rows);
}

TEST_F(SerializeStreamTest, CorruptGzipIsAnIoError) {
    MemoryOutputStream file;
    {
        GzipOutputStream gz(file);
        auto plain = SerializeBinary::DeserializeToBytes(SampleRows(50));
        gz.Write(plain.data(), plain.size());
    }
    auto bytes = file.Bytes();
    // The fixed gzip header is ten bytes long, so the damage starts behind it and the stream still
    // looks like gzip. XOR with a non-zero value changes every byte from 12 to 39.
    for (std::size_t i = 12; i < 40; ++i)
        bytes[i] ^= 0x5A;
    GzipInputStream gz(bytes);
    try {
        SerializeBinary::Serialize<std::vector<Row>>(gz);
        FAIL() << "expected an error";
    } catch (const SerializeException& e) {
        // Damaged data may be refused while decompressing or may run out before the value is
        // whole, so either kind is accepted.
        EXPECT_TRUE(e.GetKind() == Kind::Io || e.GetKind() == Kind::EndOfStream) << e.what();
    }
}

TEST_F(SerializeStreamTest, AGzipStreamCutBeforeOrInItsTrailerOrWithAWrongOneIsAnIoError) {
    const std::vector<std::uint8_t> plain = SerializeBinary::DeserializeToBytes(SampleRows(40));
    MemoryOutputStream file;
    {
        GzipOutputStream gz(file);
        gz.Write(plain.data(), plain.size());
    }
    const std::vector<std::uint8_t> whole = file.Bytes();
    // Reads everything the stream gives; its trailer is checked at the end of the data.
    const auto readAll = [](std::span<const std::uint8_t> bytes) {
        GzipInputStream gz(bytes);
        std::vector<std::uint8_t> out(256);
        std::vector<std::uint8_t> all;
        for (std::size_t got; (got = gz.Read(out.data(), out.size())) > 0;)
            all.insert(all.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got));
        return all;
    };
    // The undamaged stream has to read back in full first; otherwise the failures below would
    // prove nothing.
    EXPECT_EQ(readAll(whole), plain);
    std::vector<std::vector<std::uint8_t>> bad;
    // The trailer is eight bytes, four of CRC32 and then four of length. Cuts of 1 to 4 shorten
    // the length, 5 to 7 reach into the CRC32, and 8 removes the trailer while leaving the
    // compressed data whole.
    for (std::size_t cut = 1; cut <= 8; ++cut)  // inside or before the CRC32 and length
        bad.emplace_back(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
    // These are the first and last byte of the CRC32, then the first and last byte of the length.
    // One flipped bit in any of them must be noticed.
    for (std::size_t at : {whole.size() - 8, whole.size() - 5, whole.size() - 4, whole.size() - 1}) {
        bad.push_back(whole);
        bad.back()[at] ^= 0x01;  // a wrong CRC32 or length
    }
    // Cases 0 to 7 are cuts of 1 to 8 bytes, and cases 8 to 11 are the flipped trailer bytes.
    for (std::size_t i = 0; i < bad.size(); ++i) {
        try {
            readAll(bad[i]);
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the
            // test at the first bad case.
            ADD_FAILURE() << "case " << i << " read as whole";
        } catch (const SerializeException& e) {
            EXPECT_EQ(e.GetKind(), Kind::Io) << "case " << i;
            EXPECT_NE(std::string(e.what()).find("compressed offset"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SerializeStreamTest, TruncatedInputNamesTheOffset) {
    auto bytes = SerializeBinary::DeserializeToBytes(SampleRows(3));
    // The longest cut tried is two bytes short of the full size. One byte short would lose only
    // the end byte, and that input is valid.
    for (std::size_t cut = 0; cut + 1 < bytes.size(); ++cut) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            SerializeBinary::Serialize<std::vector<Row>>(part);
            FAIL() << "cut at " << cut;
        } catch (const SerializeException& e) {
            EXPECT_EQ(e.GetKind(), Kind::EndOfStream) << cut;
            // The reported position may lie before the cut but not beyond the bytes that were
            // there.
            EXPECT_LE(e.Offset(), cut);
            EXPECT_NE(std::string(e.what()).find("offset " + std::to_string(e.Offset())), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(SerializeStreamTest, CountsAreCheckedBeforeAnythingIsAllocated) {
    using Map = tsl::ordered_map<std::int32_t, std::int32_t>;
    using List = std::vector<std::int32_t>;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const Rw::Reflection::TypeInfo* type;
        // The typed overload takes its type at compile time, so each case wraps that call in a
        // function the loop can run on any stream.
        std::function<void(InputStream&)> readTyped;
    };
    // The list claims 0x7FFFFFFF elements and the dictionary 0x40000000, each with five bytes
    // behind the count. The text length comes in groups of seven bits, low group first: four times
    // 0x7F and then 7 make 0x7FFFFFFF, followed by a single byte of text.
    Case cases[] = {
        {"list count", Bytes({0x51, 0xFF, 0xFF, 0xFF, 0x7F, 0x53, 1, 0, 0, 0}), &TypeOf<List>(),
         [](InputStream& in) { SerializeBinary::Serialize<List>(in); }},
        {"dictionary count", Bytes({0x51, 0x00, 0x00, 0x00, 0x40, 0x53, 1, 0, 0, 0}), &TypeOf<Map>(),
         [](InputStream& in) { SerializeBinary::Serialize<Map>(in); }},
        {"text length", Bytes({0x52, 0x51, 0x51, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x61}), &TypeOf<std::string>(),
         [](InputStream& in) { SerializeBinary::Serialize<std::string>(in); }},
    };
    for (const Case& c : cases) {
        // In memory the count is checked against the bytes left; through gzip (length unknown)
        // the collection grows only with elements that really arrive.
        MemoryInputStream boxed(c.bytes);
        EXPECT_THROW(SerializeBinary::Serialize(boxed, *c.type, nullptr), SerializeException) << c.name;
        // Each attempt gets a new stream, because a failed read leaves its stream closed.
        MemoryInputStream typed(c.bytes);
        EXPECT_THROW(c.readTyped(typed), SerializeException) << c.name;
        MemoryOutputStream file;
        {
            GzipOutputStream gz(file);
            gz.Write(c.bytes.data(), c.bytes.size());
        }
        GzipInputStream gzTyped(file.Bytes());
        EXPECT_THROW(c.readTyped(gzTyped), SerializeException) << c.name;
        GzipInputStream gzBoxed(file.Bytes());
        EXPECT_THROW(SerializeBinary::Serialize(gzBoxed, *c.type, nullptr), SerializeException) << c.name;
    }
    // A checked count for a record's own array: too many int32s for the bytes left.
    auto bytes = Bytes({0x10, 0, 0, 0, 1, 0, 0, 0});
    // The first four bytes give n = 16 and four bytes remain. Sixteen elements of four bytes need
    // 64, so the check throws; one element needs exactly the four that are left and its count is
    // returned.
    RwBinaryReader r(bytes);
    std::uint32_t n = r.ReadUInt32();
    EXPECT_THROW(r.CheckCount(n, 4), SerializeException);
    EXPECT_EQ(r.CheckCount(1, 4), 1u);
    EXPECT_THROW(r.CheckCount(-1, 1), SerializeException);
}

TEST_F(SerializeStreamTest, NegativeTextLengthIsAFormatError) {
    // Four groups of seven set bits and a last group of 0x0F fill all 32 bits, which is -1 as a
    // signed length.
    auto bytes = Bytes({0x52, 0x51, 0x51, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
    try {
        SerializeBinary::Serialize<std::string>(bytes);
        FAIL();
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), Kind::Format);
    }
    // Five groups of seven bits already cover 32 bits, yet the fifth byte here still announces
    // another one.
    auto tooLong = Bytes({0x52, 0x51, 0x51, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    EXPECT_THROW(SerializeBinary::Serialize<std::string>(tooLong), SerializeException);
}

TEST_F(SerializeStreamTest, ByteAtATimeSourceReadsTheSameValues) {
    auto rows = SampleRows(200);
    auto bytes = SerializeBinary::DeserializeToBytes(rows);
    TrickleStream trickle(bytes, true);
    // Each Read gives one byte, so numbers and texts arrive in pieces and the reader has to join
    // them.
    EXPECT_EQ(SerializeBinary::Serialize<std::vector<Row>>(trickle), rows);
    EXPECT_TRUE(trickle.IsClosed());
    // A long text across many reads.
    std::string big(100000, 'q');
    auto textBytes = SerializeBinary::DeserializeToBytes(big);
    // The text alone takes at least 100000 Read calls, this time from a source that cannot look
    // ahead.
    TrickleStream t2(textBytes, false);
    EXPECT_EQ(SerializeBinary::Serialize<std::string>(t2), big);
}

TEST_F(SerializeStreamTest, BufferedWriterGivesTheSameBytes) {
    auto rows = SampleRows(3000);  // well past one buffer
    auto direct = SerializeBinary::DeserializeToBytes(rows);
    ChunkSink sink;
    SerializeBinary::Deserialize(rows, nullptr, sink);
    EXPECT_EQ(sink.bytes, direct);
    // More than one Write shows that the output went out in parts and was not held back until the
    // end.
    EXPECT_GT(sink.writes, 1);
    EXPECT_TRUE(sink.IsClosed());
}

TEST_F(SerializeStreamTest, CharsOutsideOneCodeUnitAndBadUtf8) {
    std::vector<std::uint8_t> out;
    {
        RwBinaryWriter w(out);
        // 0xD800 and 0xDFFF are the first and last surrogates. Half of a pair is no character by
        // itself and has no valid UTF-8 form.
        EXPECT_THROW(w.WriteChar(0xD800), SerializeException);
        EXPECT_THROW(w.WriteChar(0xDFFF), SerializeException);
    }
    // Checked once the writer is gone: a refused character must leave no partial bytes behind.
    EXPECT_TRUE(out.empty());
    // These four bytes encode U+1F600, which needs two UTF-16 units and so cannot fit in one
    // char16_t.
    EXPECT_THROW(SerializeBinary::Serialize<char16_t>(Bytes({0x5B, 0xF0, 0x9F, 0x98, 0x80})),
                 SerializeException);
    // 0xC3 announces a two-byte sequence, but 0x41 is no continuation byte, so the replacement
    // character comes back instead of an error.
    EXPECT_EQ(SerializeBinary::Serialize<char16_t>(Bytes({0x5B, 0xC3, 0x41})), char16_t(0xFFFD));
    // The three bytes spell the surrogate U+D800, which UTF-8 forbids; the whole sequence becomes
    // one replacement character.
    EXPECT_EQ(SerializeBinary::Serialize<char16_t>(Bytes({0x5B, 0xED, 0xA0, 0x80})), char16_t(0xFFFD));
}

TEST_F(SerializeStreamTest, ReaderKnowsOffsetsRemainingAndPeeks) {
    auto bytes = Bytes({1, 2, 3});
    RwBinaryReader r(bytes);
    // Peeking does not advance: the read that follows returns the same byte, and the offset is 1
    // only after it.
    EXPECT_EQ(r.PeekByte(), 1);
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(r.Offset(), 1u);
    EXPECT_EQ(r.Remaining(), 2u);
    // Little-endian: 2 is the low byte and 3 the high one.
    EXPECT_EQ(r.ReadUInt16(), 0x0302);
    // At the end of the data a peek gives an empty optional, while a read throws.
    EXPECT_FALSE(r.PeekByte().has_value());
    EXPECT_THROW(r.ReadByte(), SerializeException);
    r.Close();
    EXPECT_THROW(r.ReadByte(), SerializeException);
}

}  // namespace
}  // namespace rwtest
