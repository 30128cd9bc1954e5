// The mode tables' record shapes and the members written by hand: restraint pairs and the level
// table's stat curves.

#include <map>
#include <unordered_set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "config/generated/records/arpg_boss_level.h"
#include "config/generated/records/equipment_level.h"
#include "config/generated/records/equipment_star.h"
#include "config/generated/records/equipment_suit.h"
#include "config/generated/records/jewel_attribute_index.h"
#include "config/generated/records/jewel_level_attribute.h"
#include "config/generated/records/restraint.h"
#include "config/generated/table_registry.h"
#include "config/level_curve.h"
#include "config/table_io.h"
#include "config/table_json.h"
#include "platform/base/debug_log.h"

namespace {

// A type seen for the first time starts at 0 through operator[], so types the record lacks have no
// entry at all, and comparing whole maps also catches an unexpected type. The keys are views, not
// copies of the text.
std::map<std::string_view, int> TypeCounts(const TableRecordInfo& info) {
    std::map<std::string_view, int> counts;
    for (const TableColumnInfo& c : info.columns)
        ++counts[c.type];
    return counts;
}

// The bytes of one row's columns (the file less 51, the count, the row marker and 1E).
std::size_t RowBytes(const TableData& row) {
    // A list of one borrowed pointer, enough to write a file with a single row. The 7 bytes taken
    // off are 1 for the opening 51, 4 for the count, 1 for the row marker and 1 for the closing
    // 1E.
    const TableData* rows[] = {&row};
    return TableIO::WriteTableFile(row.GetRecordInfo(), rows).size() - 7;
}

// Columns not named in the JSON keep the values of a default-constructed record.
template <class T>
std::unique_ptr<T> Row(const nlohmann::json& json) {
    auto row = std::make_unique<T>();
    TableJson::SetRecordFromJson(*row, json);
    return row;
}

// The sizes follow from the type counts. For Arpg_Skill, 145 int32 and 13 float32 columns take 632
// bytes and 4 bools take 4, giving 636, plus one marker byte for each of the 28 empty texts. For
// Arpg_SkillBuff, 85 int32, 5 float32 and one int64 give 340 + 20 + 8 = 368, plus 25.
TEST(ModeRecordsShapes, ActionModeSkillAndBuffColumnsAndRowSizes) {
    using Counts = std::map<std::string_view, int>;
    EXPECT_EQ(Arpg_Skill::RecordInfo().columns.size(), 190u);
    EXPECT_EQ(TypeCounts(Arpg_Skill::RecordInfo()),
              (Counts{{"int32", 145}, {"float32", 13}, {"bool", 4}, {"string", 28}}));
    EXPECT_EQ(Arpg_SkillBuff::RecordInfo().columns.size(), 116u);
    EXPECT_EQ(TypeCounts(Arpg_SkillBuff::RecordInfo()),
              (Counts{{"int32", 85}, {"int64", 1}, {"float32", 5}, {"string", 25}}));
    EXPECT_EQ(RowBytes(Arpg_Skill{}), 636u + 28u);
    EXPECT_EQ(RowBytes(Arpg_SkillBuff{}), 368u + 25u);

    // A one-character text adds its length byte and the character to the marker.
    Arpg_Skill named;
    named.SkillName = "a";
    EXPECT_EQ(RowBytes(named), 664u + 2u);
}

TEST(ModeRecordsShapes, SixtyFourBitColumnsKeepValuesAbove32Bits) {
    // This is 2147483653, the number used in the JSON below. Cut to 32 bits it would turn into
    // -2147483643, and the larger constant into 0, so a narrowed column cannot go unnoticed.
    constexpr std::int64_t big = (std::int64_t{1} << 31) + 5;
    constexpr std::int64_t huge = std::int64_t{1} << 50;
    Arpg_SkillBuff buff;
    buff.DamageValue = huge;
    EXPECT_EQ(buff.DepthCloneAs<Arpg_SkillBuff>()->DamageValue, huge);

    const auto* table = FindTable("arpg_boss_level");
    ASSERT_NE(table, nullptr);
    const auto bytes = table->WriteJsonRows(
        nlohmann::json::parse(
            R"([{"Id": 1, "atk": 2147483653, "def": -2147483653, "hp": 1125899906842624}])"),
        "arpg_boss_level");
    auto read = table->Read(bytes);
    // The cast to a reference throws if the table is of another type, and at(0) throws if it is
    // empty. boss refers into read, which therefore has to stay alive for the checks.
    const auto& boss = *dynamic_cast<arpg_boss_levelSerialize&>(*read).marpg_boss_levels.at(0);
    EXPECT_EQ(boss.atk, big);
    EXPECT_EQ(boss.def, -big);
    EXPECT_EQ(boss.hp, huge);
}

TEST(ModeRecordsShapes, ColumnLayoutsThatDifferBetweenSimilarTables) {
    // This table is keyed by suitBuffId and has no Id column, for which FindColumn returns null.
    EXPECT_EQ(equipment_suit::RecordInfo().columns[0].name, "suitBuffId");
    EXPECT_EQ(equipment_suit::RecordInfo().FindColumn("Id"), nullptr);
    EXPECT_EQ(jewel_level_attribute::RecordInfo().FindColumn("att")->type, "int32");
    EXPECT_EQ(jewel_attribute_index::RecordInfo().FindColumn("att")->type, "float32");
    EXPECT_EQ(equipment_star::RecordInfo().FindColumn("recycle")->type, "string");
    EXPECT_EQ(equipment_level::RecordInfo().FindColumn("recycle")->type, "int32");

    // An empty equipmentId is the count 0, then equipmentNum.
    equipment_suit suit;
    suit.suitBuffId = 3;
    suit.suitType = 2;
    // Four different bytes, so the expected 0D 0C 0B 0A shows the byte order as well as the
    // position.
    suit.equipmentNum = 0x0A0B0C0D;
    const TableData* rows[] = {&suit};
    const auto bytes = TableIO::WriteTableFile(equipment_suit::RecordInfo(), rows);
    // Skips 6 bytes, the opening 51, the count and the row marker, then takes 16: suitBuffId,
    // suitType, the zero count and equipmentNum at four bytes each.
    const std::vector<std::uint8_t> head(bytes.begin() + 6, bytes.begin() + 22);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A}));
}

TEST(ModeRecordsRestraint, PairsParseOnceAndTheTextStays) {
    // Created before the first parse so that the final check for an empty log covers the whole
    // test.
    engine::LogCapture log;
    auto row =
        Row<restraint>({{"Id", 4}, {"restraintAtt", "1|5"}, {"restraintDef", "2|3"}, {"restraintNum", 0.5}});
    const auto att = row->restraintAttKV();
    ASSERT_TRUE(att);
    EXPECT_EQ(att->Key, 1);
    EXPECT_EQ(att->Value, 5);
    // The hash is the key times 213 plus the value: 1 * 213 + 5 = 218.
    EXPECT_EQ(restraint::kv::GetHashCode(*att), 218);
    EXPECT_EQ(row->restraintAtt, "1|5");

    // A second read returns the cached pair, whatever the text says now.
    row->restraintAtt = "2|9";
    EXPECT_EQ(row->restraintAttKV(), restraint::kv(1, 5));
    // Puts the original text back, because the clone is compared with it below.
    row->restraintAtt = "1|5";
    EXPECT_EQ(row->restraintDefKV(), restraint::kv(2, 3));

    // The clone and the Writer keep both texts.
    const auto clone = row->DepthCloneAs<restraint>();
    EXPECT_EQ(clone->restraintAtt, "1|5");
    EXPECT_EQ(clone->restraintDef, "2|3");
    EXPECT_EQ(TableJson::RecordToJson(*clone), TableJson::RecordToJson(*row));
    EXPECT_EQ(log.Count(), 0u);
}

// The texts cover a missing separator, a number that is too large, an empty text, a letter, a
// missing half on either side, a minus sign and a trailing character. None may give a partial
// pair.
TEST(ModeRecordsRestraint, MalformedTextsFailReportOnceAndCacheNothing) {
    for (const char* text : {"15", "1|300", "", "a|5", "1|", "|5", "-1|5", "1|5x"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        auto row = Row<restraint>({{"Id", 9}, {"restraintAtt", text}, {"restraintDef", text}});
        EXPECT_FALSE(row->restraintAttKV());
        EXPECT_FALSE(row->restraintAttKV());
        EXPECT_FALSE(row->restraintDefKV());
        // Three failed reads give two errors, one for each column; the repeated read of
        // restraintAtt stays silent.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
        EXPECT_EQ(log.CountContaining("\"restraint\" row Id 9, column \"restraintAtt\""), 1u);
        EXPECT_EQ(row->restraintAtt, text);

        // Nothing was cached: a mended text parses.
        row->restraintAtt = "2|7";
        EXPECT_EQ(row->restraintAttKV(), restraint::kv(2, 7));
    }
}

TEST(ModeRecordsRestraint, PairEqualityAndHash) {
    using kv = restraint::kv;
    EXPECT_EQ(kv(1, 5), kv(1, 5));
    EXPECT_NE(kv(1, 5), kv(5, 1));
    EXPECT_TRUE(kv::Equals(kv(1, 5), kv(1, 5)));
    EXPECT_FALSE(kv::Equals(kv(1, 5), kv(5, 1)));
    EXPECT_EQ(kv::Empty, kv(0, 0));
    // The largest pair used here gives 54570.
    EXPECT_EQ(kv::GetHashCode(kv(255, 255)), 255 * 213 + 255);
    // Order counts, so of three entries only the repeated one is dropped; the two left have hash
    // codes 218 and 1066.
    const std::unordered_set<kv, kv::Hash> set{kv(1, 5), kv(1, 5), kv(5, 1)};
    EXPECT_EQ(set.size(), 2u);
}

// Levels count from 1, so level 2 reads the second row: 10.5 * 2 = 21. The test values are exact
// in float, which allows plain equality.
TEST(ModeRecordsLevelCurve, ColumnOfTheNthRow) {
    std::vector<std::unique_ptr<level>> rows;
    for (int n = 1; n <= 3; ++n)
        rows.push_back(Row<level>({{"Id", n}, {"att3", 10.5 * n}, {"hphero5", n + 0.25}, {"att9", -n}}));
    EXPECT_EQ(LevelCurveByName(rows, "att3", 2), 21.0f);
    EXPECT_EQ(LevelCurveByName(rows, "att3", 3), 31.5f);  // level = row count: the last row
    EXPECT_EQ(LevelCurveByName(rows, "hphero5", 1), 1.25f);
    EXPECT_EQ(LevelCurveByName(rows, "att9", 3), -3.0f);

    struct Miss {
        const char* name;
        std::int32_t n;
    };
    // Levels outside 1 to 3 and names that do not match exactly, including by case or a trailing
    // space, give 0. A caller therefore cannot tell a miss from a stored zero.
    for (const Miss& m : {Miss{"att3", 4}, Miss{"att3", 0}, Miss{"att3", -1}, Miss{"", 1}, Miss{"att10", 1},
                          Miss{"Att3", 1}, Miss{"att3 ", 1}, Miss{"seatCost", 1}}) {
        SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(m.n));
        EXPECT_EQ(LevelCurveByName(rows, m.name, m.n), 0.0f);
    }
    // Empties the slot of level 2, so a null row must give 0 as well instead of being
    // dereferenced.
    rows[1].reset();
    EXPECT_EQ(LevelCurveByName(rows, "att3", 2), 0.0f);
    EXPECT_EQ(LevelCurveByName({}, "att3", 1), 0.0f);
}

}  // namespace
