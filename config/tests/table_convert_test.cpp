/*
 * Checks how records are converted between table types and copied within one type. Conversion goes
 * by column: a column is carried over when both types have it with the same name and type, and
 * otherwise keeps its default. Copying overwrites the target with whatever the source holds, zeros
 * and empties included, but a null nested record or a null source changes nothing. In both cases
 * the result must share no arrays or nested records with its source.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/summoner.h"
#include "config/table_convert.h"
#include "config/table_json.h"

namespace {

// Columns that the JSON does not name keep the defaults of a new record.
template <class T>
std::unique_ptr<T> Row(const char* json) {
    auto row = std::make_unique<T>();
    TableJson::SetRecordFromJson(*row, nlohmann::json::parse(json));
    return row;
}

// A summoner row with every column set to something that is not its default.
std::unique_ptr<summoner> FullSummoner() {
    auto row = std::make_unique<summoner>();
    // Numbers the columns so that each value tells where it came from: an int32 in first place is
    // 1001, a float32 in third place is 3.5.
    int n = 1;
    for (const TableColumnInfo& c : summoner::RecordInfo().columns) {
        nlohmann::json v;
        // A column type not listed here fails the test, so a new kind of summoner column cannot
        // stay at its default unnoticed.
        if (c.type == "int32")
            v = 1000 + n;
        else if (c.type == "float32")
            v = 0.5 + n;
        else if (c.type == "string")
            v = "s" + std::to_string(n);
        else if (c.type == "int32[]")
            v = {n, n + 1};
        else if (c.type == "vector3")
            v = {n, 2, 3};
        else
            ADD_FAILURE() << "a summoner column of type " << c.type;
        c.set(*row, v);
        ++n;
    }
    return row;
}

TEST(TableConvert, SummonerToHeroKeepsTheColumnsOfTheSameNameAndType) {
    const auto source = FullSummoner();
    const auto converted = ConvertTableType<hero>(*source);
    const auto fresh = std::make_unique<hero>();

    // These hero columns have no counterpart in summoner; those in the next list exist there under
    // the same name but with another type.
    const std::vector<std::string_view> absent = {
        "unlockItem1",    "videoPriority", "videoAddress", "troopsVolume",   "Castingdistance",
        "AttackDistance", "arpgspeed",     "lockrange",    "arpgSkill",      "arpgSkill1",
        "arpgDeathSound", "arpgSize",      "ArpgSkillCd",  "ArpgActionSpeed"};
    const std::vector<std::string_view> otherType = {"name1",           "bondId",           "soldierAtt",
                                                     "showSound",       "SoldiersAddition", "diffmoraleRise",
                                                     "diffmoraleStart", "mapTacticsskill",  "transferConsume",
                                                     "formula",         "compoundCard",     "unlockItem"};
    int copied = 0;
    for (const TableColumnInfo& c : hero::RecordInfo().columns) {
        const TableColumnInfo* s = summoner::RecordInfo().FindColumn(c.name);
        const bool left = std::find(absent.begin(), absent.end(), c.name) != absent.end() ||
                          std::find(otherType.begin(), otherType.end(), c.name) != otherType.end();
        if (left) {
            // The source had non-default values throughout, so equality with a fresh hero shows
            // that nothing was carried over.
            EXPECT_EQ(c.get(*converted), c.get(*fresh)) << c.name;
        } else {
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(c.get(*converted), s->get(*source)) << c.name;
            ++copied;
        }
    }
    // Gives 87. The total of 113 has to follow the hero schema, and the other two numbers the
    // lengths of the lists above.
    EXPECT_EQ(copied, 113 - 14 - 12);  // every hero column neither absent nor of another type
}

TEST(TableConvert, TheNewRecordOwnsItsArrays) {
    const auto source = Row<summoner>(R"({"Id": 5, "skills": [1, 2], "moraleStart": [3]})");
    const auto converted = ConvertTableType<hero>(*source);
    // Changes the new record by growing one array and by writing into another; a shared buffer
    // would show either in the source.
    converted->skills.push_back(9);
    converted->moraleStart[0] = 7;
    EXPECT_EQ(source->skills, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(source->moraleStart, (std::vector<std::int32_t>{3}));
}

TEST(TableConvert, CopyToOverwritesWithZeroAndEmptyButNotWithANullRecord) {
    auto target = Row<skill>(R"({"Id": 3, "name": "old", "Range": 4.5, "RepeatAttack": [2, 1],
        "CenterPoint": {"centerAngle": 30, "centerRange": 2}, "Form": {"formAgrs1": 1}})");
    // RepeatAttack and CenterPoint are left out, so the source holds an empty array and a null
    // record: the first replaces the target's value, the second does not.
    const auto source = Row<skill>(R"({"Id": 0, "name": "", "Range": 0, "Form": {"formAgrs1": 8}})");
    CopyTo<skill>(source.get(), *target);
    EXPECT_EQ(target->Id, 0);
    EXPECT_EQ(target->name, "");
    EXPECT_EQ(target->Range, 0.0f);
    EXPECT_TRUE(target->RepeatAttack.empty());
    ASSERT_NE(target->CenterPoint, nullptr);  // the source's is null: the target's stays
    EXPECT_EQ(target->CenterPoint->centerAngle, 30.0f);
    ASSERT_NE(target->Form, nullptr);
    EXPECT_EQ(target->Form->formAgrs1, 8.0f);
    // The nested record is copied, not shared, so later changes to one side do not reach the
    // other.
    EXPECT_NE(target->Form.get(), source->Form.get());
}

TEST(TableConvert, CopyToFromNullLeavesTheTarget) {
    auto target = Row<skill>(R"({"Id": 3, "name": "kept"})");
    // The source is passed as a pointer so that it may be null, and the call then does nothing.
    CopyTo<skill>(nullptr, *target);
    EXPECT_EQ(target->Id, 3);
    EXPECT_EQ(target->name, "kept");
}

}  // namespace
