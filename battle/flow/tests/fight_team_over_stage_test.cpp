// The stage queries of a running fight and the step to the next stage: the roadblock and the
// environment of the current wave, endless mode, the reset of the automatic-merge level in a
// real preference store, the lone-unit tests and the slot models shown again after a loss.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/flow/grid_template.h"
#include "battle/flow/tests/over_fixture.h"
#include "platform/base/random.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"

namespace {

using GT = GameCtrl::GameType;

class FightTeamOverStageTest : public over_test::OverFixture {};

TEST_F(FightTeamOverStageTest, TheRoadblockOfAWaveComesFromItsRowOrByChanceInEndlessMode) {
    // The row holds one roadblock per wave, read at round - 1: round 2 gives 2 and round 3 gives
    // 3.
    Stages({3, 3}, [](std::size_t, ::fb& row) { row.roadblock = {0, 2, 3}; });
    team->curGuan = 2;
    team->SetcurRound(2);
    EXPECT_EQ(team->GetRoadblockName(), 2);
    team->SetcurRound(3);
    EXPECT_EQ(team->GetRoadblockName(), 3);
    // The stage row still holds 3 for this round, so the 0 comes from the mode and not from
    // missing data.
    ctrl->SetGameType(GT::Boss, 0);
    EXPECT_EQ(team->GetRoadblockName(), 0) << "only the stage modes have roadblocks";

    ctrl->SetGameType(GT::WorldMap_PVE, 0);
    team->bEndless = true;
    // The fixed seed makes the draws repeatable, and sixty of them per stage are plenty to see
    // each of 1, 2 and 3; 0 must never be drawn in these stages.
    engine::Random::InitState(3);
    for (std::int32_t guan : {12, 14, 17, 19}) {
        team->curGuan = guan;
        std::set<std::int32_t> drawn;
        for (int i = 0; i < 60; ++i)
            drawn.insert(team->GetRoadblockName());
        EXPECT_EQ(drawn, (std::set<std::int32_t>{1, 2, 3})) << guan;
    }
    // Endless mode is still on here, so these stages show that the stage number decides whether a
    // roadblock is drawn at all.
    for (std::int32_t guan : {13, 10, 21}) {
        team->curGuan = guan;
        EXPECT_EQ(team->GetRoadblockName(), 0) << guan;
    }
}

TEST_F(FightTeamOverStageTest, TheEnvironmentOfAWaveIsItsRowInARandomPlan) {
    struct Case {
        std::vector<std::int32_t> waveRow;
        std::int32_t kind, index;
    };
    // The first number of a wave's row is the kind and the second the index. A kind of -1 or 0
    // means no environment, and the 5 beside it is then ignored; an empty row counts the same.
    for (const Case& c : {Case{{-1, 5}, 0, 0}, Case{{0, 5}, 0, 0}, Case{{3, 5}, 3, 5}, Case{{}, 0, 0}}) {
        // There is a single plan, so the random pick is certain. Its second row belongs to wave 2,
        // the round set below.
        Stages({2}, [&](std::size_t, ::fb& row) { row.environmentRule = {{{0, 0}, c.waveRow}}; });
        team->mapBuffSkillId = {};
        team->SetcurRound(2);
        // Starting from 99 shows that the index is written even when there is no environment.
        std::int32_t index = 99;
        EXPECT_EQ(team->GetEnvironmentalInfo(index), c.kind);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(team->mapBuffSkillId, c.kind ? c.waveRow : std::vector<std::int32_t>{});
        ASSERT_NE(ctrl->environmentalRule, nullptr);
        // The controller receives the stage's list of plans, which has one entry here, not the two
        // rows inside that plan.
        EXPECT_EQ(ctrl->environmentalRule->size(), 1u);
    }
    // A wave past the plan's rows, and a stage without plans, have none.
    team->SetcurRound(5);
    std::int32_t index = 99;
    EXPECT_EQ(team->GetEnvironmentalInfo(index), 0);
    Stages({2});
    EXPECT_EQ(team->GetEnvironmentalInfo(index), 0);
    EXPECT_EQ(index, 0);
}

TEST_F(FightTeamOverStageTest, TheNextStageTurnsEndlessModeOnAndResetsAFarAheadMergeLevel) {
    team->userId = 77;
    team->endlessOpenGuan = 10;
    team->curGuan = 8;
    team->maxLevelLimit = 4;
    team->max_setting_synthesis = 2;
    team->compose_level_limit = 100;
    // The callback counts from 0, so i == 8 is stage 9. Its text starts with a space and holds two
    // numbers, of which the first, 6, is the one used below.
    Stages(std::vector<std::int32_t>(20, 1),
           [](std::size_t i, ::fb& row) { row.drawCardLv = i == 8 ? " 6|9" : "1"; });

    team->NextGuan();
    EXPECT_EQ(team->curGuan, 9);
    EXPECT_FALSE(team->bEndless);
    EXPECT_EQ(Fired(), "UpdateGuanKaAlert");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AutoCompoundLastGuanKey_77"))
        << "nothing stored: nothing to reset";

    // Stored 3 stages ahead is still close; 4 ahead is far: reset to the recommended level.
    engine::PlayerPrefs::SetInt("AutoCompoundLastGuanKey_77", 12);
    team->SetCompoundGuan(9);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AutoCompoundPlayerSettingMaxLevelKey_77"));
    engine::PlayerPrefs::SetInt("AutoCompoundLastGuanKey_77", 13);
    team->SetCompoundGuan(9);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoCompoundLastGuanKey_77"), 9);
    // The new level is 6 from the stage row, 4 from maxLevelLimit and 2 from
    // max_setting_synthesis, 12 in all and well under the compose_level_limit of 100.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AutoCompoundPlayerSettingMaxLevelKey_77"), 6 + 4 + 2);

    team->NextGuan();
    EXPECT_EQ(team->curGuan, 10);
    EXPECT_TRUE(team->bEndless) << "stage 10 opens endless mode";
}

TEST_F(FightTeamOverStageTest, TheLoneUnitTestsLookAtOneSideHoldingOneObject) {
    EXPECT_FALSE(team->IsLeftOnlyJinKe(true));
    AddEnemy("Enemy_JingKe_3");
    // The argument picks the side: true looks at the enemies, false at the player's units.
    EXPECT_TRUE(team->IsLeftOnlyJinKe(true));
    EXPECT_FALSE(team->IsLeftOnlyJinKe(false));
    AddEnemy("other");
    EXPECT_FALSE(team->IsLeftOnlyJinKe(true)) << "two objects";

    Hero* hero = AddHero("JingKe");
    EXPECT_TRUE(team->IsLeftOnlyJinKe(false));
    // This test reads the model in the hero's row, whereas IsLeftOnlyJinKe already answers true
    // for the object's name.
    EXPECT_FALSE(team->IsHavJingKeOne()) << "its model is no JingKeModel";
    ::hero row;
    row.model = "JingKeModel_2";
    hero->tbHero = &row;
    EXPECT_TRUE(team->IsHavJingKeOne());
    // The row is a local that dies before the hero does, so the pointer is taken back first.
    hero->tbHero = nullptr;
}

TEST_F(FightTeamOverStageTest, ALostBattleShowsTheHiddenSlotModelsThatHoldFigures) {
    // Both slot models are hidden, and the one difference is the child under slot 3; an empty
    // model must stay hidden after the loss.
    engine::Transform* held = team->slotTemplate[3]->modelTran.Get();
    engine::GameObject::Create("figure")->GetTransform()->SetParent(held, false);
    held->GetGameObject()->SetActive(false);
    engine::Transform* empty = team->slotTemplate[4]->modelTran.Get();
    empty->GetGameObject()->SetActive(false);
    team->FaileBattle();
    EXPECT_TRUE(held->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(empty->GetGameObject()->ActiveSelf());
}

}  // namespace
