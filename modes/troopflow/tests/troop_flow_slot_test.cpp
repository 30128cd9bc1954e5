// The slots: the unit info text, placing and naming a slot over several layouts, its status look,
// and the enemy slot's release, release test, live-count window and level raise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_slot_enemy.h"
#include "platform/base/debug_log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace {

// The enemy slots are run against real lane queues: a slot gets a lane and a depth, releases
// enemies into that lane, and the tests read the queue, the next free cell and the live count.
// These three have to stay in step through release, damage, destruction and a stopped fight, and
// much of the later half checks that. The monster table holds the one row of the base fixture, so
// the level increments can be compared with monsterRow.
class TroopSlotTest : public troop_test::TroopFixture {
protected:
    TroopSlotTest() {
        Use(DataManager::Instance().monsterData,
            dmtest::ListOf<::monster>([this](::monster& m) { m = monsterRow; }));
        FreshIndexes();
    }
    // The depth z is the limit for the lane: enemies may queue up to, but not at, this value. The
    // centre is filled in before SetData, which places the slot from it.
    TroopFlowSlotEnemy* Slot(std::int32_t lane, float z) {
        engine::GameObject* go = engine::GameObject::Create("SlotEnemy");
        auto* slot = go->AddComponent<TroopFlowSlotEnemy>();
        auto record = std::make_shared<SlotBattleUnit>(1, Row(lane));
        record->center = engine::Vector3{0.0f, 0.0f, z};
        slot->SetData(record);
        return slot;
    }
    // The enemy template Release expects in these tests, with the "TroopEnemy" object as a child
    // of the plane.
    static engine::GameObject* Plane() {
        engine::GameObject* go = engine::GameObject::Create("TroopEnemyPlane");
        engine::GameObject::Create("TroopEnemy")->GetTransform()->SetParent(go->GetTransform(), false);
        return go;
    }
};

// The fields come in the order id, degree, level, quality, star, and a text that does not fit
// yields no value instead of a partly filled one.
TEST_F(TroopSlotTest, UnitInfoTextsAreFiveWholeNumbers) {
    const auto info = AbsTroopFlowSlot::ParseUnitInfo("1401&2&30&4&5");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->id, 1401);
    EXPECT_EQ(info->degree, 2);
    EXPECT_EQ(info->level, 30);
    EXPECT_EQ(info->quality, 4);
    EXPECT_EQ(info->star, 5);
    // One field short, one too many, a letter, the empty text, an empty field, and a trailing
    // space: each breaks the rule in its own way, and the last shows that spaces are not trimmed.
    for (const char* bad :
         {"1401&2&30&4", "1401&2&30&4&5&6", "1401&x&30&4&5", "", "1401&&30&4&5", "1401&2&30&4&5 "}) {
        EXPECT_FALSE(AbsTroopFlowSlot::ParseUnitInfo(bad).has_value()) << bad;
    }
    TroopFlowSlotEnemy* slot = Slot(30, 500);
    // Without a text the slot's model id stays at 0, its value before any build.
    slot->BuildRandUnitByConfig(1, false, nullptr);  // no text: nothing
    EXPECT_EQ(slot->modelTid, 0);
}

TEST_F(TroopSlotTest, ASlotIsPlacedAndNamedFromItsTemplateEveryLayout) {
    TroopFlowSlotEnemy* slot = Slot(30, 500);
    // Laid out three times, the name has to be made anew from the template: after 4 and then 7 it
    // is "SlotEnemy_7_Enemey", with no trace of the 4.
    for (std::int32_t index : {4, 7, 9}) {
        auto record = std::make_shared<SlotBattleUnit>(index, Row(30));
        record->center = engine::Vector3{1.0f, 2.0f, 3.0f};
        slot->SetData(record);
        EXPECT_EQ(slot->GetGameObject()->Name(), "SlotEnemy_" + std::to_string(index) + "_Enemey");
    }
    EXPECT_EQ(slot->index, 9);
    EXPECT_EQ(slot->GetTransform()->Position().z, 3.0f);
    EXPECT_EQ(slot->GetTransform()->LocalScale().x, 4.0f);
    slot->SetStatus(AbsTroopFlowSlot::kLock);
    EXPECT_EQ(slot->shownStyle, enTroopFlowSlotStyle::GrayTransparent30);
    EXPECT_NEAR(slot->GetTransform()->LocalEulerAngles().y, 180.0f, 1e-3f);
    slot->SetStatus(AbsTroopFlowSlot::kNoModel);
    EXPECT_EQ(slot->shownStyle, enTroopFlowSlotStyle::NewKuang);
    // A status without a look of its own must not clear the style shown before it.
    slot->SetStatus(4);  // loading: the look stays
    EXPECT_EQ(slot->shownStyle, enTroopFlowSlotStyle::NewKuang);
}

TEST_F(TroopSlotTest, TheStatusShowsThroughTheMaterialOfItsStyle) {
    engine::GameObject* go = engine::GameObject::Create("SlotLook");
    go->AddComponent<engine::MeshRenderer>();
    auto* slot = go->AddComponent<TroopFlowSlotEnemy>();
    // Nine materials are the fewest that reach index 8, which the kNoModel look uses; the kLock
    // look uses index 1.
    for (int i = 0; i < 9; ++i)
        slot->mSlotStyles.push_back(std::make_shared<engine::Material>(nullptr));
    slot->SetStatus(AbsTroopFlowSlot::kLock);
    EXPECT_EQ(slot->mMeshRenderer.Get()->SharedMaterial(), slot->mSlotStyles[1]);
    slot->SetStatus(AbsTroopFlowSlot::kNoModel);
    EXPECT_EQ(slot->mMeshRenderer.Get()->SharedMaterial(), slot->mSlotStyles[8]);
    // Three materials remain, indexes 0 to 2. kHasModel shows index 0, and the following kNoModel
    // finds no index 8 and leaves 0 in place instead of reading past the end.
    slot->mSlotStyles.resize(3);  // no material for NewKuang: the look stays
    slot->SetStatus(AbsTroopFlowSlot::kHasModel);
    slot->SetStatus(AbsTroopFlowSlot::kNoModel);
    EXPECT_EQ(slot->mMeshRenderer.Get()->SharedMaterial(), slot->mSlotStyles[0]);
}

// The window is open at both ends: it holds for 1101 to 1199, while 1100 and 1200 are outside.
TEST_F(TroopSlotTest, TheLiveCountWindowOfWillMaxEnemy) {
    struct Case {
        std::int32_t alive;
        bool will;
    };
    for (const Case& c : {Case{1100, false}, Case{1101, true}, Case{1199, true}, Case{1200, false}}) {
        TroopEnemyManager::enemySpriteNum = c.alive;
        EXPECT_EQ(TroopFlowSlotEnemy::WillMaxEnemy(), c.will) << c.alive;
    }
    // The count is static and would otherwise carry over into the next test.
    TroopEnemyManager::enemySpriteNum = 0;
    EXPECT_EQ(TroopFlowSlotEnemy::GetAttributeEquationByPve(100, 5, 0), 100.0f);
}

TEST_F(TroopSlotTest, AReleaseTakesTheNextCellAndIsCounted) {
    TroopFlowSlotEnemy* slot = Slot(30, 500);
    ASSERT_TRUE(slot->Release(Plane(), false, 0, 0.0f, 0));
    ASSERT_TRUE(slot->Release(Plane(), true, 2, 5.0f, 3));
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, 2);
    const auto& queue = tm().getFrontEnemyQueue(30);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[1]->mapSlot->line, 1);
    EXPECT_EQ(queue[1]->go->Name(), "TroopEnemy_3");
    EXPECT_TRUE(queue[1]->StartUpdata);
    EXPECT_FALSE(queue[0]->StartUpdata);
    EXPECT_EQ(queue[0]->Hp(), 70.0f);
    // The sideways position is checked as a range, at most 3.2 to either side, because the exact x
    // is not fixed by the arguments.
    EXPECT_LE(std::abs(queue[0]->tr->Position().x), 3.2f + 1e-4f);
}

TEST_F(TroopSlotTest, NoReleaseWhenTheFreeCellReachesTheSlot) {
    // Lane 30: cells at 16, 21, 26 ...; a slot at z 21 stops once one enemy is queued.
    TroopFlowSlotEnemy* slot = Slot(30, 21);
    // The empty lane's free cell is at 16, short of 21, so a release is allowed. With one enemy
    // queued the next cell is 21, and being equal already refuses it.
    EXPECT_TRUE(slot->enableBornEnemy());
    Enemy(30, 0, 100);
    EXPECT_FALSE(slot->enableBornEnemy()) << "the free cell lies exactly at the slot's z";
}

TEST_F(TroopSlotTest, RaisingTheLevelAddsTheIncrements) {
    TroopFlowSlotEnemy* slot = Slot(30, 500);
    TroopEnemySprite* e = Enemy(30, 0, 100);
    // The values are read after this, so they are the base at level 7. Going to level 10 must then
    // add 10 - 7 = 3 increments to both attack and defence.
    e->SetLevel(7);
    const float atk = e->DictAttrsData().Get(AttrEnum::attBase);
    const float def = e->DictAttrsData().Get(AttrEnum::defBase);
    slot->UpdateEnemyAttriData(10);
    EXPECT_FLOAT_EQ(e->DictAttrsData().Get(AttrEnum::attBase), atk + 3 * monsterRow.attPlus);
    EXPECT_FLOAT_EQ(e->DictAttrsData().Get(AttrEnum::defBase), def + 3 * monsterRow.defPlus);
    EXPECT_EQ(e->Level(), 10);
    // A repeated raise to the same level has a difference of 0 and must add nothing, so scripts
    // may call it again.
    slot->UpdateEnemyAttriData(10);
    EXPECT_FLOAT_EQ(e->DictAttrsData().Get(AttrEnum::attBase), atk + 3 * monsterRow.attPlus);
    EXPECT_FLOAT_EQ(slot->GetEnemyAttriData(10), atk + 3 * monsterRow.attPlus);
    // With the lane empty there is no enemy to read the attack from, and the answer is 0.
    tm().Clear();
    EXPECT_EQ(slot->GetEnemyAttriData(12), 0.0f);
}

// The fight stopped with its units removed destroys every enemy with their parent: they leave
// their lane then, so the lane's later walks and the scripts' level raise meet no freed enemy, the
// free cell is line 0 again and the live count drops.
TEST_F(TroopSlotTest, EnemiesDestroyedWithTheirParentLeaveTheirLane) {
    // The released enemies are parented here, and the stop destroys this object's children;
    // without it the enemies would not go with the fight.
    ctrl->enemySpawn =
        engine::Ref<engine::Transform>(engine::GameObject::Create("EnemySpawn")->GetTransform());
    TroopFlowSlotEnemy* slot = Slot(30, 500);
    ASSERT_TRUE(slot->Release(Plane(), false, 0, 0.0f, 0));
    ASSERT_TRUE(slot->Release(Plane(), false, 0, 0.0f, 0));
    ASSERT_EQ(ctrl->enemySpawn.Get()->ChildCount(), 2);
    TroopFlowCtrl::StopTroopFight(*ctrl, true);
    // Destruction takes effect when the frame runs, so the lane and the count are read after it.
    Frames(1);
    EXPECT_EQ(ctrl->enemySpawn.Get()->ChildCount(), 0);
    EXPECT_TRUE(tm().getFrontEnemyQueue(30).empty());
    EXPECT_TRUE(tm().getDieEnemyList(30).empty());
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, 0);
    ASSERT_NE(tm().getTargetPos(30), nullptr);
    EXPECT_EQ(tm().getTargetPos(30)->line, 0);
    // Walks the lane once more; an enemy left in the queue would be a freed pointer here.
    slot->UpdateEnemyAttriData(10);
    EXPECT_EQ(slot->GetEnemyAttriData(10), 0.0f);
    // The next fight's enemy in that lane stands in the first cell, and a hit walks only it.
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    ASSERT_TRUE(slot->Release(Plane(), false, 0, 0.0f, 0));
    TroopEnemySprite* next = tm().getFrontEnemyQueue(30).front();
    EXPECT_EQ(next->mapSlot->line, 0);
    // The hit goes through the lane of the new fight, and the length of 1 afterwards shows that
    // the enemy survived and that nothing old is counted with it.
    next->OnDamage(1.0f, nullptr, 0);
    EXPECT_EQ(tm().getFrontEnemyQueueLen(30), 1);
}

// One enemy of three destroyed on its own: the one behind it takes its cell.
TEST_F(TroopSlotTest, AnEnemyDestroyedAloneMovesThoseBehindItUp) {
    TroopFlowSlotEnemy* slot = Slot(30, 500);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(slot->Release(Plane(), false, 0, 0.0f, 0));
    // A copy, not a reference: the lane's own queue shrinks below while the three original
    // pointers are still needed. After the frame queue[1] points to a destroyed enemy, so just
    // queue[0] and queue[2] are used.
    const std::vector<TroopEnemySprite*> queue = tm().getFrontEnemyQueue(30);
    engine::Object::Destroy(queue[1]->go.Get());
    Frames(1);
    ASSERT_EQ(tm().getFrontEnemyQueue(30), (std::vector<TroopEnemySprite*>{queue[0], queue[2]}));
    EXPECT_EQ(queue[2]->mapSlot->line, 1);
    EXPECT_EQ(tm().getTargetPos(30)->line, 2);
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, 2);
}

// Lanes of two lines, so that two enemies fill one.
class TroopShortLaneSlotTest : public troop_test::TroopFixture {
protected:
    // Static because it runs to make the base constructor's argument, before the fixture exists.
    // It changes one entry and keeps the rest of the standard constants.
    static troop_test::Consts Short() {
        auto c = troop_test::StandardConsts();
        for (auto& [k, v] : c)
            if (k == "maxMapLine") v = "2";
        return c;
    }
    TroopShortLaneSlotTest() : TroopFixture(Short()) {}
};

TEST_F(TroopShortLaneSlotTest, AFullLaneReleasesNothingAndCountsNothing) {
    engine::GameObject* go = engine::GameObject::Create("SlotEnemy");
    auto* slot = go->AddComponent<TroopFlowSlotEnemy>();
    auto record = std::make_shared<SlotBattleUnit>(0, Row(30));
    // Far beyond the two cells, so the refusal below comes from the full lane and not from the
    // slot's depth.
    record->center = engine::Vector3{0.0f, 0.0f, 900.0f};
    slot->SetData(record);
    Enemy(30, 0, 100);
    Enemy(30, 0, 105);
    EXPECT_FALSE(slot->enableBornEnemy());
    // Read after the two enemies are placed, so that just the refused release could change it.
    const std::int32_t before = TroopEnemyManager::enemySpriteNum;
    // Has to be listening before Release, which reports the full lane in the log.
    engine::LogCapture log;
    engine::GameObject* plane = engine::GameObject::Create("TroopEnemyPlane");
    EXPECT_FALSE(slot->Release(plane, false, 0, 0.0f, 0));
    EXPECT_TRUE(log.Contains("FindEmptySlot null"));
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, before);
    EXPECT_EQ(tm().getFrontEnemyQueueLen(30), 2);
}

}  // namespace
