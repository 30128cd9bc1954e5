/*
 * Checks how AmendSkill applies an exclusive amendment and a rune word to a skill row. The fixture
 * builds small rows from JSON and joins them through lookups, and the tests compare the amended
 * copy with values worked out from those rows. JSON snapshots taken before and after the call show
 * that the source row is left as it was.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/records/battle/skill_amendment.h"
#include "config/table_json.h"
#include "platform/base/debug_log.h"

namespace {

using namespace BattleRules;

// Malformed JSON makes nlohmann's parse throw, which fails the test instead of yielding a
// half-filled row.
template <class T>
std::unique_ptr<T> Row(const char* json) {
    auto row = std::make_unique<T>();
    TableJson::SetRecordFromJson(*row, nlohmann::json::parse(json));
    return row;
}

template <class T>
std::vector<std::unique_ptr<T>> Rows(std::initializer_list<const char*> json) {
    std::vector<std::unique_ptr<T>> out;
    for (const char* j : json)
        out.push_back(Row<T>(j));
    return out;
}

// Reduces a frame list to its args strings so one comparison covers length, order and content; a
// null element shows up as "null" instead of crashing the test.
std::vector<std::string> Args(const std::vector<std::unique_ptr<TDSkillFrameData>>& line) {
    std::vector<std::string> out;
    for (const auto& e : line)
        out.push_back(e ? e->args : "null");
    return out;
}

nlohmann::json Json(const TableData& row) {
    return TableJson::RecordToJson(row);
}

// The ids form a chain: exclusive skill 700 points to amendment 30, which lists skill 100102,
// while 701 points to amendment 31, which lists just 200101. Members are initialised in
// declaration order, so lookups must stay below the three row vectors it is built from.
class BattleRecordsAmendment : public testing::Test {
protected:
    std::unique_ptr<skill> row = Row<skill>(R"({"Id": 100102, "level": 2, "Range": 5, "CoolTime": 10,
        "AttackType": 13, "distance": "0", "RepeatAttack": [2, 1],
        "CenterPoint": {"centerAngle": 10}, "Form": {"formAgrs1": 3},
        "projectileTime": [{"time": 0.1, "args": "1"}, {"time": 0.2, "args": "2"}, {"time": 0.3, "args": "3"}],
        "RandomProjectileTime": [{"time": 0.5, "ids": [1], "randoms": [1]}],
        "effTime": [{"time": 0.1, "args": "5"}, {"time": 0.2, "args": "-1"}, {"time": 0.3, "args": "7"}],
        "buffTime": [{"time": 0.4, "id": 50}, {"time": 0.6, "id": 51}]})");
    std::vector<std::unique_ptr<type_exclusive_skill>> exclusive = Rows<type_exclusive_skill>(
        {R"({"Id": 1, "skillId": 700, "addId": 30})", R"({"Id": 2, "skillId": 701, "addId": 31})"});
    std::vector<std::unique_ptr<exclusive_skill_amendment>> amendments = Rows<exclusive_skill_amendment>({
        R"({"Id": 30, "skillId": [100101, 100102], "damageRefersh": 0.25, "AddRange": 1.5, "AddCoolTime": -2,
            "AddprojectileTime": [{"time": 0.7, "args": "4"}, {"time": 0.8, "args": "5"}],
            "effReplace": [{"Id": 5, "replaceId": 9}, {"Id": 5, "replaceId": 11}],
            "AddbuffTime": [{"time": 0.9, "id": 52}], "buffReplace": [{"Id": 51, "replaceId": 61}],
            "CenterPoint": {"centerAngle": 45}})",
        R"({"Id": 31, "skillId": [200101], "damageRefersh": 0.5})"});
    std::vector<std::unique_ptr<runeWords_skill>> runes = Rows<runeWords_skill>({
        R"({"Id": 80, "skillId": [100102], "AddRange": 1, "AttackType": 5, "AddDistance": "&1|2", "distance": "0.5|8",
            "clearRandomProjectileTime": 1, "projectileTime": [{"time": 0.15, "args": "77"}],
            "RepeatAttack": [3, 0]})",
        R"({"Id": 81, "skillId": [100102], "AddDistance": "&1|2"})"});
    SkillAmendmentLookups lookups = LookupsOverRows(exclusive, amendments, runes);
};

// The numbers follow from the fixture: range 5 + 1.5 = 6.5, cool time 10 - 2 = 8, and multiplier 1
// + 0.25 = 1.25.
TEST_F(BattleRecordsAmendment, TheExclusiveAmendmentChangesACopy) {
    const nlohmann::json before = Json(*row);
    engine::LogCapture log;
    const AmendedSkill a = AmendSkill(*row, 700, 0, lookups);
    ASSERT_NE(a.copy, nullptr);
    EXPECT_EQ(a.amendmentId, 30);
    EXPECT_FLOAT_EQ(a.exclusiveDamageMultiplier, 1.25f);
    const skill& s = *a.copy;
    EXPECT_FLOAT_EQ(s.Range, 6.5f);
    EXPECT_FLOAT_EQ(s.CoolTime, 8.0f);
    EXPECT_EQ(Args(s.projectileTime), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Argument "5" has two replacement pairs, to 9 and to 11, and the first wins; "-1" and "7"
    // have no pair and stay.
    EXPECT_EQ(Args(s.effTime), (std::vector<std::string>{"9", "-1", "7"}));
    ASSERT_EQ(s.buffTime.size(), 3u);
    // Buff 51 is replaced in place by 61, and the added buff 52 goes to the end.
    EXPECT_EQ(s.buffTime[1]->id, 61);
    EXPECT_EQ(s.buffTime[2]->id, 52);
    // The pointers must differ: a shared object would let a change to the copy reach the amendment
    // row.
    EXPECT_NE(s.buffTime[2].get(), amendments[0]->AddbuffTime[0].get());
    EXPECT_FLOAT_EQ(s.CenterPoint->centerAngle, 45.0f);
    EXPECT_NE(s.CenterPoint.get(), amendments[0]->CenterPoint.get());
    EXPECT_FLOAT_EQ(s.Form->formAgrs1, 3.0f);                      // the amendment has none
    EXPECT_EQ(s.RepeatAttack, (std::vector<std::int32_t>{2, 1}));  // an absent array replaces nothing
    EXPECT_EQ(Json(*row), before);
    // the repeated replacement id: first pair holds, reported once
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.CountContaining("\"exclusive_skill_amendment\" row Id 30, column \"effReplace\": 5"), 1u);
}

TEST_F(BattleRecordsAmendment, ASkillNotListedIsUnchanged) {
    const nlohmann::json before = Json(*row);
    // 701 leads to an amendment that does not list this skill, and 999 has no exclusive row. Each
    // id must give no copy, and Row must then hand back the original row itself.
    for (std::int32_t exclusiveId : {701, 999, 0, -1}) {
        const AmendedSkill a = AmendSkill(*row, exclusiveId, 0, lookups);
        EXPECT_EQ(a.copy, nullptr) << exclusiveId;
        EXPECT_EQ(a.exclusiveDamageMultiplier, 1.0f);
        EXPECT_EQ(a.amendmentId, -1);
        EXPECT_EQ(&a.Row(*row), row.get());
    }
    // Default-constructed lookups must be usable and simply find nothing, even for an id that
    // matches in the fixture.
    EXPECT_EQ(AmendSkill(*row, 700, 0, SkillAmendmentLookups{}).copy, nullptr);
    EXPECT_EQ(Json(*row), before);
}

TEST_F(BattleRecordsAmendment, ARuneWordFollowsTheAmendment) {
    const nlohmann::json before = Json(*row);
    const AmendedSkill a = AmendSkill(*row, 700, 80, lookups);
    ASSERT_NE(a.copy, nullptr);
    const skill& s = *a.copy;
    EXPECT_FLOAT_EQ(a.exclusiveDamageMultiplier, 1.25f);  // the rune word sets none
    // Both range additions apply: 5 + 1.5 from the amendment + 1 from the rune word.
    EXPECT_FLOAT_EQ(s.Range, 7.5f);
    EXPECT_EQ(s.AttackType, 5);
    EXPECT_EQ(s.distance, "0.5|8");  // AddDistance, then replaced
    EXPECT_TRUE(s.RandomProjectileTime.empty());
    // The rune word's list replaces the whole line, including the two entries the amendment had
    // just appended.
    EXPECT_EQ(Args(s.projectileTime), (std::vector<std::string>{"77"}));
    EXPECT_EQ(s.RepeatAttack, (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(Json(*row), before);

    // Exclusive id 0 leaves the rune word acting alone. Rune 81 has no distance of its own, so
    // "&1|2" is appended to "0", and with no clear flag the random projectile entry survives.
    const AmendedSkill appendOnly = AmendSkill(*row, 0, 81, lookups);
    ASSERT_NE(appendOnly.copy, nullptr);
    EXPECT_EQ(appendOnly.copy->distance, "0&1|2");
    EXPECT_EQ(appendOnly.amendmentId, -1);
    EXPECT_EQ(appendOnly.copy->RandomProjectileTime.size(), 1u);
}

TEST_F(BattleRecordsAmendment, AnEffectArgumentThatIsNoNumberIsReportedAndKept) {
    // The text is changed in the skill row itself, which is why the expected report names the
    // skill table and not the amendment.
    row->effTime[2]->args = "fx7";
    engine::LogCapture log;
    const AmendedSkill a = AmendSkill(*row, 700, 0, lookups);
    // One unreadable argument does not stop the line: the first entry is still replaced by "9".
    EXPECT_EQ(Args(a.copy->effTime), (std::vector<std::string>{"9", "-1", "fx7"}));
    EXPECT_EQ(log.CountContaining("\"skill\" row Id 100102, column \"effTime\": \"fx7\""), 1u);
}

}  // namespace
