// The immediate-mode interface: controls recorded per frame, injected presses answered by the
// button whose rectangle holds them.
#include <gtest/gtest.h>

#include "platform/core/player.h"
#include "platform/ui/gui.h"

namespace {

TEST(ImmediateGui, ControlsOfTheLatestFrameAndInjectedPresses) {
    engine::Player player;
    engine::GUI::Clear();
    player.RunFrame();
    engine::GUI::Label({10, 5, 100, 20}, "FPS :60");
    engine::GUIStyle red;
    red.textColor = {1, 0, 0, 1};
    engine::GUI::Label({0, 0, 50, 20}, "desc", red);
    ASSERT_EQ(engine::GUI::Items().size(), 2u);
    EXPECT_EQ(engine::GUI::Find("desc")->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(engine::GUI::Find("missing").has_value());

    // A press outside every button waits; the button holding it answers once.
    engine::GUI::InjectPress({500, 500});
    EXPECT_FALSE(engine::GUI::Button({0, 100, 200, 40}, "Start"));
    EXPECT_TRUE(engine::GUI::PressPending());
    engine::GUI::InjectPress({20, 120});
    EXPECT_FALSE(engine::GUI::Button({0, 0, 200, 40}, "Other"));
    EXPECT_TRUE(engine::GUI::Button({0, 100, 200, 40}, "Start"));
    EXPECT_FALSE(engine::GUI::PressPending());
    EXPECT_TRUE(engine::GUI::Items().back().pressed);
    EXPECT_FALSE(engine::GUI::Find("Start")->pressed);  // the first one drawn, before the press
    EXPECT_FALSE(engine::GUI::Button({0, 100, 200, 40}, "Start"));

    // The next frame that draws starts a new record.
    player.RunFrame();
    engine::GUI::Box({0, 0, 1, 1}, "box");
    ASSERT_EQ(engine::GUI::Items().size(), 1u);
    EXPECT_EQ(engine::GUI::Items()[0].kind, engine::GUIItem::Kind::Box);
    engine::GUI::Clear();
    EXPECT_TRUE(engine::GUI::Items().empty());
}

}  // namespace
