#include "battle/flow/stored_team_text.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/fight_team.h"
#include "util/game_utility.h"
#include "util/game_utility_content.h"

namespace {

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

// The direct writer gives the bytes of the JSON tree's writer, for every team shape.
TEST(StoredTeamTextTest, WritesWhatListToJsonWrites) {
    std::vector<FightTeam::SlotData> fresh;
    for (int id = 1; id <= 40; ++id)
        fresh.push_back(StoredSlot(id, id % 4, id == 3 ? 101 : 0, id));
    const std::vector<std::vector<FightTeam::SlotData>> teams = {
        {},
        {FightTeam::SlotData{}},
        {StoredSlot(1, 2, 1001, 1)},
        {StoredSlot(INT_MAX, INT_MIN, -1, 0), StoredSlot(INT_MIN, INT_MAX, 0, -123456789)},
        fresh,
        {LongestSlot(), LongestSlot(), LongestSlot()},
    };
    for (const auto& team : teams) {
        const std::string direct = StoredTeamText(team);
        EXPECT_EQ(direct, GameUtility::ListToJson(team));
        const auto back = FightTeam::ParseStoredTeam(direct);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, team);
    }
}

}  // namespace
