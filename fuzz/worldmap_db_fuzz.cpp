// The world-map database file: a file that reads writes back to bytes that read into the same
// tables and write the same bytes again. Only MapDataException may come out of the reader.
#include <cstring>

#include "config/serialize_help.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "fuzz/fuzz_common.h"
#include "worldmap/core/db/map_data.h"

namespace {

using Game::DB::map_data;

// Lays out a body as a uint32 record count followed by each record through its own Writer, in list
// order. For the "slots" seed that is the count 2, then slot 3, then slot 4.
fuzz::Bytes CountedBody(const std::vector<const VexaLib::Data::IBinaryReadWriter*>& records) {
    fuzz::Bytes bytes;
    Rw::Serialize::RwBinaryWriter w(bytes);
    w.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const auto* r : records)
        r->Writer(w);
    w.Flush();
    return bytes;
}

template <class Table>
std::unique_ptr<Table> MapTable(const fuzz::Bytes& body) {
    return std::make_unique<Table>(body, 0, body.size());
}

void Seeds(const fuzz::AddSeed& add) {
    using namespace Game::DB;
    add("empty_map", map_data{}.WriteData());
    map_slot slot;
    slot.id = 3;
    slot.type = 1;
    slot.subtype = 13;
    slot.relatedSlotId = {4, 5};
    // Sets nothing but its id, so the "slots" seed holds one filled record and one left at its
    // defaults.
    map_slot plain;
    plain.id = 4;
    map_road road;
    road.id = 120005;
    road.PathPosition = {{1, 2, 3}, {4, 5, 6}};
    map_block block;
    block.id = 12;
    block.roadIds = {120005};
    block.obstacleIds = {7};
    map_obstacle obstacle{};
    obstacle.id = 7;
    obstacle.res = 9201;
    AreaColor color;
    color.id = 1;
    color.Color = {255, 0, 0, 255};
    map_vision vision{};
    vision.id = 6;
    vision.width = 30;

    map_data one;
    one.slots = MapTable<map_slot_tb>(CountedBody({&slot, &plain}));
    add("slots", one.WriteData());
    // Starting again from a fresh map_data drops the table set before, so each of these seeds
    // carries a single table and exercises that table's reader by itself.
    one = map_data{};
    one.obstacles =
        MapTable<map_obstacle_tb>(VexaLib::SerializeHelp::StructArrayToBytes(std::vector{obstacle}));
    add("obstacles", one.WriteData());
    one = map_data{};
    one.roads = MapTable<map_road_tb>(CountedBody({&road}));
    add("roads", one.WriteData());
    one = map_data{};
    one.blocks = MapTable<map_block_tb>(CountedBody({&block}));
    add("blocks", one.WriteData());
    one = map_data{};
    one.areaColors = MapTable<AreaColor_tb>(VexaLib::SerializeHelp::StructArrayToBytes(std::vector{color}));
    add("area_colors", one.WriteData());
    one = map_data{};
    one.visions = MapTable<map_vision_tb>(VexaLib::SerializeHelp::StructArrayToBytes(std::vector{vision}));
    add("visions", one.WriteData());
    // The demo database as the build writes it.
    const auto demo =
        std::filesystem::path(fuzz::BinaryDir()) / "demo/Assets/Configs/Map/worldmap_clientdatas_v1.bytes";
    // The demo file is there only after a build has written it; without it the corpus is just the
    // seeds made above.
    if (std::filesystem::exists(demo)) add("demo", fuzz::ReadFile(demo));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

// Reads, writes, reads again and writes again. The first output is not compared with the input,
// only with the second output, so an input may be laid out differently from what the writer
// produces.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    map_data first;
    try {
        first.ReadDatasNow({data, size});
    } catch (const Game::DB::MapDataException&) {
        // A refusal is a valid outcome for arbitrary bytes. Another exception type is not caught
        // here and ends the run.
        return 0;
    }
    const fuzz::Bytes written = first.WriteData();
    map_data again;
    try {
        again.ReadDatasNow(written);
    } catch (const Game::DB::MapDataException& e) {
        // The same exception counts as a failure this time, because these bytes came from
        // WriteData.
        fuzz::Fail(std::string("a written database does not read: ") + e.what());
    }
    // Comparing bytes stands in for comparing tables, so a difference shows only if WriteData puts
    // it out.
    if (again.WriteData() != written) fuzz::Fail("the tables read back from a written database differ");
    return 0;
}
