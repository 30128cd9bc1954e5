// Keyed byte tables in both forms (map_formation, the terrain grid and the world map's record shapes), the
// byte helpers of the map records, and the mesh bytes. Only SerializeException may come out (and the
// ArgumentException of a key repeated in the counted form); a table
// or mesh that was read writes back to bytes that read and write the same again.
#include <cstring>
#include <functional>

#include "config/abstract_byte_table.h"
#include "config/binary_util.h"
#include "config/map_formation.h"
#include "config/tests/map_records_fixture.h"
#include "foundation/base/argument_exception.h"
#include "foundation/serialize/binary_reader_extend.h"
#include "foundation/serialize/binary_writer_extend.h"
#include "foundation/serialize/serialize_exception.h"
#include "fuzz/fuzz_common.h"
#include "worldmap/core/db/grid_info.h"

namespace {

using Game::DB::BinaryUtil;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeException;
using VexaLib::Data::AbstractByteTable;
using VexaLib::Data::ByteTableForm;

// Gives the record shapes a constructor that takes the bytes alone, with the form fixed by the
// type. TableBytes depends on that shape of constructor for the tables that are not FormationTable
// or GridTable.
template <class TKey, class TValue, ByteTableForm Form>
class Table : public AbstractByteTable<TKey, TValue> {
public:
    // The table is read from the whole span: offset 0, length data.size().
    explicit Table(std::span<const std::uint8_t> data)
        : AbstractByteTable<TKey, TValue>(data, 0, data.size(), Form) {}
};
using FormationTable = Game::DB::map_formation_tb;
using GridTable = Game::DB::gridInfo_tb;
using AreaColorTable = Table<std::uint8_t, maptest::AreaColor, ByteTableForm::Raw>;
using SlotTable = Table<std::int32_t, maptest::map_slot, ByteTableForm::Counted>;
using BlockTable = Table<std::int32_t, maptest::map_block, ByteTableForm::Counted>;

// kModes is the number of modes and has to stay last. The selector byte is reduced by it, so a 9
// gives 9 % 7 = 2, AreaColor. Reordering the modes changes what inputs already saved in a corpus
// mean.
enum Mode : std::uint8_t { Formation, Grid, AreaColor, Slot, Block, Helpers, Mesh, kModes };

// Reads a table of type T from the bytes and returns what it writes. Exceptions of the read pass
// to the caller.
template <class T>
fuzz::Bytes TableBytes(std::span<const std::uint8_t> data) {
    // FormationTable and GridTable are built from data, offset and length, the local Table from
    // the span alone. With if constexpr the branch not taken is dropped for that T, so it need not
    // compile; a plain if would need both constructors.
    if constexpr (std::is_same_v<T, FormationTable> || std::is_same_v<T, GridTable>) {
        return T(data, 0, data.size()).GetBytes();
    } else {
        return T(data).GetBytes();
    }
}

// The byte helpers in turn until the bytes run out: every list they read writes back the same.
fuzz::Bytes HelperBytes(std::span<const std::uint8_t> data) {
    RwBinaryReader r(data);
    fuzz::Bytes out;
    RwBinaryWriter w(out);
    // The helper is chosen by position, not by the data. The output therefore holds its values in
    // the same cycle, and a second pass reads each with the helper that wrote it. The loop ends
    // when no bytes remain or a reader throws.
    for (int i = 0; r.Remaining() > 0; ++i) {
        switch (i % 5) {
            case 0:
                BinaryUtil::WriterInts(w, BinaryUtil::ReadInts(r));
                break;
            case 1:
                BinaryUtil::WriterIntList(w, BinaryUtil::ReadIntList(r));
                break;
            case 2:
                BinaryUtil::WriterUshortList(w, BinaryUtil::ReadUshortList(r));
                break;
            case 3:
                BinaryUtil::WriterVector3List(w, BinaryUtil::ReadVector3List(r));
                break;
            default:
                BinaryUtil::WriterVector3(w, BinaryUtil::ReadVector3(r));
        }
    }
    // Flushed before the return, so that whatever the writer may still hold is in the result; its
    // destructor runs only after the return value is made.
    w.Flush();
    return out;
}

// Reads one mesh and returns its written form. Bytes after the mesh are not looked at, so the
// output can be shorter than the input.
fuzz::Bytes MeshBytes(std::span<const std::uint8_t> data) {
    RwBinaryReader r(data);
    const engine::Mesh mesh = VexaLib::BinaryReader_Extend::ReadMesh(r);
    fuzz::Bytes out;
    RwBinaryWriter w(out);
    VexaLib::BinaryWriter_Extend::WriteMesh(w, &mesh);
    w.Flush();
    return out;
}

// One read and one write in the chosen mode. It catches nothing: the caller accepts a refusal of
// the input but not of bytes this function wrote.
fuzz::Bytes ReadAndWrite(std::uint8_t mode, std::span<const std::uint8_t> data) {
    switch (mode) {
        case Formation:
            return TableBytes<FormationTable>(data);
        case Grid:
            return TableBytes<GridTable>(data);
        case AreaColor:
            return TableBytes<AreaColorTable>(data);
        case Slot:
            return TableBytes<SlotTable>(data);
        case Block:
            return TableBytes<BlockTable>(data);
        case Helpers:
            return HelperBytes(data);
        // Only Mesh gets here, since the caller has reduced the mode below kModes.
        default:
            return MeshBytes(data);
    }
}

// Each seed is a selector byte and a body for that mode. Apart from the demo grid, the bodies come
// from the project's own writers, so they follow a change of the record layouts without edits
// here.
void Seeds(const fuzz::AddSeed& add) {
    Game::DB::map_formation f;
    f.armynumber = 3;
    f.x = -4;
    f.Formation = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The same record twice, so the table also meets a repeated key.
    add("formation",
        fuzz::WithSelector(Formation, VexaLib::SerializeHelp::StructArrayToBytes(std::vector{f, f})));
    std::vector<Game::DB::gridInfo> grid(2);
    grid[0].id = 7;
    grid[0].maskId1 = 1;
    grid[0].elementType = {5, 6, 7};
    grid[1].id = 8;
    grid[1].elementType = {0, 0, 0};
    add("grid", fuzz::WithSelector(Grid, VexaLib::SerializeHelp::StructArrayToBytes(grid)));
    // The demo terrain grid as the build writes it.
    const auto demoGrid = std::filesystem::path(fuzz::BinaryDir()) / "demo/Assets/Configs/gridInfo.txt";
    // The file exists only once the demo has been built; without it this seed is left out and the
    // others are still added.
    if (std::filesystem::exists(demoGrid))
        add("demo_grid", fuzz::WithSelector(Grid, fuzz::ReadFile(demoGrid)));
    std::vector<maptest::AreaColor> colors(2);
    colors[0].id = 1;
    colors[0].Color = {1, 2, 3, 4};
    colors[1].id = 2;
    add("area_color", fuzz::WithSelector(AreaColor, VexaLib::SerializeHelp::StructArrayToBytes(colors)));
    {
        fuzz::Bytes bytes;
        RwBinaryWriter w(bytes);
        // The counted form begins with the number of records, which has to match the two Writer
        // calls below.
        w.WriteUInt32(2);
        maptest::map_slot slot;
        slot.id = 1;
        slot.relatedSlotId = {4, 5};
        slot.Writer(w);
        // Only the id changes, so the keys differ while the second record repeats the related
        // slots 4 and 5.
        slot.id = 2;
        slot.Writer(w);
        w.Flush();
        add("slots", fuzz::WithSelector(Slot, bytes));
    }
    {
        fuzz::Bytes bytes;
        RwBinaryWriter w(bytes);
        w.WriteUInt32(1);
        maptest::map_block block;
        block.Writer(w);
        w.Flush();
        add("blocks", fuzz::WithSelector(Block, bytes));
    }
    {
        fuzz::Bytes bytes;
        RwBinaryWriter w(bytes);
        // These five writes follow the cycle of HelperBytes, cases 0 to 4 once each. In another
        // order the bytes would be read by the wrong helper.
        BinaryUtil::WriterInts(w, std::vector<std::int32_t>{1, -2});
        BinaryUtil::WriterIntList(w, std::vector<std::int32_t>{3});
        BinaryUtil::WriterUshortList(w, std::vector<std::uint16_t>{4, 5});
        BinaryUtil::WriterVector3List(w, std::vector<engine::Vector3>{{1, 2, 3}});
        BinaryUtil::WriterVector3(w, {4, 5, 6});
        w.Flush();
        add("helpers", fuzz::WithSelector(Helpers, bytes));
    }
    engine::Mesh mesh;
    // The smallest useful mesh: one triangle over three vertices, with one UV pair for each vertex
    // in channel 0.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.SetUVs(0, {{0, 0}, {1, 0}, {0, 1}});
    fuzz::Bytes bytes;
    RwBinaryWriter w(bytes);
    VexaLib::BinaryWriter_Extend::WriteMesh(w, &mesh);
    w.Flush();
    add("mesh", fuzz::WithSelector(Mesh, bytes));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

// Reads the input, writes it, then reads and writes the result once more. Only the first pass is
// inside the try.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::uint8_t mode = selector % kModes;
    fuzz::Bytes written;
    try {
        written = ReadAndWrite(mode, rest);
    } catch (const SerializeException&) {
        return 0;
    } catch (const Rw::ArgumentException&) {
        return 0;
    }
    // The second output is compared with the first, not with the input, which may hold bytes the
    // reader ignores or writes in another way. A table that refuses its own output throws here,
    // outside the try, and that ends the run as a failure too.
    if (ReadAndWrite(mode, written) != written)
        fuzz::Fail("bytes written from a read do not read back the same");
    return 0;
}
