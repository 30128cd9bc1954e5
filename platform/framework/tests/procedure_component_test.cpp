/*
 * Drives a ProcedureComponent with recording procedures and compares the order of their steps.
 * Each Recorder writes its steps into the fixture's journal and, through its public fields, can
 * change the machine from OnEnter or OnUpdate, or throw. CapturedErrors collects error log lines
 * from its construction on, so the tests make it just before the calls whose errors they count.
 */
#include "platform/framework/procedure_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace {

using engine::ProcedureBase;
using engine::ProcedureComponent;

// Records every step it sees into a shared journal.
class Recorder : public ProcedureBase {
public:
    Recorder(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    std::string TypeName() const override { return m_name; }
    void OnInit(ProcedureComponent&) override { m_journal.push_back("init " + m_name); }
    void OnEnter(ProcedureComponent& owner) override {
        // Written before the change, so a nested change reads as enter, leave, enter.
        m_journal.push_back("enter " + m_name);
        if (!enterTo.empty()) owner.ChangeState(enterTo);
    }
    void OnUpdate(ProcedureComponent& owner, float, float) override {
        // Written before the throw, so a failing update is still counted; a throw also skips the
        // change to updateTo.
        m_journal.push_back("update " + m_name);
        if (throwOnUpdate) throw std::runtime_error("boom");
        if (!updateTo.empty()) owner.ChangeState(updateTo);
    }
    void OnLeave(ProcedureComponent&, bool isShutdown) override {
        m_journal.push_back((isShutdown ? "shutdown " : "leave ") + m_name);
    }

    std::string enterTo;
    std::string updateTo;
    bool throwOnUpdate = false;

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// A type of its own, because lookup by type compares exact types and the other procedures here are
// plain Recorders.
class Second : public Recorder {
public:
    explicit Second(std::vector<std::string>& journal) : Recorder("Test.Second", journal) {}
};

struct CapturedErrors {
    CapturedErrors() {
        // The listener captures this, so the destructor has to remove it and the object must stay
        // where it was made.
        id = engine::LogSink::AddListener(engine::Unowned([this](const engine::LogMessage& m) {
            if (m.level == engine::LogLevel::Error) lines.emplace_back(m.text);
        }));
    }
    ~CapturedErrors() { engine::LogSink::RemoveListener(id); }
    std::uint64_t id = 0;
    std::vector<std::string> lines;
};

class ProcedureComponentTest : public ::testing::Test {
protected:
    Recorder& Add(const std::string& name) {
        auto made = std::make_unique<Recorder>(name, journal);
        // Taken before the move; moving the unique_ptr leaves the object in place, so the
        // reference holds while the machine lives.
        Recorder& ref = *made;
        EXPECT_TRUE(machine.RegisterProcedure(std::move(made)));
        return ref;
    }

    // Declared before machine and so destroyed after it: the machine's destructor shuts down the
    // current recorder, which still writes its line here.
    std::vector<std::string> journal;
    ProcedureComponent machine;
};

TEST_F(ProcedureComponentTest, EntranceByNameThenChangesFromEnterAndUpdate) {
    Recorder& a = Add("Test.A");
    Recorder& b = Add("Test.B");
    Add("Test.C");
    a.enterTo = "Test.B";
    b.updateTo = "Test.C";
    std::vector<std::string> changes;
    // The machine outlives changes, but its destructor does not call the listener, so the captured
    // reference is not used after the test body.
    machine.SetChangeListener(
        [&](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });
    machine.SetEntranceProcedureName("Test.A");
    ASSERT_TRUE(machine.StartProcedure());
    // StartProcedure has already gone through Test.A into Test.B; this update takes the machine to
    // Test.C and the next one steps it there.
    machine.Update(0.1f, 0.1f);
    machine.Update(0.1f, 0.1f);
    EXPECT_EQ(machine.CurrentProcedureName(), "Test.C");
    const std::vector<std::string> expected{"init Test.A",  "init Test.B",  "init Test.C",   "enter Test.A",
                                            "leave Test.A", "enter Test.B", "update Test.B", "leave Test.B",
                                            "enter Test.C", "update Test.C"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(changes, (std::vector<std::string>{">Test.A", "Test.A>Test.B", "Test.B>Test.C"}));
}

TEST_F(ProcedureComponentTest, ChangeToUnregisteredIsLoggedAndCurrentStays) {
    Recorder& a = Add("Test.A");
    a.updateTo = "Test.Missing";
    machine.SetEntranceProcedureName("Test.A");
    machine.StartProcedure();
    CapturedErrors errors;
    machine.Update(0.1f, 0.1f);
    EXPECT_EQ(machine.CurrentProcedureName(), "Test.A");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Test.Missing"), std::string::npos);
    // Second is not registered, so this falls back to a change by type name, which logs another
    // error; hence the count is checked first.
    EXPECT_FALSE(machine.ChangeState<Second>());
    EXPECT_EQ(machine.CurrentProcedure(), &a);
}

TEST_F(ProcedureComponentTest, ChangeByTypeAndDuplicateNameRefused) {
    Add("Test.A");
    ASSERT_TRUE(machine.RegisterProcedure(std::make_unique<Second>(journal)));
    CapturedErrors errors;
    EXPECT_FALSE(machine.RegisterProcedure(std::make_unique<Recorder>("Test.A", journal)));
    EXPECT_EQ(errors.lines.size(), 1u);
    machine.SetEntranceProcedureName("Test.A");
    machine.StartProcedure();
    EXPECT_TRUE(machine.ChangeState<Second>());
    EXPECT_EQ(machine.CurrentProcedure(), machine.GetProcedure<Second>());
    EXPECT_FALSE(machine.StartProcedure());  // running already
}

TEST_F(ProcedureComponentTest, ThrowingStepIsLoggedAndTheMachineGoesOn) {
    Recorder& a = Add("Test.A");
    a.throwOnUpdate = true;
    machine.SetEntranceProcedureName("Test.A");
    machine.StartProcedure();
    CapturedErrors errors;
    machine.Update(0.1f, 0.1f);
    machine.Update(0.1f, 0.1f);
    // Each failing update logs once and leaves Test.A current, so the second update reaches it
    // again.
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update Test.A"), 2);
    machine.Shutdown();
    EXPECT_EQ(journal.back(), "shutdown Test.A");
    EXPECT_EQ(machine.CurrentProcedure(), nullptr);
}

TEST_F(ProcedureComponentTest, MissingEntranceIsRefused) {
    Add("Test.A");
    machine.SetEntranceProcedureName("Test.Nope");
    CapturedErrors errors;
    EXPECT_FALSE(machine.StartProcedure());
    EXPECT_EQ(machine.CurrentProcedure(), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(ProcedureComponentTest, StepperRunsOneStepAFrameWithTheFramesTime) {
    Add("Test.A");
    machine.SetEntranceProcedureName("Test.A");
    machine.StartProcedure();
    engine::Player player;
    player.GetService<engine::ProcedureStepper>().Step(&machine);
    player.RunFrames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update Test.A"), 3);
    // Three frames of 1/30 second make 0.1; the tolerance covers the rounding of the float sum.
    EXPECT_NEAR(machine.CurrentProcedureTime(), 3.0f / 30.0f, 1e-5f);
    player.GetService<engine::ProcedureStepper>().Step(nullptr);
}

}  // namespace
