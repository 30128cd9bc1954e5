// Table files written by the separate python codec (config/tests/data/tablecodec.py) from the
// schema files alone: our Readers read them, and our Writers give the same bytes back.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/era.h"
#include "config/generated/records/salesPack.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/table_json.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"

namespace {

using nlohmann::json;

// The codec's bytes for `rows` of `table`; fails the test when the codec does.
std::vector<std::uint8_t> CodecBytes(const std::string& table, const json& rows) {
    engine::test::ScratchDir dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before python opens it.
    std::ofstream(dir / "rows.json") << rows.dump();
    const std::string src = engine::test::SourceDir();
    // The single quotes keep a path with spaces as one word for the shell.
    const std::string cmd = "python3 '" + src + "/config/tests/data/tablecodec.py' --schema-dir '" + src +
                            "/config/schema' --table " + table + " --rows '" + (dir / "rows.json").string() +
                            "' --out '" + (dir / "out.bytes").string() + "'";
    // An EXPECT, because a gtest ASSERT cannot be used in a function that returns a value; the
    // caller stops on empty bytes instead.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir / "out.bytes", std::ios::binary);
    // Stream buffer iterators copy the raw bytes, where formatted input would skip those that look
    // like white space. If the file could not be opened the result is empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TableCodec, NobleEraAndSalesPackFromTheSchemaFiles) {
    struct Case {
        const char* table;
        const char* rows;
    };
    // The rows mix left-out columns, empty strings and arrays, a null row, text outside ASCII, the
    // largest int32 and a number far beyond the range of a float.
    const Case cases[] = {
        {"noble", R"([{"Id": 1, "name": 1001, "exp": 500, "exptotal": 500, "reward": "1001|100;1002|5",
                       "freegold": 3, "dailyReward": "1001|10", "shopiddev": 9001, "shopidprod": 9101,
                       "commodityimage": "vip_1", "commoditystarttime": -1, "sub_city_max": 2,
                       "vip_label": "贵族1"},
                      null,
                      {"Id": 2, "name": 1002, "towerNumber": 2147483647, "vip_label": ""}])"},
        {"era", R"([{"id": 1, "eraName": "春秋", "eraTime": 86400, "prestigeNum": 3, "baseBuffNum": 2,
                     "baseBuff": [101, 102], "baseBuff2": [], "baseBuff3": [-7], "policybuffNum": 1,
                     "policyBuff": [201], "policyBuff2": [202, 203, 204], "BGM": [5], "seasonEffect": 4},
                    {"id": 2}])"},
        {"salesPack", R"([{"Id": 1, "grouptype": "1|2", "sort": 1.5, "shopiddev": 7, "shopidprod": 8,
                           "menuid": "m1", "pic": "pack_1", "name": "超值礼包", "describe": "每日限购"},
                          {"Id": 2, "sort": -0.1}, {"Id": 3, "sort": 1e300}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const json rows = json::parse(c.rows);
        const auto bytes = CodecBytes(c.table, rows);
        ASSERT_FALSE(bytes.empty());
        const TableDescriptor* d = FindTable(c.table);
        ASSERT_NE(d, nullptr);
        auto table = d->Read(bytes);
        // Null rows are part of the count: noble has three rows, of which two are records.
        ASSERT_EQ(table->RowCount(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TableData* row = table->RowAt(i);
            if (rows[i].is_null()) {
                // A null row must come back as a null pointer, not as a record full of defaults.
                EXPECT_EQ(row, nullptr) << i;
                continue;
            }
            ASSERT_NE(row, nullptr) << i;
            json back = TableJson::RecordToJson(*row);
            // Only the columns that the row names are compared here, since the record's JSON also
            // holds the defaulted ones. A column name the record lacks makes at() throw.
            for (auto it = rows[i].begin(); it != rows[i].end(); ++it)
                EXPECT_EQ(back.at(it.key()), it.value()) << "row " << i << " " << it.key();
        }
        // Covers what the loop above leaves out: a wrong default in an unnamed column would change
        // the bytes.
        EXPECT_EQ(TableIO::WriteTableFile(*table), bytes);
    }

    // Typed spot checks of the columns that sit oddly in their rows.
    auto sales = FindTable("salesPack")
                     ->Read(CodecBytes("salesPack", json::parse(R"([{"sort": 0.1, "shopiddev": 3}])")));
    // The cast is unchecked and relies on the lookup by the same table name. The reference points
    // into the loaded table, so sales has to outlive it.
    const auto& pack = *static_cast<salesPackSerialize&>(*sales).msalesPacks.at(0);
    // Exact equality holds only if the value stays a double all the way; passing through a float
    // would give about 0.1000000015.
    EXPECT_EQ(pack.sort, 0.1);
    EXPECT_EQ(pack.shopiddev, 3);
    auto eras = FindTable("era")->Read(
        CodecBytes("era", json::parse(R"([{"baseBuff3": [1, 2], "policybuffNum": 6}])")));
    const auto& e = *static_cast<eraSerialize&>(*eras).meras.at(0);
    EXPECT_EQ(e.baseBuff3, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(e.policybuffNum, 6);
    // The row does not name this column, so it must be empty and must not pick up elements from
    // the arrays beside it.
    EXPECT_TRUE(e.policyBuff3.empty());
}

}  // namespace
