// The mouse buttons injected a frame at a time beside the touches.

#include <gtest/gtest.h>

#include "platform/core/player.h"
#include "platform/input/input.h"

namespace engine {
namespace {

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    Player player;
};

TEST_F(MouseTest, APressIsDownForOneFrameHeldUntilReleasedAndUpOnce) {
    Input::QueueMouse(1, {40.0f, 60.0f, 0.0f});
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing before the frame's input step";
    const struct {
        bool held, down, up;
    } expected[] = {
        {true, true, false},    // the queued press
        {true, false, false},   // nothing queued: still held
        {false, false, true},   // the queued release
        {false, false, false},  // and nothing after it
    };
    int frame = 0;
    auto check = [&](const auto& e) {
        player.RunFrame();
        EXPECT_EQ(Input::GetMouseButton(0), e.held) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up) << "frame " << frame;
        ++frame;
    };
    check(expected[0]);
    check(expected[1]);
    Input::QueueMouse(0, {50.0f, 70.0f, 0.0f});
    check(expected[2]);
    check(expected[3]);
    EXPECT_EQ(Input::MousePosition(), (Vector3{50.0f, 70.0f, 0.0f}));
    EXPECT_EQ(Input::TouchCount(), 0) << "the mouse is no touch";
}

TEST_F(MouseTest, ButtonsAreBitsAndOutOfRangeButtonsAreNeverHeld) {
    Input::QueueMouse(0b110, {});
    player.RunFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    for (int button : {-1, 31, 99}) {
        EXPECT_FALSE(Input::GetMouseButton(button));
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
    }
}

TEST_F(MouseTest, TheScrollWheelTurnsForTheFrameItWasQueuedFor) {
    Input::QueueMouseScroll(0.1f);
    Input::QueueMouseScroll(-0.25f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "nothing before the frame's input step";
    const float expected[] = {0.1f, -0.25f, 0.0f};
    for (float turn : expected) {
        player.RunFrame();
        EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), turn);
    }
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "an axis this input has not";
    Input::QueueMouseScroll(1.0f);
    Input::Reset();
    player.RunFrame();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "a reset drops what was queued";
}

}  // namespace
}  // namespace engine
