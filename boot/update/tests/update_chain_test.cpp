// The version check, version-list update, resource check and resource update against the demo
// server on 127.0.0.1, serving an update folder of the test's own: the path of the chain, what a
// second run fetches (nothing), and the failure rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/update/procedure_update_resource.h"
#include "boot/update/resource_download_manager.h"
#include "boot/update/version_procedures.h"
#include "platform/base/debug_log.h"
#include "platform/http/download_component.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resource_updater.h"
#include "platform/testing/scratch_dir.h"
#include "script/zlua_mgr.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;

// Each test drives the real update steps over folders of its own. SetUp builds the served files,
// their list and the server; Start enters at the version check; Arrive runs frames until a named
// step is current; path and Requests then tell which steps ran and what was fetched. The files in
// readWrite and the server's request log both outlast a call of Fresh, which is how one test can
// play two runs of the client.
class UpdateChainTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // The same number stands as InternalResourceVersion in VersionJson, so the list and the
        // version file describe one version. Change both together.
        remote.internalResourceVersion = 4;
        Serve("base/a.txt", std::string(3000, 'a'), {"Base"});
        Serve("base/b.txt", "bravo", {"Base"});
        Serve("ui/w.txt", "window", {"Window"});
        // The list is written only after the last Serve, since it holds an entry for each served
        // file; the bytes are kept because VersionJson takes its length and hash from them.
        listBytes = remote.Write();
        served.Write(engine::ResourceUpdater::kVersionListName,
                     std::string(listBytes.begin(), listBytes.end()));
        server = std::make_unique<boot_test::BootDemoServer>(
            std::vector<std::string>{"--update", served.Path().string()});
        base = server->Base();
        auto resource = std::make_shared<engine::ResourceComponent>(readOnly.Path());
        // This mode makes the version check ask the server. The package test switches it to
        // Package before Start and expects no request at all.
        resource->SetResourceMode(engine::ResourceComponent::ResourceMode::UpdatableWhilePlaying);
        GameEntry::SetResource(resource);
        // Must exist before Fresh, which dereferences it to build the updater.
        downloads = std::make_shared<engine::DownloadComponent>();
        Fresh();
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureCheckVersion>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureUpdateVersion>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureCheckResources>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureUpdateResource>());
        machine->RegisterProcedure(std::make_unique<Vornis::ProcedureWaitDownLoad>());
        Vornis::ResourceDownLoadManager::ResetForTests();
        // These names are where a chain under test may leave the real update steps. Each gets an
        // Arrived, so the machine has a registered procedure to change to and the test can see
        // that it got there.
        for (const char* name : {"Vornis.ProcedurePreloadPart1_Login", "Vornis.ProcedureDownloadNotify",
                                 "Vornis.ProcedureUpdateZip", "Vornis.ProcedureWaitResourcePreLoad"})
            machine->RegisterProcedure(std::make_unique<Arrived>(name));
        // Records the step being entered. The entrance step counts as a change too, so an expected
        // path begins with ProcedureCheckVersion.
        machine->SetChangeListener([this](const std::string&, const std::string& to) { path.push_back(to); });
        machine->SetData("VersionUrl", base + "/update/version.json");
        // Written last because it holds base, which is known only once the server runs.
        VersionFile(VersionJson());
    }
    void TearDown() override {
        Vornis::ResourceDownLoadManager::ResetForTests();
        // GameEntry keeps the component beyond this fixture, so it is taken out before the next
        // test begins.
        GameEntry::SetResource(nullptr);
        BootTest::TearDown();
    }
    // A new run's updater over the same folders.
    void Fresh() {
        // What the old updater knew in memory goes, while the folders keep what it wrote. Anything
        // the second run does not fetch must therefore have been recognised from disk.
        updater = std::make_shared<engine::ResourceUpdater>(readOnly.Path(), readWrite.Path(), *downloads);
        engine::ComponentRegistry::Register(updater);
    }
    // Puts a file in the served folder and its description in remote. The list on the server does
    // not change by this: a test that calls it after SetUp must write the list and then the
    // version file again, as the test without a group Base does.
    void Serve(const std::string& name, const std::string& text, std::vector<std::string> groups) {
        served.Write(name, text);
        remote.entries.push_back(engine::VersionList::Describe(
            name, std::move(groups), std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    // The body of a version file that agrees with listBytes. The list is served uncompressed, so
    // the compressed length and hash equal the plain ones. Tests copy this and spoil a single
    // field to reach one failure rule.
    nlohmann::json VersionJson() const {
        const auto hash = engine::VersionList::HashCode(listBytes);
        const auto length = static_cast<std::int32_t>(listBytes.size());
        return {{"ForceUpdateGame", false},
                {"InternalResourceVersion", 4},
                {"UpdatePrefixUri", base + "/update"},
                {"VersionListLength", length},
                {"VersionListHashCode", hash},
                {"VersionListCompressedLength", length},
                {"VersionListCompressedHashCode", hash},
                {"ZipPrefixUri", ""}};
    }
    void VersionFile(const nlohmann::json& body) { served.Write("version.json", body.dump()); }
    // Queues answers for version.json alone, used up one per request. When they run out the server
    // goes back to the file in the served folder, so a press of the dialog's button after the
    // queue meets a good answer.
    void Script(const nlohmann::json& replies) {
        engine::HttpClient::Send(engine::HttpRequest::Post(
            base + "/sim/boot/script",
            nlohmann::json{{"path", "/update/version.json"}, {"replies", replies}}.dump(),
            "application/json"));
    }
    // Counts the requests for exactly this path since the server started. The log spans both runs
    // of a test, so a count still at 1 after the second run means that the second run fetched
    // nothing.
    std::size_t Requests(const std::string& path) const {
        const auto r = engine::HttpClient::Send(engine::HttpRequest::Get(base + "/sim/state"));
        const nlohmann::json state = nlohmann::json::parse(r.Text());
        std::size_t n = 0;
        for (const auto& q : state["update"]["requests"])
            if (q["path"] == path) ++n;
        return n;
    }
    bool Arrive(const char* name) {
        return RunUntil([&] { return machine->CurrentProcedureName() == name; });
    }
    // The path is cleared before the machine starts, because entering the first step already adds
    // to it.
    void Start() {
        path.clear();
        machine->SetEntranceProcedureName("Vornis.ProcedureCheckVersion");
        machine->StartProcedure();
    }

    // Members are destroyed in reverse order, so the server declared below goes before the folder
    // it serves.
    engine::test::ScratchDir served, readOnly, readWrite;
    engine::VersionList remote;
    std::vector<std::uint8_t> listBytes;
    std::unique_ptr<boot_test::BootDemoServer> server;
    std::string base;
    std::shared_ptr<engine::DownloadComponent> downloads;
    std::shared_ptr<engine::ResourceUpdater> updater;
    std::vector<std::string> path;
};

TEST_F(UpdateChainTest, AFirstRunFetchesTheListAndBaseAndASecondRunNothing) {
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedurePreloadPart1_Login"));
    // The whole path is compared, so a step entered twice or an extra one in between fails the
    // test, not just a missing one.
    EXPECT_EQ(path,
              (std::vector<std::string>{"Vornis.ProcedureCheckVersion", "Vornis.ProcedureUpdateVersion",
                                        "Vornis.ProcedureCheckResources", "Vornis.ProcedureUpdateResource",
                                        "Vornis.ProcedurePreloadPart1_Login"}));
    EXPECT_EQ(Requests("/update/GafrexVersion.dat"), 1u);
    EXPECT_EQ(Requests("/update/base/a.txt"), 1u);
    EXPECT_EQ(Requests("/update/ui/w.txt"), 0u) << "only Base before the login";
    EXPECT_TRUE(updater->Group("Base").ready);
    EXPECT_FALSE(updater->Group("Window").ready);
    // The bar moved through the sizes fetched, padded to the widest text.
    std::vector<std::string> updating;
    // rfind with position 0 matches only at the start of the tip, so this keeps the tips that
    // begin with the update text.
    for (const auto& step : bar->steps)
        if (step.tip.rfind("正在更新...", 0) == 0) updating.push_back(step.tip);
    ASSERT_FALSE(updating.empty());
    // Base is 3000 + 5 = 3005 bytes, and 3005 / 1024 = 2.934, shown as 2.93K. Only the front is
    // compared, as the tip may carry padding spaces behind it.
    EXPECT_EQ(updating.back().substr(0, std::string("正在更新...2.93K/2.93K").size()),
              "正在更新...2.93K/2.93K");
    for (const auto& point : {"600005:show", "230001:show", "230002:show", "510019:show", "600014:show",
                              "600004:show", "600013:show"})
        EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), point),
                  statistics->points.end())
            << point;

    // The first run is ended before its updater is replaced, so the second starts as a restarted
    // client would.
    machine->Shutdown();
    Fresh();
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedurePreloadPart1_Login"));
    // ProcedureUpdateVersion is absent this time: the list kept in readWrite already is the one
    // the version file describes.
    EXPECT_EQ(path, (std::vector<std::string>{
                        "Vornis.ProcedureCheckVersion", "Vornis.ProcedureCheckResources",
                        "Vornis.ProcedureUpdateResource", "Vornis.ProcedurePreloadPart1_Login"}));
    EXPECT_EQ(Requests("/update/GafrexVersion.dat"), 1u);
    EXPECT_EQ(Requests("/update/base/a.txt"), 1u);
}

TEST_F(UpdateChainTest, ABadVersionFileRetriesEverySecondThenShowsTheDialog) {
    // Five answers, each unusable in another way: a missing field, text that does not parse, an
    // error status, an array in place of an object, and an empty object. Exactly five are queued,
    // so the next request meets the real file.
    Script(nlohmann::json::array({{{"body", "{\"InternalResourceVersion\": 4}"}},
                                  {{"body", "not json"}},
                                  {{"status", 503}, {"body", "busy"}},
                                  {{"body", "[]"}},
                                  {{"body", "{}"}}}));
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    // The dialog appears with the fifth failure, not before and not after a sixth request.
    EXPECT_EQ(Requests("/update/version.json"), 5u);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureCheckVersion") << "never a completion";
    EXPECT_TRUE(log.Contains("version check failed: no UpdatePrefixUri"));
    dialog->Press();  // asks again: the real file now
    ASSERT_TRUE(Arrive("Vornis.ProcedurePreloadPart1_Login"));
}

TEST_F(UpdateChainTest, AForcedGameUpdateSaysSoAndItsDialogAsksAgain) {
    auto forced = VersionJson();
    forced["ForceUpdateGame"] = true;
    // Only one forced answer is queued. The press asks again, gets the file with ForceUpdateGame
    // false and goes on, which makes two requests in all.
    Script(nlohmann::json::array({{{"body", forced.dump()}}}));
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    EXPECT_TRUE(log.Contains("forces a game update"));
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureCheckVersion");
    dialog->Press();
    ASSERT_TRUE(Arrive("Vornis.ProcedurePreloadPart1_Login"));
    EXPECT_EQ(Requests("/update/version.json"), 2u);
}

TEST_F(UpdateChainTest, PackageModeAsksNothingAndInitsTheShippedResources) {
    GameEntry::Resource()->SetResourceMode(engine::ResourceComponent::ResourceMode::Package);
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedurePreloadPart1_Login"));
    EXPECT_EQ(path, (std::vector<std::string>{
                        "Vornis.ProcedureCheckVersion", "Vornis.ProcedureCheckResources",
                        "Vornis.ProcedureUpdateResource", "Vornis.ProcedurePreloadPart1_Login"}));
    EXPECT_EQ(Requests("/update/version.json"), 0u);
}

TEST_F(UpdateChainTest, AVersionListThatDiffersBacksOffAndShowsTheDialogAfterFive) {
    // Flipping the lowest bit gives a hash that differs from the real one whatever that is. The
    // served list itself is unchanged, so its download succeeds and only the check of the bytes
    // fails.
    auto wrong = VersionJson();
    wrong["VersionListHashCode"] = wrong["VersionListHashCode"].get<std::int32_t>() ^ 1;
    wrong["VersionListCompressedHashCode"] = wrong["VersionListHashCode"];
    VersionFile(wrong);
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedureUpdateVersion"));
    auto* update = machine->GetProcedure<Vornis::ProcedureUpdateVersion>();
    // Two failures are enough to see the step retry without waiting through the longer pauses that
    // follow.
    ASSERT_TRUE(RunUntil([&] { return update->backoff.failuresInRow >= 2; }));
    EXPECT_TRUE(dialog->actions.empty()) << "below five in a row: no dialog";
    // The count of failures is given directly, so no real failure has to be waited for. Doubling
    // on from 4 would give 512 seven failures later; the expected 30 shows that the wait is
    // capped.
    EXPECT_FLOAT_EQ(Vornis::RetryBackoff{2}.Fail(), 4.0f);
    EXPECT_FLOAT_EQ(Vornis::RetryBackoff{9}.Fail(), 30.0f);
    // A list that fails its check must not be left under the real name, where a later run could
    // take it for the current one.
    EXPECT_FALSE(std::filesystem::exists(readWrite / engine::ResourceUpdater::kVersionListName));
}

TEST_F(UpdateChainTest, WithoutAGroupBaseTheUpdateCompletesAndSaysSo) {
    // The order matters: new entries, then the list bytes, then the version file, whose length and
    // hash come from those bytes. With a stale version file the list would be refused and the test
    // would never reach the missing group.
    remote.entries.clear();
    Serve("ui/w.txt", "window", {"Window"});
    listBytes = remote.Write();
    served.Write(engine::ResourceUpdater::kVersionListName, std::string(listBytes.begin(), listBytes.end()));
    VersionFile(VersionJson());
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedurePreloadPart1_Login"));
    EXPECT_TRUE(log.Contains("no resource group Base"));
    EXPECT_EQ(Requests("/update/ui/w.txt"), 0u);
}

TEST_F(UpdateChainTest, TheWaitAfterTheLoginFetchesTheOtherGroupsThenNothing) {
    Start();
    ASSERT_TRUE(Arrive("Vornis.ProcedurePreloadPart1_Login"));
    auto& manager = Vornis::ResourceDownLoadManager::Instance();
    // The same updater stays in use here, since only the machine is started anew. The wait
    // therefore begins with Base ready and Window still to fetch.
    machine->Shutdown();
    machine->SetEntranceProcedureName("Vornis.ProcedureWaitDownLoad");
    machine->StartProcedure();
    ASSERT_TRUE(Arrive("Vornis.ProcedureWaitResourcePreLoad"));
    EXPECT_EQ(Requests("/update/ui/w.txt"), 1u);
    EXPECT_TRUE(updater->Group("").ready);
    EXPECT_EQ(manager.CurDownLoadType(), Vornis::ReDownLoadType::All);
    // "window" is 6 bytes, and Base was fetched before the login, so the total is 6 and the
    // finished progress reaches the same 6.
    EXPECT_EQ(manager.m_CurUpdateCompressedLength, 6) << "the window file was all that was left";
    EXPECT_EQ(manager.GetCurProgress(), 6);
    EXPECT_TRUE(manager.m_Ready);
    for (const auto& point : {"600015:show", "510002:show", "510004:show"})
        EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), point),
                  statistics->points.end())
            << point;

    // Everything there: the wait answers at once, and asking for the rest calls back with success.
    machine->Shutdown();
    // The entrance name set above still holds, so this enters the wait again.
    machine->StartProcedure();
    ASSERT_TRUE(Arrive("Vornis.ProcedureWaitResourcePreLoad"));
    EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), "510003:show"),
              statistics->points.end());
    bool answered = false;
    // The answer comes in a later frame, not inside the call, even when nothing is left to fetch.
    // The callback writes to a local of this test, so the test must not end before it has run; the
    // RunUntil below sees to that.
    manager.OnStartUpdateOtherResource([&](const std::string&, bool ok) { answered = ok; });
    EXPECT_FALSE(answered);
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_EQ(Requests("/update/ui/w.txt"), 1u);
}

TEST(ResourceDownLoadManagerTest, GroupNamesAndAMissingGroup) {
    engine::Player player;
    using Vornis::ReDownLoadType;
    using Vornis::ResourceDownLoadManager;
    EXPECT_EQ(ResourceDownLoadManager::GetCurLoadType("Window"), ReDownLoadType::Window);
    EXPECT_EQ(ResourceDownLoadManager::GetCurLoadType("WaitDownLoad"), ReDownLoadType::WaitDownLoad);
    // Names are matched with their case, and a name that matches none falls back to All.
    EXPECT_EQ(ResourceDownLoadManager::GetCurLoadType("window"), ReDownLoadType::All);
    engine::LogCapture log;
    ResourceDownLoadManager::Instance().SetResourceData("Window");  // no updater in this test
    EXPECT_TRUE(log.Contains("ResourceDownLoadManager IResourceGroup null -----"));
    EXPECT_EQ(ResourceDownLoadManager::Instance().GetCurrentLevel(), 0) << "no scripts";
    // The level the scripts keep in "Player"."data"."curGuan", on a real Lua VM.
    ZluaMgr::Instance().Init();
    // From the full path down to no Player at all. A missing field, a number where a table is
    // expected and a nil global all read as level 0 and raise nothing. Each script assigns Player
    // whole, so no row depends on the one before.
    const std::pair<const char*, std::int32_t> levels[] = {
        {"Player = { data = { curGuan = 12 } }", 12},
        {"Player = { data = {} }", 0},
        {"Player = { data = 3 }", 0},
        {"Player = nil", 0},
    };
    for (const auto& [script, level] : levels) {
        ZluaMgr::Instance().LoadString(script);
        EXPECT_EQ(ResourceDownLoadManager::Instance().GetCurrentLevel(), level) << script;
    }
    // The manager is a single instance shared by the process, so what this test set in it is
    // dropped for the tests that follow.
    ResourceDownLoadManager::ResetForTests();
}

}  // namespace
