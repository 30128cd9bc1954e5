// Battle timers: one-shot callbacks in battle time, in the late phase, in the order added.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/units/fight_timer_manager.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/time.h"

namespace {

// Each test adds timers, advances the frames by hand and compares fired, whose name@frame entries
// check the order of the callbacks and the frame of each at once.
class FightTimerTest : public units_test::UnitsFixture {
protected:
    FightTimerManager::Callback Log(std::string name) {
        // The name is copied into the callback, because the callback runs long after Log has
        // returned. The frame count is read when it fires, not when it is built.
        return [this, name] { fired.push_back(name + "@" + std::to_string(engine::Time::FrameCount())); };
    }
    std::vector<std::string> fired;
};

TEST_F(FightTimerTest, DelaysInBattleTime) {
    struct Case {
        const char* what;
        float timeScale;
        std::vector<std::pair<std::string, float>> timers;  // name, delay, added in this order
        int frames;
        std::vector<std::string> expected;  // name@frame (0.02 s frames, the first run is frame 1)
    };
    const std::vector<Case> cases = {
        {"equal delays fire together, in the order added",
         1.0f,
         {{"a", 0.1f}, {"b", 0.1f}},
         6,
         {"a@5", "b@5"}},
        // Steps of 0.02f in float take 51 frames to use up 1.0f.
        {"a shorter timer added later fires first",
         1.0f,
         {{"long", 1.0f}, {"short", 0.5f}},
         60,
         {"short@25", "long@51"}},
        {"time scale 0 fires nothing", 0.0f, {{"a", 0.02f}}, 20, {}},
        {"double speed halves the real wait", 2.0f, {{"one", 1.0f}}, 30, {"one@25"}},
    };
    for (const auto& c : cases) {
        fired.clear();
        // The timer of the scale 0 case never fires. Without Clear it would still be waiting and
        // would fire in the double speed case after it.
        FightTimerManager::Clear();
        // At scale 2 a 0.02 s frame uses up 0.04 s of battle time, so the 1.0 s timer ends on
        // frame 25.
        engine::Time::SetTimeScale(c.timeScale);
        // The frame counter keeps rising from case to case, so the callbacks subtract this start
        // to match the expected frames, which count from 1.
        const int start = engine::Time::FrameCount();
        for (const auto& timer : c.timers)
            FightTimerManager::AddTimer(
                [this, name = timer.first, start] {
                    fired.push_back(name + "@" + std::to_string(engine::Time::FrameCount() - start));
                },
                timer.second);
        Frames(c.frames);
        EXPECT_EQ(fired, c.expected) << c.what;
    }
}

TEST_F(FightTimerTest, ANonPositiveDelayRunsInsideAddTimer) {
    FightTimerManager::AddTimer(Log("zero"), 0.0f);
    FightTimerManager::AddTimer(Log("negative"), -1.0f);
    // No frame has run yet, so the @0 shows that both callbacks ran before AddTimer returned.
    EXPECT_EQ(fired, (std::vector<std::string>{"zero@0", "negative@0"}));
    FightTimerManager::AddTimer(nullptr, 0.0f);
    FightTimerManager::AddTimer(nullptr, 0.1f);  // an absent callback still completes
    Frames(10);
    EXPECT_EQ(FightTimerManager::instance()->RunningCount(), 0u);
}

TEST_F(FightTimerTest, ATimerAddedByACallbackIsReachedInTheSamePass) {
    // The outer timer fires on frame 1 and adds the nested one during the pass. The nested 0.001 s
    // is shorter than that frame's 0.02 s step, so it ends on frame 1 as well.
    FightTimerManager::AddTimer([this] { FightTimerManager::AddTimer(Log("nested"), 0.001f); }, 0.02f);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"nested@1"}));
}

TEST_F(FightTimerTest, NothingFiresAfterClearAndRecordsArePooled) {
    FightTimerManager::AddTimer(Log("a"), 0.02f);
    Frames(1);
    EXPECT_EQ(FightTimerManager::instance()->FreeCount(), 1u) << "its record went back to the pool";
    FightTimerManager::AddTimer(Log("b"), 0.1f);
    EXPECT_EQ(FightTimerManager::instance()->FreeCount(), 0u) << "and was taken again";
    FightTimerManager::Clear();
    Frames(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@1"}));
    // Clear does not pool the record that b was using: the free count was 0 before it and is 0
    // after.
    EXPECT_EQ(FightTimerManager::instance()->FreeCount(), 0u);
}

TEST_F(FightTimerTest, AThrowingCallbackIsLoggedAndTheNextStillFires) {
    FightTimerManager::AddTimer([] { throw std::runtime_error("broken timer"); }, 0.02f);
    FightTimerManager::AddTimer(Log("after"), 0.02f);
    Frames(1);
    // Both timers are due on frame 1, so the exception must neither end the pass nor leave its own
    // record running.
    EXPECT_EQ(fired, (std::vector<std::string>{"after@1"}));
    EXPECT_EQ(FightTimerManager::instance()->RunningCount(), 0u);
}

TEST_F(FightTimerTest, ACallbackThatClearsEndsThePassSafely) {
    // This callback empties the timer list while the pass is walking it. The second timer is due
    // on the same frame and must still not run.
    FightTimerManager::AddTimer([] { FightTimerManager::Clear(); }, 0.02f);
    FightTimerManager::AddTimer(Log("dropped"), 0.02f);
    Frames(3);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
