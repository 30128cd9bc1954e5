// The mapdb program: JSON to the golden database, its dump, and refusals that write nothing.

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/db/tests/mapdb_fixture.h"

namespace {

// A code of -1 means that the shell did not exit normally.
struct MapdbRun {
    int code;
    std::string output;  // stdout and stderr
};

// The arguments reach the shell as they stand, which is why the callers put single quotes around
// paths.
MapdbRun RunMapdb(const std::string& args) {
    const std::string command =
        (std::string(engine::test::BinaryDir()) + "/tools/mapdb/mapdb") + " " + args + " 2>&1";
    MapdbRun run{0, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    // The pipe is drained to its end before pclose, so a long dump cannot stall on a full pipe or
    // be cut off while it is still writing.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // The status from pclose is packed and has to be unpacked. A shell that cannot find the
    // program exits with 127, so a non-zero code alone does not prove a refusal; the failure tests
    // look for the message too.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The tables of the golden file, as the JSON source.
const char* const kGoldenSource = R"({
  "slots": [
    {"id": 3, "type": 1, "res": 513, "subtype": 4, "citySlotId": 9, "cx": 1.5, "cy": -2.0, "nameId": 100, "relatedSlotId": [4, 5]},
    {"id": 4, "type": 2, "res": 7, "subtype": 13, "cx": 20.25, "cy": 30.5}
  ],
  "obstacles": [
    {"id": 7, "res": 9201, "type": 3, "cx": 10.5, "cy": 20.0, "angle": 90},
    {"id": 8, "res": 9202, "type": 1, "cx": -1.0, "cy": 0.25, "angle": 359}
  ],
  "roads": [{"id": 120005, "RoadScale": 1, "width": 2.5, "height": 3.0, "center": [1.0, 0.0, -2.0],
             "PathPosition": [[0.0, 45.0, 1.0], [2.0, 90.0, 3.0]]}],
  "blocks": [{"id": 12, "roadIds": [3, 9], "obstacleIds": [1, 2, 5]}],
  "areaColors": [{"id": 1, "Color": [255, 0, 0, 128]}, {"id": 2, "Color": [0, 255, 0, 255]}],
  "visions": [{"id": 6, "x": 1.0, "z": 2.0, "width": 30.0, "height": 40.0, "fogType": 1, "areaId": 2, "isvision": 1}]
})";

// Goes round once: JSON to a file that must equal the golden bytes exactly, then that same file
// through dump.
TEST(MapdbTool, BuildWritesTheGoldenFileAndDumpReadsIt) {
    engine::test::ScratchDir dir;
    const auto src = dir.Write("map.json", kGoldenSource);
    const auto out = dir / "map.bytes";
    const MapdbRun build = RunMapdb("build '" + src.string() + "' '" + out.string() + "'");
    // Fatal on failure, since the steps below need the file that this build writes.
    ASSERT_EQ(build.code, 0) << build.output;
    EXPECT_EQ(mapdbtest::ReadGolden(out), mapdbtest::Golden("golden.bytes"));
    const MapdbRun dump = RunMapdb("dump '" + out.string() + "' --records");
    EXPECT_EQ(dump.code, 0);
    // The newline is part of the match, so a count such as 20 would not pass for 2.
    EXPECT_NE(dump.output.find("slots 2\n"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find(R"({"id":12,"roadIds":[3,9],"obstacleIds":[1,2,5]})"), std::string::npos);
    EXPECT_NE(dump.output.find("visions 1\n"), std::string::npos);
}

TEST(MapdbTool, ABadFileExitsNonZeroNamingTableAndOffset) {
    engine::test::ScratchDir dir;
    auto bytes = mapdbtest::Golden("golden.bytes");
    // The cut leaves 100 bytes. The expected report places obstacles at byte 68, so slots still
    // reads whole and 32 bytes remain for the table that fails.
    bytes.resize(100);
    const auto file = dir.Write("cut.bytes", std::string(bytes.begin(), bytes.end()));
    const MapdbRun dump = RunMapdb("dump '" + file.string() + "'");
    EXPECT_NE(dump.code, 0);
    EXPECT_NE(dump.output.find("table obstacles at byte 68"), std::string::npos) << dump.output;
}

TEST(MapdbTool, RefusalsWriteNothing) {
    engine::test::ScratchDir dir;
    // The innermost braces hold key and value pairs and become an object; the pair around them
    // makes a one-element array, giving {"blocks": [{"id": 1, "roadIds": [...]}]}. The list has
    // 65536 entries, one more than a 16-bit count can hold.
    nlohmann::json big = {{"blocks", {{{"id", 1}, {"roadIds", std::vector<int>(65536, 3)}}}}};
    struct Case {
        const char* what;
        std::string source;
        const char* message;
    };
    // Each message is the part of the output that shows the refusal came for the intended reason:
    // the limit, the path of the field, or the table. The type 300 does not fit the single byte,
    // which ends at 255.
    const Case cases[] = {
        {"a list over 65535", big.dump(), "65535"},
        {"a byte out of range", R"({"slots": [{"id": 1, "type": 300}]})", "slots[0].type"},
        {"a repeated raw id", R"({"visions": [{"id": 1}, {"id": 1}]})", "visions"},
    };
    for (const Case& c : cases) {
        const auto src = dir.Write("bad.json", c.source);
        // The cases share one output name, so a file left behind by one of them would also fail
        // those after it.
        const auto out = dir / "bad.bytes";
        const MapdbRun build = RunMapdb("build '" + src.string() + "' '" + out.string() + "'");
        EXPECT_NE(build.code, 0) << c.what;
        EXPECT_NE(build.output.find(c.message), std::string::npos) << c.what << ": " << build.output;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
}

// Cells are numbered row by row: with width 4, cell (3, 2) is 2 * 4 + 3 = 11 and cell (0, 1) is 1
// * 4 + 0 = 4, the first number of each expected string. Cell (0, 1) is not listed under "tiles"
// and takes its element types from "tile".
TEST(MapdbTool, GridTilesAreKeyedByCell) {
    engine::test::ScratchDir dir;
    const auto src = dir.Write("grid.json", R"({"width": 4, "height": 3, "tile": {"elementType": [1, 1, 1]},
        "tiles": [{"x": 3, "y": 2, "maskId1": 2, "elementType": [2, 1, 1]}]})");
    const auto out = dir / "grid.txt";
    ASSERT_EQ(RunMapdb("grid '" + src.string() + "' '" + out.string() + "'").code, 0);
    const auto bytes = mapdbtest::ReadGolden(out);
    // Twelve cells (4 by 3) of 11 bytes each; checked before the table is built over these bytes.
    ASSERT_EQ(bytes.size(), 12u * 11);
    Game::DB::gridInfo_tb grid(bytes, {4, 3}, 0, bytes.size());
    EXPECT_EQ(grid.Item(3, 2).ToString(), "11,2,0,0,0,2,1,1");
    EXPECT_EQ(grid.Item(0, 1).ToString(), "4,0,0,0,0,1,1,1");
}

}  // namespace
