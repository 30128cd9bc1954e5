// The house rules of the battle libraries: battle/units runs alone with every seam at its base,
// and the battle digest is a stable function of the values fed to it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "assets/pool_manager_links.h"
#include "battle/units/battle_digest.h"
#include "battle/units/fight_timer_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/tests/units_fixture.h"

namespace {

using units_test::TestFighter;

class BattleRules : public units_test::UnitsFixture {};

TEST_F(BattleRules, EverySeamAnswersAsIfItsNeighbourWereAbsent) {
    EXPECT_FALSE(BattleLinks::Flow().HasGameCtrl());
    EXPECT_EQ(BattleLinks::Flow().gameType(), 0);
    EXPECT_EQ(BattleLinks::Flow().curGameStatus(), 0);
    EXPECT_EQ(BattleLinks::Targeting().GetFastQuadTree(enFastQuadTreeClassify::Battle), nullptr);
    EXPECT_FALSE(BattleLinks::Tower().babelBattleStartMove());
    EXPECT_FALSE(BattleLinks::TroopFlow().GetBulletTargetPos(1).has_value());
    EXPECT_EQ(BattleLinks::TroopFlow().coinParent(), nullptr);
    EXPECT_EQ(BattleLinks::Simulation().GetWinnerBuff(1), nullptr);
    EXPECT_FALSE(BattleLinks::Replay().IsRecording());

    // The model pool's clears reach the units' own caches, and the rest answer neutrally.
    IPoolBattleLinks& pool = PoolManagerLinks::Battle();
    EXPECT_FALSE(pool.HasGameCtrl());
    EXPECT_FALSE(pool.GameType().has_value());
    bool fired = false;
    FightTimerManager::AddTimer([&fired] { fired = true; }, 0.02f);
    pool.ClearFightTimers();
    pool.ClearBuffFactory();
    pool.EndBattleClearAll();
    pool.DestroySlotEffects();
    pool.ClearHud();
    Frames(3);
    EXPECT_FALSE(fired);

    // A fighter lives a whole life with nothing above it.
    auto* unit = Attach<TestFighter>(engine::GameObject::Create("unit"));
    Frames(5);
    EXPECT_TRUE(unit->isStarted);
    unit->OnInsertFastQuadTree();
    unit->PlayCritSound(1);
    unit->SetAnimatorSpeed(0.5f);
    EXPECT_EQ(unit->ExclusiveEquipDamage(unit, 1), 1.0f);
    FakeBehaviourManager::Destroy(unit);
}

TEST_F(BattleRules, SettingNullPutsTheBaseBack) {
    class Fighting : public IBattleFlowLinks {
        bool HasGameCtrl() const override { return true; }
        std::int32_t curGameStatus() const override { return 1; }
    };
    BattleLinks::SetFlow(std::make_shared<Fighting>());
    EXPECT_EQ(PoolManagerLinks::Battle().GameType(), 0);
    BattleLinks::SetFlow(nullptr);
    EXPECT_FALSE(BattleLinks::Flow().HasGameCtrl());
}

BattleDigest Sequence(float hp) {
    BattleDigest d;
    d.Add("hero.hp", hp);
    d.Add("hero.morale", std::int32_t{350});
    d.Add("enemy.dead", true);
    d.AddEvent("SendFightResult");
    return d;
}

TEST(BattleDigestTest, OneSequenceGivesOneValueInEveryProcessAndOneBitChangesIt) {
    // The value is fixed by the bytes fed alone (no address, clock or process state): any other
    // process computes this same number. It was also computed apart, by FNV-1a 64 over the framed
    // bytes ('f', u32 7, "hero.hp", f32 LE; 'i', u32 11, "hero.morale", i64 LE; 'b', ..., 1;
    // 'e', u32 15, "SendFightResult").
    constexpr std::uint64_t kGolden = 16430037202672419332ULL;
    EXPECT_EQ(Sequence(812.5f).Value(), kGolden);
    EXPECT_EQ(Sequence(812.5f).Value(), Sequence(812.5f).Value());
    const float nextUp = std::bit_cast<float>(std::bit_cast<std::uint32_t>(812.5f) + 1);
    EXPECT_NE(Sequence(nextUp).Value(), Sequence(812.5f).Value());
    EXPECT_NE(Sequence(-0.0f).Value(), Sequence(0.0f).Value()) << "bits, not values";

    BattleDigest framed;
    framed.Add("ab", 1.0f);
    BattleDigest shifted;
    shifted.Add("a", 1.0f);
    EXPECT_NE(framed.Value(), shifted.Value());
    EXPECT_EQ(Sequence(1).Count(), 4u);
}

}  // namespace
