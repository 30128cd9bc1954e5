// The world-map login, the waiting state, the template preload, the main procedure and the reload.
#include "boot/update/main_procedures.h"

#include <gtest/gtest.h>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/res_loading.h"
#include "boot/update/resource_download_manager.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;

// Runs the procedures that follow the resource update on one machine and checks which state each
// flag, resource mode or player kind leads to. A change listener records the states entered, while
// statistics points and captured log lines show what happened on the way. Download states are
// registered as Arrived under their names, so a path ends there. The timer service, the resource
// component and the patch registry are shared beyond a single test, so what a test sets in them is
// put back.
class MainProceduresTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureWorldMapLogin>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureWaitState>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureWaitResourcePreLoad>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureMain>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureLoading>());
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureWaitDownLoad"));
        // Records each state as it is entered, the entrance included, so path begins with the name
        // given to Start.
        machine->SetChangeListener([this](const std::string&, const std::string& to) { path.push_back(to); });
        screen = engine::GameObject::Create("ResLoading")->AddComponent<ResLoading>();
        timers = TimerService::Inst();
        timers->SetWorldMapLoginSuccess(false);
    }
    void TearDown() override {
        // The login flag lives in the shared timer service; left true, it would let a later login
        // through at once.
        timers->SetWorldMapLoginSuccess(false);
        GameEntry::SetResource(nullptr);
        BootTest::TearDown();
    }
    void Start(const char* name) {
        // The entrance is set anew each time, so a test can call Start again with another state
        // after Shutdown.
        machine->SetEntranceProcedureName(name);
        machine->StartProcedure();
    }
    std::vector<std::string> path;
    ResLoading* screen = nullptr;
    TimerService* timers = nullptr;
    engine::test::ScratchDir folder;
};

TEST_F(MainProceduresTest, TheWorldMapLoginSaysItFailedEveryTenSecondsUntilTheFlag) {
    engine::LogCapture log;
    Start("Vornis.ProcedureWorldMapLogin");
    EXPECT_TRUE(log.Contains("SeverConnet.StartTcpConnet is null")) << "no scripts in this test";
    // Ten seconds are 300 frames here. Stopping at 299 and then at 301 brackets the first message
    // without depending on how the float sum rounds at the boundary.
    player->RunFrames(299);
    EXPECT_EQ(log.CountContaining("大地图登录失败！"), 0u);
    player->RunFrames(2);
    EXPECT_EQ(log.CountContaining("大地图登录失败！"), 1u);
    // This ends at frame 601, just past the second message at about 600, so the timer must start
    // over after each one.
    player->RunFrames(300);
    EXPECT_EQ(log.CountContaining("大地图登录失败！"), 2u);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureWorldMapLogin");
    timers->SetWorldMapLoginSuccess(true);
    // Not updating while playing: straight to the template preload, then the main procedure.
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedureMain"; }));
    EXPECT_EQ(path,
              (std::vector<std::string>{"Vornis.ProcedureWorldMapLogin",
                                        "Vornis.ProcedureWaitResourcePreLoad", "Vornis.ProcedureMain"}));
    EXPECT_TRUE(screen->isEnd);
}

TEST_F(MainProceduresTest, WhilePlayingTheLoginWaitsForTheDownloads) {
    auto resource = std::make_shared<engine::ResourceComponent>(folder.Path());
    // The mode must be in place before the start: with the login flag already true, the login
    // picks its next state from it.
    resource->SetResourceMode(engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying);
    GameEntry::SetResource(resource);
    timers->SetWorldMapLoginSuccess(true);
    Start("Vornis.ProcedureWorldMapLogin");
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedureWaitDownLoad"; }));
    EXPECT_EQ(path, (std::vector<std::string>{"Vornis.ProcedureWorldMapLogin", "Vornis.ProcedureWaitState",
                                              "Vornis.ProcedureWaitDownLoad"}));
    // Only the presence of these points is checked, not their order or number.
    for (const auto& point : {"600018:show", "510001:show", "600017:show"})
        EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), point),
                  statistics->points.end());
}

TEST_F(MainProceduresTest, AReloadPassesThroughTheLoadingState) {
    Start("Vornis.ProcedureMain");
    screen->reLoading = true;
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureLoading");
    // A long frame writes the bar once; the next frame is the main procedure again.
    auto* loading = machine->GetProcedure<Vornis::ProcedureLoading>();
    // Calling OnUpdate directly sets the elapsed time to half a second, far more than a player
    // frame gives. The first call must still stay in the loading state, and the second one leaves
    // it.
    loading->OnUpdate(*machine, 0.5f, 0.5f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureLoading");
    loading->OnUpdate(*machine, 0.5f, 0.5f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureMain");
    // A flag left true would send the main procedure back to loading on its next update.
    EXPECT_FALSE(screen->reLoading) << "the main procedure clears it";
}

TEST_F(MainProceduresTest, AnAccountSwitchGoesBackToTheDownloadWait) {
    SDKManager* host = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    Start("Vornis.ProcedureMain");
    // The capture begins after the start, so it holds only what the switch logs.
    engine::LogCapture log;
    host->isSwitchAccounting = true;
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureWaitDownLoad");
    // The request is used up once; otherwise the next entry into the main procedure would switch
    // again.
    EXPECT_FALSE(host->isSwitchAccounting);
    EXPECT_TRUE(log.Contains("SDKManager.instance.isSwitchAccounting true ----"));
    // This line means "old user", the branch that leads to the download wait; a new player gets
    // the other line and the background download.
    EXPECT_TRUE(log.Contains("老用户 -----------------------"));
}

// The two template preloads held by the test: each entry needs both to finish, the first alone does
// not complete it, and a second entry (after an account switch) needs both again.
TEST_F(MainProceduresTest, EveryEntryOfThePreloadNeedsBothJobs) {
    using Vornis::ProcedureWaitResourcePreLoad;
    // The hooks below store the callbacks instead of running them, so the test decides when each
    // job reports and finishes.
    std::vector<std::function<void()>> finished;
    std::vector<std::function<void(float)>> progress;
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* windows =
        registry.Find("Vornis.ProcedureWaitResourcePreLoad", "OnStartWaitPreLoadResourcesWindows");
    Rw::Patch::SlotBase* models =
        registry.Find("Vornis.ProcedureWaitResourcePreLoad", "OnStartWaitPreLoadResourcesModels");
    // Both slots are found by class and method name, and a missing one must stop the test before
    // Set is called through it.
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(models, nullptr);
    const auto hold = [&](ProcedureWaitResourcePreLoad*, std::function<void()> done,
                          std::function<void(float)> p) {
        finished.push_back(std::move(done));
        progress.push_back(std::move(p));
    };
    using Sig = void(ProcedureWaitResourcePreLoad*, std::function<void()>, std::function<void(float)>);
    windows->Set<Sig>(hold);
    models->Set<Sig>(hold);
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        // Emptied for each entry, so that indexes 0 and 1 are this entry's jobs and the size check
        // of 2 holds the second time as well.
        finished.clear();
        progress.clear();
        bar->steps.clear();
        Start("Vornis.ProcedureWaitResourcePreLoad");
        // No frame has run yet, so both jobs must be started while the state is being entered.
        ASSERT_EQ(finished.size(), 2u);
        progress[0](0.5f);
        // Full progress is not completion: this job has reported 1.0, yet the state stays until
        // its done callback runs.
        progress[1](1.0f);
        finished[0]();
        player->RunFrame();
        EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureWaitResourcePreLoad") << "one job alone";
        finished[1]();
        player->RunFrame();
        EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureMain");
        // Ends the run so that the next Start enters the preload afresh, with neither job counted
        // as done.
        machine->Shutdown();
    }
    // The hooks refer to this test's local vectors and sit in a shared registry, so they have to
    // be taken out before the test returns.
    windows->Clear();
    models->Clear();
    // The points add up over both entries, so a count of 2 means once per entry.
    for (const auto& point : {"600016:show", "510006:show", "510007:show", "510009:show"})
        EXPECT_EQ(std::count(statistics->points.begin(), statistics->points.end(), point), 2) << point;
}

// A new player: the world-map login goes to the background download with the loading view ended,
// the waiting state stays, and an account switch says so and goes to the background download.
TEST_F(MainProceduresTest, ANewPlayerTakesTheBackgroundDownload) {
    Rw::Patch::SlotBase* old =
        Rw::Patch::Registry::Instance().Find("Vornis.ResourceDownLoadManager", "CheckIsOldPlayer");
    ASSERT_NE(old, nullptr);
    // The hook stands in for a const member function, so its signature takes the object first, as
    // a const pointer. Returning false makes every check see a new player.
    old->Set<bool(const Vornis::ResourceDownLoadManager*)>(
        [](const Vornis::ResourceDownLoadManager*) { return false; });
    machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurceBackStageDownLoad"));
    auto resource = std::make_shared<engine::ResourceComponent>(folder.Path());
    resource->SetResourceMode(engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying);
    GameEntry::SetResource(resource);
    timers->SetWorldMapLoginSuccess(true);
    Start("Vornis.ProcedureWorldMapLogin");
    // One frame is enough, because the login flag and the mode were both set before the start.
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurceBackStageDownLoad");
    EXPECT_TRUE(screen->isEnd);
    // The machine is shut down between the three parts, each of which starts from its own entrance
    // under the same hook.
    machine->Shutdown();
    Start("Vornis.ProcedureWaitState");
    // About one second of frames; an old player would leave this state for the download wait.
    player->RunFrames(30);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureWaitState");
    machine->Shutdown();
    SDKManager* host = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    Start("Vornis.ProcedureMain");
    engine::LogCapture log;
    host->isSwitchAccounting = true;
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurceBackStageDownLoad");
    EXPECT_TRUE(log.Contains("新用户 -----------------------"));
    // Gives later tests the real check again, as the registry is shared.
    old->Clear();
}

}  // namespace
