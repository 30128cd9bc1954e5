/*
 * Runs class-wide timers through whole frames and checks in which frame each one fires. A started
 * timer waits in an add list until the next pass admits it, gains that frame's time in the same
 * pass and fires once its total exceeds the interval. Callbacks identify timers by function and
 * target, so a callback given to start, pause, reset or stop is matched against the timers already
 * there. The timers outlive a test, so the fixture stops and drains them at the end and can
 * replace the player in between.
 */
#include "foundation/mono/timer_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/mono/tests/test_helpers.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace {

using mono_test::Ticker;

// Notes the frame of each firing.
struct Counter {
    // Frame numbers start again with each new player, so after Start the first pass is frame 1.
    std::vector<int> frames;
    std::vector<int> args;
    void Hit() { frames.push_back(engine::Time::FrameCount()); }
    void Take(const std::any& arg) {
        frames.push_back(engine::Time::FrameCount());
        args.push_back(std::any_cast<int>(arg));
    }
    void Fail() { throw std::runtime_error("timer callback failed"); }
};

int g_freeHits = 0;
void FreeHit() {
    ++g_freeHits;
}

class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Start(0.25); }
    void TearDown() override {
        // The timers are class-wide: stop them all and let one pass drop them.
        for (const auto& t : TimerManager::TimerList())
            TimerManager::StopTimer(t.get());
        for (const auto& t : TimerManager::AddList())
            TimerManager::StopTimer(t.get());
        // Counters local to a test body are gone by now, so the timers that point at them must be
        // stopped before this frame runs.
        player->RunFrame();
        EXPECT_TRUE(TimerManager::TimerList().empty());
        EXPECT_TRUE(TimerManager::AddList().empty());
    }

    // A player whose frames advance `dt` seconds of game and real time.
    void Start(double dt) {
        player.reset();
        engine::Player::Settings s;
        s.fixedDeltaTime = dt;
        // Game time per frame is cut at this maximum; 1.0 leaves the steps of 0.25 and 0.4 s
        // whole.
        s.maximumDeltaTime = 1.0;
        player.emplace(s);
        TimerManager::GetInstance()->Init();
    }

    std::optional<engine::Player> player;
    Counter counter;
    TimerCallBack hit{&counter, &Counter::Hit};
};

TEST_F(TimerManagerTest, GetInstanceMakesOneObjectThatSurvivesSceneLoads) {
    TimerManager* manager = TimerManager::GetInstance();
    EXPECT_EQ(manager->GetGameObject()->Name(), "TimerManager");
    EXPECT_TRUE(manager->GetGameObject()->KeptOnLoad());
    EXPECT_EQ(TimerManager::GetInstance(), manager);
    EXPECT_EQ(TimerManager::Instance.Get(), manager);
}

TEST_F(TimerManagerTest, DelayNotAboveZeroBecomesOneMillisecond) {
    // NaN is tried too since it compares false both ways: a check for delay <= 0 would miss it,
    // one for not above 0 catches it.
    for (float delay : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Counter c;
        TimerManager::StartTimer(TimerCallBack(&c, &Counter::Hit), delay);
        ASSERT_EQ(TimerManager::AddList().size(), 1u);
        EXPECT_EQ(TimerManager::AddList()[0]->Log(), "repeat:False,interval:0.001,elapsed:0\n");
        player->RunFrame();
        EXPECT_EQ(c.frames.size(), 1u) << delay;
        player->RunFrame();  // the fired one-shot is queued, then dropped
        // Both lists must be empty again before c goes out of scope and the next round expects a
        // single entry.
        player->RunFrame();
    }
}

TEST_F(TimerManagerTest, FiresOnlyWhenTheAccumulatedTimeExceedsTheInterval) {
    TimerManager::StartTimer(hit, 1.0f);
    player->RunFrames(8);
    // 0.25 s frames: exactly 1.0 after the fourth pass is not enough.
    EXPECT_EQ(counter.frames, (std::vector<int>{5}));
}

TEST_F(TimerManagerTest, RepeatingTimerDropsTheExcessAtEachFiring) {
    Start(0.4);
    // 0.4, then 0.8 s: it fires in frame 2 and starts from zero. Carrying over the 0.3 s would
    // fire it in frame 3 already, at 0.7 s.
    TimerManager::StartTimer(hit, 0.5f, true);
    player->RunFrames(6);
    EXPECT_EQ(counter.frames, (std::vector<int>{2, 4, 6}));
}

TEST_F(TimerManagerTest, PausedTimerNeitherAdvancesNorFires) {
    TimerManager::StartTimer(hit, 1.0f);
    player->RunFrames(2);  // 0.5 s accumulated
    TimerManager::StartPauseTimer(hit, true);
    EXPECT_EQ(TimerManager::test, hit);
    player->RunFrames(6);
    EXPECT_TRUE(counter.frames.empty());
    TimerManager::StartPauseTimer(hit, false);
    // Paused during frames 3 to 8; then 0.75 s in frame 9, 1.0 s in frame 10, not enough, and 1.25
    // s in frame 11.
    player->RunFrames(4);
    EXPECT_EQ(counter.frames, (std::vector<int>{11}));  // the other 0.5 s, then more than that
}

TEST_F(TimerManagerTest, OneArgumentTimerKeepsTheArgumentItWasMadeWith) {
    TimerCallBack1 take(&counter, &Counter::Take);
    TimerManager::StartTimer(take, 0.5f, std::any(1));
    // The argument takes no part in matching, so this finds the timer above and its 2 is dropped.
    TimerManager::StartTimer(take, 0.5f, std::any(2));
    EXPECT_EQ(TimerManager::AddList().size(), 1u);
    player->RunFrames(3);
    EXPECT_EQ(counter.args, (std::vector<int>{1}));
}

TEST_F(TimerManagerTest, ArmingTheSameCallbackAgainReArmsItsTimer) {
    struct Case {
        // With true the clock goes on from 0.75 s and passes 1.0 s in frame 5; with false it
        // starts from zero after frame 3 and needs five more frames, so 8.
        bool reset;
        int firesOn;
    };
    for (Case c : {Case{false, 8}, Case{true, 5}}) {
        Start(0.25);
        Counter local;
        TimerCallBack cb(&local, &Counter::Hit);
        TimerManager::StartTimer(cb, 1.0f);
        TimerManager::StartTimer(TimerCallBack(&local, &Counter::Hit),
                                 1.0f);  // equal: same function, same target
        EXPECT_EQ(TimerManager::AddList().size(), 1u);
        player->RunFrames(3);
        TimerManager::StartTimer(cb, 1.0f, false, c.reset, false);  // reset keeps the 0.75 s
        player->RunFrames(7);
        EXPECT_EQ(local.frames, (std::vector<int>{c.firesOn})) << "reset " << c.reset;
        EXPECT_EQ(TimerManager::TimerList().size() + TimerManager::AddList().size(), 0u);
    }
}

TEST_F(TimerManagerTest, ResetTimerLeavesAPendingTimerAlone) {
    TimerManager::StartTimer(hit, 0.5f);
    TimerManager::ResetTimer(hit, 5.0f);  // still in the add list
    player->RunFrames(4);
    EXPECT_EQ(counter.frames, (std::vector<int>{3}));  // 0.75 s > 0.5 s

    // Once admitted, ResetTimer changes it, here keeping the time it has (isClear false).
    TimerManager::StartTimer(hit, 0.5f);
    player->RunFrame();
    TimerManager::ResetTimer(hit, 1.0f, false, false);
    player->RunFrames(4);
    EXPECT_EQ(counter.frames, (std::vector<int>{3, 9}));  // 0.25 s when reset, 1.25 s > 1 four frames on
}

TEST_F(TimerManagerTest, StopAllTimerByTargetStopsActiveAndPendingTimersOfThatTarget) {
    Counter other;
    TimerManager::StartTimer(hit, 0.5f);
    player->RunFrame();                                                                     // admitted
    // One timer is admitted, one pending, and they are of different callback kinds; the shared
    // target alone must reach both.
    TimerManager::StartTimer(TimerCallBack1(&counter, &Counter::Take), 0.5f, std::any(3));  // pending
    TimerManager::StartTimer(TimerCallBack(&other, &Counter::Hit), 0.5f);
    TimerManager::StopAllTimerByTarget(&counter);
    player->RunFrames(4);
    EXPECT_TRUE(counter.frames.empty());
    EXPECT_EQ(other.frames.size(), 1u);
}

TEST_F(TimerManagerTest, StopTimerByCallbackKindLeavesTheOtherKindRunning) {
    TimerCallBack1 take(&counter, &Counter::Take);
    TimerManager::StartTimer(take, 0.5f, std::any(9));
    player->RunFrame();
    TimerManager::StopTimer(hit);              // a no-argument callback: not the one-argument timer
    TimerManager::StopTimer(TimerCallBack());  // no callback: matches nothing
    player->RunFrames(2);
    EXPECT_EQ(counter.args, (std::vector<int>{9}));
}

TEST_F(TimerManagerTest, ACallbackThatThrowsDoesNotSkipTheTimersAfterIt) {
    Counter failing;
    engine::LogCapture log;
    // Started first so that it is called before hit in the pass; it repeats, so each of the two
    // frames logs one exception.
    TimerManager::StartTimer(TimerCallBack(&failing, &Counter::Fail), 0.1f, true);
    TimerManager::StartTimer(hit, 0.1f, true);
    player->RunFrames(2);
    EXPECT_EQ(counter.frames, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Exception, "timer callback failed"), 2u);
}

TEST_F(TimerManagerTest, TimerStoppedDuringAPassDoesNotFireLaterInThatPass) {
    Counter second;
    TimerCallBack secondHit(&second, &Counter::Hit);
    struct Stopper {
        TimerCallBack target;
        void Run() { TimerManager::StopTimer(target); }
    } stopper{secondHit};
    // Both are due in the first pass at 0.25 s and this one runs first, so the other is already
    // over its interval when it is stopped.
    TimerManager::StartTimer(TimerCallBack(&stopper, &Stopper::Run), 0.1f);
    TimerManager::StartTimer(secondHit, 0.1f);
    player->RunFrames(2);
    EXPECT_TRUE(second.frames.empty());
}

TEST_F(TimerManagerTest, TimerOfADestroyedComponentNeverFiresAndIsRemoved) {
    engine::GameObject* go = engine::GameObject::Create("ticker");
    Ticker* ticker = go->AddComponent<Ticker>();
    // Frames 1 and 2 bring 0.5 s, which is not enough; the first firing would be in frame 3, after
    // the component is freed.
    TimerManager::StartTimer(TimerCallBack(ticker, &Ticker::Tick), 0.5f, true);
    player->RunFrame();
    engine::Object::Destroy(go);
    player->RunFrame();  // freed at the end of this frame
    player->RunFrames(3);
    EXPECT_TRUE(TimerManager::TimerList().empty());
}

TEST_F(TimerManagerTest, FreeFunctionTimerFires) {
    g_freeHits = 0;
    TimerManager::StartTimer(TimerCallBack(&FreeHit), 0.1f);
    player->RunFrames(2);
    EXPECT_EQ(g_freeHits, 1);
}

TEST_F(TimerManagerTest, OneShotReArmedFromItsOwnCallbackStartsAFreshTimer) {
    struct Again {
        int hits = 0;
        void Run() {
            // The new start uses a callback equal to that of the timer now firing, yet must not be
            // lost when that one is dropped; the third hit ends the chain.
            if (++hits < 3) TimerManager::StartTimer(TimerCallBack(this, &Again::Run), 0.1f);
        }
    } again;
    TimerManager::StartTimer(TimerCallBack(&again, &Again::Run), 0.1f);
    player->RunFrames(6);
    EXPECT_EQ(again.hits, 3);
}

TEST_F(TimerManagerTest, RealTimeTimersIgnoreTheTimeScale) {
    Counter real;
    engine::Time::SetTimeScale(0.0f);
    TimerManager::StartTimer(hit, 0.4f);
    // The last argument selects real time, which goes on at speed 0: 0.25 s, then 0.5 s in frame
    // 2, past 0.4.
    TimerManager::StartTimer(TimerCallBack(&real, &Counter::Hit), 0.4f, false, false, true);
    player->RunFrames(3);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(counter.frames.empty());
    EXPECT_EQ(real.frames, (std::vector<int>{2}));
}

}  // namespace
