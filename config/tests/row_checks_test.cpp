/*
 * Loads small tables made from JSON through the table manager and looks at what the row checks
 * write to the log. Each test that counts reports creates its log capture before loading, because
 * the reports are made during the load. The checks only report: rows with bad values stay in the
 * table unchanged, and null rows keep their place. The last tests cover a table that has no check
 * and a check handed a table of another type.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/heroTable.h"
#include "config/generated/records/wushenskill.h"
#include "config/generated/table_registry.h"
#include "config/row_checks.h"
#include "config/table_mgr.h"
#include "platform/base/debug_log.h"
#include "platform/io/text_asset.h"

namespace {

// The rows are first written as a table file and then loaded from that asset, so a test takes the
// same path through LoadTable as file data. The asset is named after the table with Serialize
// added, for example heroTableSerialize.
std::shared_ptr<TableDataBase> Load(TableID id, const nlohmann::json& rows) {
    const TableDescriptor* table = FindTable(id);
    EXPECT_NE(table, nullptr);
    const engine::TextAsset asset(std::string(table->name) + "Serialize",
                                  table->WriteJsonRows(rows, table->name));
    return TableMgr::Instance().LoadTable(asset, id);
}

TEST(RowChecks, AHeroTableLevelWithFrequencyZeroIsReportedOnceAndTheTableLoadsWhole) {
    engine::LogCapture log;
    auto table = Load(TableID::heroTable, nlohmann::json::parse(R"([
        {"Id": 6, "level": 1, "frequency": 500, "exp": 100},
        {"Id": 7, "level": 2, "frequency": 0, "exp": 200},
        null,
        {"Id": 8, "level": 3, "frequency": 250, "exp": 300}
    ])"));
    ASSERT_NE(table, nullptr);
    const auto& rows = dynamic_cast<heroTableSerialize&>(*table).mheroTables;
    // The null row counts too, which is why four entries are expected from three records.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1]->frequency, 0);  // kept as read
    EXPECT_EQ(rows[1]->exp, 200);
    // An ASSERT, because the next line takes the front of the captured lines and needs one to be
    // there.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    const std::string line = log.Lines().front().text;
    for (const char* part : {"\"heroTable\"", "Id 7", "\"frequency\"", ": 0"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
}

TEST(RowChecks, TeamSkillAttributesOutsideOneToSixAreReported) {
    engine::LogCapture log;
    auto table = Load(TableID::wushenskill, nlohmann::json::parse(R"([
        {"Id": 10, "attribute": 0}, {"Id": 11, "attribute": 1}, {"Id": 12, "attribute": 6},
        {"Id": 13, "attribute": 7}, {"Id": 14, "attribute": -2}
    ])"));
    ASSERT_EQ(dynamic_cast<wushenskillSerialize&>(*table).mwushenskills.size(), 5u);
    // The range includes both ends: 0, 7 and -2 are reported, while 1 and 6 pass.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(log.CountContaining("Id 10, column \"attribute\": 0"), 1u);
    EXPECT_EQ(log.CountContaining("Id 13, column \"attribute\": 7"), 1u);
    EXPECT_EQ(log.CountContaining("Id 14, column \"attribute\": -2"), 1u);
    // The comma closes the number, so that the text cannot match a longer Id such as 110.
    EXPECT_EQ(log.CountContaining("Id 11,"), 0u);
    EXPECT_EQ(log.CountContaining("Id 12,"), 0u);
}

TEST(RowChecks, ActionSkillSpeedsOfZeroThatActionsDivideByAreReported) {
    // 806 sprint and 701 teleport move by ShiftSpeed; 201, 205, 206 and 208 fly by BallSpeed.
    engine::LogCapture log;
    // Rows 31 and 32 each have a zero in the speed their action uses and a good value in the
    // other. Rows 33 and 34 leave out the speed they do not use, which stays 0 and must not be
    // reported. Row 36 has both at zero, but type 301 divides by neither.
    auto table = Load(TableID::Arpg_Skill, nlohmann::json::parse(R"([
        {"ID": 31, "ReleaseType": 806, "ShiftDis": 600, "ShiftSpeed": 0, "BallSpeed": 900},
        {"ID": 32, "ReleaseType": 201, "ShiftSpeed": 300, "BallSpeed": 0},
        {"ID": 33, "ReleaseType": 806, "ShiftDis": 600, "ShiftSpeed": 1200},
        {"ID": 34, "ReleaseType": 208, "BallSpeed": 800},
        {"ID": 35, "ReleaseType": 701, "ShiftSpeed": 0},
        {"ID": 36, "ReleaseType": 301, "ShiftSpeed": 0, "BallSpeed": 0},
        null
    ])"));
    ASSERT_NE(table, nullptr);
    const auto& rows = dynamic_cast<Arpg_SkillSerialize&>(*table).mArpg_Skills;
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0]->ShiftSpeed, 0);  // kept as read
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    // The message says Id although this table's key column is spelled ID.
    EXPECT_EQ(log.CountContaining("\"Arpg_Skill\" row Id 31, column \"ShiftSpeed\": 0"), 1u);
    EXPECT_EQ(log.CountContaining("\"Arpg_Skill\" row Id 32, column \"BallSpeed\": 0"), 1u);
    EXPECT_EQ(log.CountContaining("\"Arpg_Skill\" row Id 35, column \"ShiftSpeed\": 0"), 1u);
    for (const char* quiet : {"Id 33,", "Id 34,", "Id 36,"})
        EXPECT_EQ(log.CountContaining(quiet), 0u) << quiet;
}

TEST(RowChecks, ATableWithoutACheckLoadsWithNoReport) {
    EXPECT_EQ(FindRowCheck(TableID::hero_tower), nullptr);
    engine::LogCapture log;
    auto table = Load(TableID::hero_tower, nlohmann::json::parse(R"([{"Id": 1, "type": "All"}])"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RowCount(), 1u);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(RowChecks, ACheckGivenAnotherTableOrNullRowsDoesNothing) {
    engine::LogCapture log;
    auto other = Load(TableID::hero_tower, nlohmann::json::array());
    // Calls the heroTable check directly on a hero_tower table, which it has to recognise as not
    // its own and leave alone.
    FindRowCheck(TableID::heroTable)(*other);
    // Here the check runs inside the load and meets only null rows, which it must step over
    // without reading a column.
    auto nulls = Load(TableID::heroTable, nlohmann::json::parse("[null, null]"));
    EXPECT_EQ(nulls->RowCount(), 2u);
    EXPECT_EQ(log.Count(), 0u);
}

}  // namespace
