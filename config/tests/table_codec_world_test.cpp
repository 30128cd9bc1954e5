// World table files written by the independent python encoder (tests/data/tablecodec.py, which
// knows only the schema files): the loader reads them to the rows given, and the Writers write
// the same bytes back.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/tests/hex_bytes.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

// The caller owns the directory and shares it between calls; files named after the table keep the
// cases apart.
Bytes Encode(const engine::test::ScratchDir& dir, const std::string& table, const json& rows) {
    const auto in = dir.Write(table + ".json", rows.dump());
    const auto out = dir / (table + ".bytes");
    const std::string command = "python3 '" + std::string(engine::test::TestDataDir()) +
                                "/tablecodec.py' --schema-dir '" + std::string(engine::test::SourceDir()) +
                                "/config/schema' --table '" + table + "' --rows '" + in.string() +
                                "' --out '" + out.string() + "'";
    // Reports a failure but goes on, as this function has to return a value; the test then stops
    // on an empty file.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::string bytes = engine::test::ScratchDir::Read(out);
    return {bytes.begin(), bytes.end()};
}

// The rows are held as parsed JSON because they are used three times: for the encoder, for the
// column comparison and for our own compiler.
struct WorldCodecCase {
    const char* table;
    json rows;
    const char* hex;  // the whole file where the case fixes it, else empty
};

TEST(TableCodec, WorldRowsFromTheSchemaAloneReadAndWriteBackTheSameBytes) {
    // In the fixed files 2.5 is 00002040, a float with its low byte first. The powerMax of
    // 4294967296 is 2 to the power 32, so its low four bytes are zero and a 32-bit column would
    // lose it. The eight zero bytes before it show that left-out columns are still written. Column
    // names such as offestPos must keep the schema's spelling.
    const WorldCodecCase cases[] = {
        {"map_village", json::array({{{"Id", 1}, {"cx", 2.5}, {"cy", -1.0}}}),
         "51 01000000 51 01000000 00002040 000080BF 1E"},
        {"map_fightSize", json::array({{{"Id", 2}, {"powerMax", 4294967296LL}, {"titleShow", 1.5}}}),
         "51 01000000 51 02000000 0000000000000000 0000000001000000 0000C03F 1E"},
        {"map_effect", json::array({{{"Id", 3}, {"Direction", {0, 1, 0}}, {"Url", "fx/火"}}}), ""},
        {"worldMapGuide", json::array({{{"Id", 4}, {"offestPos", {1, 0.5}}, {"tiggerBeforeCmds", "1|2_3"}}}),
         ""},
        {"map_skill",
         json::array(
             {{{"Id", 5}, {"BasicsDamage", 1.5}, {"SkillEffcet", "ab"}}, {{"Id", 6}, {"Duration", 1500}}}),
         ""},
        {"wildBuilding",
         json::array({{{"Id", 7}, {"ResId", {1, 2, 3}}}, {{"Id", 8}, {"ResId", json::array()}}}), ""},
        {"map_forceformation",
         json::array({{{"Id", 9}, {"soldierPos", {{1, 2, 3}, {4, 5, 6}}}, {"skillPos", {0, 0, 1}}}}), ""},
        {"cityBuilding",
         json::array(
             {{{"Id", 10}, {"Resources1Num", 0.5}, {"goldStorage", 5000000000LL}, {"ResId", "101|102"}}}),
         ""},
        {"new_subTask_wm", json::array({{{"id", 11}, {"taskText", "任务"}}, nullptr}), ""},
    };
    engine::test::ScratchDir dir;
    for (const WorldCodecCase& c : cases) {
        SCOPED_TRACE(c.table);
        const TableDescriptor* table = FindTable(c.table);
        ASSERT_NE(table, nullptr);
        const Bytes file = Encode(dir, c.table, c.rows);
        ASSERT_FALSE(file.empty());
        // Cases without fixed bytes still have to agree between the encoder, the Readers and the
        // Writers.
        if (*c.hex) {
            EXPECT_EQ(file, configtest::Hex(c.hex));
        }

        auto read = table->Read(file);
        ASSERT_EQ(read->RowCount(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const TableData* row = read->RowAt(i);
            if (c.rows[i].is_null()) {
                EXPECT_EQ(row, nullptr) << "row " << i;
                continue;
            }
            ASSERT_NE(row, nullptr) << "row " << i;
            // Reads each named column through its getter, so no record header is needed here.
            // Plain equality works for the float columns because the fractions used, such as 0.5
            // and 2.5, are exact in binary.
            for (const auto& [name, value] : c.rows[i].items())
                EXPECT_EQ(table->record->FindColumn(name)->get(*row), value) << "row " << i << " " << name;
        }
        EXPECT_EQ(TableIO::WriteTableFile(*read), file) << "the Writers reproduce the file";
        // Compiles the JSON directly, without the table that was just read, so it also checks how
        // values are parsed.
        EXPECT_EQ(table->WriteJsonRows(c.rows, c.table), file) << "the table compiler agrees";
    }
}

}  // namespace
