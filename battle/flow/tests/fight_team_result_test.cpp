// The end of a battle: the result sequences' messages and their timing in game time, the boss's
// coins and item boxes (each box from and back to the item box's own pool), and the reset
// between battles, which is the same done twice as once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/slot_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"

namespace {

// Runs a fight team through its result sequences, item-box drops and between-battle reset, and
// checks what leaves it. The fixture installs a recorder as the presentation link, builds the game
// control, takes the team from the formation and clears the messages raised so far. A test then
// picks a game type, calls the team, steps frames up to a time on the game clock and compares the
// recorded coins and boxes with the fired messages. Those messages pile up until ClearFired, so a
// later expectation repeats the earlier ones in front of its own.
struct Drops : IPresentationLinks {
    void FlyDropCoin(engine::GameObject* coin) override { flown.push_back(coin); }
    void DropItemBoxAt(engine::GameObject* box, std::int32_t index, engine::Vector3 start,
                       engine::Vector3 target, const std::string& args) override {
        // The recorder leaves the box untouched, so a test sees it with the parent, scale and
        // active state that BossDropItem gave it.
        boxes.push_back({box, index, start, target, args});
    }
    struct Box {
        engine::GameObject* box;
        std::int32_t index;
        engine::Vector3 start, target;
        std::string args;
    };
    std::vector<engine::GameObject*> flown;
    std::vector<Box> boxes;
};

class ResultTest : public flow_test::FlowFixture {
protected:
    ResultTest() {
        BattleLinks::SetPresentation(drops);
        ctrl = MakeCtrl();
        team = formation.team;
        // Messages raised during the set-up would otherwise stand in front of the exact strings
        // the tests compare.
        ClearFired();
    }
    ~ResultTest() override {
        BattleLinks::SetPresentation(nullptr);
        // The time scale is set through a static call and outlives the fixture, so it goes back to
        // 1 for the next test.
        engine::Time::SetTimeScale(1.0f);
    }
    // Writes the field directly, so nothing else that SetGameType does takes place.
    void Mode(GameCtrl::GameType type) { ctrl->mGameType = type; }
    // Runs frames until the game clock has passed t.
    void RunUntil(double t) {
        // The loop can overshoot t by up to one frame. The tests therefore look a little before
        // and a little after a due time, such as 1.95 and 2.05 around 2 seconds.
        while (engine::Time::TimeAsDouble() < t)
            player.RunFrame();
    }
    engine::Transform* Boss() {
        engine::GameObject* side = engine::GameObject::Create("EnemySpawn");
        ctrl->enemySpawn = side->GetTransform();
        engine::GameObject* boss = engine::GameObject::Create("boss");
        boss->GetTransform()->SetParent(side->GetTransform(), false);
        // The world pose is set after the parenting. Turned 180 degrees about the up axis, the
        // boss faces negative z.
        boss->GetTransform()->SetPosition({10.0f, 0.0f, 40.0f});
        boss->GetTransform()->SetRotation(engine::Quaternion::AngleAxis(180.0f, engine::Vector3::Up()));
        return boss->GetTransform();
    }
    // Stocks the pool under the key of the named model, so a later drop can take this very object
    // without a load; the returned pointer lets the test recognise it.
    engine::GameObject* StockModel(std::string_view name) {
        engine::GameObject* go = engine::GameObject::Create("stocked");
        pool.pool->Push(AssetUtility::GetModelPrefabAsset(name), go);
        return go;
    }
    std::size_t PooledModels(std::string_view name) {
        return pool.pool->PooledCount(PoolManager::KeyHash(AssetUtility::GetModelPrefabAsset(name)));
    }

    // Members are built in this order and before the constructor's body, so the pool and the
    // formation exist when MakeCtrl runs.
    slot_test::Pool pool;
    slot_test::Formation formation{6};
    std::shared_ptr<Drops> drops = std::make_shared<Drops>();
    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
};

TEST_F(ResultTest, APveWinHidesThePauseButtonAtOnceAndSendsTheResultTwoSecondsLaterAtSpeedOne) {
    Mode(GameCtrl::GameType::PVE);
    ctrl->SetGameSpeed(3.0f, true);
    const double start = engine::Time::TimeAsDouble();
    team->StartCoroutine(team->ShowResultView());
    // No frame has run yet: the coroutine's part up to its first wait runs inside StartCoroutine.
    EXPECT_EQ(Fired(), "HideFightPauseBtn|ResetStopDJS");
    EXPECT_EQ(ctrl->GetGameSpeed(), 1.0f);
    EXPECT_EQ(ctrl->lastGameTimeScale, 3.0f) << "speed 1 is not remembered";
    RunUntil(start + 1.95);
    EXPECT_EQ(Fired(), "HideFightPauseBtn|ResetStopDJS");
    RunUntil(start + 2.05);
    EXPECT_EQ(Fired(), "HideFightPauseBtn|ResetStopDJS|SendFightResult");
    EXPECT_TRUE(drops->flown.empty());
}

TEST_F(ResultTest, ABossWinFliesEveryCoinAndSendsTheResultAfterTheirFlight) {
    Mode(GameCtrl::GameType::Boss);
    engine::GameObject* a = engine::GameObject::Create("coin");
    engine::GameObject* b = engine::GameObject::Create("coin");
    team->dropCoinsList = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
    const double start = engine::Time::TimeAsDouble();
    team->StartCoroutine(team->ShowResultView());
    // Both coins are handed over in list order before a frame has passed; the result message then
    // falls between 2.25 and 2.4 seconds.
    EXPECT_EQ(drops->flown, (std::vector<engine::GameObject*>{a, b}));
    RunUntil(start + 2.25);
    EXPECT_EQ(Fired(), "HideFightPauseBtn|ResetStopDJS");
    RunUntil(start + 2.4);
    EXPECT_EQ(Fired(), "HideFightPauseBtn|ResetStopDJS|SendFightResult");
}

TEST_F(ResultTest, TheScriptsLaterResultIsAtOnceOutsideABossBattle) {
    Mode(GameCtrl::GameType::PVE);
    team->ShowResultViewLater();
    EXPECT_EQ(Fired(), "HideFightPauseBtn|SendFightResult");
    ClearFired();
    Mode(GameCtrl::GameType::Boss);
    const double start = engine::Time::TimeAsDouble();
    team->ShowResultViewLater();
    EXPECT_EQ(Fired(), "HideFightPauseBtn");
    RunUntil(start + 2.35);
    EXPECT_EQ(Fired(), "HideFightPauseBtn|SendFightResult");
}

TEST_F(ResultTest, ItemBoxesTakeTheHighestFreePositionFromTheItemBoxPool) {
    Mode(GameCtrl::GameType::Boss);
    flow_test::LogCapture log;
    // Boss() has not been called yet, so this drop ends in the log line and records no box; the
    // size of 1 further down depends on that.
    team->BossDropItem("none");
    EXPECT_EQ(log.Count("Boss不存在"), 1u);
    engine::Transform* boss = Boss();
    engine::GameObject* box = StockModel(FightTeam::kBossDropItemBox);
    // A coin is stocked as well, so a drop that used the wrong pool key would show in the coin
    // count.
    StockModel(FightTeam::kBossDropCoin);
    team->BossDropItem("item=7");
    ASSERT_EQ(drops->boxes.size(), 1u);
    const Drops::Box& first = drops->boxes[0];
    EXPECT_EQ(first.box, box) << "taken from the item box's pool";
    EXPECT_EQ(PooledModels(FightTeam::kBossDropCoin), 1u) << "the coin pool is left alone";
    EXPECT_EQ(first.index, 9);
    EXPECT_EQ(first.args, "item=7");
    EXPECT_EQ(first.start, (engine::Vector3{10.0f, 3.0f, 40.0f}));
    // Position 9 lies at 9 steps of 36 degrees, which is 324, on a circle of radius 10 around the
    // boss. With the boss facing negative z from z = 40, the target's z is 40 - 10 * cos(36°),
    // about 31.91.
    const engine::Vector3 expected =
        boss->Position() + engine::Quaternion::AngleAxis(324.0f, boss->Up()) * (boss->Forward() * 10.0f);
    EXPECT_NEAR(first.target.x, expected.x, 1e-4f);
    EXPECT_NEAR(first.target.z, expected.z, 1e-4f);
    EXPECT_EQ(box->GetTransform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(box->GetTransform()->Parent(), pool.pool->temporaryRoot()->GetTransform());

    // Nine more fill every position; the eleventh finds none.
    for (int i = 0; i < 9; ++i) {
        StockModel(FightTeam::kBossDropItemBox);
        team->BossDropItem("");
    }
    EXPECT_EQ(drops->boxes.back().index, 0);
    // A box is in stock, so the refusal comes from the positions alone. The refused call leaves
    // that box in the pool, where the drop after the erase finds it.
    StockModel(FightTeam::kBossDropItemBox);
    team->BossDropItem("");
    EXPECT_EQ(log.Count("无可用掉落位置索引"), 1u);
    EXPECT_EQ(drops->boxes.size(), 10u);
    // A vanished box frees its position for the next one.
    team->bossDropItemIndexs->erase(4);
    team->BossDropItem("");
    EXPECT_EQ(drops->boxes.back().index, 4);

    // Outside the boss battle nothing drops.
    Mode(GameCtrl::GameType::PVE);
    StockModel(FightTeam::kBossDropItemBox);
    team->BossDropItem("");
    EXPECT_EQ(drops->boxes.size(), 11u);
}

TEST_F(ResultTest, ABoxThatNeverArrivesFreesItsPosition) {
    Mode(GameCtrl::GameType::Boss);
    Boss();
    team->BossDropItem("");  // nothing in stock and no asset to load
    // Gives a failed load some frames to report back before the position is checked.
    Frames(5);
    EXPECT_TRUE(drops->boxes.empty());
    ASSERT_TRUE(team->bossDropItemIndexs);
    EXPECT_TRUE(team->bossDropItemIndexs->empty());
}

TEST_F(ResultTest, TheResetTwiceLeavesTheSameStateAsOnce) {
    team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
    team->slotPos.resize(6);
    engine::GameObject* coin = engine::GameObject::Create("coin");
    engine::GameObject::Create("stray")->GetTransform()->SetParent(team->playerSpawn.Get(), false);
    // The defaulted comparison covers all the fields, so one EXPECT_EQ checks the whole state. The
    // initialisers below follow the field order.
    struct State {
        std::int32_t round;
        bool toArray, canRevive;
        std::size_t coins, inspire, dead, children;
        bool plate6;
        std::size_t pooledCoins;
        bool operator==(const State&) const = default;
    };
    const auto state = [&] {
        return State{team->curRound(),
                     team->bToBattleArray(),
                     team->bCanRevive,
                     team->dropCoinsList.size(),
                     team->dictOwnInspireSkills.size() + team->dictEnemyInspireSkills.size(),
                     team->HeroDeadHeroSoltIdList.size() + team->EnemeyDeadHeroSoltIdList.size(),
                     static_cast<std::size_t>(team->playerSpawn->ChildCount()),
                     formation.Plate(6)->GetGameObject()->ActiveSelf(),
                     PooledModels(FightTeam::kBossDropCoin)};
    };
    // Each field of State now gets a value other than the one expected after the reset: round 3
    // against 1, one listed coin against none, no pooled coin against one. A step left out of the
    // reset would therefore show.
    team->dropCoinsList = {engine::Ref<engine::GameObject>(coin)};
    team->SetcurRound(3);
    team->SetbToBattleArray(true);
    team->bCanRevive = false;
    team->dictOwnInspireSkills[1] = 2;
    team->dictEnemyInspireSkills[3] = 4;
    team->HeroDeadHeroSoltIdList[2] = {};
    team->EnemeyDeadHeroSoltIdList[9001] = EnemeyDeadData{};
    formation.Plate(6)->GetGameObject()->SetActive(false);
    ctrl->bEnvironmentTriggleEable = true;
    const std::int32_t stops = BattleLinks::Audio().MusicStops();

    team->ResetFightData();
    const State once = state();
    EXPECT_EQ(once, (State{1, false, true, 0, 0, 0, 0, true, 1}));
    EXPECT_FALSE(ctrl->bEnvironmentTriggleEable);
    EXPECT_EQ(BattleLinks::Audio().MusicStops(), stops + 1);
    // The pooled coin count has to stay at 1: the first reset emptied the coin list, so the coin
    // must not be pushed a second time.
    team->ResetFightData();
    EXPECT_EQ(state(), once);
}

}  // namespace
