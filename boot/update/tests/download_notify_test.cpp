// The download notice: its two texts, the continue paths and the 10 s network check.
#include "boot/update/procedure_download_notify.h"

#include <gtest/gtest.h>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/res_loading.h"
#include "platform/base/application.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;

// Starts the procedure machine at the download notice and checks when it moves on to an Arrived
// state registered under the next procedure's name. Each test begins in updatable mode on a
// carrier network, the combination in which the notice waits. The tests then change one input, the
// continue flag, the reachability or the resource mode, and read the current procedure name.
// Reachability and the resource component are static state, so TearDown sets both again.
class DownloadNotifyTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("ResLoading");
        screen = root->AddComponent<ResLoading>();
        engine::GameObject* notice = engine::GameObject::Create("downloadNotifyTrans");
        notice->SetActive(false);
        screen->downloadNotifyTrans = notice;
        screen->textDownloadNotify = engine::GameObject::Create("text")->AddComponent<engine::Text>();
        // The screen's fields are filled before this frame, so its first update already finds the
        // notice and the text.
        player->RunFrame();
        auto resource = std::make_shared<engine::ResourceComponent>(folder.Path());
        resource->SetResourceMode(engine::ResourceComponent::ResourceMode::Updatable);
        GameEntry::SetResource(resource);
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaCarrierDataNetwork);
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureDownloadNotify>());
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureUpdateZip"));
        // Only the entrance is named here; each test starts the machine itself, after setting its
        // data or mode.
        machine->SetEntranceProcedureName("Vornis.ProcedureDownloadNotify");
    }
    void TearDown() override {
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        GameEntry::SetResource(nullptr);
        BootTest::TearDown();
    }
    bool Continued() const { return machine->CurrentProcedureName() == "Vornis.ProcedureUpdateZip"; }

    engine::test::ScratchDir folder;
    ResLoading* screen = nullptr;
};

TEST_F(DownloadNotifyTest, TheNoticeWaitsForTheButtonOnAMobileNetwork) {
    // The size must be set before the start, because the text is checked without a frame in
    // between.
    machine->SetData("DownloadSize", std::string("1.20M"));
    machine->StartProcedure();
    EXPECT_EQ(screen->textDownloadNotify->text(),
              "游戏将要下载1.20M的更新资源，检测到您当前处于非WIFI环境，是否继续下载?");
    EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), "610005:show"),
              statistics->points.end());
    // At 30 frames a second this is about 13.3 s, long enough for one check.
    player->RunFrames(400);  // the checks every 10 s find no Wi-Fi
    EXPECT_FALSE(Continued());
    screen->SetIsContinueDownload(true);  // the continue button
    player->RunFrame();
    EXPECT_TRUE(Continued());
}

TEST_F(DownloadNotifyTest, WiFiFoundByTheCheckContinues) {
    machine->StartProcedure();
    EXPECT_EQ(screen->textDownloadNotify->text(),
              "游戏将要下载更新资源，检测到您当前处于非WIFI环境，是否继续下载?");
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(RunUntil([&] { return Continued(); }));
    EXPECT_FALSE(screen->downloadNotifyTrans->ActiveSelf());
}

TEST_F(DownloadNotifyTest, PackageModeContinuesOnTheFirstFrame) {
    // The network is still the carrier one from SetUp, so the mode alone lets the machine
    // continue.
    GameEntry::Resource()->SetResourceMode(engine::ResourceComponent::ResourceMode::Package);
    machine->StartProcedure();
    player->RunFrame();
    EXPECT_TRUE(Continued());
}

}  // namespace
