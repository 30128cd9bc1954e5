// The path attack animation: straight segments at speed 5, the curved path's handles and end,
// the heading rule, and the close only once the end is reached.

#include "worldmap/battle/map_path_attack_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace {

class MapPathAttackAnimationTest : public ::testing::Test {
protected:
    engine::Player player{engine::Player::Settings{}};
    MapPathAttackAnimation* anim =
        engine::GameObject::Create("missile")->AddComponent<MapPathAttackAnimation>();
    int finished = 0;
    std::function<void()> Finish() {
        return [this] { ++finished; };
    }
    // Steps of 1/16 s until the play closes (at most `limit`); the count of steps.
    int RunToClose(int limit = 1000) {
        int steps = 0;
        while (anim->IsPlaying && steps < limit) {
            anim->Step(0.0625f);
            ++steps;
        }
        return steps;
    }
};

TEST_F(MapPathAttackAnimationTest, StraightSegmentsRunFromTheirStartAtSpeedFive) {
    anim->PlayAnimation(false, {{0, 0, 0}, {10, 0, 0}}, Finish());
    EXPECT_EQ(RunToClose(), 32);  // 2 s
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(anim->GetTransform()->Position(), (engine::Vector3{9.6875f, 0.0f, 0.0f}));

    anim->PlayAnimation(false, {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}, Finish());
    int steps = 0;
    while (anim->CurIdx == 1) {
        anim->Step(0.0625f);
        ++steps;
    }
    EXPECT_EQ(steps, 32);
    EXPECT_EQ(anim->distanceTravelled, 0.0f);
    anim->Step(0.0625f);
    EXPECT_EQ(anim->GetTransform()->Position(), (engine::Vector3{10.0f, 0.0f, 0.3125f}));
    EXPECT_EQ(anim->GetTransform()->LocalEulerAngles().y, 270.0f);  // heading +z
    EXPECT_EQ(RunToClose(), 15);
    EXPECT_EQ(finished, 2);
}

TEST_F(MapPathAttackAnimationTest, TooFewPointsCallBackAtOnce) {
    anim->PlayAnimation(true, {{0, 0, 0}, {4, 0, 0}}, Finish());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim->IsPlaying);
    anim->PlayAnimation(false, {{0, 0, 0}}, Finish());
    EXPECT_EQ(finished, 2);
    anim->PlayAnimation(false, {}, nullptr);
}

TEST_F(MapPathAttackAnimationTest, DirectAngles) {
    struct Case {
        engine::Vector3 dir;
        float yaw;
    };
    for (const Case& c : {Case{{1, 0, 1}, 315.0f}, Case{{1, 0, -1}, 45.0f}, Case{{0, 0, 0}, 0.0f},
                          Case{{-1, 0, 0}, 180.0f}, Case{{1, 0, 0}, 0.0f}}) {
        const engine::Vector3 e = MapPathAttackAnimation::GetDirectAngle(c.dir);
        EXPECT_EQ(e.x, 0.0f);
        EXPECT_NEAR(e.y, c.yaw, 1e-4f) << c.dir.x << "," << c.dir.z;
        EXPECT_EQ(e.z, 0.0f);
    }
}

// Handles of control length 0.3 (python3: anchor +/- the unit bisector times 0.3 of the span,
// each in float32), and a curved play that ends only at the path's end, not on a paused frame.
TEST_F(MapPathAttackAnimationTest, TheCurvedPathFollowsItsHandlesAndClosesAtItsEndOnly) {
    engine::GameObject::Find("missile")->SetActive(false);
    anim->PlayAnimation(true, {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, Finish());
    EXPECT_TRUE(anim->GetGameObject()->ActiveSelf());
    EXPECT_NE(engine::GameObject::Find("RoleAttackPath"), nullptr);
    ASSERT_NE(anim->Path(), nullptr);
    const std::vector<engine::Vector3>& cp = anim->Path()->ControlPoints();
    ASSERT_EQ(cp.size(), 7u);
    EXPECT_FLOAT_EQ(cp[1].x, 1.2f);
    EXPECT_FLOAT_EQ(cp[2].x, 3.1514719f);
    EXPECT_FLOAT_EQ(cp[2].z, -0.84852815f);
    EXPECT_FLOAT_EQ(cp[4].x, 4.8485281f);
    EXPECT_FLOAT_EQ(cp[5].z, 2.8f);
    EXPECT_EQ(anim->distanceTravelled, 0.0f);

    anim->Step(0.0f);  // a paused frame
    EXPECT_TRUE(anim->IsPlaying);
    const int steps = RunToClose();
    EXPECT_EQ(finished, 1);
    EXPECT_GT(steps, static_cast<int>(anim->Path()->Length() / (5.0f * 0.0625f)));
    EXPECT_EQ(anim->GetTransform()->Position(), (engine::Vector3{4.0f, 0.0f, 4.0f}));
    EXPECT_EQ(anim->GetTransform()->LocalEulerAngles(), (engine::Vector3{}));
    anim->Step(0.0625f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
