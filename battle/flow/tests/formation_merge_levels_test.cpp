// The levels that govern merging and buying: the stage's first drawCardLv level or the endless
// formula, their caps, the player's stored cap under the player's own keys, the next stage's
// buy level, and a stage without a row.
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/tests/over_fixture.h"
#include "platform/io/player_prefs.h"

namespace {

class MergeLevelsTest : public over_test::OverFixture {
protected:
    // Both caps start far above the levels used, so a test sees the plain level until it lowers
    // them. The first caps merging, the second buying.
    MergeLevelsTest() {
        team->compose_level_limit = 100;
        team->fb_drawLvM = 100;
    }
};

TEST_F(MergeLevelsTest, TheStageLevelIsTheFirstPartOfItsTextOrTheEndlessFormulaThenCapped) {
    struct Case {
        const char* text;
        std::int32_t level;
    };
    // The part before the first bar counts, without its spaces, and must be a whole number: "x"
    // and "3.5" give 0, as does an empty text.
    for (const Case& c :
         {Case{"12|30", 12}, Case{" 8 |2", 8}, Case{"7", 7}, Case{"x|3", 0}, Case{"", 0}, Case{"3.5|1", 0}}) {
        // Only the third row holds the text under test; reading another stage's row would give 99.
        Stages({1, 1, 1}, [&](std::size_t i, ::fb& row) { row.drawCardLv = i == 2 ? c.text : "99"; });
        team->mNotEndLessLevel.clear();
        team->curGuan = 3;
        EXPECT_EQ(team->GetCurrentCompoundMinLevel(), c.level) << c.text;
        EXPECT_EQ(team->GetCurrentBuyMinLevel(), c.level) << c.text;
    }
    // The level 12 is above both caps, and the two different caps show which one each getter
    // follows: 5 for merging, 4 for buying.
    team->compose_level_limit = 5;
    team->fb_drawLvM = 4;
    Stages({1}, [](std::size_t, ::fb& row) { row.drawCardLv = "12|30"; });
    team->curGuan = 1;
    EXPECT_EQ(team->GetCurrentCompoundMinLevel(), 5);
    EXPECT_EQ(team->GetCurrentBuyMinLevel(), 4);

    // The caps go back up so that the endless formula shows through uncapped. Stage 25 has no fb
    // row here and needs none.
    team->compose_level_limit = 100;
    team->fb_drawLvM = 100;
    team->fb_drawLvD = 5;
    team->fb_drawLvP = 4;
    team->bEndless = true;
    team->curGuan = 25;
    EXPECT_EQ(team->GetCurrentCompoundMinLevel(), 7) << "(25 + 5) / 4, truncated";
    // (-9 + 5) / 4 is -1; rounding down would give -2. The stage and the endless flag come from
    // the arguments, not from the team.
    EXPECT_EQ(team->GetCurrentBuyMinLevel(-9, true), -1) << "truncated toward zero";
    // The divisor comes from data, so 0 has to be caught before the division.
    team->fb_drawLvP = 0;
    EXPECT_EQ(team->GetCurrentCompoundMinLevel(), 0) << "a divisor of 0";
}

TEST_F(MergeLevelsTest, TheTextsLevelIsCachedByTheTextItself) {
    Stages({1, 1}, [](std::size_t i, ::fb& row) { row.drawCardLv = i == 0 ? "4|1" : "9|1"; });
    team->curGuan = 1;
    EXPECT_EQ(team->GetCurrentCompoundMinLevel(), 4);
    team->curGuan = 2;
    EXPECT_EQ(team->GetCurrentCompoundMinLevel(), 9) << "another text, another entry";
    EXPECT_EQ(team->mNotEndLessLevel.size(), 2u);
    EXPECT_EQ(team->mNotEndLessLevel.at("9|1"), 9);
}

// Chosen: a stage without an fb row has level 0, reported once per stage.
TEST_F(MergeLevelsTest, AStageWithoutARowGivesLevelZeroReportedOnce) {
    // Has to exist before the first getter runs. Both getters meet the missing row, yet one line
    // is logged, so they share the record of what was reported.
    flow_test::LogCapture log;
    team->curGuan = 40;
    EXPECT_EQ(team->GetCurrentCompoundMinLevel(), 0);
    EXPECT_EQ(team->GetCurrentBuyMinLevel(), 0);
    EXPECT_EQ(log.Count("fb row missing for stage 40"), 1u);
}

TEST_F(MergeLevelsTest, ThePlayersCapIsStoredUnderItsOwnKeysAndNeverAboveTheRecommendedLevel) {
    team->userId = 31;
    EXPECT_EQ(team->mAutoCompoundPlayerSettingMaxLevelKey(), "AutoCompoundPlayerSettingMaxLevelKey_31");
    EXPECT_EQ(team->mAutoCompoundLastGuanKey(), "AutoCompoundLastGuanKey_31");
    Stages({1}, [](std::size_t, ::fb& row) { row.drawCardLv = "6|1"; });
    team->curGuan = 1;
    team->maxLevelLimit = 3;
    team->max_setting_synthesis = 2;
    // The stage's 6 plus maxLevelLimit 3 gives 9; max_setting_synthesis 2 on top gives the
    // recommended 11.
    EXPECT_EQ(team->DefaultAutoCompoundSoldierMaxLevel(), 9);
    EXPECT_EQ(team->RecommendAutoCompoundSoldierMaxLevel(), 11);
    EXPECT_EQ(team->PlayerAutoCompoundSoldierMaxLevel(), 11) << "nothing stored: the recommended level";
    team->SetAutoCompoundPlayerSettingMaxLevel(1000);
    // Capped before it is stored: the saved value is 11, not 1000.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoCompoundPlayerSettingMaxLevelKey_31"), 11);
    team->SetAutoCompoundPlayerSettingMaxLevel(4);
    EXPECT_EQ(team->PlayerAutoCompoundSoldierMaxLevel(), 4);
    // Lowers the recommendation to 9 - 8 = 1, below the stored 4, so the cap applies on reading as
    // well as on writing.
    team->max_setting_synthesis = -8;
    EXPECT_EQ(team->PlayerAutoCompoundSoldierMaxLevel(), 1) << "a stored level above the new recommendation";
    team->maxSoldierLevel = 30;
    // Follows maxSoldierLevel, not the player's setting, which gives 1 at this point.
    EXPECT_EQ(team->GetPlayerCompoundSoldierMaxLevel(), 30);
}

TEST_F(MergeLevelsTest, TheNextStageShowsALevelUpWhenItsBuyLevelIsHigher) {
    // Makes stage 2 the last ordinary stage, so stage 3 below falls under the endless formula.
    Constants({{"fb_maxLevel_max", "2"}});
    Stages({1, 1}, [](std::size_t i, ::fb& row) { row.drawCardLv = i == 0 ? "3" : "5"; });
    team->curGuan = 1;
    EXPECT_TRUE(team->IsShowSoldierLvUp());
    EXPECT_EQ(team->nextSoldierLv, 5);
    // Past the last ordinary stage the next one counts as endless: (3 + 9) / 4 = 3.
    team->fb_drawLvD = 9;
    team->fb_drawLvP = 4;
    team->curGuan = 2;
    // Stage 2 has buy level 5 and the endless level 3 is not higher, so no level-up shows;
    // nextSoldierLv is set even so.
    EXPECT_FALSE(team->IsShowSoldierLvUp());
    EXPECT_EQ(team->nextSoldierLv, 3);
}

}  // namespace
