/*
 * Pins down the state machines' behaviour by the order of callbacks their states receive. The
 * recording states append a line per callback to one journal, small machines register those states
 * in AddStates(), and the tests drive a machine and compare the lines written since the last
 * Take(). Plain machines have to be initialised by the test, while HeroFSM initialises itself on
 * construction. The later tests cover typed lookups, errors raised inside a change and a state
 * that is itself a machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/fsm/bfsm.h"
#include "foundation/fsm/bh_state.h"
#include "foundation/fsm/mono_fsm.h"
#include "platform/core/player.h"

namespace {

// Every state writes "<name>.<operation>" into one shared journal.
std::vector<std::string>& Journal() {
    // Lives as long as the test program, so lines left by one test would reach the next without
    // the clearing in SetUp().
    static std::vector<std::string> journal;
    return journal;
}

// The argument is the number StateValue() reports. The name in the journal comes from StateName(),
// which yields the concrete class, so derived states need no body.
template <int Value>
class Recorded : public BState {
public:
    int StateValue() const override { return Value; }
    void Initialize() override {
        BState::Initialize();
        Note("Initialize");
    }
    void Enter() override { Note("Enter"); }
    void Execute() override { Note("Execute"); }
    void Exit() override { Note("Exit"); }
    void ManualExecute() override { Note("ManualExecute"); }
    void PhysicsExecute() override { Note("PhysicsExecute"); }

protected:
    void Note(const char* op) { Journal().push_back(StateName() + "." + op); }
};

class IdleState : public Recorded<0> {};
class AttackState : public Recorded<1> {};
class TrackState : public Recorded<2> {};
class WinState : public Recorded<3> {};
class DiedState : public Recorded<4> {};
// Inherits the value 1 and casts to AttackState, which lets TypedQueries tell exact-class checks
// from cast-based ones.
class FastAttackState : public AttackState {};

class HeroFSM : public MonoFSM {
public:
    // Virtual calls made here resolve to HeroFSM, so its AddStates() runs; an AddStates()
    // overridden in a class derived from HeroFSM would not be reached from this constructor.
    HeroFSM() { Initialize(); }
    void AddStates() override {
        AddState<IdleState>();
        AddState<AttackState>();
        AddState<TrackState>();
        AddState<WinState>();
        AddState<DiedState>();
        SetInitialState<IdleState>();
        // Starts the tick before any state is current, so nothing is journalled here; the one
        // ManualExecute after construction comes from the start that ends Initialize().
        SetUpdateFrequency(0.5f);
    }
};

class PlainFSM : public BFSM {
public:
    void AddStates() override {
        AddState<IdleState>();
        AddState<AttackState>();
        SetInitialState<IdleState>();
    }
};

class NoInitialFSM : public BFSM {
public:
    void AddStates() override { AddState<IdleState>(); }
};

class FsmTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    // Copies and empties the journal, so a bare Take() discards set-up lines and the next one
    // returns just what followed.
    static std::vector<std::string> Take() {
        auto lines = Journal();
        Journal().clear();
        return lines;
    }
};

TEST_F(FsmTest, HeroMachineAfterConstruction) {
    HeroFSM fsm;
    std::vector<std::string> order;
    for (const auto& [type, state] : fsm.States())
        order.push_back(state->StateName());
    EXPECT_EQ(order,
              (std::vector<std::string>{"IdleState", "AttackState", "TrackState", "WinState", "DiedState"}));
    EXPECT_EQ(fsm.MachineName(), "HeroFSM");
    EXPECT_TRUE(fsm.IsCurrentState<IdleState>());
    auto journal = Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "IdleState.Enter"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "IdleState.ManualExecute"), 1);
    // Binding: every state sees the wrapper as its machine, entering comes after all initialisations.
    EXPECT_EQ(journal.back(), "IdleState.ManualExecute");
    EXPECT_EQ(journal[journal.size() - 2], "IdleState.Enter");
    for (const auto& [type, state] : fsm.States()) {
        EXPECT_EQ(state->Machine(), &fsm);
        EXPECT_EQ(state->SuperMachine(), &fsm);
        EXPECT_EQ(state->GetMachine<HeroFSM>(), &fsm);
    }
}

TEST_F(FsmTest, MissingInitialStateNamesTheMachine) {
    NoInitialFSM fsm;
    try {
        fsm.Initialize();
        FAIL() << "no error";
    } catch (const StateMachineException& error) {
        EXPECT_STREQ(error.what(),
                     "\nNoInitialFSMInitial state not specified.\tSpecify the initial state inside the "
                     "AddStates()!!!\n");
    }
    EXPECT_TRUE(Take().empty());  // nothing initialised, nothing entered
}

TEST_F(FsmTest, MonoChangeToUnknownClassDoesNothing) {
    HeroFSM fsm;
    fsm.RemoveState<WinState>();
    Take();
    fsm.ChangeState<WinState>();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(fsm.IsCurrentState<IdleState>());
}

TEST_F(FsmTest, PlainChangeToUnknownClassLeavesNoCurrentState) {
    PlainFSM fsm;
    fsm.Initialize();
    Take();
    // The old state is exited and stored as previous before the missing target matters, so the
    // machine ends with no current state. MonoFSM returns before any of that.
    fsm.ChangeState<WinState>();
    EXPECT_EQ(Take(), std::vector<std::string>{"IdleState.Exit"});
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_TRUE(fsm.IsPreviousState<IdleState>());
}

TEST_F(FsmTest, ChangeToCurrentClassExitsAndEnters) {
    PlainFSM fsm;
    fsm.Initialize();
    Take();
    // There is no shortcut for the class already current: the same object is exited, entered again
    // and ends up as both previous and current.
    fsm.ChangeState<IdleState>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"IdleState.Exit", "IdleState.Enter"}));
    EXPECT_EQ(fsm.PreviousState(), fsm.CurrentState());
}

TEST_F(FsmTest, GoToPreviousState) {
    PlainFSM fsm;
    fsm.Initialize();
    fsm.ChangeState<AttackState>();
    Take();
    // Works as an ordinary change, so previous and current trade places: going from Attack to Idle
    // leaves Attack as the previous state.
    fsm.GoToPreviousState();
    EXPECT_EQ(Take(), (std::vector<std::string>{"AttackState.Exit", "IdleState.Enter"}));
    EXPECT_TRUE(fsm.IsCurrentState<IdleState>());
    EXPECT_TRUE(fsm.IsPreviousState<AttackState>());
}

TEST_F(FsmTest, ManualTickStartAndStop) {
    HeroFSM fsm;
    fsm.StopManualExecute();
    fsm.SetManualUpdateFrequency(0.0f);
    Take();
    fsm.SetUpdateFrequency(0.0f);  // a stopped machine stays stopped
    fsm.Update();
    EXPECT_EQ(Take(), std::vector<std::string>{"IdleState.Execute"});

    fsm.SetManualUpdateFrequency(0.5f);
    fsm.StopManualExecute();
    // Starting runs one tick at once without Update(); stopping and setting the interval journal
    // nothing.
    fsm.StartManualExecute();
    EXPECT_EQ(Take(), std::vector<std::string>{"IdleState.ManualExecute"});
}

TEST_F(FsmTest, ManualTickFollowsTheFrameClock) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.2f;
    engine::Player player(settings);
    HeroFSM fsm;  // interval 0.5 s: countdown 0.5
    Take();
    std::vector<int> tickFrames;
    // Frame 4 fires and resets the countdown to 0.5 without subtracting, frames 5 to 7 bring it to
    // about -0.1, and frame 8 fires again.
    for (int frame = 1; frame <= 8; ++frame) {
        player.RunFrame();
        fsm.Update();
        for (const auto& line : Take()) {
            if (line == "IdleState.ManualExecute") tickFrames.push_back(frame);
        }
    }
    // 0.5 -> 0.3 -> 0.1 -> -0.1, then the tick on the next frame; the countdown restarts at 0.5.
    EXPECT_EQ(tickFrames, (std::vector<int>{4, 8}));
}

TEST_F(FsmTest, DestroyEmptiesTheTableWithoutExit) {
    HeroFSM fsm;
    Take();
    fsm.Destroy();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(fsm.States().empty());
    // The table is empty but the machine still holds its current state, which is why the class
    // check below succeeds.
    ASSERT_NE(fsm.CurrentState(), nullptr);
    EXPECT_TRUE(fsm.IsCurrentState<IdleState>());
}

TEST_F(FsmTest, TypedQueries) {
    PlainFSM fsm;
    fsm.Initialize();
    fsm.AddState<FastAttackState>();
    // GetStates matches by cast and follows the table order, so the subclass is listed too;
    // GetState looks up the exact class.
    auto attacks = fsm.GetStates<AttackState>();
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[0], fsm.GetState<AttackState>());
    EXPECT_EQ(attacks[1], fsm.GetState<FastAttackState>());
    EXPECT_TRUE(fsm.GetStates<WinState>().empty());

    // A state added after initialisation is neither bound nor initialised.
    EXPECT_EQ(fsm.GetState<FastAttackState>()->Machine(), nullptr);
    EXPECT_EQ(fsm.GetState<FastAttackState>()->SuperMachine(), &fsm);

    EXPECT_NE(fsm.GetCurrentState<IdleState>(), nullptr);
    EXPECT_THROW(fsm.GetCurrentState<AttackState>(), std::bad_cast);
    EXPECT_EQ(fsm.GetPreviousState<IdleState>(), nullptr);
    EXPECT_THROW(fsm.GetState<WinState>(), StateNotFoundException);
    EXPECT_THROW(fsm.SetCurrentState<WinState>(), StateNotFoundException);
    EXPECT_THROW(fsm.SetInitialState<WinState>(), StateNotFoundException);

    // Exact class only: a subclass does not count as the current class.
    fsm.ChangeState<FastAttackState>();
    EXPECT_FALSE(fsm.IsCurrentState<AttackState>());
    // The cast accepts the subclass where the exact comparison above rejects it.
    EXPECT_NE(fsm.GetCurrentState<AttackState>(), nullptr);
}

// A state whose Enter looks up a state the machine does not hold.
class LookupState : public Recorded<9> {
public:
    void Enter() override { Machine()->GetState<WinState>(); }
};

class LookupFSM : public BFSM {
public:
    void AddStates() override {
        AddState<IdleState>();
        AddState<LookupState>();
        SetInitialState<IdleState>();
    }
};

TEST_F(FsmTest, NotFoundInsideAChangeNamesBothClasses) {
    LookupFSM fsm;
    fsm.Initialize();
    try {
        // LookupState itself is registered; the failed lookup happens in its Enter(), and the
        // error leaving ChangeState() carries the entered class and the missing key.
        fsm.ChangeState<LookupState>();
        FAIL() << "no error";
    } catch (const StateMachineException& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "\nLookupFSMLookupState could not be found in the state machineThe given key 'WinState' was "
            "not present in the dictionary.");
    }
}

// A hierarchical state with two inner states.
class InnerA : public Recorded<10> {};
class InnerB : public Recorded<11> {};
// A state to its outer machine and a machine to InnerA and InnerB. It writes no journal lines of
// its own, so the expected list shows just the inner states for it.
class Nested : public BHState {
public:
    void AddStates() override {
        AddState<InnerA>();
        AddState<InnerB>();
        SetInitialState<InnerA>();
    }
};

class NestedFSM : public BFSM {
public:
    void AddStates() override {
        AddState<IdleState>();
        AddState<Nested>();
        SetInitialState<IdleState>();
    }
};

TEST_F(FsmTest, HierarchicalStateRunsItsInnerMachine) {
    NestedFSM fsm;
    fsm.Initialize();
    auto* nested = fsm.GetState<Nested>();
    EXPECT_EQ(nested->StateValue(), -1);
    EXPECT_EQ(nested->StateName(), "Nested");
    EXPECT_EQ(nested->MachineName(), "Nested");
    EXPECT_EQ(nested->GetState<InnerA>()->Machine(), nested);
    // Machine() is the nearest owner, SuperMachine() the outermost one.
    EXPECT_EQ(nested->GetState<InnerA>()->SuperMachine(), &fsm);
    Take();

    fsm.ChangeState<Nested>();
    nested->ChangeState<InnerB>();
    fsm.OnExecute();
    // Leaving Nested exits its current inner state, InnerB, before IdleState is entered.
    fsm.ChangeState<IdleState>();
    fsm.ChangeState<Nested>();  // entering again starts from the inner initial state
    EXPECT_EQ(Take(), (std::vector<std::string>{"IdleState.Exit", "InnerA.Enter", "InnerA.Exit",
                                                "InnerB.Enter", "InnerB.Execute", "InnerB.Exit",
                                                "IdleState.Enter", "IdleState.Exit", "InnerA.Enter"}));
}

}  // namespace
