/*
 * Pins the order in which EventFunc keeps and calls its actions: higher positive priorities first,
 * equals as they were registered, zero or below at the end. Listeners append a letter to one
 * journal, so a single string shows the whole calling order. Registering an equal delegate again
 * reuses its entry, and both Invoke and GetActions work on snapshots.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/event_func.h"
#include "platform/base/debug_log.h"

namespace {

using Action = Delegate<void()>;
using Rw::Logic::EventFunc;

// Listeners A..F that write their name into the journal of the test that owns them.
struct Listeners {
    std::string journal;
    void A() { journal += 'A'; }
    void B() { journal += 'B'; }
    void C() { journal += 'C'; }
    void D() { journal += 'D'; }
    void E() { journal += 'E'; }
    void F() { journal += 'F'; }
    void Throw() {
        // The mark is written before the throw, so the journal shows that this listener was
        // reached.
        journal += '!';
        throw std::runtime_error("listener failed");
    }
    // Two delegates made here for the same member of the same object are equal, which lets Remove
    // and a second Regist find an entry without the first delegate being kept.
    Action Of(void (Listeners::*fn)()) { return Action(this, fn); }
};

class EventFuncTest : public ::testing::Test {
protected:
    // Names of the listed actions, in list order.
    std::string Order() {
        // Cleared first so the result covers this pass alone. The listeners really run, so a
        // listed Throw throws here too.
        l.journal.clear();
        events.Invoke([](const Action& a) { a(); });
        return l.journal;
    }
    // Gives CABFDE: C has 10, A and B share 5, F has 3, and D (0) and E (-1) follow in order of
    // arrival.
    void RegistStandard() {
        events.Regist(l.Of(&Listeners::A), 5);
        events.Regist(l.Of(&Listeners::B), 5);
        events.Regist(l.Of(&Listeners::C), 10);
        events.Regist(l.Of(&Listeners::D), 0);
        events.Regist(l.Of(&Listeners::E), -1);
        events.Regist(l.Of(&Listeners::F), 3);
    }

    Listeners l;
    EventFunc<Action> events;
};

TEST_F(EventFuncTest, HigherPrioritiesFirstThenZeroOrBelowInRegistrationOrder) {
    RegistStandard();
    EXPECT_EQ(Order(), "CABFDE");
}

TEST_F(EventFuncTest, RegisteringAgain) {
    struct Case {
        const char* name;
        void (Listeners::*fn)();
        int priority;
        const char* order;
    };
    // Moving C from 10 to 5 puts it behind A and B: ABCFDE. Moving D from 0 to -5 takes it from
    // before E to the very end: CABFED.
    const Case cases[] = {
        {"same priority keeps its place", &Listeners::A, 5, "CABFDE"},
        {"new priority goes behind its equals", &Listeners::C, 5, "ABCFDE"},
        {"raised above all", &Listeners::F, 20, "FCABDE"},
        {"zero or below is appended whatever its value", &Listeners::D, -5, "CABFED"},
        {"positive to zero is appended", &Listeners::C, 0, "ABFDEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the moves of earlier rows would carry over into this one.
        events.Clear();
        RegistStandard();
        events.Regist(l.Of(c.fn), c.priority);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(events.list.size(), 6u);
    }
}

TEST_F(EventFuncTest, MinusFiveRegisteredBeforeZeroStaysBeforeIt) {
    events.Regist(l.Of(&Listeners::A), -5);
    events.Regist(l.Of(&Listeners::B), 0);
    EXPECT_EQ(Order(), "AB");
}

TEST_F(EventFuncTest, RemoveFindsTheEqualDelegate) {
    RegistStandard();
    EXPECT_TRUE(events.Remove(Action(&l, &Listeners::B)));
    EXPECT_FALSE(events.Remove(Action(&l, &Listeners::B)));
    Listeners other;
    EXPECT_FALSE(events.Remove(other.Of(&Listeners::A)));  // same function, other target
    EXPECT_EQ(Order(), "CAFDE");
}

TEST_F(EventFuncTest, SnapshotsAreNotChangedByLaterRegistrations) {
    RegistStandard();
    const std::vector<Action> snapshot = events.GetActions();
    events.Remove(l.Of(&Listeners::C));
    events.Regist(l.Of(&Listeners::C), -3);
    ASSERT_EQ(snapshot.size(), 6u);
    // C was removed and now stands last in the live list, but the copy still has it in front.
    EXPECT_EQ(snapshot.front(), l.Of(&Listeners::C));
}

TEST_F(EventFuncTest, ListenersMayChangeTheListWhileItIsCalled) {
    RegistStandard();
    l.journal.clear();
    events.Invoke([&](const Action& a) {
        a();
        // C runs first, so both changes happen while five listeners are still to come: A is called
        // all the same and Throw is not.
        if (a == l.Of(&Listeners::C)) {
            events.Remove(l.Of(&Listeners::A));
            events.Regist(l.Of(&Listeners::Throw), 100);
        }
    });
    EXPECT_EQ(l.journal, "CABFDE");  // the snapshot taken before the call
    l.journal.clear();
    engine::LogCapture capture;
    // The next pass sees the changes: Throw leads with priority 100 and A is gone.
    EXPECT_EQ(Order(), "!CBFDE");
}

// A throwing listener is logged and the others still run; nothing stays half-walked, so the
// next call sees the whole list again.
TEST_F(EventFuncTest, AThrowingListenerDoesNotStopTheOthers) {
    events.Regist(l.Of(&Listeners::A), 5);
    events.Regist(l.Of(&Listeners::Throw), 4);
    events.Regist(l.Of(&Listeners::B), 3);
    engine::LogCapture capture;
    EXPECT_EQ(Order(), "A!B");
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Exception, "listener failed"), 1u);
    EXPECT_EQ(Order(), "A!B");
    EXPECT_EQ(events.list.size(), 3u);
}

TEST_F(EventFuncTest, InvokeWithoutActionDoesNothingAndClearEmpties) {
    RegistStandard();
    // An empty callback is accepted and calls none of the six listed actions.
    events.Invoke(nullptr);
    events.Clear();
    EXPECT_TRUE(events.GetActions().empty());
    EXPECT_EQ(Order(), "");
}

}  // namespace
