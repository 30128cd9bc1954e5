// The walking enemy: its speed bands, the stop at the zero line with the overshoot passed back,
// the attack zone, damage, the run switch, the arrival message and removal, and the step across
// a background period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/tests/troop_fixture.h"

namespace {

using troop_test::TroopFixture;

// Counts the enemies' wall messages while it lives.
class TroopWallMessages {
public:
    // Looks up the patch slot of notfyDie by class and method name and installs a handler that
    // records the sender. The test fails at once if no such slot is registered, and the null check
    // keeps it from crashing after that.
    TroopWallMessages() : m_slot(Rw::Patch::Registry::Instance().Find("TroopEnemySprite", "notfyDie")) {
        EXPECT_NE(m_slot, nullptr);
        if (m_slot)
            m_slot->Set<void(TroopEnemySprite*)>([this](TroopEnemySprite* e) { senders.push_back(e); });
    }
    // The handler captures this, so it has to be taken out before the object is gone.
    ~TroopWallMessages() {
        if (m_slot) m_slot->Clear();
    }
    // A copy would share the slot, and its destructor would remove the handler while the first
    // object still counts.
    TroopWallMessages(const TroopWallMessages&) = delete;
    TroopWallMessages& operator=(const TroopWallMessages&) = delete;

    // Senders in the order of their messages, as plain pointers that do not keep the enemies
    // alive.
    std::vector<TroopEnemySprite*> senders;

private:
    Rw::Patch::SlotBase* m_slot;
};

class TroopSpriteTest : public TroopFixture {};

TEST_F(TroopSpriteTest, SpeedBandsLieStrictlyBetweenThresholds) {
    TroopEnemySprite* e = Enemy(12, 0, 100);
    struct Case {
        float z;
        std::int32_t band;
    };
    // The thresholds are 110, 80, 50, 20 and 0. 95 lies between the first two, giving band 1, and
    // 10 between the last two, giving band 4. A value on a threshold (80, 0) or above the highest
    // (120) gives 0.
    for (const Case& c : {Case{95, 1}, Case{80, 0}, Case{120, 0}, Case{10, 4}, Case{0, 0}, Case{60, 2}}) {
        EXPECT_EQ(e->SpeedBand(c.z), c.band) << c.z;
    }
}

TEST_F(TroopSpriteTest, TheAttackZoneHasSideAndMiddleParts) {
    TroopEnemySprite* e = Enemy(12, 0, 100);
    struct Case {
        float x, z;
        bool in;
    };
    // One enemy of lane 12 is moved through all the cases, so position decides, not lane. Far out
    // at x 20 or -20 the zone reaches to z 21 but not 22; at x 10 z 4 is inside and 21 is not, and
    // x 15 at z 4 is in neither part.
    for (const Case& c : {Case{20, 21, true}, Case{10, 21, false}, Case{10, 4, true}, Case{15, 4, false},
                          Case{-20, 21, true}, Case{20, 22, false}}) {
        e->tr->SetLocalPosition(engine::Vector3{c.x, 0, c.z});
        EXPECT_EQ(e->PlayAttack(), c.in) << c.x << "," << c.z;
    }
}

TEST_F(TroopSpriteTest, TheFrontStopsAtTheZeroLineAndPushesTheLastEnemyBack) {
    TroopWallMessages messages;
    TroopEnemySprite* front = Enemy(30, 0, 18);  // a side lane: zero line 16; band 4 at z 18
    TroopEnemySprite* second = Enemy(30, 0, 40);
    TroopEnemySprite* third = Enemy(30, 0, 45);
    front->StartUpdata = true;
    front->_FixedUpdate(25);  // 25 ms at speed -5 per 25 ms: 18 - 5 = 13, past the line by 3
    EXPECT_FLOAT_EQ(Z(front), 16.0f);
    EXPECT_FLOAT_EQ(Z(second), 40.0f);
    // The overshoot goes to the last in the queue only: 45 - 3 = 42, while the second stays at 40.
    EXPECT_FLOAT_EQ(Z(third), 42.0f);
    EXPECT_TRUE(front->isStop);
    EXPECT_EQ(front->anim_idx(), front->attack_idx);
    ASSERT_EQ(messages.senders.size(), 1u);
    EXPECT_TRUE(front->actAndRun) << "the message goes in its \"front\" form";
    front->_FixedUpdate(50);  // stopped: no second message
    EXPECT_EQ(messages.senders.size(), 1u);
}

TEST_F(TroopSpriteTest, TheSecondOfTwoStoppingPushesNobody) {
    TroopWallMessages messages;
    TroopEnemySprite* front = Enemy(30, 0, 60);
    TroopEnemySprite* second = Enemy(30, 0, 18);
    second->_FixedUpdate(25);
    // It also overshoots by 3, but it is itself the last, and the enemy ahead of it must not be
    // moved.
    EXPECT_FLOAT_EQ(Z(second), 16.0f);
    EXPECT_FLOAT_EQ(Z(front), 60.0f);
}

TEST_F(TroopSpriteTest, AnArrivedEnemyIsRemovedOnTheFirstStepAfterThreeSeconds) {
    TroopWallMessages messages;
    TroopEnemySprite* e = Enemy(12, 0, 3);  // middle lane, already in the attack zone
    ASSERT_EQ(TroopEnemyManager::enemySpriteNum, 1);
    e->_FixedUpdate(100);
    // The first step in the zone sends the message, pauses the lane and starts the attack time at
    // 100.
    ASSERT_EQ(messages.senders.size(), 1u);
    EXPECT_TRUE(tm().pauseEnemy(12));
    EXPECT_EQ(e->atkStartTime, 100);
    e->_FixedUpdate(3100);  // exactly 3000 ms: stays
    EXPECT_EQ(tm().getFrontEnemyQueueLen(12), 1);
    ctrl->curGameStatus = GameCtrl::GameStatus::EndFail;  // the attack end runs in any status
    // 3101 - 100 = 3001 is the first time above 3000; 3000 itself was not enough.
    e->_FixedUpdate(3101);
    EXPECT_EQ(tm().getFrontEnemyQueueLen(12), 0);
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, 0);
    // Removing the enemy also lifts the pause, so the lane can move again.
    EXPECT_FALSE(tm().pauseEnemy(12));
    EXPECT_EQ(messages.senders.size(), 1u);
}

TEST_F(TroopSpriteTest, AThrowingEngineHitKillsAndRecyclesOnTheNextStep) {
    TroopWallMessages messages;
    TroopEnemySprite* e = Enemy(12, 0, 100);
    // hpBase 80 less one hpPlus of 10.
    ASSERT_FLOAT_EQ(e->Hp(), 70.0f) << "a new enemy starts one increment below base";
    e->_hp = 80.0f;
    e->OnDamage(100.0f, nullptr, 0);
    // The damage total takes the full hit of 100, not just the 80 points that were left, and the
    // health is not held at zero.
    EXPECT_FLOAT_EQ(tm().damageCnt, 100.0f);
    EXPECT_FLOAT_EQ(e->Hp(), -20.0f);
    EXPECT_TRUE(e->BDead());
    EXPECT_EQ(tm().getDieEnemyList(12).size(), 1u);
    e->OnDamage(5.0f, nullptr, 0);  // dead: ignored
    EXPECT_FLOAT_EQ(tm().damageCnt, 100.0f);
    // Until its next step a dead enemy is in two places, the die list and the front queue; that
    // step takes it out of both.
    EXPECT_EQ(tm().getFrontEnemyQueueLen(12), 1);
    e->_FixedUpdate(10);
    EXPECT_EQ(tm().getFrontEnemyQueueLen(12), 0);
    EXPECT_TRUE(tm().getDieEnemyList(12).empty());
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, 0);
    EXPECT_TRUE(messages.senders.empty());
}

TEST_F(TroopSpriteTest, AMachineBowKillRecyclesAtOnceAndASecondHitChangesNothing) {
    TroopEnemySprite* e = Enemy(12, 0, 100);
    e->OnJiDamage(500.0f);
    EXPECT_EQ(tm().getFrontEnemyQueueLen(12), 0);
    // The pointer is still valid after recycling because the fixture holds a shared pointer to
    // each enemy. The total must stay at 500, and the live count must not drop below 0.
    e->OnJiDamage(500.0f);
    EXPECT_FLOAT_EQ(tm().damageCnt, 500.0f);
    EXPECT_EQ(TroopEnemyManager::enemySpriteNum, 0);
}

TEST_F(TroopSpriteTest, TheRunAnimationSwitchesOnce) {
    TroopEnemySprite* e = Enemy(12, 0, 100);
    const std::int32_t run = e->run_idx;
    // Just below the enemy's own switch point, so the next step changes run to run + 2.
    e->tr->SetLocalPosition(engine::Vector3{0, 0, e->rand_fade_pos - 1.0f});
    e->_FixedUpdate(1);
    EXPECT_EQ(e->anim_idx(), run + 2);
    EXPECT_EQ(e->playing.idx, e->listFrameData[static_cast<std::size_t>(run + 2)].idx);
    // Still below the point: switching again would give run + 4.
    e->_FixedUpdate(2);
    EXPECT_EQ(e->anim_idx(), run + 2);
}

TEST_F(TroopSpriteTest, AStepAcrossABackgroundPeriodDropsThePeriod) {
    TroopEnemySprite* e = Enemy(12, 0, 100);  // band 1
    e->moveTime = 1000;
    e->bronTime = 1000;
    // The background period starts at 2000, between the last move at 1000 and this step.
    tm().applicationTime = 2000;
    tm().applicationIntervalTime = 10000;
    e->_FixedUpdate(1000 + 10025);  // 10 025 ms elapsed, 10 000 of them in the background
    // 10025 - 10000 leaves 25 ms, which is one step of 5: 100 - 5 = 95.
    EXPECT_FLOAT_EQ(Z(e), 95.0f);
}

class TroopThreeBandsTest : public TroopFixture {
protected:
    // Static for use in the base class argument; only speedCnt differs from the standard
    // constants.
    static troop_test::Consts Three() {
        auto c = troop_test::StandardConsts();
        for (auto& [k, v] : c)
            if (k == "speedCnt") v = "3";
        return c;
    }
    TroopThreeBandsTest() : TroopFixture(Three()) {}
};

TEST_F(TroopThreeBandsTest, BandsPastTheSpeedCountDoNotAdvance) {
    // By the thresholds, z 30 is band 3, z 10 band 4 and z 60 band 2. With a count of 3 only the
    // last is within range, so it moves from 60 to 55 and the other two stay put.
    TroopEnemySprite* inThree = Enemy(12, 0, 30);
    TroopEnemySprite* inFour = Enemy(13, 0, 10);
    TroopEnemySprite* inTwo = Enemy(14, 0, 60);
    for (TroopEnemySprite* e : {inThree, inFour, inTwo}) {
        e->rand_fade_pos = 0;  // no run switch
        e->_FixedUpdate(25);
    }
    EXPECT_FLOAT_EQ(Z(inThree), 30.0f);
    EXPECT_FLOAT_EQ(Z(inFour), 10.0f);
    EXPECT_FLOAT_EQ(Z(inTwo), 55.0f);
}

}  // namespace
