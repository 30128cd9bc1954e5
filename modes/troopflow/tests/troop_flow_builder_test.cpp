// Laying a stage out on the grid: hero and (inactive) enemy slots from the templates, the pools
// over three layouts with names that stay, the wall-build scene's hero slots only, the wall heroes
// in placement order and the hero slot's status refresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_enemy.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "platform/base/debug_log.h"

namespace {

// The constructor fills the stage and monster tables and then builds a grid with one template of
// each slot kind. The tests lay out stage 3521 from these rows through the gather, or place wall
// heroes on named scene objects.
class TroopBuilderTest : public troop_test::TroopFixture {
protected:
    TroopBuilderTest() {
        // Row k takes entry k of both arrays. Types 1 and 4 become hero slots and the two rows of
        // type 2 become enemy slots, so heroes come from rows 0 and 3 and enemies from rows 1 and
        // 2.
        const std::int32_t types[] = {1, 2, 2, 4};
        const char* coordinates[] = {"10,0", "5,0,999", "5,0", "10,2,5"};
        Use(DataManager::Instance().troopflows,
            dmtest::ListOf<::type_fb_TroopFlow>(
                [&](::type_fb_TroopFlow& r) { Fill(r, 0, types, coordinates); },
                [&](::type_fb_TroopFlow& r) { Fill(r, 1, types, coordinates); },
                [&](::type_fb_TroopFlow& r) { Fill(r, 2, types, coordinates); },
                [&](::type_fb_TroopFlow& r) { Fill(r, 3, types, coordinates); }));
        // The wall tests use monsters 7 and 9. Any other id, such as 999999, is missing from this
        // table.
        Use(DataManager::Instance().monsterData,
            dmtest::ListOf<::monster>([](::monster& m) { m.Id = 7; }, [](::monster& m) { m.Id = 9; }));
        FreshIndexes();
        engine::GameObject* grid = engine::GameObject::Create("TroopFlowGrid");
        engine::GameObject* heroT = engine::GameObject::Create("SlotHero");
        heroT->GetTransform()->SetParent(grid->GetTransform(), false);
        heroT->AddComponent<TroopFlowSlotHero>();
        engine::GameObject* enemyT = engine::GameObject::Create("SlotEnemy");
        enemyT->GetTransform()->SetParent(grid->GetTransform(), false);
        enemyT->AddComponent<TroopFlowSlotEnemy>();
        // Added after both templates are children of the grid: the gather already has its hero
        // template before the first BuilderSlot call, so it must find it when it is added.
        gather = grid->AddComponent<TroopFlowGather>();
        team = engine::GameObject::Create("FightTeam")->AddComponent<FightTeam>();
    }
    static void Fill(::type_fb_TroopFlow& r, int k, const std::int32_t* types, const char** coordinates) {
        r.Id = 3521;
        r.slotButtonType = types[k];
        r.slotCoordinate = coordinates[k];
        // Gives the four rows the battle slots 19 to 22.
        r.slotIndex = 19 + k;
    }
    TroopFlowGather* gather = nullptr;
    FightTeam* team = nullptr;
};

TEST_F(TroopBuilderTest, SlotsFromTheTemplatesPooledOverLayoutsWithStableNames) {
    EXPECT_FALSE(gather->mTroopFlowSlotHeroTemplete.Get()->GetGameObject()->ActiveSelf());
    // Nothing is recycled between the rounds, so BuilderSlot has to take back the previous layout
    // itself. If it did not, the second round would find four slots of each kind instead of two.
    for (int layout = 0; layout < 3; ++layout) {
        gather->BuilderSlot(3521);
        const auto heroes = gather->GetAllHeroSlot();
        const auto enemies = gather->GetAllEnemySlot();
        ASSERT_EQ(heroes.size(), 2u);
        ASSERT_EQ(enemies.size(), 2u);
        EXPECT_EQ(heroes[0]->GetGameObject()->Name(), "SlotHero(Clone)_0_Hero");
        // The number is the row's place in the whole stage, not among the heroes, so the second
        // hero slot carries 3. A reused slot must be named afresh; adding to its old name would
        // make the text grow with each layout.
        EXPECT_EQ(heroes[1]->GetGameObject()->Name(), "SlotHero(Clone)_3_Hero");
        EXPECT_EQ(enemies[0]->GetGameObject()->Name(), "SlotEnemy(Clone)_1_Enemey");
        EXPECT_TRUE(heroes[0]->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(enemies[0]->GetGameObject()->ActiveSelf()) << "enemy slots are invisible release points";
    }
    EXPECT_EQ(gather->GetAllEnemySlotLen(), 2);
    // Laying out slots puts no units in them.
    EXPECT_EQ(gather->GetTroopHeroNum(), 0);
    // The wall-build scene lays out hero slots only.
    team->sceneType = 1;
    // Two enemy slots still stand from the third round. They are taken back first, so the empty
    // list below shows that the wall-build layout adds none.
    gather->RecycleAllEnemySlot();
    gather->BuilderSlot(3521);
    EXPECT_EQ(gather->GetAllHeroSlot().size(), 2u);
    EXPECT_TRUE(gather->GetAllEnemySlot().empty());
}

TEST_F(TroopBuilderTest, WallHeroesSitInPlacementOrder) {
    engine::GameObject::Create("ChengqiangLeft");
    engine::GameObject* right = engine::GameObject::Create("ChengqiangRight");
    engine::GameObject* mid = engine::GameObject::Create("ChengqiangMid");
    // The ids are for the left, right and middle section in that order. Id 0 skips the left one
    // although its object exists.
    gather->initWall({0, 7, 9}, 100.0f);
    // Two heroes were placed, and hIdx is also the next free place: right takes 0, middle takes 1,
    // and place 2 stays null.
    EXPECT_EQ(gather->hIdx, 2);
    ASSERT_NE(gather->getWallHero()[0].Get(), nullptr);
    EXPECT_EQ(gather->getWallHero()[0].Get()->GameObject(), right);
    EXPECT_EQ(gather->getWallHero()[1].Get()->GameObject(), mid);
    EXPECT_EQ(gather->getWallHero()[2].Get(), nullptr);
    ASSERT_EQ(ctrl->troopWallls.size(), 2u);
    // The wall placed last becomes the current one.
    EXPECT_EQ(ctrl->curWallTran.Get(), mid->GetTransform());
    // Unlike the hero list, walls is indexed by section and keeps its gaps: the right wall is at 1
    // here but its hero is at 0.
    EXPECT_EQ(gather->walls[1].Get(), right);
    EXPECT_EQ(gather->walls[0].Get(), nullptr) << "a section without a monster id stays empty";
}

// The scripts give the wall's monster ids; an id the monster table lacks is reported and its
// section left empty, as for id 0.
TEST_F(TroopBuilderTest, AWallMonsterMissingFromTheTableLeavesItsSectionEmpty) {
    engine::GameObject* left = engine::GameObject::Create("ChengqiangLeft");
    engine::GameObject* right = engine::GameObject::Create("ChengqiangRight");
    engine::LogCapture log;
    // The middle section has id 0, so no object is made for it in this test.
    gather->initWall({999999, 7, 0}, 100.0f);
    EXPECT_TRUE(log.Contains("999999"));
    // The object of the failed section is left as it was, without a Hero component.
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<Hero>(left), nullptr);
    EXPECT_EQ(gather->walls[0].Get(), nullptr);
    EXPECT_EQ(gather->walls[1].Get(), right);
    ASSERT_EQ(ctrl->troopWallls.size(), 1u);
    // The missing left section takes no place among the heroes, so the right one moves up to 0.
    EXPECT_EQ(gather->getWallHero()[0].Get()->GameObject(), right);
}

TEST_F(TroopBuilderTest, TheHeroSlotStatusFollowsItsButtonTypeAndUnits) {
    gather->BuilderSlot(3521);
    const auto heroes = gather->GetAllHeroSlot();
    ASSERT_EQ(heroes.size(), 2u);
    // The status is the same before and after the refresh for this slot, so isLock is checked as
    // well.
    EXPECT_EQ(heroes[0]->getStatus(), AbsTroopFlowSlot::kNoModel);
    heroes[0]->updateStatus();  // button type 1: unlocked, no units
    EXPECT_FALSE(heroes[0]->isLock);
    EXPECT_EQ(heroes[0]->getStatus(), AbsTroopFlowSlot::kNoModel);
    heroes[1]->updateStatus();  // button type 4 stays locked
    EXPECT_EQ(heroes[1]->getStatus(), AbsTroopFlowSlot::kLock);
    // A slot without units counts as dead, so a true result does not mean that something was
    // killed there.
    EXPECT_TRUE(heroes[0]->checkDie());
    for (int frame = 1; frame <= 60; ++frame)
        gather->CountFrame();
    // One refresh for every 30 frames: 60 / 30 = 2.
    EXPECT_EQ(gather->statusRefreshes, 2);
}

}  // namespace
