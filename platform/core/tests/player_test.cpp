// The frame loop: phase order, clocks, fixed steps, determinism, coroutines tied to their
// component, application notices and the player's own lifetime.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Tests built on this fixture share its player and trace. A bare Take() throws away what was
// logged so far, so that the next check sees new entries alone.
class PlayerLoopTest : public PlayerTest {};

// Logs where each wait resumes.
class Waiter : public MonoBehaviour {
public:
    explicit Waiter(Trace* trace) : trace(trace) {}
    Trace* trace;

    void Update() override { trace->push_back("Update"); }
    void LateUpdate() override { trace->push_back("LateUpdate"); }
    void FixedUpdate() override { trace->push_back("FixedUpdate"); }

    // Each entry is logged right after its wait ends, so its place among the callbacks shows where
    // in the frame that wait resumes. Nothing is logged before the first wait.
    Coroutine Run() {
        co_await NextFrame();
        trace->push_back("co.NextFrame");
        co_await WaitForEndOfFrame();
        trace->push_back("co.EndOfFrame");
        co_await WaitForFixedUpdate();
        trace->push_back("co.FixedUpdate");
    }
    // Has no exit of its own, so a handle that stops running proves that something outside ended
    // the coroutine.
    Coroutine Forever() {
        for (;;) {
            co_await NextFrame();
            trace->push_back("co.tick");
        }
    }
};

TEST_F(PlayerLoopTest, PhasesRunInTheEngineOrder) {
    Waiter* w = GameObject::Create("w")->AddComponent<Waiter>(&trace);
    player.RunFrame();
    // Drops the entries of the first frame, leaving two full frames to compare.
    Take();
    w->StartCoroutine(w->Run());
    player.RunFrame();
    player.RunFrame();
    // The first frame ends with "co.EndOfFrame". The wait for a fixed update begins there, after
    // that frame's fixed step has passed, so it resumes in the second frame: behind the
    // FixedUpdate callback and ahead of Update.
    EXPECT_THAT(Take(), ElementsAre("FixedUpdate", "Update", "co.NextFrame", "LateUpdate", "co.EndOfFrame",
                                    "FixedUpdate", "co.FixedUpdate", "Update", "LateUpdate"));
}

TEST_F(PlayerLoopTest, CoroutinesStopWithTheirObject) {
    GameObject* go = GameObject::Create("w");
    Waiter* w = go->AddComponent<Waiter>(&trace);
    player.RunFrame();
    CoroutineHandle handle = w->StartCoroutine(w->Forever());
    player.RunFrame();
    EXPECT_TRUE(handle.IsRunning());
    go->SetActive(false);  // deactivating stops them; disabling alone does not
    EXPECT_FALSE(handle.IsRunning());
    go->SetActive(true);

    // The earlier handle is finished, so the disabling and destroying checks need a fresh
    // coroutine.
    handle = w->StartCoroutine(w->Forever());
    w->SetEnabled(false);
    EXPECT_TRUE(handle.IsRunning());
    w->SetEnabled(true);
    // The handle is checked before another frame runs: destroying the component must end its
    // coroutine at once, not at the end of the next frame.
    Object::Destroy(w);
    EXPECT_FALSE(handle.IsRunning());  // destroyed ones get nothing more
    Take();
    player.RunFrame();
    EXPECT_THAT(Take(), ElementsAre());

    LogCapture log;
    Waiter* off = GameObject::Create("off")->AddComponent<Waiter>(&trace);
    off->GetGameObject()->SetActive(false);
    // Starting on an inactive object doesn't throw. It hands back a handle that isn't running and
    // logs one error.
    EXPECT_FALSE(off->StartCoroutine(off->Forever()).IsRunning());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "inactive"), 1u);
}

// The expected count is frames * frameDt * timeScale / step. With scale 2 that is 10 * 0.02 * 2 /
// 0.02 = 20, and 60 frames of 1/60 make one second, or 50 steps. The totals land exactly on a step
// boundary, so a clock that loses the last step to rounding fails here.
struct FixedCase {
    float timeScale;
    double frameDt, step;
    int frames, expected;
};

TEST(PlayerFixedSteps, CountFollowsScaledTime) {
    const FixedCase cases[] = {
        {0.0f, 0.02, 0.02, 10, 0},      {1.0f, 0.02, 0.02, 10, 10},
        {2.0f, 0.02, 0.02, 10, 20},     {0.5f, 0.02, 0.02, 10, 5},
        {1.0f, 1.0 / 60, 0.02, 60, 50}, {1.0f, 0.1, 0.02, 10, 50},  // several steps a frame
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(fmt::format("scale {} dt {} step {}", c.timeScale, c.frameDt, c.step));
        Trace trace;
        Player player(FixedSettings(c.frameDt, c.step));
        // Must come after the player is made, because the setter throws when there is none.
        Time::SetTimeScale(c.timeScale);
        Tracer* t = GameObject::Create("t")->AddComponent<Tracer>(nullptr, "t");
        int steps = 0;
        t->onFixedUpdate = [&steps](Tracer&) { ++steps; };
        player.RunFrames(c.frames);
        EXPECT_EQ(steps, c.expected);
    }
}

TEST_F(PlayerLoopTest, ClocksAdvanceByTheFixedFrameStep) {
    EXPECT_EQ(Time::FrameCount(), 0);
    Tracer* t = AddTracer(GameObject::Create("t"), "t");
    float fixedDelta = 0, fixedNow = 0, fixedClock = 0;
    bool inFixed = false;
    // The getters answer differently inside a fixed step, so their values are captured here and
    // compared after the run. There GetTime() must agree with FixedTime(), and InFixedTimeStep()
    // is true until the step ends.
    t->onFixedUpdate = [&](Tracer&) {
        fixedDelta = Time::DeltaTime();
        fixedNow = Time::GetTime();
        fixedClock = Time::FixedTime();
        inFixed = Time::InFixedTimeStep();
    };
    player.RunFrames(5);
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_NEAR(Time::TimeAsDouble(), 0.1, 1e-12);
    EXPECT_NEAR(Time::UnscaledTimeAsDouble(), 0.1, 1e-12);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.1, 1e-12);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(fixedNow, fixedClock);
    EXPECT_TRUE(inFixed);
    EXPECT_FALSE(Time::InFixedTimeStep());

    // Scaling touches the game clock alone: the next frame adds 0.02 * 0.5 = 0.01, giving 0.11,
    // while real time adds the full 0.02 and reaches 0.12.
    Time::SetTimeScale(0.5f);
    player.RunFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(Time::TimeAsDouble(), 0.11, 1e-12);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.12, 1e-12);

    LogCapture log;
    // A negative scale and a zero step are refused with one error each, and the old values stay. A
    // scale of zero is valid, as the fixed step cases show.
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(PlayerClocks, ALongFrameCountsAtMostTheMaximumDelta) {
    // The frame lasts 0.5 s. The scaled delta is cut to 1/3 s, but the unscaled and real clocks
    // keep the whole half second.
    Player player(FixedSettings(0.5));
    player.RunFrame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5, 1e-12);
    EXPECT_NEAR(Time::UnscaledTimeAsDouble(), 0.5, 1e-12);
}

TEST(PlayerClocks, WithoutAPlayerGettersReadIdleAndSettersThrow) {
    // Relies on no player being alive, so players of other tests must be gone by now.
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_THROW(Time::SetTimeScale(1.0f), std::logic_error);
    Player::Settings bad = FixedSettings();
    bad.fixedDeltaTime = 0.0;
    EXPECT_THROW(Player{bad}, std::invalid_argument);
    // Starts again from good settings, so that the timestep is the one bad value in the second
    // attempt.
    bad = FixedSettings();
    bad.fixedTimestep = -1.0;
    EXPECT_THROW(Player{bad}, std::invalid_argument);
    // A constructor that throws must not leave its player registered as the current one.
    EXPECT_EQ(Player::Current(), nullptr);
}

TEST(PlayerClocks, RealTimeModeMeasuresFrames) {
    Player::Settings s;
    s.mode = Player::Mode::RealTime;
    Player player(s);
    double last = 0.0;
    for (int i = 0; i < 3; ++i) {
        player.RunFrame();
        // Measured times vary from run to run, and two readings may be equal, so the checks ask
        // just that time never runs backwards.
        EXPECT_GE(Time::UnscaledDeltaTime(), 0.0f);
        EXPECT_GE(Time::RealtimeSinceStartup(), last);
        last = Time::RealtimeSinceStartup();
    }
    EXPECT_EQ(Time::FrameCount(), 3);
}

// A small scene that spawns, destroys, waits and reads the clocks: every run must trace the same.
Trace RunScripted() {
    // Declared outside the block so that it outlives the player, whose components hold a pointer
    // to it.
    Trace trace;
    {
        // The frame isn't a multiple of the step: 0.0333 / 0.02 is about 1.67, so frames differ in
        // their number of fixed steps and the carried remainder shows in the trace.
        Player player(FixedSettings(1.0 / 30.0, 0.02));
        class Spawner : public MonoBehaviour {
        public:
            explicit Spawner(Trace* t) : trace(t) {}
            Trace* trace;
            int made = 0;
            void Update() override {
                trace->push_back(fmt::format("U {} {:.6f} {:.6f}", Time::FrameCount(), Time::GetTime(),
                                             Time::DeltaTime()));
                if (Time::FrameCount() % 3 == 0) {
                    // The name takes the old value of made and the position the new one, so
                    // "spawn0" stands at x = 1.
                    GameObject* go = GameObject::Create(fmt::format("spawn{}", made++));
                    go->GetTransform()->SetPosition({static_cast<float>(made), 0.0f, 0.0f});
                    // The delay lets the object outlive the frame that made it, so the object
                    // count logged by Tick() depends on when delayed destruction happens.
                    Object::Destroy(go, 0.1f);
                }
            }
            void FixedUpdate() override { trace->push_back(fmt::format("F {:.6f}", Time::FixedTime())); }
            Coroutine Tick() {
                for (;;) {
                    co_await WaitForSeconds(0.25f);
                    trace->push_back(fmt::format("C {:.6f} {}", Time::GetTime(),
                                                 Player::Current()->GetScene().ObjectCount()));
                }
            }
        };
        auto* s = GameObject::Create("spawner")->AddComponent<Spawner>(&trace);
        s->StartCoroutine(s->Tick());
        player.RunFrames(12);
        // Changing the scale midway brings that into the comparison too: 12 frames cover 0.4 s,
        // the next 12 cover 0.8 s.
        Time::SetTimeScale(2.0f);
        player.RunFrames(12);
    }
    return trace;
}

TEST(PlayerDeterminism, TwoFixedDeltaRunsTraceTheSame) {
    const Trace first = RunScripted();
    const Trace second = RunScripted();
    // Two empty traces would also be equal, so a minimum length is asked for first. About 1.2 s of
    // game time at 0.02 gives some 60 fixed entries, and the Update entries come on top.
    EXPECT_GT(first.size(), 60u);
    EXPECT_EQ(first, second);
}

TEST_F(PlayerLoopTest, NoticesReachActiveEnabledBehavioursOnly) {
    AddTracer(GameObject::Create("on"), "on");
    Tracer* disabled = AddTracer(GameObject::Create("disabled"), "disabled");
    disabled->SetEnabled(false);
    GameObject* inactive = GameObject::Create("inactive");
    AddTracer(inactive, "inactive");
    inactive->SetActive(false);
    // Clears what creating, disabling and deactivating logged, leaving the notices alone.
    Take();

    player.SetApplicationFocus(false);
    EXPECT_FALSE(Application::IsFocused());
    player.SetApplicationPause(true);
    EXPECT_TRUE(Application::IsPaused());
    player.SetApplicationPause(false);
    player.SetApplicationFocus(true);
    EXPECT_TRUE(Application::IsFocused());
    player.Quit();
    // The second call must add nothing: the list below holds a single "on.Quit".
    player.Quit();
    EXPECT_THAT(Take(), ElementsAre("on.Focus(false)", "on.Pause(true)", "on.Pause(false)", "on.Focus(true)",
                                    "on.Quit"));
    const int frames = Time::FrameCount();
    player.RunFrames(3);  // nothing after Quit
    EXPECT_EQ(Time::FrameCount(), frames);
}

TEST_F(PlayerLoopTest, RunFrameFromInsideAFrameIsRefused) {
    Tracer* t = AddTracer(GameObject::Create("t"), "t");
    // The nested call is logged as an exception and adds no frame, while the outer frame still
    // completes. Two frames therefore give a count of 2 and two log entries.
    t->onUpdate = [this](Tracer&) { player.RunFrame(); };
    LogCapture log;
    player.RunFrames(2);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Exception, "inside a frame"), 2u);
}

TEST(PlayerLifetime, DestroysEveryObjectWithItsCallbacks) {
    // Outlives the player because the callbacks under test run while the player is being
    // destroyed.
    Trace trace;
    {
        Player player(FixedSettings());
        GameObject* parent = GameObject::Create("p");
        GameObject* child = GameObject::Create("c");
        child->GetTransform()->SetParent(parent->GetTransform());
        parent->AddComponent<Tracer>(&trace, "p");
        child->AddComponent<Tracer>(&trace, "c");
        player.RunFrame();
        trace.clear();
    }
    // The child goes before its parent although the parent was made first, and each gets OnDisable
    // ahead of OnDestroy.
    EXPECT_THAT(trace, ElementsAre("c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
    Player again(FixedSettings());  // the next one may start
    EXPECT_EQ(again.GetScene().ObjectCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
