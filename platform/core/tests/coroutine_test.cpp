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

namespace engine {
namespace {

constexpr double kFrame = 0.125;  // exact in binary: sums of frames compare exactly

Player::Settings FixedFrames() {
    Player::Settings s;
    s.mode = Player::Mode::FixedDelta;
    s.fixedDeltaTime = kFrame;
    s.fixedTimestep = kFrame;  // one fixed step per frame at time scale 1
    return s;
}

// Remembers which callback ran last, so a coroutine can tell in which phase it goes on.
class Host : public MonoBehaviour {
public:
    std::string last = "none";
    std::function<void()> onStart, onFixedUpdate, onUpdate, onLateUpdate;  // each runs once

    void Start() override { RunOnce(onStart); }
    void FixedUpdate() override {
        last = "FixedUpdate";
        RunOnce(onFixedUpdate);
    }
    void Update() override {
        last = "Update";
        RunOnce(onUpdate);
    }
    void LateUpdate() override {
        last = "LateUpdate";
        RunOnce(onLateUpdate);
    }

    // "<last callback>@<frame>"
    std::string Where() const { return last + "@" + std::to_string(Time::FrameCount()); }

private:
    static void RunOnce(std::function<void()>& hook) {
        if (hook) std::exchange(hook, nullptr)();
    }
};

// A player with one host object; only one player may live at a time.
struct Stage {
    Player player{FixedFrames()};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// Counts live coroutine frames: each body that declares one holds it until its frame is freed.
struct Token {
    explicit Token(int& counter) : live(counter) { ++live; }
    ~Token() { --live; }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    int& live;
};

using Trace = std::vector<std::string>;

Coroutine Forever(int& live, int& steps) {
    Token token(live);
    for (;;) {
        co_await NextFrame();
        ++steps;
    }
}

Coroutine Frames(int frames, Trace& trace, const Host& host, std::string name) {
    trace.push_back(name + " begin " + host.Where());
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    trace.push_back(name + " end " + host.Where());
}

// --- where and when waits end ---

enum class Origin { Start, Update, LateUpdate, FixedPhase, AfterUpdatePhase, EndOfFramePhase };
enum class Await { NextFrame, EndOfFrame, FixedUpdate, UntilTrue };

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
    if (origin == Origin::FixedPhase) co_await WaitForFixedUpdate();
    if (origin == Origin::AfterUpdatePhase) co_await NextFrame();
    if (origin == Origin::EndOfFramePhase) co_await WaitForEndOfFrame();
    host.StartCoroutine(Probe(wait, host, resumedAt));
}

TEST(Coroutine, EachWaitEndsInItsPhase) {
    struct Case {
        const char* name;
        Origin origin;  // started in frame 1, from here
        Await wait;
        const char* resumedAt;
    };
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
        Stage stage;
        Host& host = *stage.host;
        std::string resumedAt = "never";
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
                host.StartCoroutine(StartInPhase(c.origin, c.wait, host, resumedAt));
        }
        stage.player.RunFrames(3);
        EXPECT_EQ(resumedAt, c.resumedAt);
    }
}

// A routine waiting again in the phase that resumed it goes on at the next such phase.
TEST(Coroutine, WaitingAgainInTheSamePhaseTakesAFrame) {
    Trace trace;
    Stage stage;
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
    stage.player.RunFrames(6);
    // The "next frame" of a fixed step is the frame after the one the step belongs to.
    EXPECT_EQ(trace, (Trace{"LateUpdate@1", "LateUpdate@2", "FixedUpdate@3", "FixedUpdate@4", "Update@5",
                            "Update@6"}));
}

struct TimedResult {
    int frames = -1;  // frames until it went on; -1: still waiting
    double realSeconds = 0.0;
};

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

TEST(Coroutine, TimedWaitsCountGameOrRealTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        float seconds;
        double realSeconds;  // until it goes on (frames of 0.125 s); -1: never
    };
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
        for (int i = 0; i < 40 && result.frames < 0; ++i)
            stage.player.RunFrame();
        if (c.realSeconds < 0) {
            EXPECT_EQ(result.frames, -1);
        } else {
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
    stage.player.RunFrames(3);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(wokeAt, "");
    EXPECT_EQ(passes, 3);
    stage.host->onUpdate = [&] { open = true; };
    stage.player.RunFrame();
    EXPECT_EQ(wokeAt, "Update@4");
    stage.host->onUpdate = [&] { open = false; };
    stage.player.RunFrames(2);
    EXPECT_EQ(wokeAt, "Update@5");
    EXPECT_EQ(passes, 6);
}

// --- nesting and awaiting other routines ---

Coroutine Child(Trace& trace, const Host& host, int& live, bool fail) {
    Token token(live);
    trace.push_back("child begin " + host.Where());
    co_await NextFrame();
    co_await NextFrame();
    if (fail) throw std::runtime_error("child failed");
    trace.push_back("child end " + host.Where());
}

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
    co_await NextFrame();
}

TEST(Coroutine, NestedCoroutineRunsAtOnceAndItsEndResumesTheParent) {
    Trace trace;
    int live = 0;
    Stage stage;
    LogCapture capture;
    const CoroutineHandle handle = stage.host->StartCoroutine(Parent(trace, *stage.host, live, false, false));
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
    EXPECT_EQ(trace, (Trace{"first begin none@0", "other begin none@0", "waiter none@0", "first end Update@1",
                            "waiter Update@1", "other end Update@2", "starter Update@2"}));
}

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
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 3);
}

void StopFromInside(Host& host, const CoroutineHandle& self, bool all) {
    if (all) {
        host.StopAllCoroutines();
    } else {
        host.StopCoroutine(self);
    }
}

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
            co_await NextFrame();
            switch (c.from) {
                case From::Body:
                    StopFromInside(host, self, c.all);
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
        const CoroutineHandle bystander = stage.host->StartCoroutine(Forever(live, steps));
        stage.player.RunFrames(3);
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
        throw std::runtime_error("failure at start");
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
    const int expectedLive = static_cast<int>(kept.size() / 2);
    EXPECT_EQ(live, expectedLive);
    EXPECT_EQ(stage.player.Coroutines().Count(), static_cast<std::size_t>(expectedLive));
    stage.player.RunFrame();
    EXPECT_EQ(steps, expectedLive);
    stage.host->onUpdate = [&] {
        for (const CoroutineHandle& h : stopLater)
            stage.host->StopCoroutine(h);
    };
    stage.player.RunFrame();
    const int remaining = expectedLive - static_cast<int>(stopLater.size());
    EXPECT_EQ(steps, expectedLive + remaining);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].IsRunning(), i % 4 == 3) << i;
    EXPECT_EQ(live, remaining);
}

// A phase with no routine waiting for what it wakes is passed over: however the other routines
// end (from their own body, in a condition, by a handle, by an escaping error, while awaiting one
// another), the lone waiter of each phase is still woken in each of its phases.
TEST(Coroutine, LoneWaitersOfEachPhaseWakeWhateverEndsTheOthers) {
    Stage stage;
    Host& host = *stage.host;
    int fixedSteps = 0;
    int frameEnds = 0;
    int joined = 0;
    auto fixed = [](int& n) -> Coroutine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++n;
        }
    };
    auto ends = [](int& n) -> Coroutine {
        for (;;) {
            co_await WaitForEndOfFrame();
            ++n;
        }
    };
    auto frames = [](int count) -> Coroutine {
        for (int i = 0; i < count; ++i)
            co_await NextFrame();
    };
    // Stops itself, then reaches a wait as an ended routine.
    CoroutineHandle selfStopped;
    auto stopsItself = [](Host& h, const CoroutineHandle& self) -> Coroutine {
        co_await WaitForFixedUpdate();
        h.StopCoroutine(self);
        co_await WaitForFixedUpdate();
        co_await WaitForEndOfFrame();
    };
    auto stopsInCondition = [](Host& h, const CoroutineHandle& self) -> Coroutine {
        co_await WaitUntil([&h, &self] {
            h.StopCoroutine(self);
            return false;
        });
    };
    auto throwsInCondition = []() -> Coroutine {
        co_await WaitWhile([]() -> bool { throw std::runtime_error("condition failed"); });
    };
    auto joins = [](CoroutineHandle other, int& n) -> Coroutine {
        co_await other;
        ++n;
        co_await WaitForEndOfFrame();
        ++n;
    };
    const CoroutineHandle stoppedByHandle = host.StartCoroutine(fixed(fixedSteps));
    selfStopped = host.StartCoroutine(stopsItself(host, selfStopped));
    CoroutineHandle conditionStopped;
    conditionStopped = host.StartCoroutine(stopsInCondition(host, conditionStopped));
    host.StartCoroutine(throwsInCondition());
    const CoroutineHandle awaited = host.StartCoroutine(frames(2));
    host.StartCoroutine(joins(awaited, joined));
    const CoroutineHandle joinerStopped = host.StartCoroutine(joins(host.StartCoroutine(frames(9)), joined));
    stage.player.RunFrame();
    host.StopCoroutine(stoppedByHandle);
    host.StopCoroutine(joinerStopped);
    EXPECT_FALSE(selfStopped.IsRunning());
    EXPECT_FALSE(conditionStopped.IsRunning());
    EXPECT_EQ(fixedSteps, 1);

    // Only the lone waiters are left (and the awaited routines): each is woken in its own phase.
    fixedSteps = 0;
    host.StartCoroutine(fixed(fixedSteps));
    host.StartCoroutine(ends(frameEnds));
    for (int frame = 1; frame <= 4; ++frame) {
        stage.player.RunFrame();
        EXPECT_EQ(fixedSteps, frame);
        EXPECT_EQ(frameEnds, frame);
    }
    EXPECT_EQ(joined, 2);  // the awaited routine ended in the second frame, its joiner then went on
    EXPECT_EQ(stage.player.Coroutines().Count(), 3u);  // the two lone waiters and the 9-frame one
}

// Timed waits end in the same frames whether or not other routines make every phase walk the list
// (a routine going on each frame does): the walks passed over before the earliest timed end miss
// none, including the waits begun by routines resumed, started or stopped in between.
TEST(Coroutine, TimedWaitsEndInTheSameFramesWithOrWithoutRoutinesDueEveryFrame) {
    struct Timed {
        static Coroutine Run(Host& host, Trace& trace, int id, int rounds) {
            for (int round = 0; round < rounds; ++round) {
                // Waits of 0 to 6 frames, some a little past a frame's end, one below zero.
                const int frames = (id * 7 + round * 3) % 7;
                const float extra = (id + round) % 3 == 0 ? 0.01f : 0.0f;
                co_await WaitForSeconds(id == 5 && round == 1 ? -1.0f
                                                              : static_cast<float>(frames * kFrame) + extra);
                trace.push_back(std::to_string(id) + "." + std::to_string(round) + " " + host.Where());
                // Some start a shorter one from inside the walk.
                if (id % 4 == 1 && round == 0) host.StartCoroutine(Run(host, trace, id + 10, 2));
            }
        }
    };
    const auto scenario = [](bool ticking) {
        // Declared before the stage: its teardown ends the routines, which still touch them.
        Trace trace;
        int live = 0;
        int steps = 0;
        Stage stage;
        Host& host = *stage.host;
        if (ticking) host.StartCoroutine(Forever(live, steps));
        std::vector<CoroutineHandle> handles;
        for (int id = 0; id < 8; ++id)
            handles.push_back(host.StartCoroutine(Timed::Run(host, trace, id, 4)));
        host.onUpdate = [&] { host.StopCoroutine(handles[3]); };  // frame 1, before any timed end
        for (int frame = 0; frame < 30; ++frame) {
            if (frame == 6) host.StartCoroutine(Timed::Run(host, trace, 20, 3));
            stage.player.RunFrame();
        }
        return trace;
    };
    const Trace alone = scenario(false);
    EXPECT_EQ(alone, scenario(true));
    EXPECT_GT(alone.size(), 30u);
}

// Routines awaiting another go on in the same phases whether or not other routines make every phase
// walk the list, however the awaited one ends: by its own wait in a walk (before or after its waiter
// in the list), stopped from a FixedUpdate, an Update or a LateUpdate, by another routine in a walk,
// with its component, and for a waiter started in the walk that ends what it awaits.
TEST(Coroutine, AwaitersGoOnInTheSamePhasesWithOrWithoutRoutinesDueInEveryPhase) {
    struct Routines {
        static Coroutine Timed(float seconds) { co_await WaitForSeconds(seconds); }
        // Awaits `other` (after half a frame when asked), then waits one more frame.
        static Coroutine Join(const CoroutineHandle& other, Trace& trace, const Host& host, std::string name,
                              bool later = true) {
            if (later) co_await WaitForSeconds(static_cast<float>(kFrame / 2));
            co_await other;
            trace.push_back(name + " " + host.Where());
            co_await WaitForSeconds(static_cast<float>(kFrame));
            trace.push_back(name + " again " + host.Where());
        }
        static Coroutine StopAfter(Host& host, const CoroutineHandle& target, float seconds) {
            co_await WaitForSeconds(seconds);
            host.StopCoroutine(target);
        }
        static Coroutine StartJoinerAfter(Host& host, const CoroutineHandle& target, Trace& trace) {
            co_await WaitForSeconds(static_cast<float>(3 * kFrame));
            host.StartCoroutine(Join(target, trace, host, "joined in walk", false));
        }
    };
    const auto scenario = [](bool ticking) {
        // Declared before the stage: its teardown ends the routines, which still touch them.
        Trace trace;
        std::vector<CoroutineHandle> awaited(8);
        int live = 0;
        int steps = 0;
        Stage stage;
        Host& host = *stage.host;
        Host& other = *GameObject::Create("other")->AddComponent<Host>();
        if (ticking) {
            host.StartCoroutine(Forever(live, steps));
            host.StartCoroutine([]() -> Coroutine {
                for (;;)
                    co_await WaitForFixedUpdate();
            }());
            host.StartCoroutine([]() -> Coroutine {
                for (;;)
                    co_await WaitForEndOfFrame();
            }());
        }
        const std::vector<std::string> names{
            "own end, waiter first", "fixed stop",           "update stop", "late stop", "walk stop",
            "component gone",        "own end, waiter after"};
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            host.StartCoroutine(Routines::Join(awaited[i], trace, host, names[i]));
        const float forever = 100.0f;
        awaited[0] = host.StartCoroutine(Routines::Timed(static_cast<float>(3 * kFrame)));
        awaited[1] = host.StartCoroutine(Routines::Timed(forever));
        awaited[2] = host.StartCoroutine(Routines::Timed(forever));
        awaited[3] = host.StartCoroutine(Routines::Timed(forever));
        awaited[4] = host.StartCoroutine(Routines::Timed(forever));
        awaited[5] = other.StartCoroutine(Routines::Timed(forever));
        awaited[6] = host.StartCoroutine(Routines::Timed(static_cast<float>(4 * kFrame)));
        host.StartCoroutine(Routines::Join(awaited[6], trace, host, names[6]));
        host.StartCoroutine(Routines::StopAfter(host, awaited[4], static_cast<float>(5 * kFrame)));
        // Its joiner is started in the walk that then ends the routine it awaits (listed later).
        host.StartCoroutine(Routines::StartJoinerAfter(host, awaited[7], trace));
        awaited[7] = host.StartCoroutine(Routines::Timed(static_cast<float>(3 * kFrame)));
        for (int frame = 0; frame < 12; ++frame) {
            if (frame == 2) host.onFixedUpdate = [&] { host.StopCoroutine(awaited[1]); };
            if (frame == 5) host.onUpdate = [&] { host.StopCoroutine(awaited[2]); };
            if (frame == 7) host.onLateUpdate = [&] { host.StopCoroutine(awaited[3]); };
            if (frame == 8) host.onUpdate = [&] { Object::Destroy(other.GetGameObject()); };
            stage.player.RunFrame();
        }
        return trace;
    };
    const Trace alone = scenario(false);
    EXPECT_EQ(alone, scenario(true));
    EXPECT_EQ(alone.size(), 16u);
}

}  // namespace
}  // namespace engine
