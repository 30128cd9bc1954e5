// Cards on the board: the index answered at once and the hero standing when its model arrives,
// the lock held meanwhile, a model the pool cannot give, the tomb model, and indexes outside
// the points logged and ignored (also from the scripts).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "config/generated/records/hero.h"
#include "modes/tower/tests/tower_defense_touch_fixture.h"
#include "platform/core/game_object.h"

namespace {

using tower_test::BoardFixture;

// Puts the model pool under the test's control. Requests are recorded instead of served, so a test
// can look at the board between a request and its arrival and then settle the outcome through
// Answer. The hero row and camp name lookups are hooked as well, so card 1001 asks the pool for
// "camp_Spear".
class TowerDefenseManagerCardsTest : public BoardFixture {
protected:
    TowerDefenseManagerCardsTest() {
        PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        row.Id = 1001;
        row.model = "Spear";
        TDM::teamData = {TowerSlotData{1001}};
    }
    // Instance is static and outlives the fixture; without this the next test would start with
    // this test's pool.
    ~TowerDefenseManagerCardsTest() override { PoolManager::Instance = nullptr; }

    // Answers request i with a new object (or none).
    void Answer(std::size_t i, bool supply = true) {
        // at() throws for a request that was never made, which fails the test. A null object is
        // how the pool reports that it has no model.
        requests.at(i).callback(supply ? engine::GameObject::Create(requests[i].name) : nullptr);
    }

    ::hero row;
    struct Request {
        std::string name;
        PoolManager::PopCallback callback;
    };
    // Declared ahead of the hooks, so it is destroyed after them; the pool hook's lambda appends
    // to it through this.
    std::vector<Request> requests;
    Hook<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
              ReLoadClassify, eResCachePolicy)>
        pool{"PoolManager", "GetModelFromPoolSync", 0,
             [this](PoolManager*, const std::string& name, const std::string& variant,
                    const PoolManager::PopCallback& callback, ReLoadClassify, eResCachePolicy) {
                 EXPECT_EQ(variant, "Hero");
                 requests.push_back({name, callback});
             }};
    // An id other than 1001 gets null. The pointer leads to the fixture's own row, so it stays
    // valid as long as the fixture does.
    Hook<const ::hero*(DataManager*, std::int32_t, std::int32_t, bool)> heroRow{
        "DataManager", "GetHeroById", 0,
        [this](DataManager*, std::int32_t id, std::int32_t, bool) { return id == row.Id ? &row : nullptr; }};
    // The prefix shows in a recorded request that the name went through this lookup.
    Hook<std::string(FightTeam*, const std::string&, std::int32_t, bool)> camp{
        "FightTeam", "GetHeroCampModel", 0,
        [](FightTeam*, const std::string& name, std::int32_t, bool) { return "camp_" + name; }};
};

TEST_F(TowerDefenseManagerCardsTest, APlacedCardAnswersItsIndexAtOnceAndStandsWhenItsModelArrives) {
    EXPECT_EQ(TDM::PlaceCard("card1", 1001, 1, 2, {}, false, 0), 2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "camp_Spear");
    EXPECT_FALSE(At(2).HasHero());
    EXPECT_TRUE(TDM::IsLock());
    // The point leaves the free list with the request and not with the arrival, so a second card
    // cannot be given point 2 while the model is on its way.
    EXPECT_EQ(TDM::tp_empty, (std::vector<std::int32_t>{0, 1, 3}));
    Answer(0);
    EXPECT_FALSE(TDM::IsLock());
    ASSERT_TRUE(At(2).HasHero());
    TowerHero* hero = At(2).Hero();
    EXPECT_EQ(hero->card_id, "card1");
    EXPECT_EQ(hero->tower_level(), 1);
    EXPECT_EQ(hero->tp, &At(2));
    // The event carries the camp model's name, not the row's "Spear".
    EXPECT_EQ(events, (std::vector<std::string>{"0 1001 camp_Spear"}));
    // Its HP panel arrives a few frames later (a load left open would stay in the shared cache).
    for (int i = 0; i < 20 && !hero->hpPanel; ++i)
        player.RunFrame();
    EXPECT_TRUE(hero->hpPanel);

    // A tomb, and a model the pool cannot give: the point is free again.
    EXPECT_EQ(TDM::PlaceCard("card2", 1001, 1, 0, {}, true, 0), 0);
    ASSERT_EQ(requests.size(), 2u);
    // The sixth argument, true here, makes the same hero 1001 ask for the tomb model.
    EXPECT_EQ(requests[1].name, TDM::kTombModel);
    Answer(1, false);
    EXPECT_FALSE(TDM::IsLock());
    EXPECT_FALSE(At(0).HasHero());
    // A freed point goes to the back: {0, 1, 3} became {1, 3} with the request and {1, 3, 0} after
    // the failure. The list is therefore not sorted by index.
    EXPECT_EQ(TDM::tp_empty, (std::vector<std::int32_t>{1, 3, 0}));
}

TEST_F(TowerDefenseManagerCardsTest, WithoutAnEmptyPointOrOutsideThePointsNothingIsPlaced) {
    tower_test::ErrorLines errors;
    // The board has points 0 to 3, so 4 is the first index past the end.
    for (std::int32_t index : {4, -1, 1000})
        EXPECT_EQ(TDM::PlaceCard("c", 1001, 1, index, {}, false, 0), -1) << index;
    EXPECT_EQ(errors.Count("PlaceCard: no point at index 4"), 1u);
    EXPECT_EQ(errors.Count("PlaceCard: no point at index -1"), 1u);
    EXPECT_EQ(errors.Count("PlaceCard: no point at index 1000"), 1u);
    // The index is the first argument of removeHeroByIndex but the third of AddBuff and
    // RemoveBuff, so the bad values are 7, -3 and 9.
    TDM::removeHeroByIndex(7, 0);
    TDM::AddBuff(5, 1, -3, 1);
    TDM::RemoveBuff(5, 1, 9);
    EXPECT_EQ(errors.Count("removeHeroByIndex: no point at index 7"), 1u);
    EXPECT_EQ(errors.Count("AddBuff: no point at index -3"), 1u);
    EXPECT_EQ(errors.Count("RemoveBuff: no point at index 9"), 1u);
    EXPECT_TRUE(requests.empty());
    // A refused call must neither take a point nor add one to the free list.
    EXPECT_EQ(TDM::tp_empty.size(), 4u);

    TDM::tp_empty.clear();
    // Index 1 is within the points, so this refusal comes from the empty free list and not from
    // the range check.
    EXPECT_EQ(TDM::PlaceCard("c", 1001, 1, 1, {}, false, 0), -1);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(TDM::HasSlot());

    // The scripts get the same answers and no error.
    TDM::tp_empty = {0, 1, 2, 3};
    Run(R"lua(
local M = CS.TowerDefenseManager
answers = { M.PlaceCard("c", 1001, 1, 19, nil, false, 0), M.HasSlot() }
M.removeHeroByIndex(-2, 0)
M.AddBuff(5, 1, 12, 1)
)lua");
    EXPECT_EQ(Lua("answers[1]").As<int>(), -1);
    EXPECT_TRUE(Lua("answers[2]").As<bool>());
    // The indexes 19, -2 and 12 are not used earlier in the test, so these lines can only come
    // from the script's calls.
    EXPECT_EQ(errors.Count("no point at index 19"), 1u);
    EXPECT_EQ(errors.Count("no point at index -2"), 1u);
    EXPECT_EQ(errors.Count("no point at index 12"), 1u);
}

TEST_F(TowerDefenseManagerCardsTest, ARemovedHeroFreesItsPointAndAnEmptyPointPlaysNothing) {
    Stand(1, TowerRow(1001), "c");
    int fires = 0;
    Hook<void(TowerPoint*, std::int32_t, bool)> fire("TowerPoint", "PlayFire", 0,
                                                     [&](TowerPoint*, std::int32_t, bool) { ++fires; });
    TDM::removeHeroByIndex(0, 9109);
    EXPECT_EQ(fires, 0);
    TDM::removeHeroByIndex(1, 9109);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(At(1).HasHero());
    // Point 1 returns at the back, and 0 is listed once: the call on the empty point added no
    // second entry.
    EXPECT_EQ(TDM::tp_empty, (std::vector<std::int32_t>{0, 2, 3, 1}));
    EXPECT_EQ(events, (std::vector<std::string>{"4 1001 c"}));
}

TEST_F(TowerDefenseManagerCardsTest, AReplacedHeroStandsAtFullMoraleAndTheOldOneIsRecycled) {
    TowerHero* old = Stand(2, TowerRow(1001), "old");
    TDM::ReplaceHero(&At(2), "merged", TDM::SlotOf(1001), 2, {}, false, 0);
    // The one request is for the replacement; Stand made none for the old hero.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(TDM::IsLock());
    Answer(0);
    EXPECT_FALSE(TDM::IsLock());
    TowerHero* hero = At(2).Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero, old);
    // This reads the old hero after the replacement, so recycling has to mark it and not free it
    // within the call.
    EXPECT_TRUE(old->isdel);
    EXPECT_EQ(hero->card_id, "merged");
    EXPECT_EQ(hero->tower_level(), 2);
    EXPECT_EQ(hero->Morale(), 1000);
    // The old hero's event, of the same kind 4 that a removal gives, comes before the new hero's.
    // That one has kind 2 where a placed card has 0.
    EXPECT_EQ(events, (std::vector<std::string>{"4 1001 old", "2 1001 camp_Spear"}));
    // The old hero left, yet point 2 must not be listed as free, or another card could be put on
    // top of the merged hero.
    EXPECT_EQ(std::count(TDM::tp_empty.begin(), TDM::tp_empty.end(), 2), 0);
    for (int i = 0; i < 20 && !hero->hpPanel; ++i)
        player.RunFrame();
}

TEST_F(TowerDefenseManagerCardsTest, ACardLevelRaisedUpgradesEveryHeroOfThatCard) {
    const hero_tower* spear = TowerRow(1001);
    Stand(0, spear, "a");
    // A hero of another card, which must stay out of the upgrades.
    Stand(1, TowerRow(1002), "b");
    Stand(3, spear, "c");
    std::vector<std::string> upgraded;
    Hook<void(TowerHero*)> upgrade("TowerHero", "Upgrade2", 0,
                                   [&](TowerHero* h) { upgraded.push_back(h->card_id); });
    TDM::OnHeroIntensify(1001, 3);
    EXPECT_EQ(TDM::GetCardLevel(1001), 3);
    EXPECT_EQ(upgraded, (std::vector<std::string>{"a", "c"}));
    // One event for the card, however many heroes it upgrades.
    EXPECT_EQ(events, (std::vector<std::string>{"6 1001 -"}));
}

}  // namespace
