#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "util/bit_state.h"

namespace {

// Listeners that write "<name>:<value>" into a journal.
struct Watchers {
    std::vector<std::string> journal;
    BitState* state = nullptr;
    void One(bool v) { journal.push_back(std::string("one:") + (v ? "1" : "0")); }
    void Two(bool v) { journal.push_back(std::string("two:") + (v ? "1" : "0")); }
    void Four(bool v) { journal.push_back(std::string("four:") + (v ? "1" : "0")); }
    void Fail(bool) {
        journal.push_back("fail");
        throw std::runtime_error("listener failed");
    }
    // Unregisters Two (which comes later in the walk) while being told.
    void DropTwo(bool) {
        journal.push_back("drop");
        dropAnswer = state->UnRegsionListener(1, Cb(&Watchers::Two));
    }
    BitState::Callback Cb(void (Watchers::*fn)(bool)) { return BitState::Callback(this, fn); }
    bool dropAnswer = true;
};

using Journal = std::vector<std::string>;

TEST(BitStateTest, ListenersHearChangesOfExactlyTheirMask) {
    BitState state(15);
    Watchers w;
    state.RegsionListenerByIdx(0, w.Cb(&Watchers::One));
    state.RegsionListener(4, w.Cb(&Watchers::Four));
    state.AddStateByIdx(0);  // already set: nobody
    EXPECT_TRUE(w.journal.empty());
    state.RemoveStateByIdx(0);
    EXPECT_EQ(w.journal, Journal{"one:0"});
    state.RemoveState(12);  // bits 2 and 3: the mask-4 listener is not told
    state.AddState(12);
    EXPECT_EQ(w.journal, Journal{"one:0"});
    state.Set(4, false);
    state.Set(4, true);
    EXPECT_EQ(w.journal, (Journal{"one:0", "four:0", "four:1"}));
}

TEST(BitStateTest, BitsAndQueries) {
    BitState state;
    state.AddStateByIdx(33);  // bit 1
    EXPECT_EQ(state.Value(), 2u);
    EXPECT_TRUE(state.CheckState(1));
    EXPECT_TRUE(state[0]);  // key 0: always true
    EXPECT_TRUE(state[2]);
    EXPECT_FALSE(state[3]);  // every bit of the key must be set
    state.AddStateByIdx(-1);
    EXPECT_TRUE(state.CheckState(31));
}

TEST(BitStateTest, UnregisteringDuringANotificationIsDeferred) {
    BitState state;
    Watchers w;
    w.state = &state;
    state.RegsionListener(1, w.Cb(&Watchers::DropTwo));
    state.RegsionListener(1, w.Cb(&Watchers::Two));
    state.AddState(1);
    EXPECT_FALSE(w.dropAnswer);
    EXPECT_EQ(w.journal, (Journal{"drop", "two:1"}));  // still told in that walk
    w.journal.clear();
    state.RemoveState(1);
    EXPECT_EQ(w.journal, Journal{"drop"});
    EXPECT_FALSE(state.UnRegsionListener(1, w.Cb(&Watchers::Two)));  // already gone
    EXPECT_TRUE(state.UnRegsionListener(1, w.Cb(&Watchers::DropTwo)));
}

TEST(BitStateTest, OneCallbackMayBeRegisteredSeveralTimes) {
    BitState state;
    Watchers w;
    state.RegsionListener(8, w.Cb(&Watchers::Two));
    state.RegsionListener(8, w.Cb(&Watchers::Two));
    state.AddState(8);
    EXPECT_EQ(w.journal.size(), 2u);
    EXPECT_TRUE(state.UnRegsionListener(8, w.Cb(&Watchers::Two)));
    state.RemoveState(8);
    EXPECT_EQ(w.journal.size(), 3u);
}

TEST(BitStateTest, AThrowingListenerDoesNotStopTheOthersNorLeaveTheWalkOpen) {
    engine::LogCapture log;
    BitState state;
    Watchers w;
    state.RegsionListener(2, w.Cb(&Watchers::Fail));
    state.RegsionListener(2, w.Cb(&Watchers::Two));
    state.AddState(2);
    EXPECT_EQ(w.journal, (Journal{"fail", "two:1"}));
    EXPECT_EQ(state.Value(), 2u);
    EXPECT_TRUE(log.Contains("listener failed"));
    // Not left notifying: a removal applies at once.
    EXPECT_TRUE(state.UnRegsionListener(2, w.Cb(&Watchers::Fail)));
}

// A listener that changes the state again while being told: the inner walk does not apply the
// removals recorded by the outer one under it.
TEST(BitStateTest, NestedChangesKeepTheOuterWalkIntact) {
    BitState state;
    Watchers w;
    w.state = &state;
    struct Chain {
        BitState* state;
        Watchers* w;
        void On(bool) {
            w->journal.push_back("chain");
            state->UnRegsionListener(1, BitState::Callback(w, &Watchers::Two));
            state->AddState(4);
        }
    } chain{&state, &w};
    state.RegsionListener(1, BitState::Callback(&chain, &Chain::On));
    state.RegsionListener(1, w.Cb(&Watchers::Two));
    state.RegsionListener(4, w.Cb(&Watchers::Four));
    state.AddState(1);
    EXPECT_EQ(w.journal, (Journal{"chain", "four:1", "two:1"}));
    EXPECT_FALSE(state.UnRegsionListener(1, w.Cb(&Watchers::Two)));  // removed after the walk
}

TEST(BitStateTest, PatchHooks) {
    // A constructor's hook runs after its body; an operation's hook replaces the body.
    Rw::Patch::SlotBase* ctor = Rw::Patch::Registry::Instance().FindConstructor("BitState");
    Rw::Patch::SlotBase* add = Rw::Patch::Registry::Instance().Find("BitState", "AddState");
    ASSERT_NE(ctor, nullptr);
    ASSERT_NE(add, nullptr);
    std::uint32_t seenInCtor = 0;
    ctor->Set<void(BitState*, std::uint32_t)>(
        [&](BitState* self, std::uint32_t) { seenInCtor = self->Value(); });
    add->Set<void(BitState*, std::uint32_t)>([](BitState*, std::uint32_t) {});
    BitState state(6);
    state.AddState(1);
    ctor->Clear();
    add->Clear();
    EXPECT_EQ(seenInCtor, 6u);
    EXPECT_EQ(state.Value(), 6u);
    state.AddState(1);
    EXPECT_EQ(state.Value(), 7u);
}

}  // namespace
