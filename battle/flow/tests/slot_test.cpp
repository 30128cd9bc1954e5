// Formation slots: the plate's look per status, the tips while a dragged unit's figure passes
// through the trigger boxes (real trigger contacts of the physics step), the plate effects and
// their pool round trips, and the strip of slot effects.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/flow/tests/slot_fixture.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "platform/core/player.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/trigger_pass.h"

namespace slot_test {
namespace {

using Strings = std::vector<std::string>;
using SlotStaus = GlobalData::SlotStaus;

// Moves a unit's figure over slot plates and checks the tips, sounds, effects and saved status
// that follow. Frame time and physics step are both 0.02 s, so each RunFrame carries one physics
// step and trigger contacts are known when it returns. Slots are set up with Open or Hold, then a
// figure parented to one slot's model root is placed over other slots; that parent tells a slot
// whose unit is passing. Effects come from a pool the tests stock by hand, so an effect can appear
// only if it was stocked first.
engine::Player::Settings StepFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    s.fixedTimestep = 0.02;
    return s;
}

class SlotTest : public ::testing::Test {
protected:
    SlotTest() : player(StepFrames()) {}
    // The links are shared between tests; without the reset, sounds played in one test could be
    // counted in the next.
    ~SlotTest() override { BattleLinks::ResetAll(); }

    void Open(int id, SlotStaus status) {
        formation.SlotOf(id).Init(static_cast<std::int32_t>(status), id, 1);
    }
    // Writes unit and level straight into the model, without loading figures; a test that needs
    // something to drag adds it with Figure.
    void Hold(int id, std::int32_t tid, std::int32_t lv) {
        Open(id, SlotStaus::HasModel);
        formation.ModelOf(id).modelTid = tid;
        formation.ModelOf(id).modelLv = lv;
    }
    // A figure of slot `from`'s unit: a small capsule under that slot's model root.
    engine::Transform* Figure(int from) {
        // The capsule reaches from y = 0 to 0.8 and 0.3 to each side. The trigger boxes are 4 wide
        // and 4.2 apart, so a figure at a slot's centre touches that slot's box alone.
        engine::GameObject* go = engine::GameObject::Create("figure");
        go->GetTransform()->SetParent(formation.ModelOf(from).GetTransform(), false);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(0.8f);
        capsule->SetCenter({0.0f, 0.4f, 0.0f});
        return go->GetTransform();
    }
    // Drags the figure over slot `to`'s centre and steps physics.
    void Over(engine::Transform* figure, int to) {
        // Sets the world position and leaves the parent as it is, so the figure still belongs to
        // the slot it came from.
        figure->SetPosition(formation.Template(to).transform->Position());
        player.RunFrame();
    }
    void Away(engine::Transform* figure) {
        // Far outside the row of slots, which spans x = 0 to 21, so the step reports an exit from
        // the last box and no new entry.
        figure->SetPosition({-100.0f, 0.0f, 0.0f});
        player.RunFrame();
    }

    // Declared first, so the player exists before the pool and the formation create their objects
    // and is destroyed after them.
    engine::Player player;
    Pool pool;
    Formation formation{6};
};

TEST_F(SlotTest, AStatusGivesThePlateItsLookAndIsSaved) {
    const struct {
        SlotStaus status;
        int look;
    } cases[] = {{SlotStaus::HasModel, 1},
                 {SlotStaus::NoModel, 2},
                 {SlotStaus::Lock, 0},
                 {SlotStaus::LoadingModel, 3}};
    // The look is not the status number: NoModel is stored as 3 but shows look 2. The same slot is
    // used for all cases, so each Init must replace the look and the saved status of the one
    // before.
    for (const auto& c : cases) {
        formation.SlotOf(2).Init(static_cast<std::int32_t>(c.status), 2, 1);
        EXPECT_EQ(formation.LookOf(2), c.look) << static_cast<int>(c.status);
        EXPECT_EQ(formation.team->teamData[1].status, static_cast<std::int32_t>(c.status));
    }
    EXPECT_EQ(formation.SlotOf(2).id, 2);
    // A plate without a renderer only stores and saves.
    engine::DestroyImmediate(formation.Plate(3)->GetComponent<engine::MeshRenderer>());
    formation.SlotOf(3).Init(static_cast<std::int32_t>(SlotStaus::NoModel), 3, 1);
    EXPECT_EQ(formation.SlotOf(3).status, 3);
    EXPECT_EQ(formation.team->teamData[2].status, 3);
}

// A tip reads index:status:unit:level, with the index one below the slot id. Status 1 is a move or
// an exchange, 2 a merge, and 4 with zeros is sent when the figure leaves.
TEST_F(SlotTest, ADraggedFigureShowsWhatDroppingItWouldDo) {
    Hold(1, 1001, 3);             // the dragged unit
    Open(2, SlotStaus::NoModel);  // empty: move
    Hold(3, 1001, 3);             // same unit and level: merge
    Hold(4, 1002, 3);             // another unit: exchange, with the "no merge" effect
    Open(5, SlotStaus::Lock);     // locked: nothing
    pool.StockEffect("Eff_hecheng_off");
    engine::Transform* figure = Figure(1);
    player.RunFrame();  // over its own slot: never a tip
    EXPECT_TRUE(formation.tips->tips.empty());

    // The figure jumps from box to box, so a single step holds both the exit from the old slot and
    // the entry to the new one. The expected list has the exit first.
    Over(figure, 2);
    Over(figure, 3);
    EXPECT_EQ(formation.EffectsNamed(3, "Eff_hecheng_off"), 0);
    Over(figure, 4);
    // The stocked object is called "fx", so finding it by the effect's name also shows that the
    // slot renames what it takes from the pool.
    EXPECT_EQ(formation.EffectsNamed(4, "Eff_hecheng_off"), 1);
    EXPECT_TRUE(formation.SlotOf(4).isTriggerEnter);
    Over(figure, 5);
    EXPECT_EQ(formation.EffectsNamed(4, "Eff_hecheng_off"), 0) << "taken away when the unit left";
    EXPECT_FALSE(formation.SlotOf(4).isTriggerEnter);
    Away(figure);
    // Slot 5 is locked and gives no entry tip, but leaving it still sends "4:4:0:0". The dragged
    // unit's own slot sends nothing, not even on leaving.
    EXPECT_EQ(formation.tips->tips, (Strings{"1:1:1001:3", "1:4:0:0", "2:2:1001:3", "2:4:0:0", "3:1:1001:3",
                                             "3:4:0:0", "4:4:0:0"}));
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds(), (std::deque<std::string>{"team_change", "team_change"}));
}

TEST_F(SlotTest, NoMergeTipAtTheTopLevelOrInTheSpecialTeamMode) {
    Hold(1, 1001, 3);
    Hold(3, 1001, 3);
    pool.StockEffect("Eff_hecheng_off");
    engine::Transform* figure = Figure(1);
    // The units are at level 3, so a limit of 3 rules out a merge: entering slot 3 gives status 1
    // where it would otherwise give 2.
    formation.team->maxSoldierLevel = 3;
    Over(figure, 3);
    Away(figure);
    // The limit goes back up so that the second pass depends on the special team mode alone.
    formation.team->maxSoldierLevel = 99;
    formation.team->bSpecialTeamMode = true;
    Over(figure, 3);
    // Read while the figure is still over slot 3, so the zero does not come from an effect removed
    // on leaving. For the same reason the list ends without a second exit tip.
    EXPECT_EQ(formation.EffectsNamed(3, "Eff_hecheng_off"), 0) << "no hint effects in the special team mode";
    EXPECT_EQ(formation.tips->tips, (Strings{"2:1:1001:3", "2:4:0:0", "2:1:1001:3"}));
}

TEST_F(SlotTest, WhileAnAutomaticMergeAnimatesOnlyTheEntryFlagMoves) {
    Hold(1, 1001, 3);
    Open(2, SlotStaus::NoModel);
    engine::Transform* figure = Figure(1);
    // Set before the figure enters, so both the entry and the exit happen during the animation.
    // The flag must still follow the figure, or the slot would keep a stale entry once the
    // animation ends.
    formation.team->bAutoCompoundAni = true;
    Over(figure, 2);
    EXPECT_TRUE(formation.SlotOf(2).isTriggerEnter);
    Away(figure);
    EXPECT_FALSE(formation.SlotOf(2).isTriggerEnter);
    EXPECT_TRUE(formation.tips->tips.empty());
}

TEST_F(SlotTest, OnlyAnotherSlotsModelRootCounts) {
    Open(2, SlotStaus::NoModel);
    Open(1, SlotStaus::HasModel);
    // A collider whose parent is no model root, and one whose model root lacks the tag.
    engine::GameObject* stray = engine::GameObject::Create("stray");
    // This collider sits over slot 2 as well, but its parent has neither the tag nor a SlotModel.
    engine::GameObject* loose = engine::GameObject::Create("loose");
    loose->GetTransform()->SetParent(stray->GetTransform(), false);
    loose->AddComponent<engine::SphereCollider>();
    stray->GetTransform()->SetPosition(formation.Template(2).transform->Position());
    engine::Transform* figure = Figure(1);
    formation.ModelOf(1).GetGameObject()->SetTag("Untagged");
    Over(figure, 2);
    EXPECT_TRUE(formation.tips->tips.empty());
    EXPECT_FALSE(formation.SlotOf(2).isTriggerEnter);
    // True for a model that belongs to a slot other than the given one, false for the slot's own
    // model and for an object without a SlotModel. The tag plays no part here: slot 1's model has
    // just lost it.
    EXPECT_TRUE(formation.SlotOf(2).TryCompareIdBySlotID(formation.ModelOf(1).GetGameObject(), 2));
    EXPECT_FALSE(formation.SlotOf(2).TryCompareIdBySlotID(formation.ModelOf(2).GetGameObject(), 2));
    EXPECT_FALSE(formation.SlotOf(2).TryCompareIdBySlotID(stray, 2));
}

TEST_F(SlotTest, TheSpeedUpEffectIsShownOnceAndTakenAway) {
    // Two are stocked so that a second showing would have an object to take. With only one, the
    // repeated call could pass merely because the pool was empty.
    engine::GameObject* fx = pool.StockEffect("Eff_team_up");
    pool.StockEffect("Eff_team_up");
    Slot& slot = formation.SlotOf(2);
    slot.addSpeedUpEffect(true);
    slot.addSpeedUpEffect(true);
    EXPECT_EQ(formation.EffectsNamed(2, "Eff_team_up"), 1);
    EXPECT_EQ(fx->GetTransform()->Parent(), formation.Plate(2));
    EXPECT_TRUE(fx->ActiveSelf());
    slot.addSpeedUpEffect(false);
    EXPECT_EQ(formation.EffectsNamed(2, "Eff_team_up"), 0);
    // Both are back: the one that was shown and the one never taken.
    EXPECT_EQ(pool.pool->PooledCount(Pool::EffectKey("Eff_team_up")), 2u);
}

TEST_F(SlotTest, AnAutoRecycledEffectGoesBackAfterItsLongestParticleSystem) {
    // The wait is the largest delay plus duration among the particle systems: 0.5 + 1.0 = 1.5
    // against 0.2 + 0.8 = 1.0, so 1.5 s.
    engine::GameObject* fx = pool.StockEffect("Eff_buff_shengji", 0.5f, 1.0f);
    auto* second = fx->AddComponent<engine::ParticleSystem>();  // shorter: 0.2 + 0.8
    second->Main().startDelay = 0.2f;
    second->Main().duration = 0.8f;
    pool.StockEffect("Eff_team_new");  // no particle systems: back at once
    Open(2, SlotStaus::NoModel);
    formation.SlotOf(2).GuanPlayUpgradeSoldierEff();
    formation.SlotOf(2).addSlot();
    // No frame has run since the effects started, so the countdowns still hold their full values.
    // An effect without particle systems is queued too, with a countdown of 0.
    ASSERT_EQ(pool.pool->delays.size(), 2u);
    EXPECT_EQ(pool.pool->delays[0].key, Pool::EffectKey("Eff_buff_shengji"));
    EXPECT_FLOAT_EQ(pool.pool->delays[0].countdown, 1.5f);
    EXPECT_EQ(pool.pool->delays[1].key, Pool::EffectKey("Eff_team_new"));
    EXPECT_FLOAT_EQ(pool.pool->delays[1].countdown, 0.0f);
    EXPECT_EQ(fx->Name(), "Eff_buff_shengji");
    EXPECT_EQ(formation.SlotOf(2).status, 3);
    // A locked slot shows no selection; an effect the pool lacks is skipped.
    Open(3, SlotStaus::Lock);
    formation.SlotOf(3).showSlotSelectEff(false);
    // The one child left is the trigger box.
    EXPECT_EQ(formation.Plate(3)->ChildCount(), 1);
}

TEST_F(SlotTest, DestroySlotEffectsLeavesOnlyTheTriggerBoxes) {
    pool.StockEffect("Eff_team_up");
    pool.StockEffect("Eff_hecheng_off");
    formation.SlotOf(1).addSpeedUpEffect(true);
    formation.SlotOf(2).PlayEffect("Eff_hecheng_off", false);
    ASSERT_EQ(formation.Plate(1)->ChildCount(), 2);
    formation.team->DestroySlotEffects();
    // The children are counted after a frame, so that objects whose destruction waits for the end
    // of the frame are gone.
    player.RunFrame();
    for (int id : {1, 2}) {
        ASSERT_EQ(formation.Plate(id)->ChildCount(), 1);
        EXPECT_EQ(formation.Plate(id)->GetChild(0)->GetGameObject()->Name(), "triggerBox");
    }
}

TEST_F(SlotTest, AGridTemplateFindsItsNodes) {
    GridTemplate& t = formation.Template(2);
    EXPECT_EQ(t.gameObject->Name(), "slot2");
    EXPECT_EQ(t.slotMeshColldierTran->GetGameObject()->Name(), "triggerBox");
    EXPECT_EQ(t.modelTran->GetGameObject()->Name(), "model");
    EXPECT_EQ(t.slot.Get(), &formation.SlotOf(2));
    EXPECT_EQ(t.slotModel.Get(), &formation.ModelOf(2));
    t.SetMeshActive(false);
    EXPECT_FALSE(t.slotMesh->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(t.IsChangeCameraView());
    // A root without the children gives empty handles, never a crash.
    GridTemplate bare(engine::GameObject::Create("bare"));
    EXPECT_FALSE(bare.slot);
    EXPECT_FALSE(bare.slotModel);
    // Nothing is checked afterwards; the call only has to return when there is no plate to switch.
    bare.SetMeshActive(true);
}

}  // namespace
}  // namespace slot_test
