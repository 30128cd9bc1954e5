// The models' unpacking from the records and config rows, and the size rule.
#include <gtest/gtest.h>

#include "modes/action/act_entity_model.h"
#include "modes/action/tests/action_fixture.h"
#include "worldmap/battle/map_battle_controller.h"

namespace {

// Fixture holding two hero rows and the patch slot that answers MapBattleController::GetHeroCfg
// with them. The tests fill a model from a record or set its base fields, so the numbers given
// here are the source of the expected role values.
class ActEntityModelTest : public action_test::ActionFixture {
protected:
    ActEntityModelTest() {
        // Soldier 20101 (with an Arpghero row of client speed 200), hero 20102 without one; the
        // hero rows come through the map battles' hero lookup.
        soldier.Id = 20101;
        soldier.lockrange = 400;
        soldier.troopsVolume = 120;
        soldier.AttackDistance = 250;
        soldier.ArpgActionSpeed = 3.0f;
        soldier.arpgSize = 0.8f;
        leader.Id = 20102;
        leader.lockrange = 100;
        leader.troopsVolume = 50;
        leader.AttackDistance = 80;
        leader.ArpgActionSpeed = 2.0f;
        slot = Rw::Patch::Registry::Instance().Find("MapBattleController", "GetHeroCfg");
        EXPECT_NE(slot, nullptr);
        // The handler captures this and returns pointers into the fixture, so it must not outlive
        // it; the destructor clears the slot for that reason. An id that belongs to neither row
        // answers null.
        if (slot)
            slot->Set<const ::hero*(MapBattleController*, std::int32_t)>(
                [this](MapBattleController*, std::int32_t id) -> const ::hero* {
                    return id == soldier.Id ? &soldier : id == leader.Id ? &leader : nullptr;
                });
    }
    ~ActEntityModelTest() override {
        if (slot) slot->Clear();
    }
    ::hero soldier;
    ::hero leader;
    Rw::Patch::SlotBase* slot = nullptr;

    std::shared_ptr<AddArpgObjectResponse> Role() {
        auto r = Object(3, ArpgSpriteType::RoleSprite, 1);
        r->heroId = 20102;
        r->soldierId = 20101;
        r->speed = 250.0f;
        return r;
    }
};

TEST_F(ActEntityModelTest, ARoleTakesItsSizesFromTheSoldierRowUnlessTheRecordHasThem) {
    ActPlayerModel m;
    auto r = Role();
    m.Unpack(*r);
    // Rows and record count in hundredths: troopsVolume 120 gives 1.2, AttackDistance 250 gives
    // 2.5, lockrange 400 gives 4.0. The leader's 50, 80 and 100 would give other numbers, which
    // shows that the soldier row is the one read.
    EXPECT_FLOAT_EQ(m.bodySize, 1.2f);
    EXPECT_FLOAT_EQ(m.attackDistance, 2.5f);
    EXPECT_FLOAT_EQ(m.lockrange, 4.0f);
    EXPECT_FLOAT_EQ(m.speed, 2.5f);
    EXPECT_FLOAT_EQ(m.runSoldierSpeed, 1.5f) << "3 / (200 / 100)";
    // A size set in the record goes before the row: 150 replaces the row's 120, and 300 its 250.
    r->bodySize = 150.0f;
    r->attackDistance = 300.0f;
    m.Unpack(*r);
    EXPECT_FLOAT_EQ(m.bodySize, 1.5f);
    EXPECT_FLOAT_EQ(m.attackDistance, 3.0f);
}

TEST_F(ActEntityModelTest, TheSizeRule) {
    ActPlayerModel m;
    m._bodySize = 1.5f;
    m._attackDistance = 3.0f;
    m._lockrange = 4.0f;
    m.attackrange = 0.5f;
    // The factor scales the base values and attackrange is added afterwards, unscaled: 3.0 * 2 +
    // 0.5 = 6.5 and 4.0 * 2 + 0.5 = 8.5. Scaling the sum would give 7 for the attack distance.
    m.SetBigSize(2.0f);
    EXPECT_FLOAT_EQ(m.bodySize, 3.0f);
    EXPECT_FLOAT_EQ(m.attackDistance, 6.5f);
    EXPECT_FLOAT_EQ(m.lockrange, 8.5f);
    ActPlayerModel n;
    n._attackDistance = 3.0f;
    n._lockrange = 4.0f;
    // The range arrives in hundredths too, so 50 adds 0.5 to both distances at the following
    // SetBigSize.
    n.SetAttackRange(50);
    n.SetBigSize(1.0f);
    EXPECT_FLOAT_EQ(n.attackDistance, 3.5f);
    EXPECT_FLOAT_EQ(n.lockrange, 4.5f);
    n.SetSpeed(250.0f);
    EXPECT_FLOAT_EQ(n.speed, 2.5f);
}

TEST_F(ActEntityModelTest, TargetCountDefaultsAndTrapTimes) {
    ActPlayerModel m;
    auto r = Role();
    r->targetMaxNum = 0;
    m.Unpack(*r);
    EXPECT_EQ(m.targetMaxNum, 4);
    AddArpgTrapResponse trap;
    trap.index = 40;
    trap.effModelId = 777;
    // The value does not fit in 32 bits, so a narrowing anywhere in Unpack would change it.
    trap.endTime = 123456789012LL;
    trap.dealy = 5;
    ActTrapModel t;
    t.Unpack(trap);
    EXPECT_EQ(t.endTime, 123456789012LL);
    EXPECT_EQ(t.effModelId, 777);
    EXPECT_EQ(t.dealy, 5);
}

// Mended: a client speed of 0, or no Arpghero row, divided by zero; the animation then plays at
// its own speed.
TEST_F(ActEntityModelTest, RunSpeedsWithoutAUsableClientSpeedAreZero) {
    ActPlayerModel m;
    auto r = Role();
    r->soldierId = 20102;  // no Arpghero row for it
    m.Unpack(*r);
    EXPECT_FLOAT_EQ(m.runSoldierSpeed, 0.0f);
    EXPECT_FLOAT_EQ(m.runHeroSpeed, 0.0f);
    Use(DataManager::Instance().arpg_Heros, dmtest::ListOf<::Arpghero>([](::Arpghero& a) {
            a.Id = 20102;
            a.ClientSpeed = 0;
        }));
    // The dictionary is emptied together with the list, so that no entry from the earlier rows can
    // answer for 20102.
    DataManager::Instance().arpg_HerosDic = {};
    // A second model, so that the zeros already in m cannot pass for a result. Dividing the row's
    // speed by 0 would give infinity here, not a crash.
    ActPlayerModel z;
    z.Unpack(*r);
    EXPECT_FLOAT_EQ(z.runSoldierSpeed, 0.0f);
    EXPECT_FALSE(std::isinf(z.runHeroSpeed));
    EXPECT_FLOAT_EQ(z.runHeroSpeed, 0.0f);
}

TEST_F(ActEntityModelTest, ACollectItemNamesItsModelFromTheGatherRow) {
    ActCollectItemModel m;
    auto r = Object(9, ArpgSpriteType::CollectItem, 0);
    // The record's heroId is the key of the gather row that supplies the model path.
    r->heroId = 501;
    r->speed = 300.0f;
    m.Unpack(*r);
    EXPECT_EQ(m.modelUrl, "Assets/Art/Art_Boss/Chest_01.prefab");
    EXPECT_EQ(m.index, 0) << "index and speed are not taken";
    EXPECT_FLOAT_EQ(m.speed, 0.0f);
}

}  // namespace
