// The hero slot's build: no row or a count without a formation builds nothing, and the copies of
// the model stand at the formation's offsets (world distances under the slot's scale of 4) with
// the slot's battle index and their navigation off; the status follows their hit points.
#include <gtest/gtest.h>

#include <memory>

#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_hero.h"

namespace {

class TroopSlotHeroTest : public troop_test::TroopFixture {
protected:
    TroopSlotHeroTest() {
        slot = engine::GameObject::Create("SlotHero")->AddComponent<TroopFlowSlotHero>();
        auto record = std::make_shared<SlotBattleUnit>(2, Row(0));
        rows[0]->slotIndex = 21;
        record->center = engine::Vector3{8.0f, 0.0f, -10.0f};
        slot->SetData(record);
        row.Id = 1401;
        row.type = 2;
        row.kind = 6;
        row.model = "Soldier_Spear";
        row.numMax = 5;
    }
    TroopFlowSlotHero* slot = nullptr;
    ::hero row;
};

TEST_F(TroopSlotHeroTest, NoRowOrNoFormationBuildsNothing) {
    EXPECT_TRUE(slot->OnBuildUnit(999999, 1, 1, 4, 1, 0, false).empty());
    EXPECT_EQ(slot->hero_list, nullptr) << "nothing started";
    EXPECT_TRUE(slot->checkDie());
    EXPECT_EQ(TroopFlowGather::SlotUnitRelativePos(0), nullptr);
    EXPECT_EQ(TroopFlowGather::SlotUnitRelativePos(10), nullptr);
}

TEST_F(TroopSlotHeroTest, CopiesStandAtTheFormationOffsetsWithTheSlotsIndex) {
    engine::GameObject* model = engine::GameObject::Create("Soldier_Spear");
    engine::GameObject::Create("Model")->GetTransform()->SetParent(model->GetTransform(), false);
    model->SetActive(false);
    std::vector<LiveRef<Hero>> units;
    const auto& offsets = *TroopFlowGather::SlotUnitRelativePos(4);
    slot->modelDegree = 1;
    slot->modelType = 2;
    slot->loadSolider(units, offsets, model, &row, false);
    ASSERT_EQ(units.size(), 4u);
    ASSERT_EQ(slot->GetTransform()->ChildCount(), 4);
    for (std::size_t i = 0; i < units.size(); ++i) {
        Hero* unit = units[i].Get();
        ASSERT_NE(unit, nullptr);
        const engine::Vector3 world = unit->Transform()->Position();
        EXPECT_NEAR(world.x, 8.0f + offsets[i].x, 1e-4f) << i;
        EXPECT_NEAR(world.z, -10.0f + offsets[i].z, 1e-4f) << i;
        EXPECT_EQ(unit->slotIndex, 21);
        EXPECT_TRUE(unit->GameObject()->ActiveSelf());
    }
    EXPECT_EQ(slot->curHero.Get(), units.back().Get());
    slot->hero_list = std::make_shared<std::vector<LiveRef<Hero>>>(units);
    slot->updateStatus();  // button type 0 is locked
    EXPECT_EQ(slot->getStatus(), AbsTroopFlowSlot::kLock);
    slot->isLock = false;
    for (const auto& u : units)
        u.Get()->SetHp(0.0f);
    slot->updateStatus();
    EXPECT_EQ(slot->getStatus(), AbsTroopFlowSlot::kNoModel) << "no unit has hit points left";
    units[2].Get()->SetHp(1.0f);
    slot->updateStatus();
    EXPECT_EQ(slot->getStatus(), AbsTroopFlowSlot::kHasModel);
}

}  // namespace
