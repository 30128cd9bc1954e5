/*
 * Holds the direct writer and reader of a team's text to the JSON route through GameUtility.
 * Sample teams go out through StoredTeamText, whose bytes must equal those of ListToJson, and come
 * back through both ParseStoredTeam and ReadStoredTeamText. Edited texts then go to the direct
 * reader, which must refuse them and leave its output alone, while ParseStoredTeam must still give
 * what ListFromJson gives.
 */
#include "battle/flow/stored_team_text.h"

#include <climits>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/fight_team.h"
#include "util/game_utility.h"
#include "util/game_utility_content.h"

namespace {

// The fields without a parameter are worked out from other by differing formulas, so swapped
// fields tend to show: other 1 gives level 3, star level -1, quality 8 and degree 11. The largest
// product used, -123456789 * 11 = -1358024679, still fits in 32 bits.
FightTeam::SlotData StoredSlot(std::int32_t id, std::int32_t status, std::int32_t soldier,
                               std::int32_t other) {
    FightTeam::SlotData s;
    s.id = id;
    s.slotType = other;
    s.status = status;
    s._soldierId = soldier;
    s._soldierLv = other * 3;
    s._soldierStarLv = -other;
    s._soldierQualityLv = other + 7;
    s._soldierBreachLv = other % 5;
    s.soldierDegree = other * 11;
    return s;
}

// Every field at its longest number.
FightTeam::SlotData LongestSlot() {
    FightTeam::SlotData s;
    s.id = s.slotType = s.status = s._soldierId = s._soldierLv = INT_MIN;
    s._soldierStarLv = s._soldierQualityLv = s._soldierBreachLv = s.soldierDegree = INT_MIN;
    return s;
}

std::vector<std::vector<FightTeam::SlotData>> Teams() {
    std::vector<FightTeam::SlotData> fresh;
    // Ids 1 to 40 take the status round 1, 2, 3, 0, and id 3 alone has a soldier.
    for (int id = 1; id <= 40; ++id)
        fresh.push_back(StoredSlot(id, id % 4, id == 3 ? 101 : 0, id));
    return {
        {},
        {FightTeam::SlotData{}},
        {StoredSlot(1, 2, 1001, 1)},
        {StoredSlot(INT_MAX, INT_MIN, -1, 0), StoredSlot(INT_MIN, INT_MAX, 0, -123456789)},
        fresh,
        {LongestSlot(), LongestSlot(), LongestSlot()},
    };
}

// The direct writer gives the bytes of the JSON tree's writer, for every team shape.
TEST(StoredTeamTextTest, WritesWhatListToJsonWrites) {
    const auto teams = Teams();
    for (const auto& team : teams) {
        const std::string direct = StoredTeamText(team);
        EXPECT_EQ(direct, GameUtility::ListToJson(team));
        const auto back = FightTeam::ParseStoredTeam(direct);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, team);
    }
}

// The reader gives back every team the writer wrote.
TEST(StoredTeamTextTest, ReadsBackEveryTeamItWrote) {
    for (const auto& team : Teams()) {
        // The output starts with one slot in it, so the empty team shows that old contents are
        // replaced and not added to.
        std::vector<FightTeam::SlotData> back{FightTeam::SlotData{}};
        ASSERT_TRUE(ReadStoredTeamText(StoredTeamText(team), back));
        EXPECT_EQ(back, team);
    }
}

// A text the writer would not write, even one JSON reads as a team, is left to the JSON reader:
// the load then gives what ListFromJson gives.
TEST(StoredTeamTextTest, LeavesEveryOtherTextToTheJsonReader) {
    const std::string slot = StoredTeamText(std::vector{StoredSlot(1, 2, 1001, 1)});
    // Swaps the first match of from. If there is none, EXPECT_NE records the failure without
    // stopping, and replace then throws because npos lies past the end.
    const auto with = [&](std::string_view from, std::string_view to) {
        std::string text = slot;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Some of these are valid JSON that differs in spacing, order or number form; others, such as
    // 01 or a cut end, are no JSON at all. 2147483648 is one above INT_MAX and -2147483649 one
    // below INT_MIN.
    const std::string texts[] = {
        with("\"id\":1,", "\"id\": 1,"),
        with("\"id\":1,", "\"id\":01,"),
        with("\"id\":1,", "\"id\":-0,"),
        with("\"id\":1,", "\"id\":1.0,"),
        with("\"id\":1,", "\"id\":2147483648,"),
        with("\"id\":1,", "\"id\":-2147483649,"),
        with("\"id\":1,", "\"id\":12345678901,"),
        with("\"id\":1,", "\"id\":\"1\","),
        with("\"id\":1,", "\"id\":null,"),
        with("\"id\":1,", ""),
        with("{\"id\":1,\"slotType\":1,", "{\"slotType\":1,\"id\":1,"),
        with("\"soldierDegree\":11}", "\"soldierDegree\":11,\"extra\":1}"),
        with("}]}", "},]}"),
        with("}]}", "}] }"),
        with("{\"target\":", "{\"target\" :"),
        slot + " ",
        slot.substr(0, slot.size() - 1),
        "{\"target\":[]",
        "{\"target\":[}",
        "{\"target\":[],\"target\":[]}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // A marker slot: a refusal halfway through a text must not leave a partly read team in the
        // output.
        std::vector<FightTeam::SlotData> kept{StoredSlot(9, 9, 9, 9)};
        EXPECT_FALSE(ReadStoredTeamText(text, kept));
        EXPECT_EQ(kept, std::vector{StoredSlot(9, 9, 9, 9)});
        // Stays empty when ListFromJson throws, and ParseStoredTeam must then return an empty
        // optional instead of throwing.
        std::optional<std::vector<FightTeam::SlotData>> json;
        try {
            json = GameUtility::ListFromJson<FightTeam::SlotData>(text);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(FightTeam::ParseStoredTeam(text), json);
    }
}

}  // namespace
