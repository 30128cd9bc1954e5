/*
 * Fixes the binary layout that BinaryWriter_Extend writes and BinaryReader_Extend reads, for small
 * values, arrays, meshes and transforms. Hex turns readable hex text into the expected bytes, and
 * Written runs a callback against a fresh writer and returns its output; the tests compare the two
 * or feed such bytes to a RwBinaryReader. Arrays and meshes open with a flag, 01 for null and 00
 * for present, and an array goes on with a little-endian int32 count and its elements. Damaged
 * records must raise SerializeException, null transforms and text assets ArgumentException.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/serialize/binary_reader_extend.h"
#include "foundation/serialize/binary_writer_extend.h"
#include "foundation/serialize/serialize_exception.h"
#include "foundation/serialize/text_asset_extend.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeException;
using VexaLib::BinaryReader_Extend;
using VexaLib::BinaryWriter_Extend;

// "01 00 00 00" -> bytes; blanks and line breaks are ignored.
Bytes Hex(const std::string& text) {
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != '\n') digits += c;
    // Two digits form one byte, so "0A FF" gives 10 and 255; a lone digit at the end is dropped.
    // std::stoi throws when a pair does not begin with a hex digit.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Takes any callable that accepts a RwBinaryWriter&. An exception from the callback passes through
// to the caller, which the null transform check in the Transforms test relies on.
template <class Write>
Bytes Written(Write write) {
    Bytes out;
    {
        // The inner scope ends the writer's life before out is returned, so whatever its
        // destructor does is finished by then.
        RwBinaryWriter writer(out);
        write(writer);
    }
    return out;
}

TEST(MeshRecord, SmallValueLayouts) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string hex;
    };
    // The typed pointer carries the element type, which a bare nullptr could not.
    const std::vector<engine::Vector3>* noArray = nullptr;
    const Case cases[] = {
        {"32-bit colour", Written([](RwBinaryWriter& w) {
             BinaryWriter_Extend::Write(w, engine::Color32{1, 2, 3, 4});
         }),
         "01 02 03 04"},
        {"2D integer vector", Written([](RwBinaryWriter& w) {
             BinaryWriter_Extend::Write(w, engine::Vector2Int{1, 2});
         }),
         "01 00 00 00 02 00 00 00"},
        {"3D integer vector", Written([](RwBinaryWriter& w) {
             // -1 is all ones in two's complement, and 256 shows the byte order: low byte first,
             // 00 01 00 00.
             BinaryWriter_Extend::Write(w, engine::Vector3Int{-1, 0, 256});
         }),
         "FF FF FF FF 00 00 00 00 00 01 00 00"},
        {"3D vector", Written([](RwBinaryWriter& w) {
             // Components are IEEE 754 singles, low byte first: 1 is 3F800000, -2 is C0000000 and
             // 0.5 is 3F000000.
             BinaryWriter_Extend::Write(w, engine::Vector3{1, -2, 0.5f});
         }),
         "00 00 80 3F 00 00 00 C0 00 00 00 3F"},
        {"quaternion", Written([](RwBinaryWriter& w) {
             // The only non-zero component is w, and it lands in the last four bytes, which fixes
             // the order x, y, z, w.
             BinaryWriter_Extend::Write(w, engine::Quaternion{0, 0, 0, 1});
         }),
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F"},
        {"colour", Written([](RwBinaryWriter& w) {
             // Four floats take 16 bytes, against the four single bytes of a Color32.
             BinaryWriter_Extend::Write(w, engine::Color{1, 0, 0, 0.5f});
         }),
         "00 00 80 3F 00 00 00 00 00 00 00 00 00 00 00 3F"},
        {"null array", Written([&](RwBinaryWriter& w) { BinaryWriter_Extend::Write(w, noArray); }), "01"},
        {"empty array",
         Written([](RwBinaryWriter& w) { BinaryWriter_Extend::Write(w, std::vector<engine::Vector2>{}); }),
         "00 00 00 00 00"},
        {"int array", Written([](RwBinaryWriter& w) {
             // Flag 00, count 2, then 7 and -1: 1 + 4 + 2 * 4 = 13 bytes.
             BinaryWriter_Extend::Write(w, std::vector<std::int32_t>{7, -1});
         }),
         "00 02 00 00 00 07 00 00 00 FF FF FF FF"},
        {"null mesh", Written([](RwBinaryWriter& w) { BinaryWriter_Extend::WriteMesh(w, nullptr); }), "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes, Hex(c.hex));
    }
}

// One triangle with positions and a first texture coordinate set; the other channels empty.
const char* const kTriangleRecord =
    "00"
    "00 03000000  0000803F 00000000 00000000  00000000 0000803F 00000000  00000000 00000000 0000803F"
    "00 03000000  00000000 01000000 02000000"
    "00 00000000"  // normals
    "00 00000000"  // tangents
    "00 00000000"  // colours
    "00 03000000  00000000 00000000  0000803F 00000000  00000000 0000803F"
    "00 00000000  00 00000000  00 00000000  00 00000000  00 00000000  00 00000000  00 00000000";

// Builds the mesh that kTriangleRecord spells out, so the two have to change together. Vertices
// are set before triangles because indices that point past the vertices are refused.
engine::Mesh Triangle() {
    engine::Mesh mesh;
    mesh.SetVertices({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mesh.SetTriangles({0, 1, 2});
    mesh.SetUVs(0, {{0, 0}, {1, 0}, {0, 1}});
    return mesh;
}

TEST(MeshRecord, GoldenTriangle) {
    const engine::Mesh mesh = Triangle();
    // The record is the mesh flag and 13 arrays: vertices, triangles, normals, tangents, colours
    // and eight texture coordinate sets. That is 1 + 41 + 17 + 3 * 5 + 29 + 7 * 5 = 138 bytes, and
    // an unused channel still costs five.
    EXPECT_EQ(Written([&](RwBinaryWriter& w) { BinaryWriter_Extend::WriteMesh(w, &mesh); }),
              Hex(kTriangleRecord));

    const Bytes bytes = Hex(kTriangleRecord);
    RwBinaryReader reader(bytes);
    const engine::Mesh read = BinaryReader_Extend::ReadMesh(reader);
    // Bytes left over would mean that the reader expects fewer channels than the record holds.
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(read.Vertices(), mesh.Vertices());
    EXPECT_EQ(read.Triangles(), mesh.Triangles());
    EXPECT_EQ(read.GetUVs(0), mesh.GetUVs(0));
    EXPECT_TRUE(read.Normals().empty());
}

TEST(MeshRecord, EveryChannelSurvivesARoundTrip) {
    engine::Mesh mesh;
    mesh.SetVertices({{1, 2, 3}, {4, 5, 6}, {-7, 8.5f, 9}, {0, 0, 1}});
    mesh.SetTriangles({0, 1, 2, 2, 3, 0});
    mesh.SetNormals({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}});
    mesh.SetTangents({{1, 2, 3, -1}, {4, 5, 6, 1}, {7, 8, 9, -1}, {0.5f, 0.25f, 0.125f, 1}});
    mesh.SetColors({{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0}, {0.2f, 0.4f, 0.6f, 0.8f}});
    for (int channel = 0; channel < engine::Mesh::kUVChannels; ++channel) {
        // The values depend on the channel, so sets read back in the wrong order show up: set 2
        // holds {2, 0}, {0, 2}, {2, 2}, {-2, 1}. Each set has four entries, one for each vertex.
        const float c = static_cast<float>(channel);
        mesh.SetUVs(channel, {{c, 0}, {0, c}, {c, c}, {-c, 1}});
    }
    const Bytes bytes = Written([&](RwBinaryWriter& w) { BinaryWriter_Extend::WriteMesh(w, &mesh); });
    RwBinaryReader reader(bytes);
    const engine::Mesh read = BinaryReader_Extend::ReadMesh(reader);
    EXPECT_EQ(read.Vertices(), mesh.Vertices());
    EXPECT_EQ(read.Triangles(), mesh.Triangles());
    EXPECT_EQ(read.Normals(), mesh.Normals());
    // The size is asserted rather than expected, since the loop indexes up to 3 and must not run
    // on a shorter list.
    ASSERT_EQ(read.Tangents().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read.Tangents()[i].x, mesh.Tangents()[i].x);
        EXPECT_EQ(read.Tangents()[i].y, mesh.Tangents()[i].y);
        EXPECT_EQ(read.Tangents()[i].z, mesh.Tangents()[i].z);
        EXPECT_EQ(read.Tangents()[i].w, mesh.Tangents()[i].w);
    }
    ASSERT_EQ(read.Colors().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(read.Colors()[i].Equals(mesh.Colors()[i]));
    for (int channel = 0; channel < engine::Mesh::kUVChannels; ++channel)
        EXPECT_EQ(read.GetUVs(channel), mesh.GetUVs(channel)) << "set " << channel + 1;
}

// ReadMesh returns by value and has no way to hand back null, so the single flag byte 01 becomes a
// mesh without vertices.
TEST(MeshRecord, NullMeshReadsAsAnEmptyMesh) {
    const Bytes bytes = Hex("01");
    RwBinaryReader reader(bytes);
    const engine::Mesh mesh = BinaryReader_Extend::ReadMesh(reader);
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_TRUE(mesh.Triangles().empty());
}

TEST(MeshRecord, ArraysReadBack) {
    // Three arrays follow each other in one stream and take 1, 5 and 13 bytes. Reading the wrong
    // number of bytes for one of them would upset the next.
    const Bytes bytes = Hex("01  00 00000000  00 02000000 07000000 FFFFFFFF");
    RwBinaryReader reader(bytes);
    EXPECT_FALSE(BinaryReader_Extend::ReadVector3Array(reader).has_value());
    // A count of zero gives an empty list, as opposed to the null array above, which gives no
    // value at all.
    EXPECT_EQ(BinaryReader_Extend::ReadColorArray(reader), std::vector<engine::Color>{});
    EXPECT_EQ(BinaryReader_Extend::ReadIntArray(reader), (std::vector<std::int32_t>{7, -1}));
}

TEST(MeshRecord, BadRecordsFailBeforeAnythingIsBuilt) {
    struct Case {
        const char* name;
        Bytes bytes;
        SerializeException::Kind kind;
    };
    Bytes cut = Hex(kTriangleRecord);
    // An empty array takes five bytes, a flag and a count, so this removes exactly the last
    // texture coordinate set.
    cut.resize(cut.size() - 5);
    // The kind depends on what is wrong with the count. FFFFFFFF is -1, which no array can have,
    // hence Format; FFFFFF7F is 2147483647, a valid number but far more than the four bytes that
    // follow can hold, hence EndOfStream.
    const Case cases[] = {
        {"empty", {}, SerializeException::Kind::EndOfStream},
        {"ends inside the vertices", Hex("00 00 03000000 0000803F"), SerializeException::Kind::EndOfStream},
        {"ends before the last texture set", cut, SerializeException::Kind::EndOfStream},
        {"negative count", Hex("00 00 FFFFFFFF"), SerializeException::Kind::Format},
        {"count beyond the bytes left", Hex("00 00 FFFFFF7F 00000000"),
         SerializeException::Kind::EndOfStream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RwBinaryReader reader(c.bytes);
        try {
            BinaryReader_Extend::ReadMesh(reader);
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "read succeeded";
        } catch (const SerializeException& e) {
            EXPECT_EQ(e.GetKind(), c.kind) << e.what();
        }
    }
}

// Triangles that point past the vertices are refused as the engine refuses them (logged), so a
// corrupt record never yields a mesh with out-of-range indices.
TEST(MeshRecord, OutOfRangeTrianglesAreNotApplied) {
    // One vertex at the origin, then the indices 0, 1 and 5. With a single vertex only index 0 is
    // in range.
    const Bytes bytes = Hex(
        "00  00 01000000 00000000 00000000 00000000  00 03000000 00000000 01000000 05000000"
        "00 00000000 00 00000000 00 00000000"
        "00 00000000 00 00000000 00 00000000 00 00000000 00 00000000 00 00000000 00 00000000 00 00000000");
    // The capture has to be in place before the read, because the refusal is visible only as a
    // logged error and not as an exception.
    engine::LogCapture capture;
    RwBinaryReader reader(bytes);
    const engine::Mesh mesh = BinaryReader_Extend::ReadMesh(reader);
    // Only the triangle list is refused; the vertex read before it stays.
    EXPECT_EQ(mesh.VertexCount(), 1);
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "out of bounds"), 1u);
}

TEST(MeshRecord, Transforms) {
    engine::Player player;
    engine::Transform* source = engine::GameObject::Create("source")->GetTransform();
    // Position, rotation and scale all differ from a new transform's values, so a part that is not
    // restored shows up in the target.
    source->SetPositionAndRotation({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
    source->SetLocalScale({2, 2, 2});
    const Bytes bytes = Written([&](RwBinaryWriter& w) { BinaryWriter_Extend::Write(w, source); });
    // Ten floats of four bytes: three for the position, four for the rotation and three for the
    // scale.
    ASSERT_EQ(bytes.size(), 40u);

    engine::Transform* target = engine::GameObject::Create("target")->GetTransform();
    RwBinaryReader reader(bytes);
    BinaryReader_Extend::Read(reader, target);
    EXPECT_EQ(target->Position(), source->Position());
    EXPECT_EQ(target->Rotation(), source->Rotation());
    EXPECT_EQ(target->LocalScale(), source->LocalScale());

    try {
        Written([](RwBinaryWriter& w) {
            // The cast gives overload resolution a pointer type to work with.
            BinaryWriter_Extend::Write(w, static_cast<const engine::Transform*>(nullptr));
        });
        ADD_FAILURE() << "null transform written";
    } catch (const Rw::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
    RwBinaryReader again(bytes);
    try {
        BinaryReader_Extend::Read(again, static_cast<engine::Transform*>(nullptr));
        ADD_FAILURE() << "null transform read";
    } catch (const Rw::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "transform");
    }
    EXPECT_EQ(again.Offset(), 0u);  // nothing was read
}

TEST(MeshRecord, TextAssetToMesh) {
    const Bytes bytes = Hex(kTriangleRecord);
    // The asset's bytes are the bare mesh record, with no header in front of it.
    const engine::TextAsset asset("area", bytes);
    EXPECT_EQ(VexaLib::TextAsset_Extend::ToMesh(&asset).Triangles(), (std::vector<int>{0, 1, 2}));
    try {
        VexaLib::TextAsset_Extend::ToMesh(nullptr);
        ADD_FAILURE() << "null asset read";
    } catch (const Rw::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "textAsset");
    }
}

}  // namespace
