// The fighter's movement on a real navigation mesh: chases, moving, facing, heights, the grid and
// speed rules.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/fake_transform.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/tests/fighter_fixture.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/math/quaternion.h"

namespace {

using engine::Vector3;
using units_test::Fighter;

class FighterMoveTest : public units_test::FighterFixture {};

// Component by component (the quaternion's == is an angle test).
::testing::AssertionResult Same(engine::Quaternion a, engine::Quaternion b) {
    // Exact, with no tolerance: q and -q describe the same rotation yet differ here.
    if (a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
           << ", " << b.z << ", " << b.w << ")";
}

// The wall stands at x -6, but the destination keeps the unit's own x of 5, so the gap closes
// along z alone.
TEST_F(FighterMoveTest, AChaseOfAWallClosesInAlongZAtItsOwnXAndY) {
    Fighter* wall = Unit(Vector3{-6, 0, 12}, false);
    wall->wall = true;
    Fighter* unit = Unit(Vector3{5, 0, -10});
    unit->SetCurTarget(wall, false);
    unit->TrackTarget();
    const float y0 = unit->Position().y;
    Frames(150);
    const Vector3 p = unit->Position();
    EXPECT_GT(p.z, -5.0f) << "it walked toward the wall";
    EXPECT_NEAR(p.x, 5.0f, 1e-3f) << "whatever the wall's x";
    EXPECT_NEAR(p.y, y0, 0.25f);
    EXPECT_EQ(unit->Agent()->Destination().x, 5.0f);
}

// Status 0 puts the battle outside the fight. Each pass builds its own pair: without hang-up the
// chase ends within the ten frames, clearing bMainLoopEnable and idling once; with it the loop
// stays on and the unit leaves z -10.
TEST_F(FighterMoveTest, OutsideTheFightAChaseStopsUnlessInHangUp) {
    flow->status = 0;
    for (bool hangUp : {false, true}) {
        Fighter* target = Unit(Vector3{0, 0, 10}, false);
        Fighter* unit = Unit(Vector3{0, 0, -10});
        unit->SetIsHangUpMode(hangUp);
        unit->SetCurTarget(target, false);
        unit->TrackTarget();
        Frames(10);
        EXPECT_EQ(unit->bMainLoopEnable, hangUp) << hangUp;
        EXPECT_EQ(unit->idles, hangUp ? 0 : 1) << hangUp;
        if (hangUp) {
            EXPECT_GT(unit->Position().z, -10.0f) << "the hang-up chase goes on";
        }
    }
}

// In TroopFlow the stop ends the chase loop but leaves the agent enabled and does not idle. The
// mode is changed on the same unit, so the second half also shows that it is not fixed at
// creation.
TEST_F(FighterMoveTest, StopTrackTargetLeavesTheAgentRunningInTroopFlow) {
    flow->type = BattleModes::TroopFlow;
    Fighter* unit = Unit(Vector3{0, 0, 0});
    unit->TrackTarget();
    unit->StopTrackTarget();
    EXPECT_FALSE(unit->bMainLoopEnable);
    EXPECT_TRUE(unit->Agent()->Enabled());
    EXPECT_EQ(unit->idles, 0);

    flow->type = 1;
    unit->TrackTarget();
    unit->StopTrackTarget();
    EXPECT_FALSE(unit->Agent()->Enabled());
    EXPECT_TRUE(unit->Agent()->IsStopped());
    EXPECT_EQ(unit->idles, 1);
}

// The destination is stored even when a speed of 0 keeps the unit from getting a path or running.
// The runs counter adds up over both calls, so the final 1 belongs to the second.
TEST_F(FighterMoveTest, MoveToWithoutSpeedOnlyRecordsTheDestination) {
    Fighter* unit = Unit(Vector3{0, 0, 0});
    unit->Agent()->SetSpeed(0.0f);
    unit->MoveTo(Vector3{3, 0, 3});
    EXPECT_EQ(unit->lastMovtoPos, (Vector3{3, 0, 3}));
    EXPECT_FALSE(unit->Agent()->HasPath());
    EXPECT_EQ(unit->runs, 0);

    flow->reformation = true;  // re-formation moves whatever the speed
    unit->MoveTo(Vector3{3, 0, 3});
    EXPECT_TRUE(unit->Agent()->HasPath());
    EXPECT_EQ(unit->runs, 1);
}

// The missing agent is logged ("agent does not exist") but does not end the call: the run still
// happens.
TEST_F(FighterMoveTest, MoveToWithoutAnAgentWarnsAndStillRuns) {
    Fighter* unit = Unit(Vector3{0, 0, 0}, false);
    engine::LogCapture log;
    unit->MoveTo(Vector3{1, 0, 1});
    EXPECT_TRUE(log.Contains("agent 不存在:"));
    EXPECT_EQ(unit->runs, 1);
}

// (100, 0, 100) lies off the mesh. The unit goes to mInitPostion itself, not to the mesh point
// nearest to where it was.
TEST_F(FighterMoveTest, AUnitOffTheMeshIsPutBackWhereItBelongs) {
    Fighter* unit = Unit(Vector3{0, 0, 0});
    unit->mInitPostion = Vector3{2, 0, 3};
    unit->SetPosition(Vector3{100, 0, 100});
    engine::LogCapture log;
    unit->CheckRightNavgationPostion();
    EXPECT_TRUE(log.Contains("人物不在导航区域！"));
    EXPECT_EQ(unit->Position(), (Vector3{2, 0, 3}));
    log.Clear();
    unit->CheckRightNavgationPostion();
    EXPECT_EQ(log.Count(), 0u) << "on the mesh nothing happens";
}

TEST_F(FighterMoveTest, FacingTheTarget) {
    // The turn is a Slerp by DeltaTime x 20: with a delta of 0 the unit would not turn, and the
    // last case would have nothing to show.
    Frames(1);  // a frame delta for the turns
    Fighter* unit = Unit(Vector3{0, 0, 0}, false);
    Fighter* above = Unit(Vector3{0, 5, 0}, false);
    unit->SetRotation(engine::Quaternion::Identity());
    const engine::Quaternion start = unit->Rotation();
    // From (0, 0, 0) to (0, 5, 0) there is no horizontal direction to face.
    unit->SetCurTarget(above, false);
    unit->LookAtTarget();
    EXPECT_TRUE(Same(unit->Rotation(), start)) << "straight above leaves the rotation";

    Fighter* nearAhead = Unit(Vector3{1, 0, 5}, false);  // about 11 degrees off
    unit->SetCurTarget(nearAhead, false);
    unit->LookAtTarget();
    EXPECT_TRUE(Same(unit->Rotation(), engine::Quaternion::LookRotation(Vector3{1, 0, 5}))) << "snaps";

    unit->SetRotation(start);
    Fighter* behind = Unit(Vector3{0, 0, -5}, false);
    unit->SetCurTarget(behind, false);
    unit->LookAtTarget();
    // Straight behind is half a turn, too far to snap. One call covers the fraction DeltaTime x
    // 20, so a delta of 0.02 gives 0.4 of the way, and the goal is not reached.
    const engine::Quaternion goal = engine::Quaternion::LookRotation(Vector3{0, 0, -5});
    EXPECT_TRUE(Same(unit->Rotation(), engine::Quaternion::Slerp(start, goal, unit->DeltaTime() * 20.0f)))
        << "turns";
    EXPECT_FALSE(Same(unit->Rotation(), goal));
}

TEST_F(FighterMoveTest, HeightFromCapsuleAndAgent) {
    struct Case {
        float capsule;  // 0: none
        bool agent;
        float agentHeight;
        float expected;
    };
    // The rows with an agent fit twice its height, held between 2 and 255: 2 gives 4, 200 gives
    // 400 cut to 255, 0.5 gives 1 raised to 2. Without an agent the capsule's height counts, and
    // with neither the result is 0.
    const Case cases[] = {{0.8f, true, 2.0f, 4.0f},
                          {0.8f, true, 200.0f, 255.0f},
                          {0.0f, true, 0.5f, 2.0f},
                          {0.8f, false, 0.0f, 0.8f},
                          {0.0f, false, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        Fighter* unit = Unit(Vector3{0, 0, 0}, c.agent, c.capsule, c.agentHeight);
        EXPECT_EQ(unit->CurHeight(), c.expected) << c.capsule << " " << c.agentHeight;
    }
}

TEST_F(FighterMoveTest, TeamSkillAvatarsAndDisabledUnitsStayOutOfTheGrid) {
    // One cell for the whole grid, so listed looks in a single place. It counts entries instead of
    // testing for one, so a unit listed twice would fail too.
    GridArray grid(1, std::vector<GridData>(1));
    auto listed = [&](Fighter* u) {
        const auto& cell = grid[0][0].units;
        return std::count(cell.begin(), cell.end(), static_cast<ICharacter*>(u));
    };
    Fighter* unit = Unit(Vector3{0, 0, 0}, false);
    unit->grid = &grid;
    unit->UpdateGrid();
    EXPECT_EQ(listed(unit), 1);
    unit->SetCharacterType(10);
    EXPECT_EQ(listed(unit), 0);
    // Switching the object off and on runs its enable path, which must respect type 10. Setting
    // the type back to 1 then lists the unit again with no UpdateGrid call from the test.
    unit->GameObject()->SetActive(false);
    unit->GameObject()->SetActive(true);
    EXPECT_EQ(listed(unit), 0) << "enabling does not bring a type 10 back";
    unit->SetCharacterType(1);
    EXPECT_EQ(listed(unit), 1);
    unit->SetMCasterSelectType(CasterSelectType::Disabled);
    EXPECT_EQ(listed(unit), 0);
}

TEST_F(FighterMoveTest, SpeedFromAttributesBuffsAndReformation) {
    Fighter* unit = Unit(Vector3{0, 0, 0});
    unit->dictAttrsData.Set(AttrEnum::spe, 3.0f);
    // Here p is 0.5 and v is 1, so (0.5 + 1) x (1 + 3) = 6. Under re-formation the speed becomes
    // 15 although these inputs have not changed.
    buffs->speed = IBuffsLinks::SpeedSums{0.5f, 1.0f};
    unit->ResetSpeed();
    EXPECT_EQ(unit->Agent()->Speed(), 6.0f) << "(p + 1) x (v + spe)";

    flow->reformation = true;
    unit->ResetSpeed();
    EXPECT_EQ(unit->Agent()->Speed(), 15.0f);
    flow->reformation = false;

    auto* animator = unit->GameObject()->AddComponent<engine::Animator>();
    // Needed because IsStopBuff answers false without a manager. The pointer is really the unit,
    // so it must not be used as a BuffManager, and the empty deleter keeps the shared_ptr from
    // deleting a fighter it does not own.
    unit->mBuffManager =
        std::shared_ptr<BuffManager>(reinterpret_cast<BuffManager*>(unit), [](BuffManager*) {});
    for (std::int32_t type : {7, 6, 2, 4, 3, 1, 5, 25}) {
        buffs->types = {type};
        unit->ResetSpeed();
        EXPECT_EQ(unit->Agent()->Speed(), 0.0f) << type;
        // Starts from 0, so the 0 read afterwards shows that the request for 1.0 was not applied.
        animator->SetSpeed(0.0f);
        unit->SetAnimatorSpeed(1.0f);
        EXPECT_EQ(animator->Speed(), 0.0f) << "a stopped unit's animation stays still: " << type;
    }
    buffs->types = {13};
    EXPECT_FALSE(unit->IsStopBuff());
    unit->mBuffManager = nullptr;
    buffs->types = {7};
    EXPECT_FALSE(unit->IsStopBuff()) << "no buff manager, no stopping buff";
}

TEST_F(FighterMoveTest, IgnoringTheTimeScaleStepsStraightTowardTheTarget) {
    Fighter* target = Unit(Vector3{0, 0, 10}, false);
    Fighter* unit = Unit(Vector3{0, 0, 0});
    unit->Agent()->SetSpeed(2.0f);
    unit->ToggleIgnoreTimeScale(true);
    unit->SetCurTarget(target, false);
    unit->TrackTarget();
    unit->SetAgentEnabled(false);  // the straight step does not need the agent to move
    Frames(5);
    const Vector3 p = unit->Position();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_GT(p.z, 0.0f);
    // Five steps at speed 2 and 0.02 s give at most 0.2; the 1e-5 allows for float rounding.
    EXPECT_LE(p.z, 2.0f * 5 * 0.02f + 1e-5f) << "at most speed x dt a step";
}

TEST_F(FighterMoveTest, TwoChasesRepeatBitForBit) {
    auto chase = [&]() {
        std::vector<std::uint32_t> bits;
        engine::Random::InitState(11);
        Fighter* target = Unit(Vector3{12, 0, 15}, false);
        Fighter* unit = Unit(Vector3{-8, 0, -14});
        unit->SetCurTarget(target, false);
        unit->SetStopDistance(1.5f);
        unit->TrackTarget();
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const Vector3 p = unit->Position();
            // Bits are compared instead of floats, so a difference that == overlooks, such as 0
            // against -0, still counts.
            for (float f : {p.x, p.y, p.z})
                bits.push_back(std::bit_cast<std::uint32_t>(f));
        }
        unit->StopTrackTarget();
        return bits;
    };
    const auto first = chase();
    const auto second = chase();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.front(), first.back());
}

}  // namespace
