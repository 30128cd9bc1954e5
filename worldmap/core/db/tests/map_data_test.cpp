// The world-map database file against the golden files of write_golden.py (struct, from the
// byte layouts): equal bytes both ways, the twelve waits of the reader, and bad sections.

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "config/map_formation.h"
#include "foundation/base/argument_exception.h"
#include "platform/core/player.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/db/tests/mapdb_fixture.h"

namespace {

using namespace Game::DB;
using mapdbtest::Bytes;
using mapdbtest::Golden;
using mapdbtest::Records;

// The pointer check comes first and uses ASSERT, which leaves this helper before a null table is
// dereferenced. It returns only from the helper, so the calling test goes on.
void ExpectSameTables(const map_data& a, const map_data& b) {
    ASSERT_TRUE(a.slots && b.slots && a.obstacles && b.obstacles && a.roads && b.roads && a.blocks &&
                b.blocks && a.areaColors && b.areaColors && a.visions && b.visions);
    EXPECT_EQ(Records(*a.slots), Records(*b.slots));
    EXPECT_EQ(Records(*a.obstacles), Records(*b.obstacles));
    EXPECT_EQ(Records(*a.roads), Records(*b.roads));
    EXPECT_EQ(Records(*a.blocks), Records(*b.blocks));
    EXPECT_EQ(Records(*a.areaColors), Records(*b.areaColors));
    EXPECT_EQ(Records(*a.visions), Records(*b.visions));
}

// Regenerates the files in a scratch directory and compares them byte for byte, which catches a
// script changed without its output. It needs python3 on the path.
TEST(MapDataGolden, TheScriptStillWritesTheCommittedFiles) {
    engine::test::ScratchDir dir;
    const std::string command = "python3 '" + std::string(engine::test::TestDataDir()) +
                                "/write_golden.py' '" + dir.Path().string() + "'";
    // After a failed run there may be no files to compare, so the test stops here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"golden.bytes", "odd.bytes", "empty.bytes", "dup_raw.bytes", "dup_slot.bytes",
                             "grid.bytes", "formation.bytes"})
        EXPECT_EQ(mapdbtest::ReadGolden(dir / name), Golden(name)) << name;
}

// Checks writer and reader separately, since a matching mistake in both would survive a plain
// round trip: the built tables must give the golden bytes, and the golden bytes must give equal
// tables.
TEST(MapDataGolden, OurWriterGivesTheScriptsBytesAndEachReadsTheOther) {
    const map_data built = mapdbtest::GoldenTables();
    EXPECT_EQ(built.WriteData(), Golden("golden.bytes"));
    map_data read;
    read.ReadDatasNow(Golden("golden.bytes"));
    ExpectSameTables(read, built);
    EXPECT_EQ(read.WriteData(), Golden("golden.bytes"));
    EXPECT_EQ(read.slots->Item(4).relatedSlotId, std::vector<std::int32_t>{}) << "no related slots: count 0";
}

TEST(MapDataGolden, PaddingAndATrailingObstacleByteAreIgnored) {
    map_data read;
    read.ReadDatasNow(Golden("odd.bytes"));  // colour padding AB CD EF, a 35-byte obstacle section
    // 35 bytes hold two whole 17-byte obstacles, with 1 byte left over.
    EXPECT_EQ(read.obstacles->Count(), 2u);
    ExpectSameTables(read, mapdbtest::GoldenTables());
    EXPECT_EQ(read.WriteData(), Golden("golden.bytes"))
        << "padding is written as zero, the tail byte dropped";
}

TEST(MapDataGolden, RoadDistanceIsNotStored) {
    map_data built = mapdbtest::GoldenTables();
    map_road road = built.roads->Item(120005);
    road.distance = 5.0f;
    // The new table holds just the changed road. The bytes still match, so this is also the only
    // road in the golden file.
    built.roads = mapdbtest::TableOf<map_road_tb>(std::vector<map_road>{road});
    EXPECT_EQ(built.WriteData(), Golden("golden.bytes"));
    map_data read;
    read.ReadDatasNow(built.WriteData());
    // The reader never sets the distance, so it comes back as the default and not as 5.
    EXPECT_EQ(read.roads->Item(120005).distance, 0.0f);
}

// The empty file is 36 bytes: six 4-byte lengths, and a 4-byte zero count in each of the three
// counted sections.
TEST(MapDataGolden, EmptyTablesAreFourBytesCountedAndZeroRaw) {
    map_data read;
    read.ReadDatasNow(Golden("empty.bytes"));
    // Counts cannot be negative, so a sum of 0 means that each table is empty.
    EXPECT_EQ(read.slots->Count() + read.obstacles->Count() + read.roads->Count() + read.blocks->Count() +
                  read.areaColors->Count() + read.visions->Count(),
              0u);
    EXPECT_EQ(read.WriteData(), Golden("empty.bytes"));
    EXPECT_EQ(map_data{}.WriteData(), Golden("empty.bytes")) << "tables never read count as empty";
}

// These sizes are part of the file format, so a layout change that alters one breaks existing
// files.
TEST(MapDataGolden, RecordImageSizes) {
    EXPECT_EQ(map_obstacle::ByteLayout.size, 17u);
    EXPECT_EQ(AreaColor::ByteLayout.size, 8u);
    EXPECT_EQ(map_vision::ByteLayout.size, 23u);
    EXPECT_EQ(gridInfo::ByteLayout.size, 11u);
    EXPECT_EQ(map_formation::ByteLayout.size, 19u);
}

// The two forms treat a repeated key differently: a raw table keeps the first record, a counted
// one refuses the whole section.
TEST(MapDataGolden, DuplicateKeys) {
    map_data raw;
    raw.ReadDatasNow(Golden("dup_raw.bytes"));
    ASSERT_EQ(raw.obstacles->Count(), 1u);
    EXPECT_EQ(raw.obstacles->Item(7).res, 1) << "the first raw record of a key wins";

    map_data counted;
    try {
        counted.ReadDatasNow(Golden("dup_slot.bytes"));
        FAIL() << "a repeated counted key must fail";
    } catch (const MapDataException& e) {
        EXPECT_EQ(e.Table(), "slots");
        // The slots body starts at byte 4, right after its length; build errors give the offset of
        // the body, not that of the repeated record.
        EXPECT_EQ(e.Offset(), 4u);
    }
    EXPECT_EQ(counted.slots, nullptr);
}

// Bad section lengths fail naming the table and the offset of the length, before any copy.
TEST(MapDataGolden, BadSectionsNameTableAndOffset) {
    const Bytes golden = Golden("golden.bytes");
    // The slots section is a 4-byte length and a 64-byte body, which puts the obstacles length at
    // byte 68.
    const std::size_t obstaclesAt = 4 + 64;  // after the slots section
    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t length;
        std::string table;
        std::size_t offset;
    };
    // Length errors report the offset of the length itself (68), while a table that fails to build
    // reports the start of its body (4).
    const Case cases[] = {
        {"below zero", obstaclesAt, -1, "obstacles", obstaclesAt},
        {"past the end", obstaclesAt, 1 << 30, "obstacles", obstaclesAt},
        {"slots count past its section", 0, 3, "slots", 4},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the damage of one does not reach the next.
        Bytes bytes = golden;
        if (std::string(c.what) == "slots count past its section") {
            // The section length stays a valid 64, so the reader gets as far as building the
            // table, where 1000 records cannot fit in the 60 bytes after the count.
            const std::uint32_t count = 1000;
            std::memcpy(bytes.data() + 4, &count, 4);
        } else {
            std::memcpy(bytes.data() + c.at, &c.length, 4);
        }
        map_data read;
        try {
            read.ReadDatasNow(bytes);
            ADD_FAILURE() << c.what;
        } catch (const MapDataException& e) {
            EXPECT_EQ(e.Table(), c.table) << c.what;
            EXPECT_EQ(e.Offset(), c.offset) << c.what;
            EXPECT_NE(std::string(e.what()).find("table " + c.table + " at byte "), std::string::npos)
                << e.what();
        }
        // Holds for the slots case too, as reading stops at the first failure and does not get to
        // the obstacles.
        EXPECT_EQ(read.obstacles, nullptr) << c.what << ": a failed table is never stored";
    }
    // The file cut inside a section length.
    map_data cut;
    // A cut at 70 keeps the whole slots section but only 2 of the 4 bytes of the obstacles length
    // at 68.
    EXPECT_THROW(cut.ReadDatasNow(Bytes(golden.begin(), golden.begin() + 70)), MapDataException);
    EXPECT_NE(cut.slots, nullptr) << "tables built before the failure stay";
    // Three bytes are left, one too few for an int32.
    EXPECT_THROW(map_data::ReadBytes(golden, golden.size() - 3), MapDataException);
    EXPECT_EQ(map_data::ReadBytes(golden, 0), 64);
}

TEST(MapDataGolden, WriterRefusesListsOver65535AndWritesNothing) {
    map_block block;
    block.id = 1;
    block.obstacleIds = {1};
    // One entry over the limit, while obstacleIds stays valid, so the refusal can only come from
    // the road ids.
    block.roadIds.assign(65536, 7);
    map_road road = mapdbtest::Road(5, std::vector<engine::Vector3>(65536));
    map_slot slot = mapdbtest::Slot(2, 1, 0, 0, 0, 0, 0, 0, std::vector<std::int32_t>(70000, 1));
    // Takes the record through its interface, so one check serves all three types. The flush comes
    // before the look at the buffer, so that bytes still held by the writer would show up.
    const auto refused = [](const VexaLib::Data::IBinaryReadWriter& record) {
        Bytes out;
        Rw::Serialize::RwBinaryWriter w(out);
        EXPECT_THROW(record.Writer(w), Rw::ArgumentException);
        w.Flush();
        EXPECT_TRUE(out.empty()) << "a refused record writes nothing";
    };
    refused(block);
    refused(road);
    refused(slot);
    // Exactly at the limit, the largest count that 16 bits can hold.
    block.roadIds.resize(65535);
    Bytes out;
    Rw::Serialize::RwBinaryWriter w(out);
    block.Writer(w);
    w.Flush();
    // The id takes 4 bytes, the count 2, the road ids 65535 * 4 = 262140, the second count 2 and
    // the one obstacle id 2, together 262150.
    EXPECT_EQ(out.size(), 4u + 2 + 65535 * 4 + 2 + 2) << "65535 entries still fit";
}

// --- the reader on the player ---

engine::Coroutine ReadOnPlayer(map_data* data, Bytes bytes, bool* done, std::string* error) {
    try {
        // An error from a later frame comes out of this co_await, and done is set in either case,
        // so the frame loops can end. The pointers must stay valid until then.
        co_await data->ReadDatas(std::move(bytes));
    } catch (const MapDataException& e) {
        *error = e.what();
    }
    *done = true;
}

TEST(MapDataReadDatas, TwelveWaitsOneStepATurnAndEachTableStoredAsBuilt) {
    engine::Player player;
    map_data data;
    bool done = false;
    std::string error;
    player.Coroutines().Start(nullptr, ReadOnPlayer(&data, Golden("golden.bytes"), &done, &error));
    EXPECT_EQ(data.slots, nullptr) << "the first step waits";
    int frames = 0;
    bool slotsBeforeObstacles = false;
    // The cap of 100 frames makes a routine that never finishes fail the test instead of hanging
    // it.
    while (!done && frames < 100) {
        player.RunFrame();
        ++frames;
        // Looking between frames finds the slots alone: they are built in frame 2 and the
        // obstacles in frame 4.
        if (data.slots && !data.obstacles) slotsBeforeObstacles = true;
    }
    EXPECT_TRUE(done);
    // Six sections with two waits each, and one wait ends in each frame.
    EXPECT_EQ(frames, 12);
    EXPECT_TRUE(slotsBeforeObstacles);
    EXPECT_EQ(error, "");
    ExpectSameTables(data, mapdbtest::GoldenTables());
}

TEST(MapDataReadDatas, AFailureReachesTheAwaitingRoutine) {
    engine::Player player;
    map_data data;
    bool done = false;
    std::string error;
    Bytes bytes = Golden("golden.bytes");
    // The obstacles body starts at 72, so only 28 bytes remain for its 34, and the length check
    // fails naming byte 68.
    bytes.resize(100);  // inside the obstacles section
    player.Coroutines().Start(nullptr, ReadOnPlayer(&data, bytes, &done, &error));
    for (int i = 0; i < 20 && !done; ++i)
        player.RunFrame();
    EXPECT_TRUE(done);
    EXPECT_NE(error.find("table obstacles at byte 68"), std::string::npos) << error;
    // The slots section lies wholly before the cut, so its table was stored and outlasts the
    // error.
    EXPECT_NE(data.slots, nullptr);
    EXPECT_EQ(data.obstacles, nullptr);
}

}  // namespace
