// Touches injected a frame at a time and read back at each frame's input step.

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/input/input.h"

namespace engine {
namespace {

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    Player player;
};

TEST_F(TouchTest, ABeganMovedEndedRunReadsBackWithItsDeltas) {
    Input::QueueTouches({{7, Vector2{100.0f, 200.0f}, {}, TouchPhase::Began}});
    Input::QueueTouches({{7, Vector2{130.0f, 190.0f}, {}, TouchPhase::Moved}});
    Input::QueueTouches({{7, Vector2{150.0f, 150.0f}, {}, TouchPhase::Ended}});
    EXPECT_EQ(Input::TouchCount(), 0) << "nothing before the frame's input step";
    const struct {
        TouchPhase phase;
        Vector2 position, delta;
    } expected[] = {
        {TouchPhase::Began, {100.0f, 200.0f}, {0.0f, 0.0f}},
        {TouchPhase::Moved, {130.0f, 190.0f}, {30.0f, -10.0f}},
        {TouchPhase::Ended, {150.0f, 150.0f}, {20.0f, -40.0f}},
    };
    for (const auto& e : expected) {
        player.RunFrame();
        ASSERT_EQ(Input::TouchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
    }
    player.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0) << "an ended finger is gone the next frame";
    EXPECT_EQ(Input::MousePosition(), (Vector3{150.0f, 150.0f, 0.0f}));
}

TEST_F(TouchTest, TwoFingersKeepTheirIdsAndAHeldFingerStaysStationary) {
    Input::QueueTouches({{0, Vector2{10.0f, 10.0f}, {}, TouchPhase::Began},
                         {1, Vector2{90.0f, 90.0f}, {}, TouchPhase::Began}});
    Input::QueueTouches({{1, Vector2{95.0f, 80.0f}, {}, TouchPhase::Moved},
                         {0, Vector2{10.0f, 10.0f}, {}, TouchPhase::Stationary}});
    player.RunFrames(2);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5.0f, -10.0f}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2::Zero());

    player.RunFrame();  // nothing queued: both still down, held where they were
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{95.0f, 80.0f}));

    LogCapture log;
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TouchTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    EXPECT_TRUE(Input::MultiTouchEnabled());
    const std::vector<Touch> two{{1, Vector2{10.0f, 10.0f}, {}, TouchPhase::Began},
                                 {2, Vector2{50.0f, 50.0f}, {}, TouchPhase::Began}};
    Input::QueueTouches(two);
    player.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the second finger is out of range";
    Input::SetMultiTouchEnabled(true);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
}

}  // namespace
}  // namespace engine
