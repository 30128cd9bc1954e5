// Byte images of fixed-layout records, meshes in the mesh byte form, and the counted lists of the
// world-map records.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "config/binary_util.h"
#include "config/serialize_help.h"
#include "config/struct_layout.h"
#include "config/tests/hex_bytes.h"
#include "config/tests/map_records_fixture.h"
#include "foundation/base/argument_exception.h"
#include "foundation/serialize/serialize_exception.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Game::DB::BinaryUtil;
using maptest::AreaColor;
using maptest::gridInfo;
using maptest::map_slot;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeException;
using VexaLib::SerializeHelp;

using configtest::Hex;

// Runs write against a writer over a fresh buffer and returns the bytes, so a golden test can
// compare a writer's output with a hex string in one expression.
template <class Write>
Bytes Written(Write write) {
    Bytes out;
    RwBinaryWriter w(out);
    write(w);
    // Flushed before out is returned, so that the comparison sees the complete output.
    w.Flush();
    return out;
}

// The id is little-endian, E9 03 00 00 = 0x03E9 = 1001; four one-byte fields and the three inline
// elements follow.
const Bytes kTile = Hex("E9030000 01 02 03 04 05 06 07");  // id 1001
const gridInfo kTileRecord(1001, 1, 2, 3, 4, {5, 6, 7});

// --- record images ---

TEST(StructImage, GridTileGoldenBytes) {
    // 4 bytes of id + 4 single bytes + 3 inline elements = 11, with no padding between or after
    // them.
    EXPECT_EQ(SerializeHelp::SizeOf<gridInfo>(), 11u);
    EXPECT_EQ(SerializeHelp::StructToBytes(kTileRecord), kTile);
    gridInfo back;
    ASSERT_TRUE(SerializeHelp::BytesToStruct(kTile, back));
    EXPECT_EQ(back, kTileRecord);
}

// The id takes one byte and the colour starts at offset 4, so bytes 1 to 3 belong to no field.
// They have to be written as zeros, or the same record could give different images.
TEST(StructImage, AreaColorImageHasThreeZeroGapBytes) {
    AreaColor c;
    c.id = 3;
    c.Color = {10, 20, 30, 255};
    EXPECT_EQ(SerializeHelp::SizeOf<AreaColor>(), 8u);
    EXPECT_EQ(SerializeHelp::StructToBytes(c), Hex("03 000000 0A 14 1E FF"));
}

TEST(StructImage, ArrayCountIsRoundedDown) {
    Bytes data = kTile;
    data.insert(data.end(), kTile.begin(), kTile.end());  // 22 bytes
    struct Case {
        std::size_t length, records;
    };
    // With 11-byte records, 22 bytes give two, 21 give one with 10 bytes left over, and 10 give
    // none. A partial record at the end is dropped without an error.
    for (const Case c : {Case{22, 2}, Case{21, 1}, Case{10, 0}, Case{0, 0}})
        EXPECT_EQ(SerializeHelp::BytesToStructArray<gridInfo>(data, 0, c.length).size(), c.records)
            << c.length << " bytes";
}

// Rounding down applies to the length asked for, not to the bytes present: a window that runs past
// the data is an error and is not shortened to fit.
TEST(StructImage, ArrayWindowMustLieInsideTheBytes) {
    const Bytes data = kTile;
    // Offset 1 + length 11 ends at 12, one past the 11 bytes there are.
    EXPECT_THROW(SerializeHelp::BytesToStructArray<gridInfo>(data, 1, 11), Rw::ArgumentException);
    EXPECT_THROW(SerializeHelp::BytesToStructArray<gridInfo>({}, 0, 11), Rw::ArgumentException)
        << "absent bytes with records to read";
    // A window of length zero is fine even over no bytes; it gives an empty list.
    EXPECT_TRUE(SerializeHelp::BytesToStructArray<gridInfo>({}, 0, 0).empty());
}

TEST(StructImage, EmptyArrayGivesNoBytes) {
    EXPECT_TRUE(SerializeHelp::StructArrayToBytes(std::vector<gridInfo>{}).empty());
}

// The inline array has three elements in the image but is a growable list in the record, so its
// length is checked when encoding. Too few elements is an error, while extra ones are dropped.
TEST(StructImage, InlineArrayNeedsItsDeclaredLength) {
    gridInfo shortTile(1, 0, 0, 0, 0, {5, 6});
    EXPECT_THROW(SerializeHelp::StructToBytes(shortTile), Rw::ArgumentException);
    // One bad record refuses the whole array, even when a good one comes before it.
    EXPECT_THROW(SerializeHelp::StructArrayToBytes(std::vector<gridInfo>{kTileRecord, shortTile}),
                 Rw::ArgumentException);
    EXPECT_THROW(SerializeHelp::StructToBytes(gridInfo{}), Rw::ArgumentException)
        << "a record without its inline array is refused";

    // The fourth element, 8, has no place in the 11-byte image, so the result equals the image of
    // the three-element tile.
    gridInfo longTile(1001, 1, 2, 3, 4, {5, 6, 7, 8});
    EXPECT_EQ(SerializeHelp::StructToBytes(longTile), kTile) << "only the declared three are written";
    std::vector<gridInfo> decoded = SerializeHelp::BytesToStructArray<gridInfo>(kTile, 0, kTile.size());
    ASSERT_EQ(decoded.size(), 1u);
    // Decoding sizes the list to the declared three by itself, so a decoded record can be encoded
    // again.
    EXPECT_EQ(decoded[0].elementType.size(), 3u);
}

TEST(StructImage, ShortOrAbsentSourceGivesFalseAndAnAllZeroRecord) {
    for (const Bytes& source : {Hex("E9 03 00 00 01"), Bytes{}}) {
        // Starts from a filled record, so the check below proves that a failed read clears the old
        // values and does not leave them in place.
        gridInfo out = kTileRecord;
        EXPECT_FALSE(SerializeHelp::BytesToStruct(source, out)) << source.size() << " bytes";
        EXPECT_EQ(out, gridInfo{});
    }
}

// map_slot has no fixed-layout image. The three calls throw for it, BytesToStruct included,
// although that one answers a short source with false: a wrong record type is a caller's mistake,
// not bad data.
TEST(StructImage, RecordWithoutFixedLayoutHasNoSize) {
    EXPECT_THROW(SerializeHelp::SizeOf<map_slot>(), Rw::ArgumentException);
    map_slot s;
    EXPECT_THROW(SerializeHelp::BytesToStruct(kTile, s), Rw::ArgumentException);
    EXPECT_THROW(SerializeHelp::StructToBytes(s), Rw::ArgumentException);
}

struct Flags {
    bool on = false;
    std::int16_t value = 0;
};
// The offsets are those of the image, not of the struct in memory: value sits at the odd offset 1,
// right behind the one-byte bool, and the image is 1 + 2 = 3 bytes.
constexpr auto kFlags =
    VexaLib::MakeLayout<Flags>(3, VexaLib::Field(&Flags::on, 0), VexaLib::Field(&Flags::value, 1));

// Decoding and encoding again need not give the same bytes: a bool stored as 02 is true and is
// written back as 01. FE FF is 0xFFFE little-endian, which is -2 as an int16.
TEST(StructLayout, BoolReadsAnyNonZeroByteAsTrue) {
    Flags f;
    kFlags.Decode(Hex("02 FEFF"), f);
    EXPECT_TRUE(f.on);
    EXPECT_EQ(f.value, -2);
    Bytes image(3);
    kFlags.Encode(f, image);
    EXPECT_EQ(image, Hex("01 FEFF"));
}

TEST(StructLayout, LayoutsWithOverlapsOrFieldsPastTheEndAreInvalid) {
    using VexaLib::Field;
    using VexaLib::MakeLayout;
    // Valid is usable in constant expressions, so a broken layout rule stops the build here
    // instead of failing at run time.
    static_assert(kFlags.Valid());
    // value covers bytes 1 and 2, but an image of 2 bytes ends after byte 1.
    static_assert(!MakeLayout<Flags>(2, Field(&Flags::on, 0), Field(&Flags::value, 1)).Valid());
    // value covers bytes 0 and 1, and on is also at byte 1.
    static_assert(!MakeLayout<Flags>(3, Field(&Flags::on, 1), Field(&Flags::value, 0)).Valid());
    // Neither the order in which fields are listed nor a gap matters: value is listed first, and
    // byte 1 belongs to no field.
    static_assert(MakeLayout<Flags>(4, Field(&Flags::value, 2), Field(&Flags::on, 0)).Valid());
    SUCCEED();
}

// --- meshes ---

engine::Mesh SampleMesh() {
    // Gives each array content for its three vertices, so a round trip that loses one of them
    // shows up in ExpectSameMesh.
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5f}});
    mesh.SetTriangles({0, 1, 2});
    mesh.SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, -1}});
    mesh.SetTangents({{1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 0, 1}});
    mesh.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.25f}});
    // The channel number goes into the coordinates, for example (2,0), (1,2), (0.5,1) for channel
    // 2, so two channels swapped by the reader or writer compare unequal.
    for (int ch = 0; ch < engine::Mesh::kUVChannels; ++ch)
        mesh.SetUVs(ch, {{0.f + ch, 0}, {1, 0.f + ch}, {0.5f, 1}});
    return mesh;
}

void ExpectSameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    EXPECT_EQ(a.Vertices(), b.Vertices());
    EXPECT_EQ(a.Triangles(), b.Triangles());
    EXPECT_EQ(a.Normals(), b.Normals());
    EXPECT_EQ(a.Tangents(), b.Tangents());
    // The sizes must agree before the loop indexes both lists. A failed ASSERT returns from this
    // helper only: the UV channels are then not compared, but the calling test goes on.
    ASSERT_EQ(a.Colors().size(), b.Colors().size());
    for (std::size_t i = 0; i < a.Colors().size(); ++i)
        EXPECT_TRUE(a.Colors()[i].Equals(b.Colors()[i]));
    for (int ch = 0; ch < engine::Mesh::kUVChannels; ++ch)
        EXPECT_EQ(a.GetUVs(ch), b.GetUVs(ch)) << "channel " << ch;
}

TEST(MeshBytes, AbsentAndEmptyMeshGoldenBytes) {
    // The leading byte is an absence flag: 01 means no mesh and nothing follows, 00 means the
    // mesh's arrays come next.
    EXPECT_EQ(SerializeHelp::Serialize(nullptr), Hex("01"));
    engine::Mesh empty;
    Bytes golden = Hex("00");
    // Each of the 13 arrays has its own flag and a four-byte count, so an empty mesh takes 1 + 13
    // * 5 = 66 bytes.
    for (int array = 0; array < 13; ++array) {
        const Bytes present = Hex("00 00000000");  // present, no elements
        golden.insert(golden.end(), present.begin(), present.end());
    }
    EXPECT_EQ(SerializeHelp::Serialize(&empty), golden);
    // An absent mesh reads back as an empty one, so the difference between the two is lost in a
    // round trip.
    EXPECT_EQ(SerializeHelp::BytesToMesh(Hex("01")).VertexCount(), 0);
}

TEST(MeshBytes, OneVertexGoldenBytes) {
    engine::Mesh mesh;
    mesh.SetVertices({{1, 2, 3}});
    const Bytes bytes = SerializeHelp::Serialize(&mesh);
    // Mesh present; first array present with count 1 and the floats 1, 2, 3; next array present
    // and empty. The later arrays are left out of the comparison.
    const Bytes head = Hex("00  00 01000000 0000803F 00000040 00004040  00 00000000");
    // Guards the iterator range below, which would run past the end of a shorter result.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
}

TEST(MeshBytes, RoundTripKeepsEveryChannel) {
    const engine::Mesh mesh = SampleMesh();
    ExpectSameMesh(SerializeHelp::BytesToMesh(SerializeHelp::Serialize(&mesh)), mesh);
}

TEST(MeshBytes, TruncatedMeshIsEndOfData) {
    const engine::Mesh mesh = SampleMesh();
    Bytes bytes = SerializeHelp::Serialize(&mesh);
    // The sample fills its arrays, so cutting three bytes leaves the last element incomplete. The
    // reader has to report that and not return a partly filled mesh.
    bytes.resize(bytes.size() - 3);
    try {
        SerializeHelp::BytesToMesh(bytes);
        // Reached only when nothing was thrown; an exception of another type escapes the handler
        // and fails the test as well.
        FAIL();
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), SerializeException::Kind::EndOfStream);
    }
}

TEST(MeshBytes, FileRoundTripAndMissingFile) {
    // One folder per process: other builds may run this test at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("serialize_help_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "area.mesh";
    const engine::Mesh mesh = SampleMesh();
    SerializeHelp::SaveSerialize(&mesh, file);
    ExpectSameMesh(SerializeHelp::FileToMesh(file), mesh);

    engine::Mesh smaller;
    smaller.SetVertices({{1, 1, 1}});
    SerializeHelp::SaveSerialize(&smaller, file);  // truncates the longer file
    EXPECT_EQ(SerializeHelp::FileToMesh(file).VertexCount(), 1);

    EXPECT_THROW(SerializeHelp::FileToMesh(dir / "missing.mesh"), std::filesystem::filesystem_error);
    std::filesystem::remove_all(dir);
}

// --- world-map record lists ---

TEST(BinaryUtil, ListGoldenBytes) {
    // These lists start with a two-byte count, so an empty one is just two zero bytes.
    EXPECT_EQ(Written([](auto& w) { BinaryUtil::WriterInts(w, {}); }), Hex("0000"));
    EXPECT_EQ(Written([](auto& w) {
                  BinaryUtil::WriterIntList(w, std::vector<std::int32_t>{1, -1});
              }),
              Hex("0200 01000000 FFFFFFFF"));
    EXPECT_EQ(Written([](auto& w) {
                  BinaryUtil::WriterUshortList(w, std::vector<std::uint16_t>{7, 0x1234});
              }),
              Hex("0200 0700 3412"));
    EXPECT_EQ(Written([](auto& w) {
                  // A single vector has no count in front: three floats, 12 bytes.
                  BinaryUtil::WriterVector3(w, {1, -2, 0.5f});
              }),
              Hex("0000803F 000000C0 0000003F"));
    const Bytes twoVectors = Written([](auto& w) {
        BinaryUtil::WriterVector3List(w, std::vector<engine::Vector3>{{1, 2, 3}, {4, 5, 6}});
    });
    // 2 bytes of count + 2 vectors * 12 bytes = 26.
    EXPECT_EQ(twoVectors.size(), 26u);
    EXPECT_EQ(twoVectors, Hex("0200 0000803F 00000040 00004040 00008040 0000A040 0000C040"));
}

TEST(BinaryUtil, ReadersGiveBackWhatTheWritersWrote) {
    const Bytes bytes = Written([](auto& w) {
        BinaryUtil::WriterInts(w, std::vector<std::int32_t>{3, 4});
        BinaryUtil::WriterIntList(w, std::vector<std::int32_t>{5});
        BinaryUtil::WriterUshortList(w, std::vector<std::uint16_t>{65535});
        BinaryUtil::WriterVector3List(w, std::vector<engine::Vector3>{{1, 2, 3}});
        BinaryUtil::WriterVector3List(w, {});
    });
    // The lists carry no type or name, so they must be read in the order they were written.
    RwBinaryReader r(bytes);
    EXPECT_EQ(BinaryUtil::ReadInts(r), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(BinaryUtil::ReadIntList(r), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(BinaryUtil::ReadUshortList(r), (std::vector<std::uint16_t>{65535}));
    EXPECT_EQ(BinaryUtil::ReadVector3List(r), (std::vector<engine::Vector3>{{1, 2, 3}}));
    EXPECT_TRUE(BinaryUtil::ReadVector3List(r).empty());
    // The readers together consume exactly what was written, 10 + 6 + 4 + 14 + 2 = 36 bytes; one
    // that took too few or too many would throw off whatever follows it.
    EXPECT_EQ(r.Offset(), bytes.size());
}

TEST(BinaryUtil, EmptyIntArrayAllocatesNothing) {
    // Two zero counts, one for each read.
    const Bytes bytes = Hex("0000 0000");
    RwBinaryReader r(bytes);
    const std::vector<std::int32_t> first = BinaryUtil::ReadInts(r);
    const std::vector<std::int32_t> second = BinaryUtil::ReadInts(r);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first.capacity(), 0u);
    EXPECT_EQ(second.capacity(), 0u);
    EXPECT_EQ(first, BinaryUtil::defaultInts);
}

TEST(BinaryUtil, CountsBeyondTheBytesLeftFailBeforeAllocating) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<std::int32_t> (*read)(RwBinaryReader&);
    };
    // The wrappers drop the result, so that readers of different list types fit the one function
    // pointer in Case; the unary plus below turns each captureless lambda into such a pointer.
    auto ushorts = [](RwBinaryReader& r) {
        BinaryUtil::ReadUshortList(r);
        return std::vector<std::int32_t>{};
    };
    auto vectors = [](RwBinaryReader& r) {
        BinaryUtil::ReadVector3List(r);
        return std::vector<std::int32_t>{};
    };
    auto records = [](RwBinaryReader& r) {
        BinaryUtil::ReadBinaryList32<map_slot>(r);
        return std::vector<std::int32_t>{};
    };
    // Each count asks for more than is left: 65535 ints with 4 bytes, 3 ushorts (6 bytes) with 4,
    // one vector (12 bytes) with 4, and 4294967295 records with 1. The last case has one byte
    // where the two-byte count should be.
    const Case cases[] = {
        {"ints", Hex("FFFF 01000000"), &BinaryUtil::ReadInts}, {"ushorts", Hex("0300 0100 0200"), +ushorts},
        {"vectors", Hex("0100 0000803F"), +vectors},           {"records", Hex("FFFFFFFF 00"), +records},
        {"no count", Hex("01"), &BinaryUtil::ReadIntList},
    };
    for (const Case& c : cases) {
        RwBinaryReader r(c.bytes);
        try {
            c.read(r);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SerializeException& e) {
            // The kind matters: a failed attempt to allocate for a huge count would surface as a
            // different exception.
            EXPECT_EQ(e.GetKind(), SerializeException::Kind::EndOfStream) << c.what;
        }
    }
}

// A two-byte count holds at most 65535. Cut to 16 bits, 65536 would be written as 0 and 70000 as
// 4464, and a reader would take the remaining elements for the next field.
TEST(BinaryUtil, ListTooLongForItsCountIsRefusedBeforeWriting) {
    const std::vector<std::int32_t> ints(65536, 1);
    const std::vector<std::uint16_t> ushorts(70000, 1);
    const std::vector<engine::Vector3> vectors(65536);
    Bytes out;
    RwBinaryWriter w(out);
    EXPECT_THROW(BinaryUtil::WriterInts(w, ints), Rw::ArgumentException);
    EXPECT_THROW(BinaryUtil::WriterUshortList(w, ushorts), Rw::ArgumentException);
    EXPECT_THROW(BinaryUtil::WriterVector3List(w, vectors), Rw::ArgumentException);
    w.Flush();
    // Not even a count was written by the three refused calls, so the stream can still be used
    // after a refusal.
    EXPECT_TRUE(out.empty());
    const std::vector<std::int32_t> most(65535, 1);
    BinaryUtil::WriterInts(w, most);
    w.Flush();
    // The longest list allowed: 2 + 65535 * 4 = 262142 bytes.
    EXPECT_EQ(out.size(), 2u + 65535u * 4u);
}

// The records come back as a plain list, not keyed by id: both slots with id 4 survive, in their
// order. The third slot also carries a nested list, which must come back with it.
TEST(BinaryUtil, RecordListKeepsRepeatedKeysInOrder) {
    std::vector<map_slot> slots(3);
    slots[0].id = 4;
    slots[1].id = 4;
    slots[2].id = 1;
    slots[2].relatedSlotId = {8};
    const Bytes bytes = Written([&](auto& w) { BinaryUtil::WriterBinaryList32<map_slot>(w, slots); });
    RwBinaryReader r(bytes);
    const std::vector<map_slot> back = BinaryUtil::ReadBinaryList32<map_slot>(r);
    EXPECT_EQ(back, slots);
}

}  // namespace
