// The orbiting missile: the swing out through the target point and back behind its unit, the
// circling after, the unit's projectile cache, the return and attack commands of the bullets skill
// and the end of its life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/projectile_auto_rotation.h"
#include "battle/skills/tests/projectile_paths_fixture.h"
#include "platform/base/debug_log.h"

namespace {

using engine::Vector3;
using paths_test::PathsFixture;
using paths_test::Sender;
using State = AutoRotationProjectile::AutoRotationType;

// Leaves the height out, because the missile flies at height 1 around a unit standing at height 0.
float FlatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class OrbitTest : public PathsFixture {
protected:
    // A missile of start speed `speed` and life `life` fired from (0, 1, 0) towards (0, 0, 10) by a
    // unit at the origin facing +z.
    std::shared_ptr<AutoRotationProjectile> Fire(float speed, float life, Sender*& unit) {
        unit = MakeSender("general", {0, 0, 0});
        projectile& row = Row(6, speed);
        row.distanceTime = life;
        auto* go = engine::GameObject::Create("blade");
        go->GetTransform()->SetPosition({0, 1, 0});
        // The missile shows one of these two children by its state: FX from the start, FX1 once it
        // attacks. They are attached before the component is added and initialised, so they are
        // there when it first switches them.
        for (const char* child : {"FX", "FX1"})
            engine::GameObject::Create(child)->GetTransform()->SetParent(go->GetTransform(), false);
        auto* p = FakeBehaviourManager::AddComponent<AutoRotationProjectile>(go);
        p->Init(1.0f, &row, unit, nullptr, {0, 0, 10}, 0, {0, 1, 0}, -1, false);
        // shared_from_this gives the base type, hence the cast. The shared pointer lets a test go
        // on reading the missile's fields after it has ended.
        return std::static_pointer_cast<AutoRotationProjectile>(p->shared_from_this());
    }
    // The child must exist, since the result of Find is used unchecked. ActiveSelf reads the
    // child's own flag, whatever its parent's state.
    static bool Shown(AutoRotationProjectile& p, const char* child) {
        return p.Transform()->Find(child)->GetGameObject()->ActiveSelf();
    }
    static bool InCache(Sender& unit, Projectile* p) {
        auto& cache = unit.OnGetChacheProJectiles();
        return std::find(cache.begin(), cache.end(), p) != cache.end();
    }
};

TEST_F(OrbitTest, SwingsOutThroughTheTargetBackBehindItsUnitThenCircles) {
    Sender* unit = nullptr;
    // The speed acts as degrees per second: at 180 each half turn takes 1 s, which is what out and
    // back measure below.
    auto blade = Fire(180, 20, unit);
    EXPECT_EQ(blade->mCurAutoRotationType, State::MoveToTarget);
    // The circle keeps the missile's height and not the target's: from (0, 1, 0) towards (0, 0,
    // 10) the midpoint is (0, 1, 5).
    EXPECT_TRUE(blade->mCentrePos.Equals(Vector3{0, 1, 5})) << "radius 5 about the midpoint";
    EXPECT_TRUE(InCache(*unit, blade.get()));
    EXPECT_TRUE(Shown(*blade, "FX"));
    EXPECT_FALSE(Shown(*blade, "FX1"));
    // Waiting for the start first keeps the delay before it out of the times measured below.
    RunUntil([&] { return blade->isStarted; }, 1.0f);
    const auto position = [&] { return blade->Transform()->Position(); };
    const float out = RunUntil(
        [&] {
            EXPECT_NEAR(position().y, 1.0f, 1e-4f);
            // The distance to this centre holds for the first half turn only. The way back is
            // longer, from z = 10 to z = -5.2, so it cannot lie on the same circle.
            if (blade->mCurAngleCount <= 180.0f) {
                EXPECT_NEAR(Vector3::Distance(position(), {0, 1, 5}), 5.0f, 1e-3f);
            }
            return blade->mCurAngleCount > 180.0f;
        },
        3.0f);
    EXPECT_NEAR(out, 1.0f, 0.03f);
    EXPECT_LT(Vector3::Distance(position(), {0, 1, 10}), 0.2f) << "the far end is the target point";
    const float back = RunUntil([&] { return blade->mCurAngleCount >= 360.0f; }, 3.0f);
    EXPECT_NEAR(back, 1.0f, 0.03f);
    // The unit stands at the origin facing +z, so behind it is -z, and 5 + 0.2 gives -5.2.
    EXPECT_LT(Vector3::Distance(position(), {0, 1, -5.2f}), 0.3f) << "mCircularRadius + 0.2 behind the unit";
    RunFor(2.0f);
    EXPECT_NEAR(FlatDistance(position(), unit->Position()), 5.2f, 0.3f) << "circling the unit";
    // The centre has moved from the midpoint of the swing to the unit itself.
    EXPECT_TRUE(blade->mCentrePos.Equals(unit->Position()));
}

TEST_F(OrbitTest, TheDirectionFactorTurnsTheCircleTheOtherWay) {
    float sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        Sender* unit = nullptr;
        auto blade = Fire(180, 20, unit);
        // Set after Init but before the start, so the whole swing already turns the chosen way.
        blade->mRotationFroward = i == 0 ? -1 : 1;
        RunUntil([&] { return blade->isStarted; }, 1.0f);
        // Half a second at 180 degrees per second is a quarter turn, where the sideways offset is
        // at its largest, close to the radius of 5. That leaves a clear margin over the 4 checked
        // below.
        RunFor(0.5f);
        sides[i] = blade->Transform()->Position().x;
        engine::Object::Destroy(blade->GameObject());
    }
    EXPECT_NEAR(sides[0], -sides[1], 0.05f);
    EXPECT_GT(std::abs(sides[0]), 4.0f);
}

TEST_F(OrbitTest, ReturnsBesideItsUnitInTheReturnTimeAndWaitsThere) {
    Sender* unit = nullptr;
    auto blade = Fire(180, 20, unit);
    RunUntil([&] { return blade->isStarted; }, 1.0f);
    RunFor(0.3f);
    blade->AddMoveTime(1.5f);
    // Despite its name this value works as a duration: with 0.5 the missile needs about 0.5 s to
    // come back, however far away it is.
    blade->SetBackSelfSpeed(0.5f);
    // The offset is taken from the unit. With the unit at the origin facing +z, it is at the same
    // time the point to reach, (2, 1, 0).
    blade->SetRecycleSelfOffset({2, 1, 0});
    blade->ResetTarget(unit, State::RecycleSelf);
    const Vector3 point{2, 1, 0};
    const float took = RunUntil([&] { return blade->Transform()->Position().Equals(point); }, 2.0f);
    EXPECT_NEAR(took, 0.5f, 0.1f);
    EXPECT_TRUE(blade->mRecycleSelfPos.Equals(point));
    unit->Transform()->SetPosition({5, 0, 5});
    // Passes the move on to the unit's own transform object, so the check below does not succeed
    // merely because of an old position. A point worked out again would now lie near (7, 1, 5).
    unit->fake_transform->UpdateTransform();
    RunFor(0.2f);
    EXPECT_TRUE(blade->Transform()->Position().Equals(point)) << "the point is fixed once resolved";
}

TEST_F(OrbitTest, AnAttackFliesStraightAndEndsPastItsTargetsDistance) {
    Sender* unit = nullptr;
    auto blade = Fire(180, 20, unit);
    Sender* foe = MakeSender("foe", {0, 1, 8}, {0, 0, -1}, false);
    RunUntil([&] { return blade->isStarted; }, 1.0f);
    blade->ResetTarget(foe, State::AttackToTarget);
    // The new state takes effect in the missile's step, so one frame has to pass before the
    // children and the attack's start values can be read.
    Frames(1);
    EXPECT_TRUE(Shown(*blade, "FX1"));
    EXPECT_FALSE(Shown(*blade, "FX"));
    const Vector3 from = blade->mAttackToTargetInitPosition;
    EXPECT_NEAR(blade->mAttackToTargetInitDic, Vector3::Distance(from, {0, 1, 8}), 1e-4f);
    // The foe leaves the line of flight. The distance was taken when the attack began, so the
    // missile must still end where the foe had been.
    foe->Transform()->SetPosition({20, 1, 8});
    foe->fake_transform->UpdateTransform();
    Vector3 last = from;
    RunUntil(
        [&] {
            // Checked before the position is read, so last keeps the place of the final frame in
            // which the missile was alive.
            if (blade->IsNull()) return true;
            last = blade->Transform()->Position();
            return false;
        },
        3.0f);
    // RunUntil also returns when its 3 s are over. Without this stop, last might not be the end of
    // the flight at all.
    ASSERT_TRUE(blade->IsNull());
    const float flown = Vector3::Distance(from, last);
    // Ended at the first step that finds it 0.3 past the target's distance (steps of 30 x 0.02).
    EXPECT_GE(flown, blade->mAttackToTargetInitDic + 0.3f - 1e-3f);
    // One step covers 30 x 0.02 = 0.6, so for a distance of 10 the flight has to end from 10.3 up
    // to just under 10.9.
    EXPECT_LT(flown, blade->mAttackToTargetInitDic + 0.3f + 30.0f * 0.02f);
    EXPECT_FALSE(InCache(*unit, blade.get()));
}

TEST_F(OrbitTest, AnAttackWithoutATargetIsReportedAndEnds) {
    std::vector<std::string> lines;
    // The listener writes to the local lines by reference, so it must be removed before the test
    // returns. The text is copied into a string there, as the message need not outlive the call.
    const auto id = engine::LogSink::AddListener(
        engine::Unowned([&](const engine::LogMessage& m) { lines.emplace_back(m.text); }));
    Sender* unit = nullptr;
    auto blade = Fire(180, 20, unit);
    RunUntil([&] { return blade->isStarted; }, 1.0f);
    blade->ResetTarget(nullptr, State::AttackToTarget);
    Frames(1);
    engine::LogSink::RemoveListener(id);
    EXPECT_TRUE(blade->IsNull());
    // The reported line starts with a space and ends with the name of the missile's object, and
    // the search compares it whole.
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 目标空 blade"), lines.end());
    EXPECT_FALSE(InCache(*unit, blade.get()));
}

TEST_F(OrbitTest, ItsLifeEndsItAndItLeavesTheCache) {
    Sender* unit = nullptr;
    auto blade = Fire(180, 3, unit);
    RunUntil([&] { return blade->isStarted; }, 1.0f);
    const float lived = RunUntil([&] { return blade->IsNull(); }, 6.0f);
    // The life of 3 counts from the start of the flight, since the waiting before isStarted is not
    // part of lived.
    EXPECT_NEAR(lived, 3.0f, 0.05f);
    EXPECT_FALSE(InCache(*unit, blade.get()));
    // The end also resets the state of the flight: the return point goes back to its unset mark
    // and the link to the unit is dropped.
    EXPECT_TRUE(blade->mRecycleSelfPos.Equals(AutoRotationProjectile::kUnset));
    EXPECT_EQ(blade->mCharacter.Get(), nullptr);
}

TEST_F(OrbitTest, ItsUnitClearingItsCacheEndsIt) {
    Sender* unit = nullptr;
    auto blade = Fire(180, 20, unit);
    RunUntil([&] { return blade->isStarted; }, 1.0f);
    unit->OnRemoveChacheProJectile(true);
    // No frame runs in between, so clearing the cache ends the missile within the call itself.
    EXPECT_TRUE(blade->IsNull());
    EXPECT_TRUE(unit->OnGetChacheProJectiles().empty());
}

TEST_F(OrbitTest, AMissingSenderEndsItAtItsNextStep) {
    Sender* unit = nullptr;
    auto blade = Fire(180, 20, unit);
    RunUntil([&] { return blade->isStarted; }, 1.0f);
    engine::Object::Destroy(unit->GameObject());
    // Two frames leave room for both the removal of the unit and the missile's next step. The unit
    // pointer must not be used after the Destroy.
    Frames(2);
    EXPECT_TRUE(blade->IsNull());
}

}  // namespace
