/*
 * Runs coroutines on a player with fixed frames of 0.125 s and checks when their waits end, how
 * they await one another, what stops them and when their frames are freed. The usual path is to
 * start a routine on a host component, run some frames, and compare a trace of "callback@frame"
 * strings, a step count or a count of live frames with exact values. Routines get the test's
 * locals by reference, so those locals have to outlast any code that still touches them. Each
 * stage holds a player, and one player may live at a time, so a test with several cases builds a
 * new stage per case.
 */
#include "platform/core/coroutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

#include "platform/core/tests/coroutine_fixture.h"

namespace engine {
namespace {

using namespace coroutine_test;

// --- where and when waits end ---

enum class Origin { Start, Update, LateUpdate, FixedPhase, AfterUpdatePhase, EndOfFramePhase };
// The wait under test. UntilTrue holds at its first asking, so it measures when a condition is
// asked, not when it turns true.
enum class Await { NextFrame, EndOfFrame, FixedUpdate, UntilTrue };

// Does one wait and then records the last callback and the frame. resumedAt stays as the caller
// set it while the wait has not ended, so a wait that is still pending shows up as the initial
// text.
Coroutine Probe(Await wait, const Host& host, std::string& resumedAt) {
    switch (wait) {
        case Await::NextFrame:
            co_await NextFrame();
            break;
        case Await::EndOfFrame:
            co_await WaitForEndOfFrame();
            break;
        case Await::FixedUpdate:
            co_await WaitForFixedUpdate();
            break;
        case Await::UntilTrue:
            co_await WaitUntil([] { return true; });
            break;
    }
    resumedAt = host.Where();
}

// Starts the probe from inside the coroutine phase `origin` of the first frame.
Coroutine StartInPhase(Origin origin, Await wait, Host& host, std::string& resumedAt) {
    // At most one of these three waits is taken. A routine started before the first frame then
    // goes on in that phase of frame 1: with AfterUpdatePhase, NextFrame begun at frame 0 ends at
    // Update@1.
    if (origin == Origin::FixedPhase) co_await WaitForFixedUpdate();
    if (origin == Origin::AfterUpdatePhase) co_await NextFrame();
    if (origin == Origin::EndOfFramePhase) co_await WaitForEndOfFrame();
    // The probe is a routine of its own, started from inside the phase and not awaited, so this
    // one ends here while the probe goes on waiting.
    host.StartCoroutine(Probe(wait, host, resumedAt));
}

// Where() can only name callbacks, so a phase is told by the callback that ran before it:
// "Update@n" stands for the phase after the Updates of frame n, "LateUpdate@n" for its end of
// frame, and "FixedUpdate@n" for the phase after its fixed step.
TEST(Coroutine, EachWaitEndsInItsPhase) {
    struct Case {
        const char* name;
        Origin origin;  // started in frame 1, from here
        Await wait;
        const char* resumedAt;
    };
    // A wait begun before its phase has come ends in the same frame, and one begun in or after
    // that phase ends in the next. For example, WaitForFixedUpdate begun in Start gives
    // FixedUpdate@1, but begun in Update gives FixedUpdate@2, because frame 1's step is already
    // over.
    const Case cases[] = {
        {"next frame from Start", Origin::Start, Await::NextFrame, "Update@2"},
        {"end of frame from Start", Origin::Start, Await::EndOfFrame, "LateUpdate@1"},
        {"fixed step from Start, which runs before the steps", Origin::Start, Await::FixedUpdate,
         "FixedUpdate@1"},
        {"next frame from Update", Origin::Update, Await::NextFrame, "Update@2"},
        {"end of frame from Update", Origin::Update, Await::EndOfFrame, "LateUpdate@1"},
        {"fixed step from Update", Origin::Update, Await::FixedUpdate, "FixedUpdate@2"},
        {"a condition is asked after the Updates", Origin::Update, Await::UntilTrue, "Update@1"},
        {"next frame from LateUpdate", Origin::LateUpdate, Await::NextFrame, "Update@2"},
        {"end of frame from LateUpdate", Origin::LateUpdate, Await::EndOfFrame, "LateUpdate@1"},
        {"fixed step started in the fixed phase waits for the next step", Origin::FixedPhase,
         Await::FixedUpdate, "FixedUpdate@2"},
        {"next frame from the fixed phase", Origin::FixedPhase, Await::NextFrame, "Update@2"},
        {"end of frame from the fixed phase", Origin::FixedPhase, Await::EndOfFrame, "LateUpdate@1"},
        {"a condition started while conditions are asked waits a frame", Origin::AfterUpdatePhase,
         Await::UntilTrue, "Update@2"},
        {"next frame from after the Updates", Origin::AfterUpdatePhase, Await::NextFrame, "Update@2"},
        {"end of frame from after the Updates", Origin::AfterUpdatePhase, Await::EndOfFrame, "LateUpdate@1"},
        {"end of frame started at the end of frame waits for the next", Origin::EndOfFramePhase,
         Await::EndOfFrame, "LateUpdate@2"},
        {"fixed step from the end of frame", Origin::EndOfFramePhase, Await::FixedUpdate, "FixedUpdate@2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so the player of one case is gone before the next case makes its
        // own.
        Stage stage;
        Host& host = *stage.host;
        std::string resumedAt = "never";
        // Captures by reference, which holds because the hooks run inside RunFrames below, while
        // c, host and resumedAt are still alive.
        auto start = [&] { host.StartCoroutine(Probe(c.wait, host, resumedAt)); };
        switch (c.origin) {
            case Origin::Start:
                host.onStart = start;
                break;
            case Origin::Update:
                host.onUpdate = start;
                break;
            case Origin::LateUpdate:
                host.onLateUpdate = start;
                break;
            default:
                // The coroutine phases have no callback to hook. This routine is started before
                // frame 1 and waits its way into the phase.
                host.StartCoroutine(StartInPhase(c.origin, c.wait, host, resumedAt));
        }
        // The latest end expected is in frame 2. The third frame would show a wait that ends too
        // late as a wrong frame number rather than as "never".
        stage.player.RunFrames(3);
        EXPECT_EQ(resumedAt, c.resumedAt);
    }
}

// A routine waiting again in the phase that resumed it goes on at the next such phase.
TEST(Coroutine, WaitingAgainInTheSamePhaseTakesAFrame) {
    Trace trace;
    Stage stage;
    // Takes everything as parameters and captures nothing: parameters are kept in the coroutine's
    // frame, while captures stay in the lambda object and would be reached through it after each
    // wait.
    auto body = [](Host& host, Trace& trace) -> Coroutine {
        co_await WaitForEndOfFrame();
        trace.push_back(host.Where());
        co_await WaitForEndOfFrame();
        trace.push_back(host.Where());
        co_await WaitForFixedUpdate();
        trace.push_back(host.Where());
        co_await WaitForFixedUpdate();
        trace.push_back(host.Where());
        co_await NextFrame();
        trace.push_back(host.Where());
        co_await NextFrame();
        trace.push_back(host.Where());
    };
    stage.host->StartCoroutine(body(*stage.host, trace));
    // Six waits take six frames, one each, even where a phase resumes the routine and it asks for
    // the same phase again.
    stage.player.RunFrames(6);
    // The "next frame" of a fixed step is the frame after the one the step belongs to.
    EXPECT_EQ(trace, (Trace{"LateUpdate@1", "LateUpdate@2", "FixedUpdate@3", "FixedUpdate@4", "Update@5",
                            "Update@6"}));
}

// What a timed wait took, measured on both clocks. The test reads frames to learn whether the wait
// has ended.
struct TimedResult {
    int frames = -1;  // frames until it went on; -1: still waiting
    double realSeconds = 0.0;
};

// The start values are read before the first wait, so they belong to the moment of StartCoroutine.
// The differences then cover just the wait, not the frame run before it.
Coroutine Timed(bool realtime, float seconds, TimedResult& result) {
    const int startFrame = Time::FrameCount();
    const double startReal = Time::RealtimeSinceStartup();
    if (realtime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    result.frames = Time::FrameCount() - startFrame;
    result.realSeconds = Time::RealtimeSinceStartup() - startReal;
}

// The expected value is real time, also for waits in game time, so one column shows the effect of
// the time scale. Waits end on whole frames, with one frame as the least.
TEST(Coroutine, TimedWaitsCountGameOrRealTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        float seconds;
        double realSeconds;  // until it goes on (frames of 0.125 s); -1: never
    };
    // At scale 2 a frame adds 0.25 s of game time, so 1 s takes 4 frames, or 0.5 s real. At scale
    // 0.5 it adds 0.0625 s, so 16 frames, or 2 s. At scale 1, 0.2 s is not reached after one frame
    // (0.125) but is after two (0.25).
    const Case cases[] = {
        {"game time at scale 1", 1.0f, false, 1.0f, 1.0},
        {"game time at scale 2 ends after half the frames", 2.0f, false, 1.0f, 0.5},
        {"game time stands still at scale 0", 0.0f, false, 1.0f, -1.0},
        {"game time at scale 0.5", 0.5f, false, 1.0f, 2.0},
        {"real time at scale 0", 0.0f, true, 1.0f, 1.0},
        {"real time at scale 2", 2.0f, true, 1.0f, 1.0},
        {"part of a frame waits the whole frame", 1.0f, false, 0.2f, 0.25},
        {"0 s still waits for the next frame", 1.0f, false, 0.0f, kFrame},
        {"0 s at scale 0 waits for the next frame", 0.0f, false, 0.0f, kFrame},
        {"0 s of real time", 1.0f, true, 0.0f, kFrame},
        {"negative is 0", 1.0f, false, -3.0f, kFrame},
        {"not a number is 0 rather than forever", 1.0f, false, nan, kFrame},
        {"not a number of real time", 1.0f, true, nan, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        Time::SetTimeScale(c.timeScale);
        stage.player.RunFrame();
        TimedResult result;
        stage.host->StartCoroutine(Timed(c.realtime, c.seconds, result));
        // Stops early once the wait has ended. The bound of 40 frames is well above the longest
        // finite case, 16 frames, and keeps the wait at scale 0 from looping forever.
        for (int i = 0; i < 40 && result.frames < 0; ++i)
            stage.player.RunFrame();
        if (c.realSeconds < 0) {
            EXPECT_EQ(result.frames, -1);
        } else {
            // Exact comparison of doubles works here because sums of 0.125 have no rounding error.
            EXPECT_EQ(result.realSeconds, c.realSeconds);
        }
    }
}

TEST(Coroutine, ConditionsAreAskedOnceAFrameAfterTheUpdates) {
    int asked = 0;
    Stage stage;
    bool open = false;
    int passes = 0;
    std::string wokeAt;
    auto gate = [](bool& open, int& asked, std::string& wokeAt, const Host& host) -> Coroutine {
        // The comma operator counts the asking and then yields open, so asked grows by one for
        // each evaluation whatever the answer.
        co_await WaitUntil([&] { return ++asked, open; });
        wokeAt = host.Where();
        co_await WaitWhile([&] { return ++asked, open; });
        wokeAt = host.Where();
    };
    // A condition that holds at once still waits: a loop around it goes on once a frame, not forever.
    auto loop = [](int& passes) -> Coroutine {
        for (;;) {
            co_await WaitUntil([] { return true; });
            ++passes;
        }
    };
    stage.host->StartCoroutine(gate(open, asked, wokeAt, *stage.host));
    stage.host->StartCoroutine(loop(passes));
    // Starting a routine does not ask its condition. The first asking is in frame 1, so three
    // frames give three askings of the gate and three passes of the loop.
    stage.player.RunFrames(3);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(wokeAt, "");
    EXPECT_EQ(passes, 3);
    // open changes in frame 4's Update and the condition is asked after the Updates, so the gate
    // opens in that same frame.
    stage.host->onUpdate = [&] { open = true; };
    stage.player.RunFrame();
    EXPECT_EQ(wokeAt, "Update@4");
    stage.host->onUpdate = [&] { open = false; };
    // The WaitWhile began while frame 4's conditions were being asked, so it is first asked in
    // frame 5. By then the Update hook has cleared open, and it ends there. The loop adds one pass
    // for each of the three frames since the last check: 3 + 3 = 6.
    stage.player.RunFrames(2);
    EXPECT_EQ(wokeAt, "Update@5");
    EXPECT_EQ(passes, 6);
}

// --- nesting and awaiting other routines ---

Coroutine Child(Trace& trace, const Host& host, int& live, bool fail) {
    // Lives in the child's frame, so live shows when that frame is freed, also when the body is
    // left by the exception below.
    Token token(live);
    trace.push_back("child begin " + host.Where());
    co_await NextFrame();
    co_await NextFrame();
    if (fail) throw std::runtime_error("child failed");
    trace.push_back("child end " + host.Where());
}

// Awaits the child coroutine itself, not a handle, so both bodies belong to one routine and an
// exception from the child comes out of the co_await. With catchIt false it also leaves this body
// and ends the routine.
Coroutine Parent(Trace& trace, const Host& host, int& live, bool childFails, bool catchIt) {
    Token token(live);
    trace.push_back("parent begin");
    if (catchIt) {
        try {
            co_await Child(trace, host, live, childFails);
        } catch (const std::runtime_error& e) {
            trace.push_back(std::string("parent caught ") + e.what());
        }
    } else {
        co_await Child(trace, host, live, childFails);
    }
    trace.push_back("parent after " + host.Where());
    // Keeps the parent alive one frame after the child has ended, so a test can see live at 1: the
    // child's frame freed, the parent's still there.
    co_await NextFrame();
}

TEST(Coroutine, NestedCoroutineRunsAtOnceAndItsEndResumesTheParent) {
    Trace trace;
    int live = 0;
    Stage stage;
    LogCapture capture;
    const CoroutineHandle handle = stage.host->StartCoroutine(Parent(trace, *stage.host, live, false, false));
    // Both bodies ran up to the child's first wait inside StartCoroutine, before any callback or
    // frame, hence "none@0".
    EXPECT_EQ(trace, (Trace{"parent begin", "child begin none@0"}));
    EXPECT_EQ(live, 2);
    EXPECT_EQ(stage.player.Coroutines().Count(), 1u);  // one routine, two frames
    stage.player.RunFrames(2);
    EXPECT_EQ(trace,
              (Trace{"parent begin", "child begin none@0", "child end Update@2", "parent after Update@2"}));
    EXPECT_EQ(live, 1);  // the child's frame is freed as soon as the parent goes on
    stage.player.RunFrame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(capture.Count(LogLevel::Exception), 0u);
}

// The first block has the parent catch the error: it goes on in the frame the child failed in, and
// nothing is logged. In the second nobody catches it, so it ends the whole routine, frees both
// frames and is logged once, not once per nested level.
TEST(Coroutine, WhatEscapesANestedCoroutineReachesItsParent) {
    {
        Trace trace;
        int live = 0;
        Stage stage;
        LogCapture capture;
        const CoroutineHandle handle =
            stage.host->StartCoroutine(Parent(trace, *stage.host, live, true, true));
        stage.player.RunFrames(3);
        EXPECT_EQ(trace, (Trace{"parent begin", "child begin none@0", "parent caught child failed",
                                "parent after Update@2"}));
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(live, 0);
        EXPECT_EQ(capture.Count(LogLevel::Exception), 0u);
    }
    {
        Trace trace;
        int live = 0;
        Stage stage;
        LogCapture capture;
        const CoroutineHandle handle =
            stage.host->StartCoroutine(Parent(trace, *stage.host, live, true, false));
        stage.player.RunFrames(2);
        EXPECT_EQ(trace, (Trace{"parent begin", "child begin none@0"}));
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(live, 0);
        EXPECT_EQ(capture.CountContaining(LogLevel::Exception, "child failed"), 1u);
    }
}

// The stop comes while the child is between its two waits. Both frames are freed by the call
// itself, before another frame runs, and the later frames add nothing to the trace.
TEST(Coroutine, StoppingTheParentStopsTheNestedCoroutine) {
    Trace trace;
    int live = 0;
    Stage stage;
    const CoroutineHandle handle = stage.host->StartCoroutine(Parent(trace, *stage.host, live, false, false));
    stage.player.RunFrame();
    stage.host->StopCoroutine(handle);
    EXPECT_EQ(live, 0);
    stage.player.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"parent begin", "child begin none@0"}));
}

TEST(Coroutine, AwaitingAHandleGoesOnWhenThatRoutineEnds) {
    Trace trace;
    Stage stage;
    Host& host = *stage.host;
    // The handle is taken by value, so the coroutine's frame keeps its own copy. The call below
    // passes a temporary, which would be gone after the first suspension if it were taken by
    // reference.
    auto waiter = [](CoroutineHandle other, Trace& trace, const Host& host) -> Coroutine {
        co_await other;
        trace.push_back("waiter " + host.Where());
    };
    // The awaited routine starts after its waiter, so it ends later in the same phase.
    auto starter = [](Host& host, Trace& trace) -> Coroutine {
        co_await host.StartCoroutine(Frames(2, trace, host, "other"));
        trace.push_back("starter " + host.Where());
    };
    const CoroutineHandle other = host.StartCoroutine(Frames(1, trace, host, "first"));
    host.StartCoroutine(waiter(other, trace, host));
    host.StartCoroutine(starter(host, trace));
    host.StartCoroutine(waiter(CoroutineHandle(), trace, host));  // not running: goes on at once
    stage.player.RunFrames(3);
    // The waiter on the empty handle finishes inside its StartCoroutine, so it is traced before
    // any frame. In frame 2 "starter" follows "other end" within the same phase, although it was
    // started earlier: a waiter does not lose a frame to its place in the order.
    EXPECT_EQ(trace, (Trace{"first begin none@0", "other begin none@0", "waiter none@0", "first end Update@1",
                            "waiter Update@1", "other end Update@2", "starter Update@2"}));
}

// The awaited routine belongs to one component and its waiter to another. Being stopped counts as
// an end for the waiter, which goes on normally instead of being stopped or left waiting.
TEST(Coroutine, AWaiterOutlivesAStoppedRoutineAndIsNotStoppedWithIt) {
    int live = 0;
    int steps = 0;
    Trace trace;
    Stage stage;
    Host& host = *stage.host;
    Host& other = *GameObject::Create("other")->AddComponent<Host>();
    const CoroutineHandle forever = other.StartCoroutine(Forever(live, steps));
    auto waiter = [](CoroutineHandle h, Trace& trace, const Host& host) -> Coroutine {
        co_await h;
        trace.push_back("woke " + host.Where());
    };
    const CoroutineHandle w = host.StartCoroutine(waiter(forever, trace, host));
    stage.player.RunFrames(2);
    // Stops the routine during frame 3's Update, so the waiter goes on in the phase right after
    // it, at Update@3.
    other.onUpdate = [&] { other.StopCoroutine(forever); };
    stage.player.RunFrame();
    EXPECT_EQ(trace, Trace{"woke Update@3"});
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(live, 0);
}

// --- stopping ---

TEST(Coroutine, HandlesIdentifyARoutine) {
    int live = 0;
    int steps = 0;
    Stage stage;
    const CoroutineHandle none;
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(none, CoroutineHandle());
    const CoroutineHandle a = stage.host->StartCoroutine(Forever(live, steps));
    const CoroutineHandle b = stage.host->StartCoroutine(Forever(live, steps));
    const CoroutineHandle copy = a;
    EXPECT_EQ(copy, a);
    EXPECT_NE(a, b);
    EXPECT_NE(a, none);
    stage.host->StopCoroutine(a);
    EXPECT_EQ(copy, a);  // still the same (ended) routine
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_TRUE(b.IsRunning());
}

TEST(Coroutine, StopByHandleFreesTheFrameAtOnce) {
    int live = 0;
    int steps = 0;
    Stage stage;
    const CoroutineHandle a = stage.host->StartCoroutine(Forever(live, steps));
    const CoroutineHandle b = stage.host->StartCoroutine(Forever(live, steps));
    stage.player.RunFrame();
    // Each running routine adds one step per frame: two after the first frame, then one more from
    // b alone, which gives the 3 below.
    EXPECT_EQ(steps, 2);
    stage.host->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(live, 1);
    EXPECT_EQ(stage.player.Coroutines().Count(), 1u);
    stage.host->StopCoroutine(a);  // again: nothing
    stage.host->StopCoroutine(CoroutineHandle());
    stage.player.RunFrame();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(b.IsRunning());
}

TEST(Coroutine, StopAllStopsOnlyThatComponentsRoutines) {
    int live = 0;
    int mine = 0;
    int theirs = 0;
    Stage stage;
    Host& other = *GameObject::Create("other")->AddComponent<Host>();
    stage.host->StartCoroutine(Forever(live, mine));
    stage.host->StartCoroutine(Forever(live, mine));
    other.StartCoroutine(Forever(live, theirs));
    stage.player.RunFrame();
    stage.host->StopAllCoroutines();
    EXPECT_EQ(live, 1);
    stage.player.RunFrames(2);
    // Two routines ran for one frame before the stop, so mine stays at 2. The other component's
    // single routine ran for all three frames.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 3);
}

// Called while the routine's own code is on the stack, so its frame cannot be freed during this
// call.
void StopFromInside(Host& host, const CoroutineHandle& self, bool all) {
    if (all) {
        host.StopAllCoroutines();
    } else {
        host.StopCoroutine(self);
    }
}

// Has no wait at all, so its end is the first point where the stop can take effect. The co_return
// is what makes the function a coroutine.
Coroutine StoppingChild(Host& host, const CoroutineHandle& self, bool all) {
    StopFromInside(host, self, all);
    co_return;
}

// Stopping from inside takes effect at the routine's next wait (or the end of a nested coroutine);
// its frames are freed once its code has left the stack.
TEST(Coroutine, ARoutineCanStopItselfOrAllOfItsComponent) {
    enum class From { Body, NestedCoroutine, Condition };
    struct Case {
        const char* name;
        From from;
        bool all;
        Trace trace;
    };
    // "went on" is in none of the expected traces. In the body, code after the stop still runs up
    // to the next wait, so "stopped" is recorded. With a nested coroutine the parent is not
    // resumed, so nothing is. In a condition the answer true is recorded as "asked" but does not
    // wake the routine.
    const Case cases[] = {
        {"StopCoroutine in the body", From::Body, false, {"stopped"}},
        {"StopAllCoroutines in the body", From::Body, true, {"stopped"}},
        {"StopCoroutine in a nested coroutine", From::NestedCoroutine, false, {}},
        {"StopAllCoroutines in a nested coroutine", From::NestedCoroutine, true, {}},
        {"StopCoroutine in its wait's condition", From::Condition, false, {"asked"}},
        {"StopAllCoroutines in its wait's condition", From::Condition, true, {"asked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int live = 0;
        int steps = 0;
        Trace trace;
        Stage stage;
        Host& host = *stage.host;
        CoroutineHandle self;
        auto body = [](Host& host, const CoroutineHandle& self, const Case& c, Trace& trace,
                       int& live) -> Coroutine {
            Token token(live);
            // Lets StartCoroutine return and the test assign self, which the body holds by
            // reference. Without this wait, the stop would be asked for with a handle that is
            // still empty.
            co_await NextFrame();
            switch (c.from) {
                case From::Body:
                    StopFromInside(host, self, c.all);
                    // The handle reports the routine as ended at once, although its code is still
                    // running here.
                    trace.push_back(self.IsRunning() ? "still running" : "stopped");
                    co_await NextFrame();
                    break;
                case From::NestedCoroutine:
                    co_await StoppingChild(host, self, c.all);
                    break;
                case From::Condition:
                    // The condition lives in the frame being stopped: it must still be there.
                    co_await WaitUntil([&host, &self, &c, &trace] {
                        StopFromInside(host, self, c.all);
                        trace.push_back("asked");
                        return true;
                    });
                    break;
            }
            trace.push_back("went on");
        };
        const CoroutineHandle sibling = host.StartCoroutine(Forever(live, steps));
        self = host.StartCoroutine(body(host, self, c, trace, live));
        stage.player.RunFrames(3);
        EXPECT_EQ(trace, c.trace);
        EXPECT_FALSE(self.IsRunning());
        // The sibling holds the one token left when a single routine was stopped.
        // StopAllCoroutines ends the sibling too, leaving none.
        EXPECT_EQ(live, c.all ? 0 : 1);
        EXPECT_EQ(sibling.IsRunning(), !c.all);
        EXPECT_EQ(stage.player.Coroutines().Count(), c.all ? 0u : 1u);
    }
}

// Routines end with their component: destroyed (at the end of the frame) or deactivated.
TEST(Coroutine, RoutinesStopWithTheirComponent) {
    enum class Way { DestroyComponent, DestroyObject, DestroyParent, Deactivate, DeactivateParent };
    const std::pair<const char*, Way> ways[] = {
        {"component destroyed", Way::DestroyComponent}, {"object destroyed", Way::DestroyObject},
        {"parent destroyed", Way::DestroyParent},       {"object deactivated", Way::Deactivate},
        {"parent deactivated", Way::DeactivateParent},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        Stage stage;
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        // Makes the child depend on the parent, so that destroying or deactivating the parent has
        // to reach the component below it.
        child->GetTransform()->SetParent(parent->GetTransform());
        Host* host = child->AddComponent<Host>();
        int live = 0;
        int steps = 0;
        const CoroutineHandle handle = host->StartCoroutine(Forever(live, steps));
        stage.player.RunFrame();
        switch (way) {
            case Way::DestroyComponent:
                Destroy(host);
                break;
            case Way::DestroyObject:
                Destroy(child);
                break;
            case Way::DestroyParent:
                Destroy(parent);
                break;
            case Way::Deactivate:
                child->SetActive(false);
                break;
            case Way::DeactivateParent:
                parent->SetActive(false);
                break;
        }
        stage.player.RunFrame();
        // Read after the frame, since a destroy takes effect at the frame's end and the routine
        // may step once more before that. From here on the count must not move.
        const int stepsAfter = steps;
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(live, 0);
        if (way == Way::Deactivate) child->SetActive(true);  // not restarted by reactivation
        if (way == Way::DeactivateParent) parent->SetActive(true);
        stage.player.RunFrames(2);
        EXPECT_EQ(steps, stepsAfter);
        EXPECT_EQ(stage.player.Coroutines().Count(), 0u);
    }
}

// Unlike deactivating the object, disabling the component leaves its routines alone: two frames
// still give two steps.
TEST(Coroutine, ADisabledComponentKeepsItsRoutines) {
    int live = 0;
    int steps = 0;
    Stage stage;
    const CoroutineHandle handle = stage.host->StartCoroutine(Forever(live, steps));
    stage.host->SetEnabled(false);
    stage.player.RunFrames(2);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(steps, 2);
}

TEST(Coroutine, ARoutineMayDestroyItsOwnComponent) {
    enum class Way { Destroy, DestroyImmediate, DestroyImmediateObject };
    for (const Way way : {Way::Destroy, Way::DestroyImmediate, Way::DestroyImmediateObject}) {
        SCOPED_TRACE(static_cast<int>(way));
        int live = 0;
        int steps = 0;
        Trace trace;
        Stage stage;
        Host* host = GameObject::Create("doomed")->AddComponent<Host>();
        // After the destroy the body uses only trace and live, locals of the test, so it can run
        // on to its next wait without the component.
        auto body = [](Host* self, Way way, Trace& trace, int& live) -> Coroutine {
            Token token(live);
            co_await NextFrame();
            // Nothing of the component is touched after this.
            if (way == Way::Destroy) Destroy(self);
            if (way == Way::DestroyImmediate) DestroyImmediate(self);
            if (way == Way::DestroyImmediateObject) DestroyImmediate(self->GetGameObject());
            trace.push_back("after destroy");
            co_await NextFrame();
            trace.push_back("went on");
        };
        const CoroutineHandle sibling = host->StartCoroutine(Forever(live, steps));
        const CoroutineHandle handle = host->StartCoroutine(body(host, way, trace, live));
        // Owned by a component on another object, so it has to survive. It holds the single token
        // counted at the end.
        const CoroutineHandle bystander = stage.host->StartCoroutine(Forever(live, steps));
        stage.player.RunFrames(3);
        // The body continues after the destroy until its next wait, in each of the three ways, and
        // is not resumed from there.
        EXPECT_EQ(trace, Trace{"after destroy"});
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_FALSE(sibling.IsRunning());
        EXPECT_TRUE(bystander.IsRunning());
        EXPECT_EQ(live, 1);
    }
}

// --- failures ---

TEST(Coroutine, AnExceptionEndsOnlyItsRoutineAndIsLogged) {
    int live = 0;
    int steps = 0;
    Stage stage;
    LogCapture capture;
    auto failLater = [](int& live) -> Coroutine {
        Token token(live);
        co_await NextFrame();
        throw std::runtime_error("later failure");
    };
    auto failAtOnce = [](int& live) -> Coroutine {
        Token token(live);
        // Thrown inside StartCoroutine, before any wait. The error is logged there and does not
        // reach the test, which gets a handle to an ended routine.
        throw std::runtime_error("failure at start");
        // Not reached, but it makes the lambda a coroutine. Without it the throw would happen in
        // the plain call, before StartCoroutine is entered.
        co_return;
    };
    auto failInCondition = [](int& live) -> Coroutine {
        Token token(live);
        co_await WaitUntil([]() -> bool { throw std::logic_error("condition failure"); });
    };
    const CoroutineHandle before = stage.host->StartCoroutine(Forever(live, steps));
    const CoroutineHandle later = stage.host->StartCoroutine(failLater(live));
    const CoroutineHandle atOnce = stage.host->StartCoroutine(failAtOnce(live));
    const CoroutineHandle condition = stage.host->StartCoroutine(failInCondition(live));
    // Started after the failing routines, as "before" was started ahead of them, so neighbours on
    // both sides are checked. Two routines over three frames give the 6 steps below.
    const CoroutineHandle after = stage.host->StartCoroutine(Forever(live, steps));
    EXPECT_FALSE(atOnce.IsRunning());
    EXPECT_EQ(capture.CountContaining(LogLevel::Exception, "failure at start"), 1u);
    stage.player.RunFrames(3);
    EXPECT_FALSE(later.IsRunning());
    EXPECT_FALSE(condition.IsRunning());
    EXPECT_EQ(capture.CountContaining(LogLevel::Exception, "later failure"), 1u);
    EXPECT_EQ(capture.CountContaining(LogLevel::Exception, "condition failure"), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Exception), 3u);
    EXPECT_TRUE(before.IsRunning());
    EXPECT_TRUE(after.IsRunning());
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(live, 2);
}

// --- lifetime of frames ---

TEST(Coroutine, FramesOfRoutinesStillWaitingAreFreedWithThePlayer) {
    // The counters and the handle are declared outside the block, so they can still be checked
    // once the stage and its player are gone.
    int live = 0;
    int steps = 0;
    CoroutineHandle handle;
    {
        Stage stage;
        handle = stage.host->StartCoroutine(Forever(live, steps));
        // Also one owned by no component, straight on the scheduler.
        stage.player.Coroutines().Start(nullptr, Forever(live, steps));
        stage.player.RunFrame();
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.IsRunning());  // a handle outlives its player
}

// Routines ending in any order, between phases or in them, leave the others as they were.
TEST(Coroutine, ManyRoutinesEndingInAnyOrderLeaveTheOthersAlone) {
    int live = 0;
    int steps = 0;
    Stage stage;
    std::vector<CoroutineHandle> kept;
    for (int i = 0; i < 1000; ++i) {
        const CoroutineHandle h = stage.host->StartCoroutine(Forever(live, steps));
        // Stops are mixed in with starts. Of 1000 routines the multiples of 3 are kept, 0 to 999,
        // which makes 334; the other 666 end at once.
        if (i % 3 == 0) {
            kept.push_back(h);
        } else {
            stage.host->StopCoroutine(h);
        }
    }
    // Every other kept one stops now, the rest during the next frame's Update.
    std::vector<CoroutineHandle> stopLater;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i % 2 == 0) {
            stage.host->StopCoroutine(kept[i]);
        } else if (i % 4 == 1) {
            stopLater.push_back(kept[i]);
        }
    }
    // The even places among the 334 kept have been stopped, so 334 / 2 = 167 are left, one step
    // each in the next frame.
    const int expectedLive = static_cast<int>(kept.size() / 2);
    EXPECT_EQ(live, expectedLive);
    EXPECT_EQ(stage.player.Coroutines().Count(), static_cast<std::size_t>(expectedLive));
    stage.player.RunFrame();
    EXPECT_EQ(steps, expectedLive);
    // Runs in Update, before the phase that resumes NextFrame, so the routines stopped here take
    // no step in this frame.
    stage.host->onUpdate = [&] {
        for (const CoroutineHandle& h : stopLater)
            stage.host->StopCoroutine(h);
    };
    stage.player.RunFrame();
    // stopLater holds places 1, 5, ... 333, which is 84 routines, so 167 - 84 = 83 remain and the
    // step count ends at 167 + 83 = 250.
    const int remaining = expectedLive - static_cast<int>(stopLater.size());
    EXPECT_EQ(steps, expectedLive + remaining);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].IsRunning(), i % 4 == 3) << i;
    EXPECT_EQ(live, remaining);
}

}  // namespace
}  // namespace engine
