// External downloads: save paths from the URL's last segment, and chains against the demo server
// (files written whole, one queue entry per URL, ten tries of a failing URL, other users' failures
// not counted).
#include "boot/update/external_res_download_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "boot/procedures/tests/boot_fixture.h"
#include "platform/base/application.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

namespace fs = std::filesystem;
using Manager = ExternalResDownloadManager;

// Runs the external download manager against a demo server and compares the saved bytes with the
// server's own source files. The manager is reached through static calls and outlives a test, so
// the fixture resets it on both sides of each test and hands it a fresh download component. URLs
// go in through AddDownload, frames run until IsDownloading falls, and then the tests look at the
// files, the request counts and the queue. Saved files land under External in a scratch persistent
// data folder.
std::string ExternalTestRead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators keep whitespace and zero bytes, which a PNG comparison needs. A file
    // that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ExternalResDownloadTest : public boot_test::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        Manager::ResetForTests();
        downloads = std::make_shared<engine::DownloadComponent>();
        Manager::Instance().SetDownloadComponent(downloads);
    }
    void TearDown() override {
        // The manager is reset while the fixture still holds the component, and only then is the
        // fixture's pointer dropped.
        Manager::ResetForTests();
        downloads.reset();
        BootTest::TearDown();
        engine::Application::SetPersistentDataPath("");
    }
    std::string Url(const std::string& path) const { return server.Base() + path; }
    std::string Saved(const std::string& name) const {
        // Joined as text with forward slashes, since GetSavePath's result is compared as an exact
        // string.
        return persistent.Path().string() + "/External/" + name;
    }
    bool RunUntilIdle() {
        // Idle means the queue is worked off, not that it succeeded: a URL given up after its
        // tries ends the chain too, so callers check the files separately.
        return RunUntil([] { return !Manager::Instance().IsDownloading; });
    }
    static std::string Served(const std::string& name) {
        return ExternalTestRead(fs::path(engine::test::SourceDir()) / "demo/server/boot/loadingbg" / name);
    }

    engine::test::ScratchDir persistent;
    boot_test::BootDemoServer server;
    std::shared_ptr<engine::DownloadComponent> downloads;
};

TEST_F(ExternalResDownloadTest, TheSavePathIsTheUrlsLastSegmentInsideExternal) {
    struct Case {
        std::string url;
        std::string name;  // "" for no save path
    } cases[] = {
        {"http://h/a/b.png", "b.png"},
        {"http://h/b.png?v=2", "b.png?v=2"},
        {"http://h", "h"},
        {"", ""},
        {"null", ""},
        {"b.png", ""},        // no "/"
        {"/b.png", ""},       // its only "/" is the first character
        {"http://h/a/", ""},  // empty
        {"http://h/.", ""},
        {"http://h/..", ""},
        {"http://h/a\\..\\..\\x", ""},  // backslashes would become separators
        {std::string("http://h/a\0b", 12), ""},
    };
    // An expected "" is compared as it is, because Saved("") would give the External folder
    // itself.
    for (const Case& c : cases)
        EXPECT_EQ(Manager::GetSavePath(c.url), c.name.empty() ? "" : Saved(c.name)) << c.url;
    // GetSaveLoadPath takes a relative path rather than a URL: it turns backslashes into slashes
    // and does not add External.
    EXPECT_EQ(Manager::GetSaveLoadPath("a\\b/c.txt"), persistent.Path().string() + "/a/b/c.txt");
    for (const char* refused : {"http://h/..", "http://h/a/", "b.png"}) {
        Manager::AddDownload(refused);
        EXPECT_TRUE(Manager::DownloadUrls().empty()) << refused;
        EXPECT_FALSE(Manager::Instance().IsDownloading);
    }
}

TEST_F(ExternalResDownloadTest, TheScriptsQueueAndLookUpFiles) {
    ZluaMgr::Instance().Init();
    lua::LuaEnv& env = *ZluaMgr::Instance().LuaEnv();
    Manager::BindScript(env.Binder());
    // The URL is handed over as a global, so every chunk below can use it without building it into
    // its source.
    env.SetGlobal("url", Url("/boot/loadingbg/spring.png"));
    EXPECT_EQ(
        env.DoString("return CS.ExternalResDownloadManager.GetSavePath(url)", "path")[0].As<std::string>(),
        Saved("spring.png"));
    env.DoString("CS.ExternalResDownloadManager.AddDownload(url)", "add");
    // No frame has run since the add, so the flag must rise within AddDownload itself.
    EXPECT_TRUE(
        env.DoString("return CS.ExternalResDownloadManager.Instance.IsDownloading", "busy")[0].As<bool>());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(env.DoString("return CS.ExternalResDownloadManager.IsExists(url)", "there")[0].As<bool>());
}

TEST_F(ExternalResDownloadTest, QueuedUrlsDownloadInTurnAndOnlyOnce) {
    const std::string spring = Url("/boot/loadingbg/spring.png"), autumn = Url("/boot/loadingbg/autumn.png");
    Manager::AddDownload(spring);
    Manager::AddDownload(spring);
    Manager::AddDownload(autumn);
    // Three adds leave two entries, as the second spring URL is already queued.
    EXPECT_EQ(Manager::DownloadUrls().size(), 2u);
    EXPECT_TRUE(Manager::Instance().IsDownloading);
    EXPECT_TRUE(downloads->Check(Manager::Instance()));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ExternalTestRead(Saved("spring.png")), Served("spring.png"));
    EXPECT_EQ(ExternalTestRead(Saved("autumn.png")), Served("autumn.png"));
    EXPECT_TRUE(Manager::IsExists(spring));
    EXPECT_EQ(server.CountOf("/boot/loadingbg/spring.png"), 1u);
    EXPECT_FALSE(downloads->Check(Manager::Instance())) << "the handlers leave with the chain";

    // A file that is there starts nothing; one of the same name elsewhere is that file.
    Manager::AddDownload(spring);
    // The lookup goes by save path, and both spring URLs end in the same External/spring.png.
    Manager::AddDownload(Url("/boot/other/spring.png"));
    EXPECT_FALSE(Manager::Instance().IsDownloading);
    EXPECT_TRUE(Manager::DownloadUrls().empty());

    // After the chain ended a new URL subscribes again.
    fs::remove(Saved("autumn.png"));
    // This add needs the file removed first, since a saved file would make it start nothing.
    Manager::AddDownload(autumn);
    EXPECT_TRUE(downloads->Check(Manager::Instance()));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ExternalTestRead(Saved("autumn.png")), Served("autumn.png"));
}

TEST_F(ExternalResDownloadTest, AFailingUrlHasTenTriesThenTheNextOneRuns) {
    const std::string missing = Url("/boot/loadingbg/none.png"), spring = Url("/boot/loadingbg/spring.png");
    Manager::AddDownload(missing);
    // Queued behind the failing URL to show that giving up moves the chain on instead of ending
    // it.
    Manager::AddDownload(spring);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.CountOf("/boot/loadingbg/none.png"), 10u);
    EXPECT_FALSE(Manager::IsExists(missing));
    EXPECT_TRUE(Manager::IsExists(spring));
    EXPECT_EQ(Manager::Instance().TryDownloadCount, 0);

    // The next failing URL has its own ten tries (not one, as a shared counter gave it).
    Manager::AddDownload(Url("/boot/x/gone.png"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.CountOf("/boot/x/gone.png"), 10u);
}

TEST_F(ExternalResDownloadTest, OtherDownloadsOfTheComponentAreNotCounted) {
    // The script holds one reply, so the first request gets the 500 and the retry gets the real
    // file.
    server.Script("/boot/loadingbg/autumn.png", nlohmann::json::array({{{"status", 500}, {"body", ""}}}));
    // Twelve failures are more than the ten tries allowed, so counting them against autumn.png
    // would use up its tries. Each has its own save path, which keeps them separate downloads of
    // one URL.
    for (int i = 0; i < 12; ++i)
        downloads->AddDownload((persistent.Path() / "other" / std::to_string(i)).string(),
                               Url("/boot/x/other.png"));
    Manager::AddDownload(Url("/boot/loadingbg/autumn.png"));
    ASSERT_TRUE(RunUntilIdle());
    // The manager can be idle while the component still has other downloads pending, and the count
    // of twelve needs them all done.
    ASSERT_TRUE(RunUntil([&] { return downloads->Pending() == 0; }));
    EXPECT_EQ(server.CountOf("/boot/loadingbg/autumn.png"), 2u) << "one failure, one success";
    EXPECT_EQ(ExternalTestRead(Saved("autumn.png")), Served("autumn.png"));
    EXPECT_EQ(server.CountOf("/boot/x/other.png"), 12u) << "the other downloads were not tried again";
}

}  // namespace
