// The Bezier bullet: its curve built from the row (quadratic for equal control rows, straight for
// a control point on the chord), measured in 12 chords, flown by time x speed over length, the end
// point following its target with the curve kept, a curve of no length flown at once, and a sender
// that is no unit lending the bullet's own orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/skills/projectile_paths.h"
#include "battle/skills/projectile_three_bezier_curve_bullet.h"
#include "battle/skills/tests/projectile_paths_fixture.h"
#include "battle/units/caster.h"
#include "platform/render/debug_draw.h"

namespace {

using engine::Vector3;
using paths_test::PathsFixture;
using paths_test::Sender;

class BezierTest : public PathsFixture {
protected:
    // A row flying at `speed` to its target (or the position given) with the control rows.
    projectile& CurveRow(float speed, std::vector<std::vector<float>> control, float acceleration = 0.0f) {
        projectile& row = Row(4, speed, acceleration);
        // The first two control rows are {share of the chord, height of the lift}, and an optional
        // third one holds a roll in degrees about the chord.
        row.controlPoint = std::move(control);
        EndRule(row, EndPointType::Target);
        return row;
    }
    // Compares by distance and prints the actual point on failure. The expected one has to be read
    // from the calling line.
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
        EXPECT_LT(Vector3::Distance(a, b), tolerance) << a.x << "," << a.y << "," << a.z;
    }
};

TEST_F(BezierTest, EqualControlRowsMakeAQuadraticThreeBesideTheChordsMiddle) {
    Sender* sender = MakeSender("archer", {0, 0, 0});
    const Vector3 start{0, 1, 0}, end{0, 1, 10};
    auto bullet = Spawn<ThreeBezierCurveBullet>(CurveRow(5, {{0.5f, 3}, {0.5f, 3}}), sender, nullptr, end,
                                                start, start);
    EXPECT_TRUE(bullet->sameControlPoint);
    ExpectNear(bullet->startPoint, start);
    ExpectNear(bullet->endPoint, end);
    // Half of the 10 long chord gives z = 5, and a lift of 3 on the start's height of 1 gives y =
    // 4.
    ExpectNear(bullet->middlePoint1, {0, 4, 5});
    ASSERT_EQ(bullet->allPoints.size(), 13u) << "12 chords";
    ExpectNear(bullet->allPoints.front(), start);
    ExpectNear(bullet->allPoints.back(), end);
    // The lifted curve has to be longer than its chord of 10. Chords measure it slightly short,
    // which does not matter, as the flight time uses this same length.
    EXPECT_GT(bullet->allLength, 10.0f);
    EXPECT_FLOAT_EQ(bullet->allTime, bullet->allLength / 5.0f);
    // The second middle point is passed empty, because equal rows use the quadratic form and leave
    // it out. At 0.5 the height is 0.25 x 1 + 0.5 x 4 + 0.25 x 1 = 2.5.
    ExpectNear(bullet->GetCurThreeBezierCurvePoint(start, end, bullet->middlePoint1, {}, 0.5f), {0, 2.5f, 5});
    // The flight: each position the curve point at time x speed / length, the end on arrival.
    RunUntil([&] { return bullet->isStarted; }, 1.0f);
    float flownTime = 0.0f;
    const float lived = RunUntil(
        [&] {
            if (bullet->IsNull()) return true;
            // Before the first step passTime is 0 and there is no flown position to compare yet.
            if (bullet->passTime > 0.0f) {
                const float t = bullet->passTime * 5.0f / bullet->allLength;
                ExpectNear(bullet->Transform()->Position(), ProjectilePaths::Bezier(start, {0, 4, 5}, end, t),
                           1e-3f);
                flownTime = bullet->passTime;
            }
            return false;
        },
        10.0f);
    EXPECT_NEAR(lived, bullet->allTime, 0.05f);
    // Shows that the comparison in the loop ran at least once. A bullet that ended straight away
    // would otherwise skip it unnoticed.
    EXPECT_GT(flownTime, 0.0f);
    // The loop stops comparing once the bullet has ended, so the arrival itself is checked here:
    // it lies on the end point, not a step short of it.
    ExpectNear(bullet->GameObject()->GetTransform()->Position(), end);
}

TEST_F(BezierTest, ControlRowsShapeTheCurve) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> control;
        Vector3 middle1, middle2;
    };
    // With a chord from (0, 1, 0) to (0, 1, 10), shares of 0.25 and 0.75 give z = 2.5 and 7.5. In
    // the first case the zero height of row one also cancels the 3 of row two. In the second the
    // sign of row one decides for both, so both end at 1 - 2 = -1. The roll of 90 turns the lift
    // from +y to +x. Without rows, a share of 0.5 and a height of 3 apply.
    const Case cases[] = {
        {"height 0 first: straight", {{0.25f, 0}, {0.75f, 3}}, {0, 1, 2.5f}, {0, 1, 7.5f}},
        {"-2 then 2: both against the lift", {{0.25f, -2}, {0.75f, 2}}, {0, -1, 2.5f}, {0, -1, 7.5f}},
        {"rolled a quarter about the chord", {{0.25f, 2}, {0.75f, 2}, {90}}, {2, 1, 2.5f}, {2, 1, 7.5f}},
        {"missing rows keep the defaults", {}, {0, 4, 5}, {0, 4, 5}},
    };
    for (const Case& c : cases) {
        Sender* sender = MakeSender("archer", {0, 0, 0});
        auto bullet = Spawn<ThreeBezierCurveBullet>(CurveRow(5, c.control), sender, nullptr, {0, 1, 10},
                                                    {0, 1, 0}, {0, 1, 0});
        ExpectNear(bullet->middlePoint1, c.middle1);
        ExpectNear(bullet->middlePoint2, c.middle2);
        // Of these cases only the one without rows has equal middle points, so it alone takes the
        // quadratic form.
        EXPECT_EQ(bullet->sameControlPoint, c.control.empty()) << c.name;
        // Picks the straight case. With both middle points on the chord, x stays 0 and y stays 1
        // for the whole flight, whatever t is.
        if (c.control.size() == 2 && c.control[0][1] == 0) {
            for (float t : {0.1f, 0.5f, 0.8f}) {
                const Vector3 p = bullet->GetCurThreeBezierCurvePoint(
                    bullet->startPoint, bullet->endPoint, bullet->middlePoint1, bullet->middlePoint2, t);
                EXPECT_NEAR(p.x, 0.0f, 1e-5f) << c.name;
                EXPECT_NEAR(p.y, 1.0f, 1e-5f) << c.name;
            }
        }
        // Removes the bullet, and the frame after it lets the removal happen before the next case
        // spawns its own.
        engine::Object::Destroy(bullet->GameObject());
        Frames(1);
    }
}

TEST_F(BezierTest, AFollowingEndMovesWithItsTargetAndTheCurveStays) {
    Sender* sender = MakeSender("archer", {0, 0, 0});
    Sender* aimed = MakeSender("aimed", {0, 1, 20}, {0, 0, -1}, false);
    projectile& row = CurveRow(5, {{0.5f, 3}, {0.5f, 3}});
    row.isFollow = 1;
    auto bullet = Spawn<ThreeBezierCurveBullet>(row, sender, aimed, {}, {0, 1, 0}, {0, 1, 0});
    ExpectNear(bullet->endPoint, {0, 1, 20});
    const Vector3 middle = bullet->middlePoint1;
    const float length = bullet->allLength;
    // The target is moved only once the bullet is under way, so what changes is the end of a curve
    // already in use.
    RunUntil([&] { return bullet->passTime > 0.0f; }, 1.0f);
    aimed->Transform()->SetPosition({4, 1, 18});
    aimed->fake_transform->UpdateTransform();
    Frames(1);
    ExpectNear(bullet->endPoint, {4, 1, 18});
    ExpectNear(bullet->middlePoint1, middle);
    // The length is not measured again, so the flight time stays as computed at the start although
    // the chord is now a different one.
    EXPECT_EQ(bullet->allLength, length);
}

TEST_F(BezierTest, SpeedZeroStaysUnlessTheCurveHasNoLength) {
    Sender* sender = MakeSender("archer", {0, 0, 0});
    const Vector3 start{0, 1, 0};
    auto still = Spawn<ThreeBezierCurveBullet>(CurveRow(0, {{0.5f, 3}, {0.5f, 3}}), sender, nullptr,
                                               {0, 1, 10}, start, start);
    // Start and end coincide and the lift is 0, so all points of the curve are the same and its
    // length is exactly 0. At speed 0, time x speed over length would be 0 / 0 here, so arrival
    // cannot depend on that division.
    auto nowhere = Spawn<ThreeBezierCurveBullet>(CurveRow(0, {{0.5f, 0}, {0.5f, 0}}), sender, nullptr, start,
                                                 start, start);
    EXPECT_EQ(nowhere->allLength, 0.0f);
    RunFor(1.0f);
    EXPECT_FALSE(still->IsNull());
    ExpectNear(still->Transform()->Position(), start);
    EXPECT_TRUE(nowhere->IsNull()) << "a curve of no length is flown at once";
    ExpectNear(nowhere->GameObject()->GetTransform()->Position(), start);
}

TEST_F(BezierTest, AnAcceleratingBulletJumpsAlongByItsCurrentSpeed) {
    Sender* sender = MakeSender("archer", {0, 0, 0});
    // Equal rows with a lift of 0 put the middle point on the chord's centre, which makes the
    // position run evenly with t. So z is simply 40 x t.
    auto bullet = Spawn<ThreeBezierCurveBullet>(CurveRow(2, {{0.5f, 0}, {0.5f, 0}}, 4), sender, nullptr,
                                                {0, 1, 40}, {0, 1, 0}, {0, 1, 0});
    RunUntil([&] { return bullet->isStarted; }, 1.0f);
    RunFor(1.0f);
    // t = elapsed x current speed / length: 1 s x (2 + 4 x 1) / 40.
    EXPECT_NEAR(bullet->Transform()->Position().z, 40.0f * (1.0f * 6.0f / 40.0f), 0.3f);
}

TEST_F(BezierTest, ASenderThatIsNoUnitLendsTheBulletsOwnOrientation) {
    // A plain Caster, which is no unit, takes the sender's place. The bullet is built by hand here
    // because its rotation has to be set before Init works out the lift.
    auto* machine = engine::GameObject::Create("machine")->AddComponent<Caster>();
    machine->SetForward({1, 0, 0});
    auto* go = engine::GameObject::Create("bullet");
    go->GetTransform()->SetPosition({0, 1, 0});
    // Spawned rolled onto its side: its up is +x.
    go->GetTransform()->SetRotation(engine::Quaternion::LookRotation({0, 0, 1}, {1, 0, 0}));
    auto* bullet = FakeBehaviourManager::AddComponent<ThreeBezierCurveBullet>(go);
    bullet->Init(1.0f, &CurveRow(5, {{0.5f, 3}, {0.5f, 3}}), machine, nullptr, {0, 1, 10}, 0, {0, 1, 0}, -1,
                 false);
    // The lift of 3 goes along the bullet's own up, +x, from the chord's middle (0, 1, 5). An
    // upright orientation would have given (0, 4, 5).
    ExpectNear(bullet->middlePoint1, {3, 1, 5});
}

TEST_F(BezierTest, EachStepDrawsTheConstructionAndTheChords) {
    Sender* sender = MakeSender("archer", {0, 0, 0});
    auto bullet = Spawn<ThreeBezierCurveBullet>(CurveRow(5, {{0.5f, 3}, {0.5f, 3}}), sender, nullptr,
                                                {0, 1, 10}, {0, 1, 0}, {0, 1, 0});
    RunUntil([&] { return bullet->isStarted; }, 1.0f);
    // Drops the lines of earlier steps, so that the count below belongs to a single frame.
    engine::DebugDraw::Clear();
    Frames(1);
    const auto& lines = engine::DebugDraw::Lines();
    // An assertion that stops the test, because the lines are then read by index: the three
    // construction lines come first, the chords after them.
    ASSERT_EQ(lines.size(), 3u + 12u) << "three construction lines and 12 chords a step";
    EXPECT_TRUE(lines[0].end.Equals(Vector3{0, 1, 5})) << "the chord's foot, in blue";
    EXPECT_EQ(lines[0].color.b, 1.0f);
    EXPECT_TRUE(lines[1].end.Equals(Vector3{0, 4, 0})) << "the lift, in red";
    EXPECT_EQ(lines[1].color.r, 1.0f);
    // This line is one unit long: from the start (0, 1, 0) along +z to (0, 1, 1).
    EXPECT_TRUE(lines[2].end.Equals(Vector3{0, 1, 1})) << "the sender's forward, in green";
    EXPECT_EQ(lines[2].color.g, 1.0f);
    EXPECT_TRUE(lines.back().end.Equals(Vector3{0, 1, 10}));
    bullet->needDrawLine = false;
    engine::DebugDraw::Clear();
    Frames(1);
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
}

}  // namespace
