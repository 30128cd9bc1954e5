// The fight-over check: a burst of deaths gathered into one delayed check and one notice, the
// decision per mode (no battle, tower defence, tower climb, PVP countdown, loss with and without
// the revive offer, win), and the wave advance that moves the battlefield 90 forward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/tests/over_fixture.h"
#include "battle/units/global_data.h"
#include "battle/units/i_audio_links.h"
#include "platform/core/transform.h"

namespace {

using GT = GameCtrl::GameType;
using GS = GameCtrl::GameStatus;
using over_test::Hook;

class FightTeamOverTest : public over_test::OverFixture {};

TEST_F(FightTeamOverTest, ABurstOfDeathsMakesOneCheckAfterASecondAndOneNoticePerFifthOfASecond) {
    std::vector<float> checks;
    // The hook replaces the real check, so nothing is decided and the test sees purely when the
    // check is called.
    Hook<std::int32_t(FightTeam*, bool)> hook("FightTeam", "CheckFightOver", 0, [&](FightTeam*, bool) {
        checks.push_back(engine::Time::GetTime());
        return 0;
    });
    std::vector<float> notices;
    const float start = engine::Time::GetTime();
    // The deaths at 0, 0.04 and 0.08 s fall into one 0.2 s window, so they share a notice.
    for (float at : {0.0f, 0.04f, 0.08f}) {
        RunUntil(start + at);
        team->CheckFightOverOnDead();
    }
    RunUntil(start + 0.5f);
    EXPECT_EQ(Names(), "UpdateAliveSoldiers") << "one notice for the first three";
    team->CheckFightOverOnDead();  // a fourth death, 0.5 s after the first
    RunUntil(start + 3.0f);
    ASSERT_EQ(checks.size(), 1u);
    // The check comes 1 s after the first death. The later ones do not push it back: counted from
    // the fourth, it would come at 1.5 s.
    EXPECT_NEAR(checks[0] - start, 1.0f, 0.03f);
    EXPECT_EQ(Names(), "UpdateAliveSoldiers|UpdateAliveSoldiers");

    // Once the check has run, the next death asks for a new one.
    team->CheckFightOverOnDead();
    RunUntil(engine::Time::GetTime() + 1.1f);
    EXPECT_EQ(checks.size(), 2u);
}

TEST_F(FightTeamOverTest, ModesThatDecideNothingHereChangeNothing) {
    struct Case {
        GT type;
        GS status;
        std::int32_t babel;
        std::int32_t expected;
    };
    // Outside a running fight the answer is -1, whether the status is Menu or EndWin. Tower
    // defence and TroopFlow give 0, and the tower climb passes on the tower's own result, here 2.
    for (const Case c : {Case{GT::PVE, GS::Menu, 0, -1}, Case{GT::PVE, GS::EndWin, 0, -1},
                         Case{GT::TowerDefense, GS::Fighting, 0, 0}, Case{GT::Babel, GS::Fighting, 2, 2},
                         Case{GT::TroopFlow, GS::Fighting, 0, 0}}) {
        ctrl->SetGameType(c.type, 0);
        ctrl->curGameStatus = c.status;
        tower->babelResult = c.babel;
        // Both sides empty: a loss anywhere these steps would decide.
        EXPECT_EQ(team->CheckFightOver(false), c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(ctrl->curGameStatus, c.status);
        EXPECT_TRUE(log->calls.empty());
        EXPECT_EQ(team->curRound(), 1);
    }
}

TEST_F(FightTeamOverTest, ThreeWavesAdvanceTwiceNinetyForwardThenWin) {
    Stages({3});
    AddHero("hero");
    engine::Transform* scenery = engine::GameObject::Create("Environment")->GetTransform();
    engine::Transform* barrier = engine::GameObject::Create("BarrierSpawn")->GetTransform();
    ctrl->environmentTrans = scenery;
    ctrl->barrierSpawn = barrier;
    ctrl->enemySpawn->SetPosition({0.0f, 0.0f, 50.0f});
    ctrl->bEnvironmentTriggleEable = true;
    // The advance needs an EnemyManager in the scene to call; the hook below then takes over its
    // spawning.
    engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    std::vector<std::string> spawns;
    Hook<EnemyManager::WaveRows*(EnemyManager*, engine::Transform*, std::int32_t, std::int32_t,
                                 std::function<void()>)>
        spawn("EnemyManager", "SpawnEnemies", 0,
              [&](EnemyManager*, engine::Transform* root, std::int32_t guan, std::int32_t round,
                  std::function<void()>) {
                  // The spawn is checked against the shared spawn point and notes stage and round
                  // as "1/2". Since no enemy is created, the enemy side stays empty and every
                  // further check finds the wave beaten.
                  EXPECT_EQ(root, ctrl->enemySpawn.Get());
                  spawns.push_back(std::to_string(guan) + "/" + std::to_string(round));
                  return static_cast<EnemyManager::WaveRows*>(nullptr);
              });

    for (std::int32_t wave = 1; wave <= 2; ++wave) {
        log->calls.clear();
        EXPECT_EQ(team->CheckFightOver(false), 0);
        EXPECT_EQ(team->curRound(), wave + 1);
        EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
        EXPECT_FALSE(ctrl->bEnvironmentTriggleEable);
        // The spawn starts at 50, so it stands at 140 after the first wave and 230 after the
        // second, while the scenery, starting at 0, reaches 90 and 180.
        const float z = 50.0f + 90.0f * static_cast<float>(wave);
        EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, z);
        EXPECT_FLOAT_EQ(scenery->Position().z, 90.0f * static_cast<float>(wave));
        // The barrier and tfArray are placed at a fixed gap from the spawn's new position, not
        // moved by 90 from where they were.
        EXPECT_FLOAT_EQ(barrier->Position().z, z - GlobalData::barrierGap);
        EXPECT_FLOAT_EQ(team->tfArray->Position().z, z - static_cast<float>(GlobalData::bothGap));
        // The report carries the wave just finished, not the one about to start: the first pass
        // reports 1 although curRound is already 2.
        EXPECT_EQ(log->calls,
                  (std::vector<std::string>{"finish", "report " + std::to_string(wave) + ",1,1,0"}));
    }
    EXPECT_EQ(spawns, (std::vector<std::string>{"1/2", "1/3"})) << "the next wave of the stage";
    log->calls.clear();
    // With no wave left the result is 1 and the round stays at 3 instead of moving on.
    EXPECT_EQ(team->CheckFightOver(false), 1);
    EXPECT_EQ(ctrl->curGameStatus, GS::EndWin);
    EXPECT_EQ(team->curRound(), 3);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"finish", "report 3,1,1,0"}));
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds().back(), "battle_win");
}

TEST_F(FightTeamOverTest, SingleWaveModesWinAtTheFirstEmptyEnemySide) {
    // The stage has three waves, so a win at the first check shows that these modes do not count
    // waves.
    Stages({3});
    AddHero("hero");
    for (GT type : {GT::RobCity, GT::GridCity, GT::SecretArea, GT::NeutralCity_PVE}) {
        ctrl->SetGameType(type, 0);
        // The previous win left the status at EndWin, which would make the next check answer -1.
        ctrl->curGameStatus = GS::Fighting;
        EXPECT_EQ(team->CheckFightOver(false), 1) << static_cast<int>(type);
        EXPECT_EQ(ctrl->curGameStatus, GS::EndWin);
    }
    EXPECT_TRUE(pvpResults.empty());
}

TEST_F(FightTeamOverTest, TheFirstLossOffersTheReviveAndTheSecondGoesToTheResult) {
    // With an enemy standing and no hero, the player's side is the empty one.
    AddEnemy("enemy");
    const float start = engine::Time::GetTime();
    EXPECT_EQ(team->CheckFightOver(false), 2);
    EXPECT_EQ(ctrl->curGameStatus, GS::EndFail);
    // Making the offer uses up bCanRevive, which is what keeps the second loss from offering
    // again.
    EXPECT_FALSE(team->bCanRevive);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"finish", "report 1,1,0,0"}));
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds().back(), "battle_fail");
    EXPECT_EQ(Names(), "HideFightPauseBtn");
    // The offer is sent 2 s after the loss, so it must be missing at 1.9 s and present at 2.1 s;
    // hiding the pause button happens at once.
    RunUntil(start + 1.9f);
    EXPECT_EQ(Names(), "HideFightPauseBtn");
    RunUntil(start + 2.1f);
    EXPECT_EQ(Names(), "HideFightPauseBtn|SendRevive");

    // The same battle lost again: no second offer.
    ClearFired();
    ctrl->curGameStatus = GS::Fighting;
    EXPECT_EQ(team->CheckFightOver(false), 2);
    RunUntil(engine::Time::GetTime() + 2.5f);
    // 2.5 s is longer than the offer's delay, so its absence is not a matter of waiting too
    // briefly.
    EXPECT_EQ(Names().find("SendRevive"), std::string::npos);
}

TEST_F(FightTeamOverTest, APvpCountdownWithBothSidesStandingEndsTheRoundAsFour) {
    AddHero("hero");
    AddEnemy("enemy");
    for (GT type : {GT::PVP, GT::SuperPVP, GT::Record}) {
        ctrl->SetGameType(type, 0);
        ctrl->curGameStatus = GS::Fighting;
        log->calls.clear();
        // The returned 0 does not mean that the fight goes on: the status is EndFail, the report's
        // third number is 4 where a win has 1 and a loss 0, and the PVP side receives 2.
        EXPECT_EQ(team->CheckFightOver(true), 0);
        EXPECT_EQ(ctrl->curGameStatus, GS::EndFail);
        EXPECT_EQ(log->calls, (std::vector<std::string>{"finish", "report 1,1,4,0"}));
    }
    EXPECT_EQ(pvpResults, (std::vector<std::int32_t>{2, 2, 2}));

    // With the own side empty the countdown is no loss either: nothing is decided.
    team->playerSpawn->GetChild(0)->SetParent(nullptr, false);
    ctrl->SetGameType(GT::PVP, 0);
    ctrl->curGameStatus = GS::Fighting;
    EXPECT_EQ(team->CheckFightOver(true), 0);
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
    EXPECT_EQ(pvpResults.size(), 3u);

    // A PVP loss hands the round on, without an offer.
    EXPECT_EQ(team->CheckFightOver(false), 2);
    EXPECT_EQ(pvpResults.back(), 0);
    EXPECT_TRUE(team->bCanRevive);
}

TEST_F(FightTeamOverTest, ALoadingPvpRoundDecidesNothing) {
    // Both sides are empty, which would otherwise be a loss, so the 0 and the unchanged status
    // come from the loading flag.
    team->isloadPVP = true;
    for (GT type : {GT::SuperPVP, GT::Record}) {
        ctrl->SetGameType(type, 0);
        EXPECT_EQ(team->CheckFightOver(false), 0);
        EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
    }
}

}  // namespace

namespace {

TEST_F(FightTeamOverTest, TheGodUnitNeverLastsIntoTheNextWave) {
    Stages({3});
    over_test::Ends ends;
    // Type 20 marks the unit the check looks for. In the recorded "die 11" the first digit is the
    // request for another check, which becomes 0 once another unit stands beside it.
    Hero* god = AddTypedHero("god", 20);
    // Alone, it dies asking for a check of its own, and no wave starts.
    EXPECT_EQ(team->CheckFightOver(false), 0);
    EXPECT_EQ(ends.list, (std::vector<std::string>{"god die 11"}));
    EXPECT_EQ(team->curRound(), 1);
    EXPECT_TRUE(log->calls.empty());

    // Beside another unit it dies quietly, and the wave advances.
    ends.list.clear();
    AddTypedHero("general", 1);
    EXPECT_EQ(team->CheckFightOver(false), 0);
    // The recorder notes the death without removing the unit, so the same god is found again by
    // this second check.
    EXPECT_EQ(ends.list, (std::vector<std::string>{"god die 01"}));
    EXPECT_EQ(team->curRound(), 2);
    EXPECT_NE(god, nullptr);
}

TEST_F(FightTeamOverTest, TheLastGodUnitOfThePlayerSideIsTheOneThatDies) {
    Stages({3});
    over_test::Ends ends;
    AddTypedHero("firstGod", 20);
    AddTypedHero("general", 1);
    AddTypedHero("lastGod", 20);
    // One god dies per check, and the search takes the last one among the children: lastGod is
    // reported and firstGod is not. With others standing, no further check is requested.
    EXPECT_EQ(team->CheckFightOver(false), 0);
    EXPECT_EQ(ends.list, (std::vector<std::string>{"lastGod die 01"}));
}

TEST_F(FightTeamOverTest, AWinEndsTheTransformedFormsOfBothSides) {
    ctrl->SetGameType(GT::RobCity, 0);
    over_test::Ends ends;
    AddHero("plain");
    // Of the three heroes just this one qualifies: "plain" is not transformed, and "fallenForm" is
    // already dead and must not die twice.
    AddHero("form")->m_IsDeformers = true;
    Hero* fallen = AddHero("fallenForm");
    fallen->m_IsDeformers = true;
    fallen->bDead = true;
    EXPECT_EQ(team->CheckFightOver(false), 1);
    EXPECT_EQ(ends.list, (std::vector<std::string>{"form die 01"}));

    // Both sides, the player's from the last child, the enemy's from the first.
    ends.list.clear();
    AddHero("form2")->m_IsDeformers = true;
    AddEnemy("enemyForm")->m_IsDeformers = true;
    AddEnemy("enemyForm2")->m_IsDeformers = true;
    // The method is called directly, since the status is EndWin by now and another check would
    // stop at -1. "form" appears again because its recorded death did not remove it.
    team->ResetBattleTeamByCharacter(true, false);
    EXPECT_EQ(ends.list, (std::vector<std::string>{"form2 die 01", "form die 01", "enemyForm die 01",
                                                   "enemyForm2 die 01"}));
}

}  // namespace

namespace {

TEST_F(FightTeamOverTest, ADeathTheCheckItselfCausesGetsACheckOfItsOwn) {
    // The last god unit dies inside the check and asks for the next one.
    int checks = 0;
    Hook<std::int32_t(FightTeam*, bool)> hook("FightTeam", "CheckFightOver", 0, [&](FightTeam* t, bool) {
        // The nested request is made in the first run only, or the checks would follow each other
        // without end. It counts because the waiting request is already marked as done when the
        // check starts; otherwise it would be taken for a duplicate and dropped.
        if (++checks == 1) t->CheckFightOverOnDead();
        return 0;
    });
    const float start = engine::Time::GetTime();
    team->CheckFightOverOnDead();
    // The first check runs at 1 s and the one requested inside it a second later, so 1.5 s and 2.5
    // s fall clearly between and after them.
    RunUntil(start + 1.5f);
    EXPECT_EQ(checks, 1);
    RunUntil(start + 2.5f);
    EXPECT_EQ(checks, 2);
}

TEST_F(FightTeamOverTest, OnlyStandingUnitsTurnToTheirWinStates) {
    std::vector<std::string> cheering;
    // The hook notes the names in place of the real win effect.
    Hook<void(Hero*)> win("Hero", "PlayWinEffect", 0,
                          [&](Hero* h) { cheering.push_back(h->Transform()->GetGameObject()->Name()); });
    AddHero("standing");
    // This hero and the two after it each fail for one reason of their own: dead, a wall, or an
    // inactive object. A missing condition would therefore show up as one extra name.
    AddHero("fallen")->bDead = true;
    AddHero("wall")->isWall = true;
    AddHero("hidden")->Transform()->GetGameObject()->SetActive(false);
    // A single-wave mode with no enemies wins at the first check, which is what sets off the win
    // states.
    ctrl->SetGameType(GT::RobCity, 0);
    EXPECT_EQ(team->CheckFightOver(false), 1);
    EXPECT_EQ(cheering, (std::vector<std::string>{"standing"}));
}

}  // namespace
