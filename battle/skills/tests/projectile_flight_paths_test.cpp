// The boomerang, the full circle, the lob with its wall rule and the straight bullet, flown in a
// real frame loop; and every path advancing by the physics step, whatever the frame holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/projectile_around.h"
#include "battle/skills/projectile_circle_bullet.h"
#include "battle/skills/projectile_factory.h"
#include "battle/skills/projectile_parabola_bullet.h"
#include "battle/skills/projectile_standard_bullet.h"
#include "battle/skills/projectile_three_bezier_curve_bullet.h"
#include "battle/skills/tests/projectile_paths_fixture.h"
#include "battle/units/battle_modes.h"
#include "platform/base/random.h"
#include "platform/math/mathf.h"

namespace {

using engine::Vector3;
using paths_test::PathsFixture;
using paths_test::Sender;

// Adds nothing to PathsFixture. The tests read the bullets' own counters as well as their
// positions, so a timing error and a path error can be told apart.
class FlightPathsTest : public PathsFixture {};

TEST_F(FlightPathsTest, TheBoomerangTurnsAfterTwoSecondsAndVanishesNearItsFirePoint) {
    Sender* sender = MakeSender("archer", {0, 0, 0});
    const Vector3 fire{0, 1, 0};
    // At speed 5 the default 2 s outwards cover the 10 units to the target. The way back ends
    // within 1 of the fire point, so it takes 9 / 5 = 1.8 s, and the whole flight about 3.8 s.
    auto bullet = Spawn<CircleBullet>(Row(3, 5), sender, nullptr, {0, 0, 10}, fire, fire);
    EXPECT_EQ(bullet->lifetime, 2.0f) << "distance 0 keeps the default";
    // This handle gives null once the object is destroyed, which is how the loop below notices the
    // end.
    engine::Ref<engine::GameObject> object = bullet->GameObject();
    // Waiting for the start keeps the delay before it out of the flight time measured next.
    RunUntil([&] { return bullet->move; }, 1.0f);
    float farthest = 0.0f, turnedAt = -1.0f, last = 0.0f;
    const float flown = RunUntil(
        [&] {
            engine::GameObject* go = object.Get();
            if (!go) return true;
            const Vector3 p = go->GetTransform()->Position();
            EXPECT_NEAR(p.y, 1.0f, 1e-4f) << "flat, at the fire point's height";
            if (p.z > farthest) farthest = p.z;
            // Takes the first step that lies nearer than the one before; -1 marks that no turn has
            // been seen, so later steps do not overwrite the time.
            if (turnedAt < 0 && p.z < last) turnedAt = bullet->toTargetTime;
            last = p.z;
            return false;
        },
        10.0f);
    // The margin is just over one step of 5 x 0.02 = 0.1.
    EXPECT_NEAR(farthest, 10.0f, 0.11f);
    EXPECT_NEAR(turnedAt, 2.0f, 0.03f);
    // The last place seen is one step (0.1) before the end: destroyed in the first step within 1.
    EXPECT_GE(last - fire.z, 1.0f - 1e-4f);
    EXPECT_LT(last - fire.z, 1.1f);
    EXPECT_NEAR(flown, 2.0f + 9.0f / 5.0f, 0.1f);
    // The bullet outlives its game object here, so it can still be asked for its state.
    EXPECT_TRUE(bullet->IsNull());
}

TEST_F(FlightPathsTest, TheFullCircleRunsThroughTheTargetAndEndsAfterOneTurn) {
    Sender* sender = MakeSender("mage", {0, 0, 0});
    const Vector3 fire{0, 1, 0};
    // The factory's counter runs on between tests, so the check below compares with this earlier
    // value.
    const auto ends = ProjectileFactory::Instance().Stats().ends;
    // For this path the row's speed of 90 acts as degrees per second, so a full turn takes 360 /
    // 90 = 4 s.
    auto bullet = Spawn<AroundProjectile>(Row(5, 90), sender, nullptr, {0, 3, 10}, fire, fire);
    engine::Ref<engine::GameObject> object = bullet->GameObject();
    RunUntil([&] { return bullet->move; }, 1.0f);
    // The target's height of 3 is dropped for the fire point's 1. The centre is then halfway
    // between (0, 1, 0) and (0, 1, 10), which makes the radius 5.
    EXPECT_TRUE(bullet->centrePos.Equals(Vector3{0, 1, 5}));
    float nearestToTarget = 100.0f;
    const float flown = RunUntil(
        [&] {
            engine::GameObject* go = object.Get();
            if (!go) return true;
            const Vector3 p = go->GetTransform()->Position();
            EXPECT_NEAR(Vector3::Distance(p, bullet->centrePos), 5.0f, 1e-3f);
            nearestToTarget = std::min(nearestToTarget, Vector3::Distance(p, {0, 1, 10}));
            return false;
        },
        10.0f);
    EXPECT_NEAR(flown, 4.0f, 0.05f) << "the first step after 360 degrees";
    EXPECT_EQ(ProjectileFactory::Instance().Stats().ends, ends + 1) << "gone outright, counted all the same";
    EXPECT_LT(nearestToTarget, 0.1f) << "the target point is the far end of the diameter";
    EXPECT_TRUE(bullet->IsNull());
}

TEST_F(FlightPathsTest, TheLobClimbsAtItsAngleLessThreeAndLandsOnItsEndPoint) {
    struct Case {
        float startAngle;
        float firstClimb;  // degrees above the line to the end point on the first step
    };
    // The first step climbs 3 degrees less than the row's angle: 45 gives 42, and 2 gives -1, a
    // lob that begins slightly downwards.
    const Case cases[] = {{45, 42}, {2, -1}};
    for (const Case& c : cases) {
        Sender* sender = MakeSender("thrower", {0, 0, 0});
        projectile& row = Row(1, 10);
        row.controlPoint = {{c.startAngle}};
        const Vector3 end{0, 0, 20};
        auto bullet = Spawn<ParabolaBullet>(row, sender, nullptr, end, {0, 0, 0}, {0, 0, 0});
        RunUntil([&] { return bullet->isStarted; }, 1.0f);
        const Vector3 before = bullet->Transform()->Position();
        // The first change of position is the first step flown, and its direction is what the
        // angle is taken from.
        RunUntil([&] { return !bullet->Transform()->Position().Equals(before); }, 1.0f);
        const Vector3 step = bullet->Transform()->Position() - before;
        EXPECT_EQ(bullet->startAngle, c.startAngle);
        // Start and end are at the same height, so the line between them is level and the arcsine
        // of the unit step's y is the angle above it.
        EXPECT_NEAR(std::asin(step.Normalized().y) * engine::Mathf::Rad2Deg, c.firstClimb, 1e-2f)
            << c.startAngle;
        EXPECT_NEAR(step.Magnitude(), 10.0f * 0.02f, 1e-4f);
        RunUntil([&] { return bullet->IsNull(); }, 10.0f);
        ASSERT_TRUE(bullet->IsNull()) << c.startAngle;
        // The object can still be read after the lob has ended, unlike in the boomerang and full
        // circle tests, where it is gone by then.
        EXPECT_LT(Vector3::Distance(bullet->GameObject()->GetTransform()->Position(), end), 0.1f);
    }
}

TEST_F(FlightPathsTest, TheLobsEndPointByWallAndByRow) {
    auto* wall = engine::GameObject::Create("wall")->GetTransform();
    wall->SetPosition({0, 0, 30});
    struct Case {
        const char* name;
        bool hasWall;
        std::int32_t gameType;
        bool enemySide;
        bool hangUp;
        float zLo, zHi;  // the landing z range (the row's rule lands 2 ahead of the sender)
    };
    // The sender stands at z = 6, so the row's offset of 2 gives 8. The wall is at z = 30: the
    // hero's lob lands beyond it at 35, the enemy's somewhere from 1 to 28 on the near side.
    const Case cases[] = {
        {"enemy shot in a wall battle", true, 1, true, false, 1, 28},
        {"hero shot in a wall battle", true, 1, false, false, 35, 35},
        {"neutral city PVE keeps the row's rule", true, BattleModes::NeutralCity_PVE, true, false, 8, 8},
        {"neutral city PVP keeps the row's rule", true, BattleModes::NeutralCity_PVP, false, false, 8, 8},
        {"hang-up keeps the row's rule", true, 1, true, true, 8, 8},
        {"no wall", false, 1, true, false, 8, 8},
    };
    for (const Case& c : cases) {
        flow->wall = c.hasWall ? wall : nullptr;
        flow->type = c.gameType;
        float lo = 1e9f, hi = -1e9f;
        // Both ends of the range are compared exactly, so among these 40 seeds the enemy's draw
        // has to hit 1 as well as 28. Another random call before that draw could change which
        // values come up.
        for (int seed = 0; seed < 40; ++seed) {
            engine::Random::InitState(seed);
            Sender* sender = MakeSender("thrower", {3, 0, 6}, {0, 0, 1}, !c.enemySide);
            sender->hangUp = c.hangUp;
            projectile& row = Row(1, 10);
            EndRule(row, EndPointType::Self, 0, 2);
            // The given point (50, 50, 50) appears in no expected result, so it would be noticed
            // if it were used in place of the wall's or the row's rule.
            auto bullet = Spawn<ParabolaBullet>(row, sender, nullptr, {50, 50, 50}, {3, 1, 6}, {3, 1, 6});
            RunUntil([&] { return bullet->isStarted; }, 1.0f);
            // The landing point keeps the sender's x of 3 and lies at height 0, although the fire
            // point is at height 1.
            EXPECT_EQ(bullet->targetPos.x, 3.0f) << c.name;
            EXPECT_EQ(bullet->targetPos.y, 0.0f) << c.name;
            lo = std::min(lo, bullet->targetPos.z);
            hi = std::max(hi, bullet->targetPos.z);
            // Six cases of 40 seeds make 240 flights; removing bullet and sender keeps them from
            // piling up in the scene.
            engine::Object::Destroy(bullet->GameObject());
            engine::Object::Destroy(sender->GameObject());
        }
        EXPECT_EQ(lo, c.zLo) << c.name;
        EXPECT_EQ(hi, c.zHi) << c.name;
    }
}

TEST_F(FlightPathsTest, TheLobsRowRuleTurnsAboutItsReferenceAndTakesItsNode) {
    Sender* sender = MakeSender("thrower", {1, 0, 1});
    Sender* aimed = MakeSender("aimed", {0, 0, 20}, {0, 0, -1}, false);
    auto* top = engine::GameObject::Create("Top")->GetTransform();
    top->SetParent(aimed->Transform(), false);
    top->SetLocalPosition({0, 3, 0});
    struct Case {
        const char* name;
        EndPointType kind;
        float angle, offset;
        const char* node;
        bool withTarget;
        Vector3 expected;
    };
    // The aimed fighter is at z = 20 and faces -z, so 1 ahead of it is z = 19, and its node "Top"
    // adds 3 in height. The sender at (1, 0, 1) turned by 90 degrees looks along +x, and 2 that
    // way gives (3, 0, 1). With kind None and a target, the result is that target's own place, not
    // (7, 0, 7).
    const Case cases[] = {
        {"self at 90 faces the sender's right", EndPointType::Self, 90, 2, "", true, {3, 0, 1}},
        {"target's node", EndPointType::Target, 0, 1, "Top", true, {0, 3, 19}},
        {"target without the node", EndPointType::Target, 0, 1, "Nope", true, {0, 0, 19}},
        {"target gone keeps the position given", EndPointType::Target, 0, 1, "", false, {7, 0, 7}},
        {"kind none keeps it too", EndPointType::None, 0, 1, "", true, {0, 0, 20}},
    };
    for (const Case& c : cases) {
        projectile& row = Row(1, 10);
        EndRule(row, c.kind, c.angle, c.offset);
        row.endHeight = c.node;
        auto bullet = Spawn<ParabolaBullet>(row, sender, c.withTarget ? aimed : nullptr, {7, 0, 7}, {1, 1, 1},
                                            {1, 1, 1});
        RunUntil([&] { return bullet->isStarted; }, 1.0f);
        EXPECT_NEAR(Vector3::Distance(bullet->targetPos, c.expected), 0.0f, 1e-4f) << c.name;
        engine::Object::Destroy(bullet->GameObject());
    }
}

TEST_F(FlightPathsTest, TheStraightBulletLivesItsFlightTime) {
    struct Case {
        float distance, acceleration, life;
    };
    // Without acceleration 12 / 6 gives 2 s. With acceleration 2 the time solves 6t + t x t = 12,
    // which gives (sqrt(84) - 6) / 2, about 1.58 s. A life of -1 marks the case without a limit.
    const Case cases[] = {{12, 0, 2.0f}, {12, 2, (std::sqrt(84.0f) - 6.0f) / 2.0f}, {0, 0, -1}};
    for (const Case& c : cases) {
        Sender* sender = MakeSender("archer", {0, 0, 0});
        auto bullet = Spawn<StandardBullet>(Row(2, 6, c.acceleration, c.distance), sender, nullptr,
                                            {0, 0, 30}, {0, 1, 0}, {0, 1, 0});
        if (c.life > 0) {
            EXPECT_FLOAT_EQ(bullet->lifetime, c.life);
        }
        RunUntil([&] { return bullet->isStarted; }, 1.0f);
        // Gives up after 6 s, which is how the case without a limit leaves the loop with its
        // bullet still flying.
        const float lived = RunUntil([&] { return bullet->IsNull(); }, 6.0f);
        if (c.life < 0) {
            EXPECT_FALSE(bullet->IsNull()) << "no distance, no time limit";
            // 6 s at speed 6 make 36, and the margin of 0.2 allows for a step of 0.12.
            EXPECT_NEAR(bullet->Transform()->Position().z, 6.0f * 6.0f, 0.2f);
        } else {
            EXPECT_NEAR(lived, c.life, 0.05f) << c.distance << " " << c.acceleration;
            // The acceleration shortens the life but not the step: 1.58 s at speed 6 ends near z =
            // 9.5 and not at the row's distance of 12.
            EXPECT_NEAR(bullet->GameObject()->GetTransform()->Position().z, 6.0f * c.life, 0.2f)
                << "at constant speed all the same";
        }
        engine::Object::Destroy(bullet->GameObject());
        Frames(1);
    }
}

// One second of flight with one, two and half a physics step per frame: the same way flown.
TEST_F(FlightPathsTest, EveryPathAdvancesByThePhysicsStep) {
    struct Flown {
        Vector3 around, circle, straight, bezier;
    };
    std::vector<Flown> flown;
    // With half a step per frame some frames hold no physics step, and with two a frame holds more
    // than one. A path that moved once per frame would fly half or twice as far.
    for (double steps : {1.0, 2.0, 0.5}) {
        Begin(steps);
        Sender* sender = MakeSender("archer", {0, 0, 0});
        auto around = Spawn<AroundProjectile>(Row(5, 90), sender, nullptr, {0, 0, 10}, {0, 0, 0}, {0, 0, 0});
        auto circle = Spawn<CircleBullet>(Row(3, 5), sender, nullptr, {0, 0, 10}, {0, 0, 0}, {0, 0, 0});
        auto straight = Spawn<StandardBullet>(Row(2, 5), sender, nullptr, {0, 0, 10}, {0, 0, 0}, {0, 0, 0});
        projectile& curve = Row(4, 5);
        EndRule(curve, EndPointType::Target);
        auto bezier = Spawn<ThreeBezierCurveBullet>(curve, sender, nullptr, {0, 0, 30}, {0, 0, 0}, {0, 0, 0});
        // The counters are compared with exactly one second, so the four bullets have to start on
        // the same step; one that started earlier would show more than that.
        RunUntil([&] { return around->move && circle->move && straight->isStarted && bezier->isStarted; },
                 1.0f);
        RunFor(1.0f);
        EXPECT_NEAR(bezier->passTime, 1.0f, 1e-4f) << steps << " steps a frame";
        // 90 degrees a second for one second is a quarter of the circle.
        EXPECT_NEAR(around->curAngleCount, 90.0f, 1e-3f) << steps << " steps a frame";
        EXPECT_NEAR(circle->toTargetTime, 1.0f, 1e-4f) << steps << " steps a frame";
        flown.push_back({around->Transform()->Position(), circle->Transform()->Position(),
                         straight->Transform()->Position(), bezier->Transform()->Position()});
    }
    // The run with one step per frame is the reference for the other two.
    for (std::size_t i = 1; i < flown.size(); ++i) {
        EXPECT_LT(Vector3::Distance(flown[i].around, flown[0].around), 1e-3f) << i;
        EXPECT_LT(Vector3::Distance(flown[i].circle, flown[0].circle), 1e-3f) << i;
        EXPECT_LT(Vector3::Distance(flown[i].straight, flown[0].straight), 1e-3f) << i;
        EXPECT_LT(Vector3::Distance(flown[i].bezier, flown[0].bezier), 1e-3f) << i;
    }
    // The comparisons above show only that the runs agree, so this ties one of them to a known
    // distance: speed 5 for one second.
    EXPECT_NEAR(flown[0].straight.z, 5.0f, 1e-3f);
}

}  // namespace
