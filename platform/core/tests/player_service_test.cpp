// Services of the frame loop and the clock of the loaded level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine {
namespace {

// The services are made by GetService<T>() without arguments, so they reach the test's trace
// through this pointer. They write through it unchecked: it must be set before a frame runs and
// stay valid while the player lives.
std::vector<std::string>* g_trace = nullptr;

struct First final : PlayerService {
    void BeginFrame() override { g_trace->push_back("first.Begin"); }
    void AfterUpdate() override { g_trace->push_back("first.After"); }
};
struct Second final : PlayerService {
    // Throws before logging anything, so no "second.Begin" can appear, yet "second.After" is still
    // expected in the same frame.
    void BeginFrame() override { throw std::runtime_error("second fails"); }
    void AfterUpdate() override { g_trace->push_back("second.After"); }
};

TEST(PlayerServices, RunAroundTheUpdatePassInTheOrderTheyWereMade) {
    std::vector<std::string> trace;
    g_trace = &trace;
    {
        Player player;
        auto* tracer = GameObject::Create("t")->AddComponent<testing::Tracer>(&trace, "t");
        (void)tracer;
        // The first GetService call for a type makes the service, so these two lines fix the order
        // First, Second. Later calls return the same instance.
        player.GetService<First>();
        player.GetService<Second>();
        EXPECT_EQ(&player.GetService<First>(), player.FindService<First>());
        player.RunFrame();
        trace.clear();
        player.RunFrame();  // a throwing service is logged; the frame goes on
        // The expected list covers the update pass alone, so fixed steps are taken out before
        // comparing.
        std::erase(trace, "t.FixedUpdate");
        EXPECT_EQ(trace, (std::vector<std::string>{"first.Begin", "t.Update", "first.After", "second.After",
                                                   "t.LateUpdate"}));
    }
    g_trace = nullptr;
}

TEST(PlayerClocks, TimeSinceLevelLoadRestartsWhenTheSceneIsCleared) {
    Player::Settings settings;
    settings.fixedDeltaTime = 0.25;
    Player player(settings);
    player.RunFrames(4);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 1.0f);
    // Clearing restarts the level clock but not the game clock: 2 more frames of 0.25 give 0.5
    // since load, while GetTime() reads 6 * 0.25 = 1.5.
    player.GetScene().Clear();
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.5f);
    EXPECT_FLOAT_EQ(Time::GetTime(), 1.5f);
}

}  // namespace
}  // namespace engine
