// The fight team's arena rounds (loaded one after another with their round numbers, the start
// animation before every later round, a second result of a round dropped, the result view after
// the last), its peak PVP rounds (settled two seconds after the result, the next round or the
// match's end as the executor says, the scene-ready and start steps) and the enemy's inspire
// skills, over scene files and a real Lua VM.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/mode_fixture.h"
#include "battle/flow/tests/over_fixture.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/time.h"

namespace {

using flow_test::kModeObjects;
using flow_test::ModeFixture;
using over_test::Hook;
using GT = GameCtrl::GameType;

// The executor as the rounds see it: each settlement with the game time it came at, its answer,
// the match ends, and the round set-up that keeps the scene-ready continuation.
struct PeakExecutor : ISimulationLinks {
    std::vector<std::string> calls;
    bool matchOver = false;
    std::function<void()> continuation;
    bool PeakPVPEndRound(std::int32_t val) override {
        calls.push_back("end " + std::to_string(val));
        return matchOver;
    }
    void PeakPVPGameEnd() override { calls.push_back("game end"); }
    void PeakPVPUpdatePvpRoundData(std::function<void()> callback) override {
        calls.push_back("set up");
        continuation = std::move(callback);
    }
    std::int32_t PeakPVPGetRound() override { return 1; }
};

class PvpRoundsTest : public ModeFixture {
protected:
    PvpRoundsTest() {
        WriteScene("Map10", kModeObjects);
        WriteScene("Map10_High", kModeObjects);
        WriteScene("Map11", kModeObjects);
        TimerManager::GetInstance();
        BattleLinks::SetSimulation(executor);
        Lua("PVPMgr = { pvpMatchData = { guardBattle = {} } }");
    }
    ~PvpRoundsTest() override {
        // The timers are class-wide: none of this test may fire in the next one.
        for (const auto& timer : TimerManager::TimerList())
            TimerManager::StopTimer(timer.get());
        for (const auto& timer : TimerManager::AddList())
            TimerManager::StopTimer(timer.get());
        // The statistics are process-wide: the rounds' history goes with this test.
        FightStatistics::Instance().ClearHeightFightData();
        FightStatistics::Instance().Init();
        BattleLinks::ResetAll();
    }
    void RunFor(float seconds) {
        const float end = engine::Time::GetTime() + seconds;
        while (engine::Time::GetTime() < end - 1e-4f)
            Frames(1);
    }
    std::int32_t Count(const std::string& call) const {
        std::int32_t n = 0;
        for (const std::string& c : BattleLinks::UIControls().Calls())
            n += c == call;
        return n;
    }
    std::shared_ptr<PeakExecutor> executor = std::make_shared<PeakExecutor>();
};

// Three arena rounds: each loaded with its round number, "ShowRobCityStartFightAni" before rounds
// 2 and 3 only, the loading screen between rounds, and the result view after the third result.
TEST_F(PvpRoundsTest, AnArenaBattleOfThreeRoundsLoadsEachRoundThenShowsTheResult) {
    std::vector<std::int32_t> pages;
    team->InitPVPFight(GT::PVP, 3);
    for (std::int32_t round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(RunUntil(
            [this, round] { return team->gamelist.size() == static_cast<std::size_t>(round); }, 600));
        pages.push_back(ctrl->gameTypePage);
        EXPECT_EQ(ctrl->sceneName(), "Map10");
        EXPECT_EQ(team->pvpTotalRound, 3);
        EXPECT_FALSE(team->bCanRevive);
        ClearFired();
        RunFor(1.1f);
        EXPECT_EQ(Fired().find("ShowRobCityStartFightAni") != std::string::npos, round > 1) << Fired();
        if (round > 1) {
            EXPECT_NE(Fired().find("ShowRobCityStartFightAni," + std::to_string(round)), std::string::npos);
        }
        EXPECT_FALSE(team->isloadPVP);
        team->StartPVP(true);
        EXPECT_EQ(team->pvpNowRound, round);
        EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
        ClearFired();
        team->addPvpResult(round == 2 ? 0 : 1);
        EXPECT_EQ(team->winDic.size(), static_cast<std::size_t>(round));
        EXPECT_EQ(team->isloadPVP, round < 3);
    }
    EXPECT_EQ(pages, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(team->winDic[2], 0);
    EXPECT_EQ(Count("SceneLoadWindow.ShowJpgView 5.5 0"), 2);
    RunFor(2.1f);
    EXPECT_NE(Fired().find("SendFightResult"), std::string::npos);
    EXPECT_EQ(team->gamelist.size(), 3u) << "no fourth round";
}

TEST_F(PvpRoundsTest, ASecondResultForAnArenaRoundChangesNothing) {
    ctrl->SetGameType(GT::SuperPVP, 1);
    team->pvpNowRound = 1;
    team->pvpTotalRound = 2;
    team->addPvpResult(1);
    team->addPvpResult(0);
    EXPECT_EQ(team->winDic.size(), 1u);
    EXPECT_EQ(team->winDic[1], 1);
    RunFor(1.1f);
    EXPECT_EQ(Count("SceneLoadWindow.ShowJpgView 5.5 0"), 1) << "one next round";
}

// A peak round is settled two seconds after its result; the executor's "over" ends the match.
TEST_F(PvpRoundsTest, APeakRoundIsSettledTwoSecondsAfterItsResult) {
    ctrl->SetGameType(GT::Record, 1);
    executor->matchOver = true;
    team->addPvpResult(2);
    RunFor(1.9f);
    EXPECT_TRUE(executor->calls.empty());
    RunFor(0.2f);
    EXPECT_EQ(executor->calls, (std::vector<std::string>{"end 2", "game end"}));
    EXPECT_TRUE(team->winDic.empty()) << "peak rounds keep no arena results";
}

// A match that goes on: the next round's scene, the set-up's continuation run by the executor's
// side, then the start step a second later with both team numbers.
TEST_F(PvpRoundsTest, APeakMatchGoesOnToItsNextRoundAndStartsIt) {
    team->InitPeakPVPFight();
    ASSERT_TRUE(RunUntil([this] { return executor->continuation != nullptr; }, 600));
    EXPECT_EQ(ctrl->gameType(), GT::Record);
    EXPECT_EQ(ctrl->sceneName(), "Map11");
    team->mHeroPeakPvpMgr = 1;
    team->mEnemyPeakPvpMgr = 2;
    team->teamData.emplace_back();
    ClearFired();
    std::exchange(executor->continuation, nullptr)();
    EXPECT_EQ(Count("SceneLoadWindow.ClearCloudOpenView"), 1);
    EXPECT_EQ(team->gamelist.size(), 1u);
    EXPECT_TRUE(team->teamData.empty());
    EXPECT_EQ(Fired().find("UpdatePeakPvpGodHeroData"), std::string::npos);
    RunFor(1.1f);
    EXPECT_NE(Fired().find("UpdatePeakPvpGodHeroData,1,2"), std::string::npos) << Fired();
    EXPECT_EQ(team->pvpNowRound, 1);
    EXPECT_FALSE(team->isloadPVP);

    executor->calls.clear();
    team->addPvpResult(1);
    RunFor(2.1f);
    EXPECT_EQ(executor->calls, (std::vector<std::string>{"end 1"}));
    EXPECT_TRUE(team->isloadPVP);
    EXPECT_NE(Fired().find("ResetStopDJS"), std::string::npos);
    ASSERT_TRUE(RunUntil([this] { return executor->continuation != nullptr; }, 600));
    EXPECT_EQ(executor->calls.back(), "set up");
    EXPECT_EQ(team->gamelist.size(), 1u) << "the round's scene waits for its continuation";
}

class PvpInspireTest : public PvpRoundsTest {
protected:
    PvpInspireTest() {
        ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
        ctrl->enemySpawn->SetPosition({0.0f, 0.0f, 50.0f});
        team->skill_level_max = 2;
        Use(DataManager::Instance().skillData,
            dmtest::ListOf<::skill>([](::skill& s) { s.Id = 3001, s.skillType = 3, s.kind = 2; },
                                    [](::skill& s) { s.Id = 4001, s.skillType = 4, s.addType1 = 5; },
                                    [](::skill& s) { s.Id = 4002, s.skillType = 4, s.addType1 = 5; },
                                    [](::skill& s) { s.Id = 5001, s.skillType = 1, s.addType1 = 5; }));
        team->inspireSkillIdList = {3001, 4001, 5001, 777};
    }
    Enemy* EnemyUnit(const std::string& name, std::int32_t kind, std::int32_t slot) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(ctrl->enemySpawn.Get(), false);
        Enemy* e = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
        e->slotId = slot;
        monsters.push_back(std::make_unique<::monster>());
        monsters.back()->kind = kind;
        e->tbMonster = monsters.back().get();
        return e;
    }
    std::vector<std::unique_ptr<::monster>> monsters;
    std::vector<std::string> effects;
    std::vector<std::int32_t> bonuses;
    Hook<void(FightTeam*, engine::Vector3, std::int32_t)> m_effect{
        "FightTeam", "PlayGetSkillEffect", 0, [this](FightTeam*, engine::Vector3 p, std::int32_t id) {
            effects.push_back(std::to_string(id) + " at " + std::to_string(static_cast<int>(p.z)));
        }};
    Hook<void(FightTeam*, const skill*)> m_bonus{
        "FightTeam", "UpdateEnemySkillAttrs", 0,
        [this](FightTeam*, const skill* row) { bonuses.push_back(row ? row->Id : -1); }};
};

TEST_F(PvpInspireTest, TheEnemyGainsTheOfferedSkillByItsType) {
    struct Case {
        std::int32_t index;
        bool answer;
        std::int32_t level3001, level4001;
        std::vector<std::int32_t> bonuses;
    };
    // A type-3 skill twice (its level capped at 2), a type-4 attribute skill twice (the rows of
    // levels 1 and 2), a type-1 bonus without a level (no bonus), an id without a row, and
    // indices outside the list.
    const Case cases[] = {
        {0, true, 1, 0, {}},
        {0, true, 2, 0, {}},
        {0, true, 2, 0, {}},
        {1, true, 2, 1, {4001}},
        {1, true, 2, 2, {4001, 4002}},
        {2, true, 2, 2, {4001, 4002}},
        {3, false, 2, 2, {4001, 4002}},
        {-1, false, 2, 2, {4001, 4002}},
        {4, false, 2, 2, {4001, 4002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        EXPECT_EQ(team->AddPVPEnemySingleInspireSkill(c.index), c.answer);
        const auto level = [this](std::int32_t id) {
            const auto it = team->dictEnemyInspireSkills.find(id);
            return it == team->dictEnemyInspireSkills.end() ? 0 : it->second;
        };
        EXPECT_EQ(level(3001), c.level3001);
        EXPECT_EQ(level(4001), c.level4001);
        EXPECT_EQ(bonuses, c.bonuses);
    }
    EXPECT_TRUE(effects.empty()) << "no enemy of kind 2: no effect";
}

TEST_F(PvpInspireTest, AGainedSkillMarksEachSlotOfItsKindOnce) {
    EnemyUnit("a", 2, 3);
    EnemyUnit("b", 2, 3);
    EnemyUnit("c", 1, 4);
    EnemyUnit("d", 2, 5);
    team->slotPos[2]->GetTransform()->SetLocalPosition({0.0f, 0.0f, 3.0f});
    team->slotPos[4]->GetTransform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(team->AddPVPEnemySingleInspireSkill(0));
    EXPECT_EQ(effects, (std::vector<std::string>{"3001 at 53", "3001 at 55"}));
}

}  // namespace
