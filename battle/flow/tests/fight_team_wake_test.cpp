// What a waking team starts afresh for the battles it runs.

#include <gtest/gtest.h>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/targeting/fight_statistics.h"

namespace {

class FightTeamWakeTest : public flow_test::FlowFixture {
protected:
    ~FightTeamWakeTest() override { FightStatistics::Instance().ResetConvertCharacterConfigIds(); }
};

TEST_F(FightTeamWakeTest, TheStatisticsReadTheirIdConversionAgainForANewTeam) {
    FightStatistics& stats = FightStatistics::Instance();
    Constants({{"character_statistics_convert_id", "5|6"}});
    MakeTeam(1, false);
    EXPECT_EQ(stats.ConvertCharacterConfigId(5), 6);
    // Read once per team: a changed constant is not seen by the same team.
    Constants({{"character_statistics_convert_id", "5|7&8|9"}});
    EXPECT_EQ(stats.ConvertCharacterConfigId(5), 6);
    EXPECT_FALSE(stats.ConvertCharacterConfigExist(8));
    MakeTeam(1, false);
    EXPECT_EQ(stats.ConvertCharacterConfigId(5), 7);
    EXPECT_EQ(stats.ConvertCharacterConfigId(8), 9);
}

}  // namespace
