// The world-map login, the waiting state, the template preload, the main procedure and the reload.
#include "boot/update/main_procedures.h"

#include <gtest/gtest.h>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/res_loading.h"
#include "foundation/mono/timer_service.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;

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
        machine->SetChangeListener([this](const std::string&, const std::string& to) { path.push_back(to); });
        screen = engine::GameObject::Create("ResLoading")->AddComponent<ResLoading>();
        timers = TimerService::Inst();
        timers->SetWorldMapLoginSuccess(false);
    }
    void TearDown() override {
        timers->SetWorldMapLoginSuccess(false);
        GameEntry::SetResource(nullptr);
        BootTest::TearDown();
    }
    void Start(const char* name) {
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
    player->RunFrames(299);
    EXPECT_EQ(log.CountContaining("大地图登录失败！"), 0u);
    player->RunFrames(2);
    EXPECT_EQ(log.CountContaining("大地图登录失败！"), 1u);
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
    resource->SetResourceMode(engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying);
    GameEntry::SetResource(resource);
    timers->SetWorldMapLoginSuccess(true);
    Start("Vornis.ProcedureWorldMapLogin");
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedureWaitDownLoad"; }));
    EXPECT_EQ(path, (std::vector<std::string>{"Vornis.ProcedureWorldMapLogin", "Vornis.ProcedureWaitState",
                                              "Vornis.ProcedureWaitDownLoad"}));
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
    loading->OnUpdate(*machine, 0.5f, 0.5f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureLoading");
    loading->OnUpdate(*machine, 0.5f, 0.5f);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureMain");
    EXPECT_FALSE(screen->reLoading) << "the main procedure clears it";
}

TEST_F(MainProceduresTest, AnAccountSwitchGoesBackToTheDownloadWait) {
    SDKManager* host = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    Start("Vornis.ProcedureMain");
    engine::LogCapture log;
    host->isSwitchAccounting = true;
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureWaitDownLoad");
    EXPECT_FALSE(host->isSwitchAccounting);
    EXPECT_TRUE(log.Contains("SDKManager.instance.isSwitchAccounting true ----"));
    EXPECT_TRUE(log.Contains("老用户 -----------------------"));
}

}  // namespace
