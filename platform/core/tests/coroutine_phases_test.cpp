#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/core/tests/coroutine_fixture.h"

// Phases passed over: whatever a walk of the routines would resume, it still does.

namespace engine {
namespace {

using namespace coroutine_test;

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
