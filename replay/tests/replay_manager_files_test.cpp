/*
 * Follows a replay from its address to a file on disk and into playback. UrlToLocal derives the
 * local name, which the exists check, the download and Request share, so they agree on where a
 * file lies. Downloads are asked of a local HTTP server and finish over several engine frames, so
 * the tests run frames until the progress callback has recorded a final report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/testing/http_capture.h"
#include "platform/testing/http_test_server.h"
#include "platform/testing/run_frames_until.h"
#include "replay/tests/player_fixture.h"

namespace replay_test {
namespace {

struct ReplayManagerFilesTest : PlayerTest {
    // Each report as progress and failure flag, in the order received.
    std::vector<std::pair<float, bool>> reports;
    ReplayManager::Progress Progress() {
        // Holds a pointer to the fixture, so a download must have ended before the test does.
        return [this](float value, bool isFail) { reports.emplace_back(value, isFail); };
    }
    std::string Folder() const { return engine::Application::PersistentDataPath() + "/Replay/"; }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // An ofstream does not create missing folders, and the replay folder may not exist yet.
        std::filesystem::create_directories(Folder());
        std::ofstream out(Folder() + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A download ends with a failure or with a progress of exactly 1.0; values in between only
    // mean that it is still running.
    bool Finished() const {
        return !reports.empty() && (reports.back().second || reports.back().first == 1.0f);
    }
};

TEST_F(ReplayManagerFilesTest, TheLocalNameIsTheLastSegmentOfTheAddressPath) {
    struct Case {
        const char* url;
        const char* name;  // empty: refused
    };
    // The query and the fragment are cut off before the last slash is looked for; otherwise the
    // second address would give a name from "def". Names that are empty, "." or ".." are refused,
    // as they would stand for a folder and not for a file in it.
    const std::vector<Case> cases = {
        {"http://h/replays/g_1.rep", "g_1.rep"},
        {"http://h/replays/g_2.rep?sign=abc/def#top", "g_2.rep"},
        {"g_3.rep", "g_3.rep"},
        {"http://h/a/../x", "x"},
        {"http://h/replays/", ""},
        {"http://h/replays/..", ""},
        {"http://h/replays/.?x=1", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string local = ReplayManager::UrlToLocal(c.url);
        EXPECT_EQ(local, *c.name ? Folder() + c.name : std::string()) << c.url;
    }
    reports.clear();
    ReplayManager::DownloadRequest("http://h/replays/..", Progress());
    ReplayManager::DownloadRequest("", Progress());
    // A refused address is reported as failed within the call itself; no engine frame has run.
    EXPECT_EQ(reports, (std::vector<std::pair<float, bool>>{{0.0f, true}, {0.0f, true}}));
    EXPECT_FALSE(ReplayManager::IsReplayExsit("http://h/replays/.."));
}

TEST_F(ReplayManagerFilesTest, ALocalFileIsReportedAtOnceAndTheFolderCanBeDeleted) {
    engine::test::HttpTestServer server;
    Write("r.rep", {1, 2, 3});
    const std::string url = server.Url("/cap/r.rep?sig=1");
    EXPECT_TRUE(ReplayManager::IsReplayExsit(url));
    ReplayManager::DownloadRequest(url, Progress());
    // The file counts as present by its name alone: three arbitrary bytes are enough, and the
    // contents are looked at only when a playback starts.
    EXPECT_EQ(reports, (std::vector<std::pair<float, bool>>{{1.0f, false}}));
    EXPECT_TRUE(engine::test::Captured(server, "/cap/r.rep").empty()) << "not downloaded again";
    ReplayManager::DeleteReplayDirectory();
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    reports.clear();
    // With the folder gone the same address goes to the server, and the download has to create the
    // folder again.
    ReplayManager::DownloadRequest(url, Progress());
    ASSERT_TRUE(engine::test::RunFramesUntil(*player, [this] { return Finished(); }));
    EXPECT_EQ(reports.back(), (std::pair<float, bool>{1.0f, false}));
    EXPECT_EQ(engine::test::Captured(server, "/cap/r.rep").size(), 1u);
    EXPECT_TRUE(ReplayManager::IsReplayExsit(url)) << "saved under its last path segment";
    std::ifstream in(Folder() + "r.rep", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "ok");
}

TEST_F(ReplayManagerFilesTest, AFailedDownloadReportsZeroAndFailure) {
    engine::test::HttpTestServer server;
    engine::test::ScriptReplies(server, "/cap/missing.rep", {{{"status", 404}, {"body", "no"}}});
    ReplayManager::DownloadRequest(server.Url("/cap/missing.rep"), Progress());
    ASSERT_TRUE(engine::test::RunFramesUntil(*player, [this] { return Finished(); }));
    EXPECT_EQ(reports.back(), (std::pair<float, bool>{0.0f, true}));
    // A file left by a failed download would be taken for a finished one at the next request.
    EXPECT_FALSE(std::filesystem::exists(Folder() + "missing.rep"));
    EXPECT_EQ(engine::test::Captured(server, "/cap/missing.rep").size(), 1u) << "a 404 is not retried";
}

TEST_F(ReplayManagerFilesTest, RequestStartsALocalFileOrClosesTheLoadingScreen) {
    // Request does not download. Without a local file it opens the loading screen, logs the
    // address with the expected path and closes the screen again.
    ReplayManager::Request("http://h/none.rep");
    EXPECT_TRUE(HasUi("SceneLoadWindow.ShowJpgView 0 0"));
    EXPECT_EQ(ui->Calls().back(), "SceneLoadWindow.CloseView");
    EXPECT_EQ(lines->Count("no replay file for \"http://h/none.rep\" at " + Folder() + "none.rep"), 1u);
    EXPECT_TRUE(scenes.empty());
    EXPECT_EQ(Fired(), "") << "the scripts are not told";
    Write("g_1.rep", ReplayFile::WriteGzip(Replay({{0.5f, {}}})));
    ReplayManager::Request("http://h/g_1.rep");
    EXPECT_EQ(scenes, std::vector<std::string>{"Map11"});
    EXPECT_EQ(Fired(), "UpdateHeroSkillIcon");
}

}  // namespace
}  // namespace replay_test
