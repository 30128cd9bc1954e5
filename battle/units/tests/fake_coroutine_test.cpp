// The routine host of plain objects: the first step at once, named and unnamed starts, stops by
// name and by handle, no start on an inactive host, waits for another routine (run out or
// stopped) and for the next physics step, and turning a unit at a rotation speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/fake_coroutine.h"
#include "battle/units/fake_mono.h"
#include "battle/units/tests/fighter_fixture.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using Log = std::vector<std::string>;

// The name is taken by value because the routine outlives the call that made it; a reference to
// the caller's temporary would dangle after the first wait. The log is only pointed to and must
// outlive the routine.
engine::Coroutine Step(Log* log, std::string name, float seconds) {
    log->push_back(name + " start");
    co_await engine::WaitForSeconds(seconds);
    log->push_back(name + " end");
}

engine::Coroutine AfterOther(Log* log, engine::CoroutineHandle other) {
    co_await other;
    log->push_back("after");
}

// The wait comes before the entry, so nothing is logged at the start and n entries need n physics
// steps.
engine::Coroutine PhysicsSteps(Log* log, int n) {
    for (int i = 0; i < n; ++i) {
        co_await engine::WaitForFixedUpdate();
        log->push_back("step");
    }
}

class FakeCoroutineTest : public units_test::FighterFixture {
protected:
    FakeCoroutineTest() {
        go = engine::GameObject::Create("host");
        host = go->AddComponent<FakeMono>();
    }
    engine::GameObject* go = nullptr;
    FakeMono* host = nullptr;
    Log log;
};

TEST_F(FakeCoroutineTest, TheFirstStepRunsAtOnceAndNamedStartsReplaceTheRecordWithoutStopping) {
    FakeCoroutine cm(host);
    cm.StartCoroutine("A", Step(&log, "a1", 0.1f));
    EXPECT_EQ(log, (Log{"a1 start"}));
    // The name A now refers to a2, yet a1 runs on: it logs its end within the six frames, while a2
    // with its 0.2 seconds is still waiting.
    const engine::CoroutineHandle second = cm.StartCoroutine("A", Step(&log, "a2", 0.2f));
    Frames(6);
    EXPECT_EQ(log, (Log{"a1 start", "a2 start", "a1 end"}));
    // The explicit string picks the stop by name rather than the one by handle.
    cm.StopCoroutine(std::string("A"));  // the record is the second
    EXPECT_FALSE(second.IsRunning());
    Frames(10);
    EXPECT_EQ(log.back(), "a1 end");

    const engine::CoroutineHandle h = cm.StartCoroutine(Step(&log, "b", 0.1f));
    cm.StopCoroutine(h);
    Frames(10);
    EXPECT_EQ(log.back(), "b start");
}

TEST_F(FakeCoroutineTest, EndedRoutinesDoNotGatherOnALongLivedHost) {
    FakeCoroutine cm(host);
    // Starts 1000 short routines in all. A host that kept each ended handle would hold over 1000
    // entries, far above the limit of 200 checked below.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i)
            cm.StartCoroutine(Step(&log, "s", 0.02f));
        Frames(2);
    }
    cm.StartCoroutine(Step(&log, "live", 10.0f));
    EXPECT_LT(cm.cors.size(), 200u);
    // Clearing out ended routines must not drop the one still running.
    EXPECT_TRUE(std::any_of(cm.cors.begin(), cm.cors.end(), [](const auto& h) { return h.IsRunning(); }));
}

TEST_F(FakeCoroutineTest, NothingStartsOnAnInactiveHost) {
    FakeCoroutine cm(host);
    go->SetActive(false);
    // Calling Step only builds the routine; its body runs once the host starts it. The empty log
    // therefore proves that the start was refused, and the name is not recorded either.
    const engine::CoroutineHandle h = cm.StartCoroutine("A", Step(&log, "a", 0.1f));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(cm.dic_cors.empty());
    // A missing host counts as an inactive one: the start gives back a handle that is not running.
    FakeCoroutine none(nullptr);
    EXPECT_FALSE(none.StartCoroutine(Step(&log, "b", 0.1f)).IsRunning());
    EXPECT_TRUE(log.empty());
}

TEST_F(FakeCoroutineTest, AWaitForAnotherRoutineGoesOnWhenItRunsOutOrIsStopped) {
    FakeCoroutine cm(host);
    for (bool stop : {false, true}) {
        log.clear();
        const engine::CoroutineHandle other = cm.StartCoroutine(Step(&log, "other", 0.5f));
        cm.StartCoroutine(AfterOther(&log, other));
        Frames(5);
        // A stopped routine never logs its end, but whoever waits for it must still go on, or it
        // would hang for good. Two frames are enough for that, whereas the other case has to let
        // the 0.5 seconds run out.
        if (stop) cm.StopCoroutine(other);
        Frames(stop ? 2 : 25);
        EXPECT_EQ(log, stop ? (Log{"other start", "after"}) : (Log{"other start", "other end", "after"}))
            << stop;
    }
    log.clear();
    // An empty handle has nothing to wait for, so the entry is there without a single frame
    // passing.
    cm.StartCoroutine(AfterOther(&log, engine::CoroutineHandle{}));
    EXPECT_EQ(log, (Log{"after"}));
}

TEST_F(FakeCoroutineTest, PhysicsStepWaitsGoOnOncePerStep) {
    FakeCoroutine cm(host);
    cm.StartCoroutine(PhysicsSteps(&log, 3));
    Frames(1);
    // One entry, not three: each wait takes a step of its own instead of all running through in
    // the same one.
    EXPECT_EQ(log.size(), 1u);
    Frames(5);
    EXPECT_EQ(log.size(), 3u);
    cm.StopAllCoroutines();
    EXPECT_TRUE(cm.cors.empty());
}

TEST_F(FakeCoroutineTest, ATurnFollowsTheRotationSpeedAndEndsFacingThePoint) {
    auto* unit = Unit({0, 0, 0});
    FakeCoroutine cm(host);
    const engine::CoroutineHandle slow =
        cm.StartCoroutine(FakeCoroutine::TurnTowards(unit, {10, 0, 0}, 1.0f, 1.0f));
    Frames(5);
    const float early = engine::Vector3::Angle(unit->Transform()->Forward(), {1, 0, 0});
    // The target lies at a right angle to the unit's starting direction. After five frames the
    // slow turn has begun, so the angle is below 90, but it is not yet half done.
    EXPECT_GT(early, 45.0f);
    EXPECT_LT(early, 90.0f);
    EXPECT_TRUE(slow.IsRunning());
    // Stopped before the fast turn starts, so that two routines do not turn the same unit at once.
    cm.StopCoroutine(slow);
    const engine::CoroutineHandle fast =
        cm.StartCoroutine(FakeCoroutine::TurnTowards(unit, {10, 0, 0}, 20.0f, 1.0f));
    Frames(60);
    EXPECT_FALSE(fast.IsRunning());
    EXPECT_LE(engine::Vector3::Angle(unit->Transform()->Forward(), {1, 0, 0}), 1.0f);
    // On the point: nothing to turn to.
    EXPECT_FALSE(
        cm.StartCoroutine(FakeCoroutine::TurnTowards(unit, unit->Position(), 1.0f, 1.0f)).IsRunning());
}

}  // namespace
