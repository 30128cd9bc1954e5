// Map projectiles: the arc, the life that ends the flight in the step reaching it, the release,
// and the refused or missing flights.

#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/class_obj_pool.h"
#include "worldmap/battle/bullet_control.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/battle/unit_control_mgr.h"

namespace {

// Runs projectiles through a real room's registry. The pool is reset after each test, so bullets
// waiting from one test do not add to the waiting count that another one checks.
class BulletControlTest : public room_test::RoomFixture {
protected:
    ~BulletControlTest() override { Pool::ClassObjPool<BulletControl>::Reset(); }

    // A projectile of the room's registry.
    BulletControl* Shoot(BattleLogic& room, BulletModel& model, std::int32_t index) {
        BulletControl* bullet = Pool::ClassObjPool<BulletControl>::Get();
        bullet->SetLogic(&room);
        bullet->SetControl(&model, index);
        // Once registered, the bullet is advanced by the room's FrameUpdate, and the registry is
        // also what drops it when its flight ends. The model stays owned by the test.
        room.ControlMgr().AddControl(*bullet);
        return bullet;
    }
};

TEST_F(BulletControlTest, TheArcPeaksMidwayAtItsHeightAndEndsAtTheTarget) {
    BulletControl bullet;
    bullet.StartParabola(1.0f, {0, 2, 0}, {10, 2, 4}, 3.0f);
    // Halfway, x and z lie on the straight line between the ends (5 and 2), while y is the base
    // height 2 plus the full arc height 3. At the end the arc adds nothing, so y is back at 2.
    const engine::Vector3 mid = bullet.m_GetPost(0.5f);
    EXPECT_FLOAT_EQ(mid.x, 5.0f);
    EXPECT_FLOAT_EQ(mid.y, 5.0f);
    EXPECT_FLOAT_EQ(mid.z, 2.0f);
    const engine::Vector3 end = bullet.m_GetPost(1.0f);
    EXPECT_FLOAT_EQ(end.x, 10.0f);
    EXPECT_FLOAT_EQ(end.y, 2.0f);
}

TEST_F(BulletControlTest, ALifeOfHalfASecondEndsInTheStepReachingIt) {
    BattleLogic* room = Join(71, 3, 0, {});
    BulletModel model;
    BulletControl* bullet = Shoot(*room, model, 5);
    UnitControlMgr& units = room->ControlMgr();
    bullet->StartParabola(0.5f, {0, 0, 0}, {10, 0, 0}, 1.0f);
    // Steps of 0.125 are exact in binary, so the fourth sum is exactly 0.5 and no rounding can
    // push the end into a fifth step. Three steps give 0.375 of 0.5 seconds, or 7.5 of the 10
    // units.
    for (int i = 0; i < 3; ++i)
        units.FrameUpdate(0.125f);
    EXPECT_NE(units.GetControlById(5), nullptr);
    EXPECT_NEAR(bullet->Position().x, 7.5f, 1e-5);  // three quarters flown
    units.FrameUpdate(0.125f);
    EXPECT_EQ(units.GetControlById(5), nullptr);
    // Released: no flight, no life.
    EXPECT_FALSE(bullet->m_GetPost);
    EXPECT_EQ(bullet->m_life, 0.0f);
    EXPECT_EQ(bullet->moveModel, BulletControl::MoveModel::None);
    // The model is a local of this test while the released bullet stays in the pool until the
    // fixture is torn down, so the pointer is cleared before the model dies.
    bullet->SetModelObject(nullptr);
}

TEST_F(BulletControlTest, ALifeOfZeroIsRefusedAndChangesNothing) {
    BulletControl bullet;
    // Zero is refused as well as negative values. The checks at the end show that the refusal
    // comes before any flight or life is stored.
    EXPECT_THROW(bullet.StartParabola(0.0f, {}, {}, 1.0f), std::out_of_range);
    try {
        bullet.StartParabola(-1.0f, {}, {}, 1.0f);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "life");
    }
    EXPECT_FALSE(bullet.m_GetPost);
    EXPECT_EQ(bullet.m_life, 0.0f);
}

TEST_F(BulletControlTest, AProjectileWithoutAFlightLeavesInsteadOfStoppingThePass) {
    BattleLogic* room = Join(72, 3, 0, {});
    BulletModel model;
    BulletControl* bullet = Shoot(*room, model, 6);
    bullet->m_life = 1.0f;  // life but no flight
    UnitControlMgr& units = room->ControlMgr();
    // The step of 0.05 is far below the life of 1, so the bullet can leave only because it has no
    // flight, not because its time ran out.
    EXPECT_NO_THROW(units.FrameUpdate(0.05f));
    EXPECT_EQ(units.GetControlById(6), nullptr);
    // A bullet put back twice would be counted twice and could later be handed to two shooters at
    // once.
    EXPECT_EQ(Pool::ClassObjPool<BulletControl>::Instance()->WaitingCount(), 1u);  // released once
    bullet->SetModelObject(nullptr);
}

}  // namespace
