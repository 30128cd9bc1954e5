// The resource download manager's group chain after the world-map login, against the demo server on
// 127.0.0.1 serving groups "Base", "Window", "Model" and "WaitDownLoad": the background procedure
// starts it, the window and model templates follow their groups, then all remaining resources; a
// stop ends it after the templates; a failed group is asked again after a back-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "boot/procedures/login_procedures.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "boot/update/procedure_update_resource.h"
#include "boot/update/resource_download_manager.h"
#include "boot/update/version_procedures.h"
#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/base/log_switch.h"
#include "platform/core/player.h"
#include "platform/http/download_component.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "platform/testing/scratch_dir.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;
using Vornis::ResourceDownLoadManager;

class DownloadChainTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        Vornis::ResourceDownLoadManager::ResetForTests();
        Serve("base/a.txt", "alpha", {"Base"});
        Serve("ui/w.txt", "window", {"Window"});
        Serve("model/m.txt", "model!!", {"Model"});
        Serve("later/x.txt", "later stuff", {"WaitDownLoad"});
        Serve("misc/y.txt", "nine byte", {});
        listBytes = remote.Write();
        served.Write(engine::ResourceUpdater::kVersionListName,
                     std::string(listBytes.begin(), listBytes.end()));
        server = std::make_unique<boot_test::BootDemoServer>(
            std::vector<std::string>{"--update", served.Path().string()});
        base = server->Base();
        auto resource = std::make_shared<engine::ResourceComponent>(readOnly.Path());
        resource->SetResourceMode(engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying);
        GameEntry::SetResource(resource);
        downloads = std::make_shared<engine::DownloadComponent>();
        updater = std::make_shared<engine::ResourceUpdater>(readOnly.Path(), readWrite.Path(), *downloads);
        engine::ComponentRegistry::Register(updater);
        host = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedurceBackStageDownLoad>());
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureMain"));
        // The boot root's manager, awake and started.
        ResourceDownLoadManager::Instance();
        // The version list of the server, checked against the local files.
        updater->SetUpdatePrefixUri(base + "/update");
        const auto length = static_cast<std::int32_t>(listBytes.size());
        const auto hash = engine::VersionList::HashCode(listBytes);
        bool listed = false;
        updater->UpdateVersionList(
            length, hash, length, hash, [&](const std::string&, const std::string&) { listed = true; },
            [](const std::string&, const std::string& error) { ADD_FAILURE() << error; });
        EXPECT_TRUE(RunUntil([&] { return listed; }));
        updater->CheckResources();
        ResourceDownLoadManager::Instance().OnStart();
    }
    void TearDown() override {
        Vornis::ResourceDownLoadManager::ResetForTests();
        GameEntry::SetResource(nullptr);
        BootTest::TearDown();
    }
    void Serve(const std::string& name, const std::string& text, std::vector<std::string> groups) {
        served.Write(name, text);
        remote.entries.push_back(engine::VersionList::Describe(
            name, std::move(groups), std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    // The resource paths the server was asked for, in order, without the version list.
    std::vector<std::string> Fetched() const {
        const auto r = engine::HttpClient::Send(engine::HttpRequest::Get(base + "/sim/state"));
        const nlohmann::json state = nlohmann::json::parse(r.Text());
        std::vector<std::string> paths;
        for (const auto& q : state["update"]["requests"])
            if (q["path"] != "/update/GafrexVersion.dat") paths.push_back(q["path"]);
        return paths;
    }
    // The chain's statistics points (the background procedure's and the manager's), in order.
    std::vector<std::string> ChainPoints() const {
        std::vector<std::string> out;
        for (const std::string& p : statistics->points)
            if (p.rfind("5100", 0) == 0 || p.rfind("600002", 0) == 0) out.push_back(p.substr(0, p.find(':')));
        return out;
    }
    std::size_t Count(const std::string& point) const {
        const auto points = ChainPoints();
        return static_cast<std::size_t>(std::count(points.begin(), points.end(), point));
    }
    void FetchGroup(const std::string& group) {
        bool done = false;
        updater->UpdateResources(group, [&](const std::string&, bool ok) { done = ok; });
        ASSERT_TRUE(RunUntil([&] { return done; })) << group;
    }
    void StartBackStage() {
        machine->SetEntranceProcedureName("Vornis.ProcedurceBackStageDownLoad");
        machine->StartProcedure();
    }

    engine::test::ScratchDir served, readOnly, readWrite;
    engine::VersionList remote;
    std::vector<std::uint8_t> listBytes;
    std::unique_ptr<boot_test::BootDemoServer> server;
    std::string base;
    std::shared_ptr<engine::DownloadComponent> downloads;
    std::shared_ptr<engine::ResourceUpdater> updater;
    SDKManager* host = nullptr;
};

TEST_F(DownloadChainTest, TheBackgroundDownloadWalksWindowModelThenAllWithTheirPoints) {
    engine::LogCapture log;
    StartBackStage();
    auto& manager = ResourceDownLoadManager::Instance();
    EXPECT_EQ(manager.CurDownLoadType(), Vornis::ReDownLoadType::Window);
    EXPECT_TRUE(manager.IsGroupResourceOpenDL);
    EXPECT_TRUE(
        log.Contains("------------------------start group window download----------------------------"));
    // The player goes in at once; the chain goes on underneath.
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureMain");
    EXPECT_TRUE(host->finishDownloadResource);
    EXPECT_TRUE(log.Contains("Procedure  BackStageDownload  OnUpdate : -->  ProcedureMain"));
    ASSERT_TRUE(RunUntil([&] { return manager.m_AllResourceDownLoadFinished; }));
    EXPECT_TRUE(manager.m_PreWindowFinished);
    EXPECT_TRUE(manager.m_PreModelFinished);
    EXPECT_TRUE(updater->Group("").ready);
    EXPECT_EQ(ChainPoints(),
              (std::vector<std::string>{"600002", "510011", "510013", "510014",  // Window fetched
                                        "510015", "510008",                      // its templates
                                        "510016", "510017",                      // Model fetched
                                        "510018", "510010",                      // its templates
                                        "510012"}));                             // then all the rest
    const auto fetched = Fetched();
    ASSERT_EQ(fetched.size(), 5u);
    EXPECT_EQ(fetched[0], "/update/ui/w.txt");
    EXPECT_EQ(fetched[1], "/update/model/m.txt");
    EXPECT_EQ(std::vector<std::string>(fetched.begin() + 2, fetched.end()).size(), 3u);
    // The last data set is the group of all: what it still needed, all of it fetched.
    EXPECT_EQ(manager.CurDownLoadType(), Vornis::ReDownLoadType::All);
    EXPECT_EQ(manager.m_CurUpdateCompressedLength, 5 + 11 + 9);
    EXPECT_EQ(manager.GetCurProgress(), 25);
    EXPECT_TRUE(manager.m_Ready);
    EXPECT_FALSE(manager.IsGroupResourceOpenDL);

    // Everything there: the unnamed group of all is complete and nothing is left to fetch.
    std::vector<std::string> groups = updater->GroupNames();
    groups.insert(groups.begin(), "");
    manager.SetResourceData(groups);
    EXPECT_EQ(manager.m_CurUpdateCompressedLength, 0);
    EXPECT_TRUE(manager.m_Ready);
    EXPECT_EQ(manager.GroupName(), "");
    // The background procedure again: only the templates, then the game.
    machine->Shutdown();
    statistics->points.clear();
    manager.m_PreWindowFinished = false;
    StartBackStage();
    EXPECT_TRUE(log.Contains("WaitBackLoad window resource finished"));
    EXPECT_EQ(ChainPoints(), (std::vector<std::string>{"600002", "510015", "510008"}))
        << "the model templates were loaded already";
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureMain");
    EXPECT_EQ(Fetched().size(), 5u);
}

TEST_F(DownloadChainTest, AStopDuringTheWindowDownloadEndsTheChainAfterItsTemplates) {
    StartBackStage();
    auto& manager = ResourceDownLoadManager::Instance();
    ASSERT_TRUE(manager.IsGroupResourceOpenDL);
    manager.StopUpdateResources();
    EXPECT_TRUE(manager.m_PreWindowFinished) << "the window templates still load";
    EXPECT_FALSE(manager.IsStopUpdateResources) << "their completion only clears the flag";
    EXPECT_FALSE(manager.IsGroupResourceOpenDL);
    engine::test::SettleFrames(*player);
    EXPECT_FALSE(manager.m_AllResourceDownLoadFinished);
    EXPECT_FALSE(updater->Group("Model").ready);
    EXPECT_EQ(Count("510016"), 0u) << "no further group";
    // Outside a group download a stop does nothing.
    manager.StopUpdateResources();
    EXPECT_FALSE(manager.IsStopUpdateResources);
}

TEST_F(DownloadChainTest, TheWaitDownLoadGroupOnlyEndsTheChain) {
    FetchGroup("Window");
    FetchGroup("Model");
    engine::LogCapture log;
    StartBackStage();
    EXPECT_TRUE(log.Contains(
        "------------------------start group WaitDownLoad download----------------------------"));
    auto& manager = ResourceDownLoadManager::Instance();
    EXPECT_EQ(manager.CurDownLoadType(), Vornis::ReDownLoadType::WaitDownLoad);
    ASSERT_TRUE(
        RunUntil([&] { return updater->Group("WaitDownLoad").ready && !manager.IsGroupResourceOpenDL; }));
    engine::test::SettleFrames(*player);
    EXPECT_EQ(ChainPoints(), (std::vector<std::string>{"600002", "510011", "510015", "510008", "510018",
                                                       "510010", "510012"}));
    EXPECT_FALSE(manager.m_AllResourceDownLoadFinished) << "neither Window nor Model: nothing further";
    EXPECT_FALSE(updater->Group("Base").ready);
}

// The login hands the manager to the resource updater as its helper for the player's level.
TEST_F(DownloadChainTest, TheLoginHandsTheManagerToTheUpdaterForTheLevel) {
    EXPECT_FALSE(updater->CurrentGameLevelHelper());
    machine->RegisterProcedure(std::make_unique<Vornis::ProcedureLogin>());
    machine->SetEntranceProcedureName("Vornis.ProcedureLogin");
    machine->StartProcedure();
    const auto& helper = updater->CurrentGameLevelHelper();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper("1.0.0", "4", 30, "Assets/a.txt"), 0);
    engine::LogSwitch::SetConsoleEnabled(true);
}

TEST_F(DownloadChainTest, AFailedGroupIsAskedAgainAfterABackOff) {
    std::filesystem::remove(served / "ui/w.txt");
    StartBackStage();
    auto& manager = ResourceDownLoadManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return manager.backoff.failuresInRow >= 1; }));
    EXPECT_EQ(Count("510005"), 1u);
    EXPECT_TRUE(dialog->actions.empty()) << "below five in a row: no dialog";
    served.Write("ui/w.txt", "window");
    ASSERT_TRUE(RunUntil([&] { return manager.m_AllResourceDownLoadFinished; }));
    EXPECT_EQ(manager.backoff.failuresInRow, 0);
    EXPECT_EQ(Count("510014"), 1u);
}

// The resource update of group "Base" with its file missing on the server: the failures back off
// and the fifth in a row shows the dialog while progress reports keep the stall watch quiet; its
// press asks again.
TEST_F(DownloadChainTest, TheBaseUpdateBacksOffThenShowsTheDialog) {
    std::filesystem::remove(served / "base/a.txt");
    machine->RegisterProcedure(std::make_unique<Vornis::ProcedureUpdateResource>());
    machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurePreloadPart1_Login"));
    machine->SetData("NeedUpdateResources", std::int32_t{1});
    machine->SetEntranceProcedureName("Vornis.ProcedureUpdateResource");
    machine->StartProcedure();
    auto* update = machine->GetProcedure<Vornis::ProcedureUpdateResource>();
    int frame = 0;
    ASSERT_TRUE(RunUntil([&] {
        // A progress report every 3.3 s of game time.
        if (++frame % 100 == 0) updater->events.changed("base/a.txt", 0);
        return update->backoff.failuresInRow >= 5;
    }));
    EXPECT_EQ(dialog->actions.size(), 1u) << "the back-off's dialog only";
    EXPECT_TRUE(update->isShowReconnect);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureUpdateResource");
    served.Write("base/a.txt", "alpha");
    dialog->Press();
    ASSERT_TRUE(
        RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedurePreloadPart1_Login"; }));
    EXPECT_TRUE(updater->Group("Base").ready);
    EXPECT_FALSE(updater->Group("Window").ready) << "only Base before the login";
}

// Ten seconds of game time without progress show the dialog; the download goes on underneath and
// its completion waits for the press.
TEST_F(DownloadChainTest, ASilentBaseUpdateShowsTheDialogAndItsCompletionWaitsForThePress) {
    std::filesystem::remove(served / "base/a.txt");
    machine->RegisterProcedure(std::make_unique<Vornis::ProcedureUpdateResource>());
    machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedurePreloadPart1_Login"));
    machine->SetData("NeedUpdateResources", std::int32_t{1});
    machine->SetEntranceProcedureName("Vornis.ProcedureUpdateResource");
    machine->StartProcedure();
    auto* update = machine->GetProcedure<Vornis::ProcedureUpdateResource>();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    EXPECT_LT(update->backoff.failuresInRow, 5) << "the stall watch's dialog";
    EXPECT_TRUE(update->isShowReconnect);
    served.Write("base/a.txt", "alpha");
    ASSERT_TRUE(RunUntil([&] { return update->m_UpdateAllComplete; }));
    player->RunFrames(3);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureUpdateResource") << "held by the dialog";
    dialog->Press();
    player->RunFrame();
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedurePreloadPart1_Login");
}

TEST(ResourceDownLoadManagerBar, MoreThanOneMebibyteToFetchShowsOnTheBar) {
    engine::Player player;
    auto bar = std::make_shared<boot_test::RecordingBar>();
    Vornis::BootServices::SetLoadingBar(bar);
    ResourceDownLoadManager::ResetForTests();
    auto& manager = ResourceDownLoadManager::Instance();
    struct Case {
        std::int64_t fetched, toFetch;
        const char* tip;  // null: nothing shown
    } cases[] = {
        {1000, 1048576, nullptr},
        {1024, 1048577, "正在更新...1.00K/1.00M "},
        // 64-bit counts: sizes past 4 GiB read as they are.
        {std::int64_t{5} << 30, std::int64_t{6} << 30, "正在更新...5.00G/6.00G "},
    };
    for (const Case& c : cases) {
        bar->steps.clear();
        manager.m_CurUpdateDataLenght = c.fetched;
        manager.m_CurUpdateCompressedLength = c.toFetch;
        manager.ShowProcess();
        if (!c.tip) {
            EXPECT_TRUE(bar->steps.empty()) << c.toFetch;
            continue;
        }
        ASSERT_EQ(bar->steps.size(), 1u);
        EXPECT_EQ(bar->steps[0].tip, c.tip);
        EXPECT_FLOAT_EQ(bar->steps[0].value, static_cast<float>(static_cast<double>(c.fetched) / c.toFetch));
    }
    // The unnamed group of all among none: cleared data.
    manager.SetResourceData(std::vector<std::string>{"Window", ""});
    EXPECT_EQ(manager.CurDownLoadType(), Vornis::ReDownLoadType::None) << "no updater: nothing copied";
    EXPECT_FALSE(manager.CheckAllResourceReady());
    EXPECT_FALSE(manager.CheckAllResouceDownLoadReady());
    EXPECT_EQ(manager.GetCurrentGameLevel("1.0", "4", 3, "f"), 0);
    ResourceDownLoadManager::ResetForTests();
    Vornis::BootServices::SetLoadingBar(nullptr);
}

// The completions a patch or the scripts may call, each reachable by its hook; the unchecked one
// zeroes the counts to fetch.
TEST(ProcedureUpdateResourceCompletions, SkipUncheckedAndInitCompleteTheStep) {
    using U = Vornis::ProcedureUpdateResource;
    for (void (U::*complete)() :
         {&U::OnResourceSkip, &U::OnResourceNoCheckComplete, &U::OnResourceInitComplete}) {
        U update;
        update.m_UpdateCount = 3;
        update.m_UpdateTotalCompressedLength = 9;
        (update.*complete)();
        EXPECT_TRUE(update.m_UpdateAllComplete);
        EXPECT_EQ(update.m_UpdateCount == 0, complete == &U::OnResourceNoCheckComplete);
        EXPECT_EQ(update.m_UpdateTotalCompressedLength == 0, complete == &U::OnResourceNoCheckComplete);
    }
    U update;
    update.OnResourceUpdateAllComplete();
    EXPECT_FALSE(update.m_UpdateAllComplete) << "the all-updated event does nothing";
    for (const char* op : {"OnResourceSkip", "OnResourceNoCheckComplete", "OnResourceInitComplete",
                           "OnResourceUpdateAllComplete", "GetLengthString"})
        EXPECT_NE(Rw::Patch::Registry::Instance().Find("Vornis.ProcedureUpdateResource", op), nullptr) << op;
    EXPECT_EQ(update.GetLengthString(1536), "1.50K");
}

// The progress texts pad by UTF-16 units, as the line shows them: a Chinese tip gets no extra
// blanks per character.
TEST(ProcedureUpdateResourceCompletions, TipsPadByUnitsAndNeverShrink) {
    Vornis::ProcedureUpdateResource update;
    EXPECT_EQ(update.FixStringLength("1.00K/2.00K"), "1.00K/2.00K");
    EXPECT_EQ(update.FixStringLength("1B/2B"), "1B/2B      ");
    EXPECT_EQ(update.FixStringLength2("12345678"), "12345678 ");
    EXPECT_EQ(update.FixStringLength2("正在更新"), "正在更新     ") << "four units wide, not twelve bytes";
}

}  // namespace
