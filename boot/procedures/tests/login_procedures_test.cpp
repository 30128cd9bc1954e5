/*
 * Runs each login procedure in a real procedure machine and checks when it hands over to the next.
 * The successor is registered as an Arrived under the expected name, so the machine's current
 * procedure name tells whether the step has passed. A test registers both, names the entrance,
 * starts the machine and then drives it by updates, changing the awaited condition in between. The
 * login manager and the log switches are process-wide state, which the fixture restores around
 * each test.
 */
#include "boot/procedures/login_procedures.h"

#include <gtest/gtest.h>

#include "boot/procedures/login_manager.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/base/log_switch.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;

// A preload step under the test's control. StartLoad only counts, and ready changes only when the
// test sets it, so starting and finishing can be checked apart.
class Step : public PreloadInterFace {
public:
    bool IsReady() const override { return ready; }
    void StartLoad() override { ++starts; }
    bool ready = false;
    int starts = 0;
};

class LoginChainTest : public BootTest {
protected:
    // The login manager is a singleton, so it is reset before the test as well as after; a
    // leftover IsFinish would let the login procedure pass too early.
    void SetUp() override {
        BootTest::SetUp();
        LoginManager::Instance().ResetForTests();
    }
    void TearDown() override {
        LoginManager::Instance().ResetForTests();
        // Entering the login procedure switches both of these off. Left that way, they would
        // silence the log for the tests that follow.
        engine::LogSwitch::SetConsoleEnabled(true);
        GameEntry::Base().EnableLog = true;
        BootTest::TearDown();
    }
};

TEST_F(LoginChainTest, PreloadListPassesAtTheFirstUpdateWhenAllAreReady) {
    Step a, b;
    a.ready = b.ready = true;
    auto made = std::make_unique<Vornis::ProcedurePreloadPart1_Login>();
    // The procedure receives plain pointers to steps on the test's stack. It does not own them,
    // and they have to outlive its updates.
    made->SetSteps([&] { return std::vector<PreloadInterFace*>{&a, &b}; });
    machine->RegisterProcedure(std::move(made));
    machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurePreloadBeforeLogin"));
    machine->SetEntranceProcedureName("Vornis.ProcedurePreloadPart1_Login");
    machine->StartProcedure();
    // Starting the machine starts each step once but does not move on, even though both are ready
    // already. The check for readiness belongs to the update.
    EXPECT_EQ(a.starts, 1);
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreloadPart1_Login");
    machine->Update(0.02f, 0.02f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreloadBeforeLogin");
    EXPECT_EQ(statistics->points, (std::vector<std::string>{"600010:show"}));
    ASSERT_EQ(bar->steps.size(), 2u);
    EXPECT_EQ(bar->steps[0].tip, "初始化系统环境...");
    EXPECT_EQ(bar->steps[1].tip, "初始化系统环境完成...");
    EXPECT_FALSE(bar->steps[1].add);
    EXPECT_FLOAT_EQ(bar->steps[1].value, 0.1f);
}

TEST_F(LoginChainTest, PreloadListWaitsForTheSlowestStep) {
    Step a, b;
    // Only one of the two is ready, so a procedure that passed on the first ready step would fail
    // below.
    a.ready = true;
    auto made = std::make_unique<Vornis::ProcedureEnvInit>();
    made->SetSteps([&] { return std::vector<PreloadInterFace*>{&a, &b}; });
    machine->RegisterProcedure(std::move(made));
    machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureSplash"));
    machine->SetEntranceProcedureName("Vornis.ProcedureEnvInit");
    machine->StartProcedure();
    for (int i = 0; i < 3; ++i)
        machine->Update(0.02f, 0.02f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureEnvInit");
    b.ready = true;
    machine->Update(0.02f, 0.02f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureSplash");
    // Still two entries after four updates: the bar is told at the start and at the end, not on
    // each waiting update.
    ASSERT_EQ(bar->steps.size(), 2u);
    EXPECT_EQ(bar->steps[0].tip, "初始化启动环境...");
    EXPECT_EQ(bar->steps[1].tip, "初始化启动环境结束...");
}

TEST_F(LoginChainTest, BeforeLoginPassesAtOnceWithoutAZipAndAsksTheHostOtherwise) {
    // An empty zip means the value is never set on the machine, which is a different case from a
    // stored 0.
    struct Case {
        std::optional<std::int32_t> zip;
        bool passesOnEnter;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}}) {
        // A component of its own for each case keeps the stored data and the current procedure
        // from carrying over to the next one.
        auto procedure = std::make_shared<engine::ProcedureComponent>();
        procedure->RegisterProcedure(std::make_unique<Vornis::ProcedurePreloadBeforeLogin>());
        procedure->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureLogin"));
        // The value has to be there before the start, because the procedure decides on entering
        // whether it can pass at once.
        if (c.zip) procedure->SetData("IsStartDownloadZip", *c.zip);
        procedure->SetEntranceProcedureName("Vornis.ProcedurePreloadBeforeLogin");
        procedure->StartProcedure();
        // Compares two booleans, so the same line covers both the cases that pass and the one that
        // must stay.
        EXPECT_EQ(procedure->CurrentProcedureName() == "Vornis.ProcedureLogin", c.passesOnEnter);
        if (c.passesOnEnter) {
            EXPECT_FALSE(procedure->HasData("IsStartDownloadZip"));  // removed on leave
            continue;
        }
        // No host here: it is asked at most every 0.2 s of engine time and never answers 1.
        auto* before = procedure->GetProcedure<Vornis::ProcedurePreloadBeforeLogin>();
        // The player's frames drive whichever component the stepper holds. It is pointed back at
        // the fixture's machine below, before this case's component is destroyed at the end of the
        // loop body.
        player->GetService<engine::ProcedureStepper>().Step(procedure.get());
        player->RunFrames(30);  // one second at 1/30 s
        player->GetService<engine::ProcedureStepper>().Step(machine.get());
        // One second at one check per 0.2 s gives 5. The range allows one either way, since 0.2 s
        // is six frames of 1/30 s and rounding can push a check into the next frame.
        EXPECT_GE(before->hostChecks, 4);
        EXPECT_LE(before->hostChecks, 6);
        EXPECT_EQ(procedure->CurrentProcedureName(), "Vornis.ProcedurePreloadBeforeLogin");
    }
}

TEST_F(LoginChainTest, LoginAsksTheScriptsThenTurnsTheLogOffAndWaitsForIsFinish) {
    machine->RegisterProcedure(std::make_unique<Vornis::ProcedureLogin>());
    machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurePreload"));
    machine->SetEntranceProcedureName("Vornis.ProcedureLogin");
    machine->StartProcedure();
    EXPECT_FALSE(engine::LogSwitch::ConsoleEnabled());
    EXPECT_FALSE(GameEntry::Base().EnableLog);
    EXPECT_EQ(statistics->points, (std::vector<std::string>{"230005:show"}));
    // An update without IsFinish must leave the procedure where it is; the same update passes once
    // the flag is set.
    machine->Update(0.02f, 0.02f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureLogin");
    LoginManager::Instance().IsFinish = true;
    machine->Update(0.02f, 0.02f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreload");
}

TEST_F(LoginChainTest, LoginManagerIsReadyOnceItsWindowsAreLoaded) {
    LoginManager& login = LoginManager::Instance();
    EXPECT_FALSE(login.IsReady());
    login.StartLoad();  // no window manager here: the windows count as loaded
    EXPECT_TRUE(login.IsReady());
    EXPECT_TRUE(login.isResReady);
    EXPECT_EQ(statistics->points, (std::vector<std::string>{"230004:show"}));
}

}  // namespace
