// Slot occupants: units placed into the first free slot, replacing the weakest soldier, loaded
// into a given slot (also one frame late) and taken out, each with its script messages; the
// soldier-bag view's clean-up of the drag slot.
#include <gtest/gtest.h>

#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/formation_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace formation_test {
namespace {

class OccupantsTest : public FormationFixture {};

TEST_F(OccupantsTest, SpawnSlotModelFillsTheFirstFreeSlot) {
    for (int id = 1; id <= 3; ++id)
        Put(id, 121, kSoldier, 2);
    // The result is the id of the slot filled, counted from 1; 0 means that no slot was free.
    EXPECT_EQ(team->SpawnSlotModel(121, 1, 1, 0, 0, 0), 4);
    EXPECT_EQ(Status(4), kHasModel);
    EXPECT_EQ(formation.ModelOf(4).modelTid, 121);
    // teamData counts from 0, so slot 4 is entry 3.
    EXPECT_EQ(team->teamData[3].status, kHasModel) << "the status is saved";
    EXPECT_EQ(Messages(), "UpdateAliveSoldiers|SendTeamSoldierChange");

    // Fills all 49 slots, not just the 25 of the grid, so none is free by either count.
    for (int id = 5; id <= 49; ++id)
        Put(id, 121, kSoldier, 2);
    ClearFired();
    EXPECT_EQ(team->SpawnSlotModel(121, 1, 1, 0, 0, 0), 0);
    // The update of living soldiers is sent even when nothing was placed; the message about the
    // changed team is not.
    EXPECT_EQ(Messages(), "UpdateAliveSoldiers");
}

TEST_F(OccupantsTest, OnAFullFormationTheFirstSoldierOfTheLowestLevelGivesWay) {
    // Nine slots are in use. Slots 10 to 49 are open and empty, but lie outside the grid and must
    // not take the new unit.
    Grid(3, 3);
    for (int id = 1; id <= 9; ++id)
        Put(id, 1001, kHero, 1);
    // These overwrite three of the heroes. The remaining heroes have level 1, lower than any
    // soldier, and still must not be chosen; of the two soldiers at level 2, slot 7 comes before
    // slot 9.
    Put(2, 121, kSoldier, 4);
    Put(7, 121, kSoldier, 2);
    Put(9, 121, kSoldier, 2);
    team->SpawnNewModel(5, 3);
    EXPECT_EQ(formation.ModelOf(7).modelTid, 5);
    EXPECT_EQ(formation.ModelOf(7).modelLv, 3);
    EXPECT_EQ(formation.ModelOf(9).modelTid, 121);
    EXPECT_EQ(formation.ModelOf(2).modelTid, 121);
    // The pool answers within the call, so the replaced slot has already passed through loading.
    for (int id = 1; id <= 9; ++id)
        EXPECT_EQ(Status(id), kHasModel) << id;
    EXPECT_EQ(Messages(), "SendTeamSoldierChange") << "once the figures are there";
}

// Open point: a full formation without a soldier to replace places nothing, reported once.
TEST_F(OccupantsTest, AFullFormationWithoutASoldierPlacesNothingAndSaysSoOnce) {
    Grid(1, 2);
    Put(1, 1001, kHero, 1);
    Put(2, 250, kHero, 1);
    // Two failed placements follow, and the capture must see both to show that the second one adds
    // no line.
    flow_test::LogCapture log;
    team->SpawnNewModel(5, 3);
    team->SpawnNewModel(5, 3);
    EXPECT_EQ(formation.ModelOf(1).modelTid, 1001);
    EXPECT_EQ(formation.ModelOf(2).modelTid, 250);
    EXPECT_EQ(log.Count("no soldier to replace"), 1u);
    EXPECT_EQ(Messages(), "");
    // Put asks the pool for nothing, so an empty list means that the placement gave up before
    // loading a model.
    EXPECT_TRUE(heldModels.requests.empty());
}

TEST_F(OccupantsTest, ALoadIntoASlotPassesLoadingAndRefusesASecondOne) {
    // Keeps the load open, so that the state between the request and the arrival can be checked.
    heldModels.hold = true;
    EXPECT_TRUE(team->SetSlotModelBySlotId(3, 1001, 5, 1, 0, 1, 0));
    EXPECT_EQ(Status(3), kLoading);
    // A hero still loading is not yet on the battle; both answers change together when the model
    // arrives.
    EXPECT_TRUE(team->IsHeroLoadingModel(1001));
    EXPECT_FALSE(team->IsHeroOnBattle(1001));
    EXPECT_FALSE(team->SetSlotModelBySlotId(3, 121, 2, 1, 0, 1, 0)) << "a load runs";
    EXPECT_FALSE(team->SetSlotModelBySlotId(50, 121, 2, 1, 0, 1, 0)) << "beyond the slots";
    // The two refused calls must not reach the pool, or a second model would arrive for a slot
    // that is already loading.
    ASSERT_EQ(heldModels.requests.size(), 1u);
    // Runs the callback that completes the load: the status changes and the messages go out here,
    // not at the request.
    heldModels.Answer(0);
    EXPECT_EQ(Status(3), kHasModel);
    EXPECT_FALSE(team->IsHeroLoadingModel(1001));
    EXPECT_TRUE(team->IsHeroOnBattle(1001));
    EXPECT_EQ(Messages(), "SendTeamSoldierChange|SendBattleTeamUp,1001");

    // Unit 0: back to the former status at once, no "SendBattleTeamUp".
    ClearFired();
    // Requests are still held, so a slot that is back in its former status by the next line did
    // not wait for a model. The call still counts as accepted.
    EXPECT_TRUE(team->SetSlotModelBySlotId(4, 0, 0, 1, 0, 1, 0));
    EXPECT_EQ(Status(4), kNoModel);
    EXPECT_EQ(Messages(), "");
}

TEST_F(OccupantsTest, TheOneFrameLateFormLoadsOnTheNextFrame) {
    team->SetSlotModelBySlotIdYield(6, 121, 2, 1, 0, 1, 0);
    // The call itself leaves the slot untouched; the load starts from a frame run afterwards.
    EXPECT_EQ(Status(6), kNoModel);
    player.RunFrame();
    player.RunFrame();
    EXPECT_EQ(Status(6), kHasModel);
    EXPECT_EQ(formation.ModelOf(6).modelLv, 2);
}

TEST_F(OccupantsTest, RemovalsAndTheirMessages) {
    team->SetSlotModelBySlotId(1, 1001, 5, 1, 0, 1, 0);
    team->SetSlotModelBySlotId(2, 250, 5, 1, 0, 1, 0);
    team->SetSlotModelBySlotId(3, 121, 2, 1, 0, 1, 0);
    ClearFired();
    EXPECT_TRUE(team->RemoveSlotModelBySlotId(1));
    EXPECT_EQ(Status(1), kNoModel);
    // The hero's own message goes out before the general one about the changed team.
    EXPECT_EQ(Messages(), "SendBattleTeamDown,1001|SendTeamSoldierChange");
    EXPECT_FALSE(team->RemoveSlotModelBySlotId(1)) << "nothing left";
    EXPECT_FALSE(team->RemoveSlotModelBySlotId(60));

    ClearFired();
    // Finds the slot by unit id instead of slot id; a second call returns false because the unit
    // is gone.
    EXPECT_TRUE(team->RemoveSlotModelByModelId(250));
    EXPECT_EQ(Messages(), "SendBattleTeamDown,250|SendTeamSoldierChange,250")
        << "only this one passes the id";
    EXPECT_FALSE(team->RemoveSlotModelByModelId(250));

    ClearFired();
    team->SetSlotModelBySlotId(4, 1001, 5, 1, 0, 1, 0);
    // Drops the messages of placing the hero again, so that only those of the bulk removal are
    // compared.
    ClearFired();
    team->RemoveAllGeneralSlot();
    EXPECT_EQ(Status(4), kNoModel);
    EXPECT_EQ(Status(3), kHasModel) << "the soldier stays";
    // One message for the whole removal, so a listener that follows heroes through
    // SendBattleTeamDown alone would miss this one.
    EXPECT_EQ(Messages(), "SendTeamSoldierChange") << "no SendBattleTeamDown";
    team->RemoveAllSlot();
    EXPECT_EQ(Status(3), kNoModel);
}

TEST_F(OccupantsTest, TheSoldierBagViewKeepsTheDragSlotsFiguresOnlyWhileShown) {
    engine::GameObject* array = engine::GameObject::Create("tfArray");
    engine::GameObject* drag = engine::GameObject::Create("Pos9999");
    // Builds the chain array, drag slot, model, figures; the figures below the model are what the
    // view keeps or removes.
    drag->GetTransform()->SetParent(array->GetTransform(), false);
    engine::GameObject* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(drag->GetTransform(), false);
    for (int i = 0; i < 2; ++i)
        engine::GameObject::Create("figure")->GetTransform()->SetParent(model->GetTransform(), false);
    team->tfArray = array->GetTransform();

    team->ChangeToSoldierBagView(1, true, true);
    EXPECT_TRUE(team->isSoldierBagView);
    EXPECT_TRUE(team->isFromBattle());
    // A frame runs before the count, so a removal that takes effect only with the frame would be
    // noticed here too.
    player.RunFrame();
    EXPECT_EQ(model->GetTransform()->ChildCount(), 2);
    // View 2 leaves the soldier bag, and the figures left under the drag slot's model go with it.
    team->ChangeToSoldierBagView(2, true, false);
    EXPECT_FALSE(team->isSoldierBagView);
    player.RunFrame();
    EXPECT_EQ(model->GetTransform()->ChildCount(), 0);
}

}  // namespace
}  // namespace formation_test
