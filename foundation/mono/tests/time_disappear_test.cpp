/*
 * Checks a component that hides its game object once its countdown has fallen below zero, and
 * one-shot timers that run on a hidden shared component in game or real time. Each test makes a
 * Player with a fixed step and moves time only by running frames. Steps of 0.25 s are exact in
 * binary, so a countdown can land on zero itself, where the object must still be shown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/mono/time_disappear.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace {

engine::Player::Settings Step(double seconds) {
    engine::Player::Settings s;
    s.fixedDeltaTime = seconds;
    return s;
}

TEST(TimeDisappearTest, CountsFromTheLastEnabling) {
    engine::Player player(Step(0.25));
    engine::GameObject* go = engine::GameObject::Create("popup");
    auto* disappear = go->AddComponent<Rw::Mono::TimeDisappear>();  // delay 1, enabled
    player.RunFrames(2);                                            // 0.5 s shown
    disappear->SetEnabled(false);
    disappear->SetEnabled(true);  // counts 1 s again
    player.RunFrames(4);          // 1.0 s after enabling: not yet below zero
    EXPECT_TRUE(go->ActiveSelf());
    player.RunFrame();
    EXPECT_FALSE(go->ActiveSelf());
}

TEST(TimeDisappearTest, SetTimeSetsDelayAndClock) {
    engine::Player player(Step(0.25));
    engine::GameObject* go = engine::GameObject::Create("popup");
    auto* disappear = go->AddComponent<Rw::Mono::TimeDisappear>();
    disappear->SetTime(0.5f);
    EXPECT_EQ(disappear->delay, 0.5f);
    // 0.5 s less two steps is exactly 0, so it still shows; the third step makes it -0.25.
    player.RunFrames(2);
    EXPECT_TRUE(go->ActiveSelf());
    player.RunFrame();
    EXPECT_FALSE(go->ActiveSelf());
}

struct TimerCalls {
    std::vector<const char*> seen;
    void Game() { seen.push_back("game"); }
    void Real() { seen.push_back("real"); }
};

TEST(CoroutineManagerTest, TimersOnTheHiddenComponent) {
    engine::Player player(Step(0.25));
    TimerCalls calls;
    engine::Time::SetTimeScale(0.0f);
    auto game =
        Rw::Mono::CoroutineManager::StartTimer(Delegate<void()>(&calls, &TimerCalls::Game), 0.5f, false);
    auto real =
        Rw::Mono::CoroutineManager::StartTimer(Delegate<void()>(&calls, &TimerCalls::Real), 0.5f, true);
    EXPECT_EQ(Rw::Mono::CoroutineManager::GetInstance(), RwSingleMono::GetInstance());
    player.RunFrames(4);
    EXPECT_EQ(calls.seen, std::vector<const char*>{"real"});  // game time stands still at speed 0
    EXPECT_TRUE(game.IsRunning());
    EXPECT_FALSE(real.IsRunning());
    // Stopped before the speed goes back to 1: the four frames that follow are 1.0 s, enough for
    // its 0.5 s to run out and add a second call.
    Rw::Mono::CoroutineManager::GetInstance()->StopCoroutine(game);
    engine::Time::SetTimeScale(1.0f);
    player.RunFrames(4);
    EXPECT_EQ(calls.seen.size(), 1u);
}

}  // namespace
