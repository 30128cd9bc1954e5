// Keys injected a frame at a time, like the touches.

#include <gtest/gtest.h>

#include "platform/core/player.h"
#include "platform/input/input.h"

namespace engine {
namespace {

class KeyTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    Player player;
};

TEST_F(KeyTest, AQueuedKeyIsDownInItsFrameOnly) {
    Input::QueueKeys({});
    Input::QueueKeys({KeyCode::Escape});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "nothing before the frame's input step";
    const bool expected[] = {false, true, false, false};
    for (bool down : expected) {
        player.RunFrame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), down);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
    }
    Input::QueueKeys({KeyCode::Escape});
    Input::Reset();
    player.RunFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "a reset drops the queued keys";
}

}  // namespace
}  // namespace engine
