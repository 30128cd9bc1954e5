// The motion buffs: the push's plan and its stops, the lift's flight, the sink, the pull, the
// thorns' ticks and ends, and the blink beside the target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/buff_motion.h"
#include "battle/buffs/tests/buff_state_fixture.h"
#include "battle/units/damage_manager.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh_agent.h"

namespace buffs_test {
namespace {

using targeting_test::Unit;

// Plays the motion buffs on units in a small scene and measures where they end up, when the buff
// leaves the manager's table and what damage was handed on. A test places units, calls the handler
// on the unit's buff manager, steps frames of 0.02 s and then reads position and state. The thorns
// and the killing sink also need a damage manager attached to the unit, whose ticks are collected
// in a list shared by the fixture. Frame counts are chosen to outlast the buff under test, so 50
// frames stand for one second.
class BuffMotionTest : public StateFixture {
protected:
    BuffMotionTest() { TimerManager::GetInstance(); }  // the game makes it at start-up
    // Ticks of damage the unit's manager hands on, with their times.
    struct Tick {
        float at;
        float damage;
    };
    // The unit's manager holds only a raw pointer to the damage manager owned here. It is cleared
    // in this destructor body, before the members are destroyed and before the base fixture is
    // torn down.
    ~BuffMotionTest() override {
        if (watched) watched->MBuffManager()->mDamageManager = nullptr;
    }
    // Call it once in a test, before the buff is applied: ticks handed on earlier are not
    // recorded, and the destructor detaches only the last unit watched.
    void WatchDamage(Unit* unit) {
        watched = unit;
        damage = std::make_unique<DamageManager>(unit);
        unit->MBuffManager()->mDamageManager = damage.get();
        damage->OnDamage.AddListener(engine::Unowned([this](DamageManager*, const DamageEventArgs& e) {
            ticks.push_back({engine::Time::GetTime(), e.damage});
        }));
    }
    Unit* watched = nullptr;
    std::unique_ptr<DamageManager> damage;
    std::vector<Tick> ticks;
};

TEST_F(BuffMotionTest, ThePushPlanNeverGoesNaN) {
    struct Case {
        float d, v, a, time;
    };
    // Worked values: the slowing push takes (4 - sqrt(8)) / 4, about 0.293 s. For the third case
    // the stopping distance is 2 x 2 / (2 x 8) = 0.25, less than the 5 asked for, so the time is 2
    // / 8 = 0.25 s and the root of a negative number is avoided. From rest it is sqrt(2 x 2 x 1) /
    // 2 = 1 s.
    const Case cases[] = {
        {2, 4, 0, 0.5f},                                // no acceleration: d / v
        {1, 4, -4, (4 - std::sqrt(16.0f - 8.0f)) / 4},  // (v - sqrt(v^2 - 2|a|d)) / |a|
        {5, 2, -8, 0.25f},                              // cannot cover: until the speed is 0
        {2, 0, 0, 0.0f},                                // nothing moves it: ends at once
        {1, 0, 2, 1.0f},                                // from rest: sqrt(2ad) / a
    };
    for (const Case& c : cases) {
        const float t = BuffMotion::RepelTime(c.d, c.v, c.a);
        EXPECT_FALSE(std::isnan(t));
        EXPECT_NEAR(t, c.time, 1e-5f) << c.d << " " << c.v << " " << c.a;
    }
}

TEST_F(BuffMotionTest, APushCoversItsDistanceAlongTheCasterOrAwayFromItAndStopsAtTheEdge) {
    struct Case {
        float startZ, v, a;
        std::int32_t direction;
        float endZ;
    };
    // The distance is 2 in each case. At speed 4 slowing by 4, the unit comes to rest just as it
    // covers it, after 1 s; at speed 2 slowing by 8 it gets only 4 / 16 = 0.25 far.
    const Case cases[] = {
        {0, 4, 0, 1, 2.0f},       // a 0 pushes at constant speed for the distance (mended)
        {0, 4, -4, 1, 2.0f},      // a slowing push still covers it
        {0, 2, -8, 1, 0.25f},     // too strong a deceleration stops where the speed gives out
        {0, 0, 0, 1, 0.0f},       // nothing at all
        {-5, 4, 0, 2, -5.0f},     // direction 2 at the caster's own spot: no direction, no move
        {38.5f, 4, 0, 1, 39.7f},  // into the mesh's edge (x, z in [-40, 40]): stops short of it
    };
    for (const Case& c : cases) {
        Unit* caster = Put({0, 0, -5}, true);
        Unit* unit = Put({0, 0, c.startZ}, false);
        BuffManager& m = *unit->MBuffManager();
        m.Repel(70, caster, 2.0f, c.v, c.a, c.direction, 0, false);
        // Without a starting speed the push may be over before the call returns, so the buff is
        // required only when v is not 0.
        ASSERT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Repel) || c.v == 0) << c.startZ;
        // 60 frames are 1.2 s, longer than the longest push of the table, which lasts 1 s.
        Frames(60);
        EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Repel)) << "ended";
        EXPECT_FALSE(m.repelCaster) << "forgotten";
        const float z = unit->Position().z;
        EXPECT_FALSE(std::isnan(z));
        // At the edge a band is checked instead of endZ: the unit must have moved by more than 0.5
        // and must not have left the mesh.
        if (c.startZ > 30)
            EXPECT_TRUE(z > c.startZ + 0.5f && z <= 40.0f) << z;
        else
            EXPECT_NEAR(z, c.endZ, 0.1f) << c.v << " " << c.a << " " << c.direction;
    }
}

TEST_F(BuffMotionTest, APushFromADeadCasterGoesBackwardsAndTenacityOnlyDecidesWhetherItHappens) {
    Unit* caster = Put({0, 0, -5}, true);
    Unit* unit = Put({0, 0, 0}, false);
    // Facing +x while the caster stands on the z axis keeps the two directions apart: a push by a
    // living caster would show in z, the backwards one in negative x.
    unit->SetForward({1, 0, 0});
    unit->MBuffManager()->Repel(70, caster, 1.0f, 5.0f, 0.0f, 1, 0, false);
    // The caster dies after the call but before a frame has run, so the direction must follow the
    // caster's state while the push is carried out.
    caster->bDead = true;
    Frames(30);
    EXPECT_NEAR(unit->Position().x, -1.0f, 0.15f) << "backwards from where it faces";

    Unit* from = Put({0, 0, -5}, true);
    for (const float tenacity : {0.0f, 0.5f}) {
        Unit* u = Put({5, 0, 0}, false);
        Tenacity(*u, tenacity);
        u->MBuffManager()->Repel(70, from, 2.0f, 4.0f, 0.0f, 1, 0, true);
        Frames(40);
        // Tenacity 0 stops the push altogether, while 0.5 lets it go the full 2 and not half of
        // it.
        EXPECT_NEAR(u->Position().z, tenacity == 0 ? 0.0f : 2.0f, 0.1f) << tenacity;
    }
}

TEST_F(BuffMotionTest, ALiftLandsAtItsOwnTimeAndAnOverHighOneComesBackToTheStartHeight) {
    Unit* unit = Put({0, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    const float start = engine::Time::GetTime();
    m.Upspring(80, 1.0f, false);
    ASSERT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Upspring));
    float peak = 0, landed = -1;
    // The loop runs past the bound of about 1.90 s, so a lift that ended only there would be
    // caught with its late time.
    while (engine::Time::GetTime() - start < 2.5f) {
        Frames(1);
        peak = std::max(peak, unit->Position().y);
        // Only the first frame without the buff is kept. If the lift never ended, landed would
        // stay at -1 and fail the check below.
        if (landed < 0 && !m.GetBuffTypeExist(BuffTypeEnum::Upspring))
            landed = engine::Time::GetTime() - start;
    }
    EXPECT_NEAR(peak, 1.0f, 0.1f);
    // Rising 1 and falling back at a gravity of about 9.8 takes 2 x sqrt(2 / 9.8), about 0.904 s.
    EXPECT_NEAR(landed, 0.904f, 0.05f) << "before the bound of about 1.90 s";
    EXPECT_FLOAT_EQ(unit->Position().y, 0.0f);

    // A free flight of 25 would last about 4.5 s, well past any such bound; 300 frames are 6 s,
    // enough for either.
    m.Upspring(80, 25.0f, false);
    Frames(300);
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Upspring));
    EXPECT_FLOAT_EQ(unit->Position().y, 0.0f) << "ended at its bound in the air: set back (mended)";
    // A running lift refuses a push and a sink.
    m.Upspring(80, 1.0f, false);
    // No frame runs between the lift and these two calls, so the lift is surely still active when
    // they are refused.
    m.Repel(70, Put({0, 0, -3}, true), 1.0f, 1.0f, 0.0f, 1, 0, false);
    m.Subsidence(2.0f, 0, 1.0f, -5.0f, 1.0f, 0, 81, false);
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Repel));
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Subsidence));
}

TEST_F(BuffMotionTest, ASinkTakesOnlyAStandingUnitKillsBelowItsFloorAndGivesTheHeightBack) {
    Unit* walker = Put({0, 0, 0}, false);
    // What sets this unit apart from the next one is an agent with a speed. The sink's arguments
    // are otherwise the same but for the climb speed.
    auto* agent = walker->GameObject()->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(3.0f);
    walker->agent = engine::Ref<engine::NavMeshAgent>(agent);
    walker->MBuffManager()->Subsidence(1.0f, 0, 1.0f, -5.0f, 1.0f, 0, 81, false);
    Frames(25);
    EXPECT_FLOAT_EQ(walker->Position().y, 0.0f) << "a walking unit does not sink";

    Unit* stander = Put({2, 0, 0}, false);
    // Sinking at 1 per second for 1 s gives a depth of 1, far above the floor at -5, so this unit
    // is not killed.
    stander->MBuffManager()->Subsidence(1.0f, 0, 1.0f, -5.0f, 0.5f, 0, 81, false);
    Frames(50);
    EXPECT_NEAR(stander->Position().y, -1.0f, 0.05f) << "sank for the second";
    Frames(5);
    EXPECT_FALSE(stander->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::Subsidence));
    // The climb is measured from a height sampled after it began, so the exact frame on which it
    // started does not matter: 5 frames x 0.02 x 10 x 0.5 = 0.5.
    const float y = stander->Position().y;
    Frames(5);
    EXPECT_NEAR(stander->Position().y - y, 5 * 0.02f * 10 * 0.5f, 0.02f) << "rises at 10 x upSpeed";
    Frames(30);
    // The remaining climb needs far less than 30 frames. An exact 0 shows that the unit stops at
    // its old height and does not rise past it.
    EXPECT_FLOAT_EQ(stander->Position().y, 0.0f);

    Unit* stuck = Put({4, 0, 0}, false);
    // A climb speed of 0 would never bring the unit up, so the height has to be restored when the
    // 0.5 s are over; 40 frames are 0.8 s.
    stuck->MBuffManager()->Subsidence(0.5f, 0, 1.0f, -5.0f, 0.0f, 0, 82, false);
    Frames(40);
    EXPECT_FLOAT_EQ(stuck->Position().y, 0.0f) << "no climb speed: back at the end (mended)";

    Unit* doomed = Put({6, 0, 0}, false);
    WatchDamage(doomed);
    doomed->MBuffManager()->Subsidence(1.0f, 0, 1.0f, 0.5f, 1.0f, 0, 83, false);
    // No frame has run since the call, so the first step is taken inside the call itself.
    ASSERT_EQ(ticks.size(), 1u) << "a floor above the start kills at the first step";
    EXPECT_FLOAT_EQ(ticks[0].damage, doomed->Hp());
}

TEST_F(BuffMotionTest, APullMovesOntoItsCentreStaysInsideItsMinimumAndRaisesATowerEnemysTenacity) {
    Unit* caster = Put({0, 0, 0}, true);
    Unit* far = Put({0, 0, 6}, false);
    // 60 x 0.02 = 1.2 is a whole step or more, so the unit lands on the centre and does not swing
    // beyond it.
    far->MBuffManager()->BeDrag(90, 2.0f, 0, caster->Transform(), 60.0f, 0.5f, 20.0f, true, {}, false);
    Frames(1);
    EXPECT_NEAR(far->Position().z, 0.0f, 1e-4f) << "speed x dt >= 1: onto the centre";

    Unit* near = Put({0, 0, 0.3f}, false);
    // At 0.3 from the centre the unit is already within the minimum of 0.5, so the pull leaves it
    // where it is although the buff is active.
    near->MBuffManager()->BeDrag(90, 2.0f, 0, caster->Transform(), 5.0f, 0.5f, 20.0f, false, {}, false);
    Frames(10);
    EXPECT_FLOAT_EQ(near->Position().z, 0.3f) << "inside minDistance";
    // Together with the 10 frames before, this makes 2.2 s, past the pull's 2 s.
    Frames(100);
    EXPECT_FALSE(near->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::Drag)) << "ended with its time";

    ::buff& row = Row(91, "Drag");
    row.Attr1 = "1";
    row.Attr2 = "0";
    row.Attr3 = "9";
    row.Attr4 = "0";
    row.Attr5 = "1|2|0|90";
    auto parse = TableDataParseMgr<::buff, TableBuffParse>::Get<Drag::Parse>(row);
    EXPECT_TRUE(parse->isFloorReal) << "\"0\" is a text: the live centre";
    ASSERT_EQ(parse->_radiusHight.size(), 1u);
    // The last of the four fields is the speed; the single group of numbers gives a single entry.
    EXPECT_FLOAT_EQ(parse->_radiusHight[0].Speed, 90.0f);

    for (const bool toughness : {false, true}) {
        // The counter lives on the fixture's tower and is shared by both rounds, so it is reset
        // before each of them.
        tower->increases = 0;
        Unit* enemy = Put({0, 0, 3}, false);
        Tenacity(*enemy, 1.0f);
        enemy->MBuffManager()->BeDrag(90, 1.0f, 0, caster->Transform(), 1.0f, 0.5f, 20.0f, true, {},
                                      toughness);
        // One raise comes with the pull itself, and the toughness flag brings a second.
        EXPECT_EQ(tower->increases, toughness ? 2 : 1);
    }
}

TEST_F(BuffMotionTest, ThornsTickAtTheirIntervalEndAtTheTrapAndAnOldTimerSparesANewerOne) {
    Unit* unit = Put({0, 0, 0}, false);
    // The damage is a share of the maximum: 0.1 x 1000 = 100 a tick, the same on each tick
    // whatever was lost before.
    unit->maxHp = 1000.0f;
    WatchDamage(unit);
    BuffManager& m = *unit->MBuffManager();
    const float start = engine::Time::GetTime();
    m.Bramble(60, 3.5f, 0, -0.5f, -0.5f, 0.1f, 1.0f, 7, false);
    At(start + 4.0f);
    // The first tick falls at the start, then one each second: 0, 1, 2 and 3 s. The buff ends at
    // 3.5 s, before a fifth, and the wait until 4 s would show one.
    ASSERT_EQ(ticks.size(), 4u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i].at - start, static_cast<float>(i), 0.1f);
        EXPECT_FLOAT_EQ(ticks[i].damage, 100.0f);
    }
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Bramble));
    EXPECT_TRUE(m.mSpeedBuffTypeDict.empty());

    // Left the trap after 0.5 s: speeds back at once; a newer thorns outlives the old timer.
    ticks.clear();
    const float second = engine::Time::GetTime();
    m.Bramble(60, 2.0f, 0, -0.5f, -0.5f, 0.1f, 1.0f, 7, false);
    // The trap is left at 0.5 s, while the timer of these thorns is still due at 2 s.
    At(second + 0.5f);
    m.BrambleEnd(60);
    EXPECT_TRUE(m.mSpeedBuffTypeDict.empty());
    EXPECT_TRUE(m.mAnimationSpeedBuffTypeDict.empty());
    m.Bramble(61, 5.0f, 0, -0.5f, -0.5f, 0.1f, 1.0f, 7, false);
    // This is past the old timer's 2 s but well before the newer thorns' own end at 5.5 s, so only
    // a wrongly matched timer could have removed them.
    At(second + 2.5f);
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Bramble)) << "the first timer ends only its own (mended)";
    EXPECT_TRUE(m.mSpeedBuffTypeDict.contains(61));
}

TEST_F(BuffMotionTest, ABlinkReappearsBesideALiveTargetFacingItAndInPlaceWithoutOne) {
    Unit* target = Put({0, 0, 10}, true);
    target->SetForward({0, 0, -1});
    Unit* unit = Put({5, 0, 0}, false);
    unit->SetCurNomalAttackRange(2.0f);
    unit->SetCurTarget(target, false);
    unit->MBuffManager()->Flash(95, 0.5f, true, 0, 0);
    Frames(30);
    // Behind the target: its position - (target size + range + own size) x its forward.
    const float a = 0.0f + 2.0f + 0.0f;  // neither has an agent or a box: the range alone
    EXPECT_NEAR(unit->Position().z, 10.0f + a, 0.05f);
    EXPECT_NEAR(unit->Position().x, 0.0f, 0.05f);
    // The unit stands at z = 12 and the target at 10, so facing it means looking along -z.
    EXPECT_LT(unit->Forward().z, -0.99f) << "facing the target";

    Unit* other = Put({-5, 0, 0}, false);
    other->SetCurTarget(target, false);
    other->MBuffManager()->Flash(95, 0.5f, false, 0, 0);
    // The target dies while the unit is still gone, so it has to be looked at again on reappearing
    // and not only when the blink starts.
    target->SetHp(0);
    target->bDead = true;
    Frames(30);
    EXPECT_FLOAT_EQ(other->Position().x, -5.0f) << "no living target: back where it vanished";
}

TEST_F(BuffMotionTest, ADashGlidesInFrontOfItsTargetAndEndsAtOnceWithoutOne) {
    Unit* target = Put({0, 0, 10}, true);
    target->SetForward({0, 0, -1});
    Unit* unit = Put({5, 0, 0}, false);
    unit->SetCurNomalAttackRange(2.0f);
    unit->SetCurTarget(target, false);
    BuffManager& m = *unit->MBuffManager();
    m.Afterimage(96, 0, 1.0f, false, 0);
    EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Afterimage));
    Frames(40);
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Afterimage)) << "arrived within 0.1";
    // In front the sign turns: 10 + 2 x (-1) = 8.
    EXPECT_NEAR(unit->Position().z, 8.0f, 0.1f) << "in front: the target's position + a x its forward";
    EXPECT_NEAR(unit->Position().x, 0.0f, 0.1f);

    Unit* alone = Put({-5, 0, 0}, false);
    alone->MBuffManager()->Afterimage(96, 0, 1.0f, true, 0);
    EXPECT_FALSE(alone->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::Afterimage))
        << "no target: over at once";
    // Ending at once must leave no undo behind that would run later for a dash that never took
    // place.
    EXPECT_TRUE(alone->MBuffManager()->curBuffRecover.empty());
    EXPECT_FLOAT_EQ(alone->Position().x, -5.0f);
}

}  // namespace
}  // namespace buffs_test
