// Tombstones: one per model id and side, each effect object back in its own effect's pool when
// it is replaced or cleared, none kept for a model barred from revive, the side tables cleared
// as far as each operation reaches, and the own tombstones following the formation to its slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/slot_fixture.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/effect.h"
#include "config/tests/data_manager_fixture.h"

namespace {

// The effect manager as far as tombstones use it: the effect row's prefab from the pool.
struct PoolEffects : IPresentationLinks {
    void ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                 std::function<void(engine::GameObject*)> callback) override {
        const std::string key = FightTeam::EffectPoolKey(effectId);
        // An id without an effect row, such as 999, gives an empty key. The callback still runs,
        // with null, so the caller learns that there is no object.
        if (key.empty()) return callback(nullptr);
        PoolManager::Instance->Pop(key, engine::Unowned([parent, callback](engine::GameObject* go) {
                                       // The object is only moved to the parent's position, not
                                       // attached to it, so a tombstone does not depend on the
                                       // dying unit's transform.
                                       if (go && parent) go->GetTransform()->SetPosition(parent->Position());
                                       callback(go);
                                   }));
    }
};

// Sets up a formation whose team shows tombstones through PoolEffects, with two effect rows, 700
// and 701, so that returning an object to the wrong pool can be noticed. Tests stock the pool
// first, create tombstones at the dying unit's transform, and then compare the team's tables with
// the pool counts.
class TombstoneTest : public flow_test::FlowFixture {
protected:
    TombstoneTest() {
        DataManager& dm = DataManager::Instance();
        // Emptied before the rows go in and again in the destructor, so that no entry of this
        // mapping passes from one test to another.
        dm.meffectMaping = {};
        Use(dm.effectData, dmtest::ListOf<effect>(
                               [](effect& r) {
                                   r.Id = 700;
                                   r.name = "Eff_tomb_stone";
                               },
                               [](effect& r) {
                                   r.Id = 701;
                                   r.name = "Eff_tomb_cross";
                               }));
        BattleLinks::SetPresentation(effects);
        team = formation.team;
        parent = engine::GameObject::Create("dying")->GetTransform();
        // The height of 2.5 is deliberate: a tombstone must end at height 0, which could not be
        // seen with a unit already on the ground.
        parent->SetPosition({3.0f, 2.5f, 8.0f});
    }
    ~TombstoneTest() override {
        // The links are global and outlive the fixture, so the test's effect manager is taken out
        // again here.
        BattleLinks::SetPresentation(nullptr);
        DataManager::Instance().meffectMaping = {};
    }
    // Counts the idle objects under one effect's key; an object that is on the field or destroyed
    // is not included.
    std::size_t Pooled(const char* name) { return pool.pool->PooledCount(slot_test::Pool::EffectKey(name)); }

    slot_test::Pool pool;
    slot_test::Formation formation{8};
    std::shared_ptr<PoolEffects> effects = std::make_shared<PoolEffects>();
    FightTeam* team = nullptr;
    engine::Transform* parent = nullptr;
};

TEST_F(TombstoneTest, TwoDeathsOfOneModelLeaveTheLaterEachObjectPooledUnderItsOwnEffect) {
    engine::GameObject* stone = pool.StockEffect("Eff_tomb_stone");
    engine::GameObject* cross = pool.StockEffect("Eff_tomb_cross");
    // The units' death reaches the team through the flow seam.
    BattleLinks::Flow().TryCreateTombstone(700, parent, true, 1001);
    ASSERT_EQ(team->HeroTombstoneEffects.size(), 1u);
    EXPECT_EQ(team->HeroTombstoneEffects.at(1001).EffectObj.Get(), stone);
    EXPECT_EQ(stone->GetTransform()->Position(), (engine::Vector3{3.0f, 0.0f, 8.0f})) << "on the ground";

    team->TryCreateTombstone(701, parent, true, 1001);
    ASSERT_EQ(team->HeroTombstoneEffects.size(), 1u);
    // The entry stores the effect id beside the object because the pool is chosen by it. On
    // replacement the old object must go back under the old id, 700, before 701 takes its place.
    EXPECT_EQ(team->HeroTombstoneEffects.at(1001).TombstoneEffectId, 701);
    EXPECT_EQ(team->HeroTombstoneEffects.at(1001).EffectObj.Get(), cross);
    EXPECT_EQ(Pooled("Eff_tomb_stone"), 1u) << "the replaced stone is back in the stone's pool";
    EXPECT_EQ(Pooled("Eff_tomb_cross"), 0u) << "never in the cross's";

    // The other side keeps its own tombstone of the same model id.
    team->TryCreateTombstone(700, parent, false, 1001);
    // The stone that was just returned is taken out again for the enemy side, as only one was
    // stocked.
    EXPECT_EQ(team->EnemeyTombstoneEffects.at(1001).EffectObj.Get(), stone);
    EXPECT_EQ(team->HeroTombstoneEffects.at(1001).EffectObj.Get(), cross);
}

TEST_F(TombstoneTest, AModelBarredFromReviveKeepsNoTombstoneAndAMissingEffectChangesNothing) {
    pool.StockEffect("Eff_tomb_stone");
    // The bar is keyed by model id, the same key the tombstone table uses.
    team->DisabledReviveHeroLists[1002] = true;
    team->TryCreateTombstone(700, parent, true, 1002);
    EXPECT_TRUE(team->HeroTombstoneEffects.empty());
    // Refusing the tombstone must not cost the pool its object: the count is back at the one that
    // was stocked.
    EXPECT_EQ(Pooled("Eff_tomb_stone"), 1u);
    team->TryCreateTombstone(999, parent, true, 1003);  // no such effect row
    EXPECT_TRUE(team->HeroTombstoneEffects.empty());
}

TEST_F(TombstoneTest, EachClearReachesItsOwnTables) {
    struct Case {
        const char* name;
        std::function<void(FightTeam&)> clear;
        bool ownTombstones, ownState, ownDeadSlots, enemyTombstones, enemyDeadSlots;
    };
    // The flags say what is left after each clear. Clearing one model touches only its tombstone;
    // clearing a side's effects also drops its clone counts and revive bars; clearing all of a
    // side adds its dead slots. The state clear alone leaves the tombstones standing, and without
    // a side both sides are emptied.
    const std::vector<Case> cases{
        {"one model", [](FightTeam& t) { t.ClearTombstonsEffect(true, 1001); }, false, true, true, true,
         true},
        {"effects of a side", [](FightTeam& t) { t.ClearTombstonsEffect(true); }, false, false, true, true,
         true},
        {"state of a side", [](FightTeam& t) { t.ClearTombstonsState(true); }, true, false, true, true, true},
        {"all of a side", [](FightTeam& t) { t.ClearTombstonsAll(true); }, false, false, false, true, true},
        {"both sides", [](FightTeam& t) { t.ClearTombstonsAll(); }, false, false, false, false, false},
    };
    // Two objects are needed because each case has an own and an enemy tombstone standing at once.
    pool.StockEffect("Eff_tomb_stone");
    pool.StockEffect("Eff_tomb_stone");
    for (const Case& c : cases) {
        team->TryCreateTombstone(700, parent, true, 1001);
        team->TryCreateTombstone(700, parent, false, 9001);
        team->HeroCloneLiveNum["Clone"] = 2;
        team->DisabledReviveHeroLists[1005] = true;
        // The own dead slots are keyed by slot id, here 3, and hold a position, unlike the
        // tombstones, which are keyed by model id.
        team->HeroDeadHeroSoltIdList[3] = {1.0f, 0.0f, 1.0f};
        team->EnemeyDeadHeroSoltIdList[9001] = EnemeyDeadData{};
        c.clear(*team);
        EXPECT_EQ(!team->HeroTombstoneEffects.empty(), c.ownTombstones) << c.name;
        EXPECT_EQ(!team->HeroCloneLiveNum.empty() && !team->DisabledReviveHeroLists.empty(), c.ownState)
            << c.name;
        EXPECT_EQ(!team->HeroDeadHeroSoltIdList.empty(), c.ownDeadSlots) << c.name;
        EXPECT_EQ(!team->EnemeyTombstoneEffects.empty(), c.enemyTombstones) << c.name;
        EXPECT_EQ(!team->EnemeyDeadHeroSoltIdList.empty(), c.enemyDeadSlots) << c.name;
        // Clears what the case left standing, so that the next one starts empty. The count of 2
        // then shows that neither the partial clear nor this one lost an object or returned it
        // twice.
        team->ClearTombstonsAll();
        EXPECT_EQ(Pooled("Eff_tomb_stone"), 2u) << c.name << ": every object back in its pool";
    }
}

TEST_F(TombstoneTest, AClearedTombstoneWhoseObjectIsGoneIsStillRemoved) {
    engine::GameObject* stone = pool.StockEffect("Eff_tomb_stone");
    team->TryCreateTombstone(700, parent, true, 1001);
    // The entry now refers to a destroyed object. The clear must still erase the entry, and it has
    // nothing to put back, so the pool stays at 0.
    engine::Object::DestroyImmediate(stone);
    team->ClearTombstonsEffect(true);
    EXPECT_TRUE(team->HeroTombstoneEffects.empty());
    EXPECT_EQ(Pooled("Eff_tomb_stone"), 0u);
}

TEST_F(TombstoneTest, AfterTheWalkBackSlotSevensTombstoneStandsAtSlotSevensAnchor) {
    engine::GameObject* stone = pool.StockEffect("Eff_tomb_stone");
    // This ties the two tables together: dead slot 7 leads to its model id 1001, and that id leads
    // to the tombstone to be moved.
    formation.ModelOf(7).modelTid = 1001;
    formation.ModelOf(3).modelTid = 1004;  // dead, but without a tombstone
    team->TryCreateTombstone(700, parent, true, 1001);
    team->HeroDeadHeroSoltIdList[7] = {3.0f, 0.0f, 8.0f};
    team->HeroDeadHeroSoltIdList[3] = {5.0f, 0.0f, 5.0f};
    // Moves both the stone and the recorded position of slot 7 to the slot's present anchor; later
    // reads of the table must agree with where the stone stands.
    team->ResetTombstoneData();
    const engine::Vector3 anchor = formation.Template(7).modelTran->Position();
    EXPECT_EQ(stone->GetTransform()->Position(), anchor);
    EXPECT_EQ(team->HeroDeadHeroSoltIdList.at(7), anchor);
    // Slot 3 leads to model 1004, which has no tombstone, so its recorded position is left as it
    // was.
    EXPECT_EQ(team->HeroDeadHeroSoltIdList.at(3), (engine::Vector3{5.0f, 0.0f, 5.0f}));
}

}  // namespace
