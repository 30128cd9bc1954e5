// The framework's download component against the demo server on 127.0.0.1: files written whole,
// the four events in order for every subscriber, failures that leave an earlier file untouched.
#include "platform/http/download_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/testing/drain_until.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, so a test that expects content fails on a missing file too.
std::string DownloadSlurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns each event into one line of text, such as "update 7 1024", so a test can compare kind,
// order and number of events in one go.
struct DownloadRecorder final : IDownloadHandler {
    std::vector<std::string> heard;
    void OnDownloadStart(const void*, const DownloadStartEventArgs& e) override {
        // any_cast throws unless the value was stored as exactly std::string, which is why the
        // tests pass std::string("bg") and not a bare literal.
        heard.push_back("start " + std::to_string(e.serialId) + " " + std::any_cast<std::string>(e.userData));
    }
    void OnDownloadUpdate(const void*, const DownloadUpdateEventArgs& e) override {
        heard.push_back("update " + std::to_string(e.serialId) + " " + std::to_string(e.currentLength));
    }
    void OnDownloadSuccess(const void*, const DownloadSuccessEventArgs& e) override {
        // Only the file name is noted, so expectations don't depend on where the scratch folder
        // lies.
        heard.push_back("ok " + std::to_string(e.serialId) + " " + std::to_string(e.currentLength) + " " +
                        std::filesystem::path(e.downloadPath).filename().string());
    }
    void OnDownloadFailure(const void*, const DownloadFailureEventArgs& e) override {
        heard.push_back("fail " + std::to_string(e.serialId) + " " + e.errorMessage);
    }
};

// One demo server serves the whole suite. Replies scripted by a test live in that shared server,
// so the scripted path is one the other tests don't ask for.
class DownloadComponentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = std::make_unique<test::ServerProcess>(
            std::vector<std::string>{"python3",
                                     std::string(test::SourceDir()) + "/tools/demo_server/demo_server.py"},
            true);
        const std::string& line = s_server->FirstLine();
        // The server's first line names its address after "http=". In "http=host:80 x" at is 0 and
        // the space stands at 12, so 12 - 0 - 5 = 7 characters are taken: "host:80". With nothing
        // after the address, substr simply stops at the end of the line.
        const auto at = line.find("http=");
        ASSERT_NE(at, std::string::npos) << line;
        s_base = "http://" + line.substr(at + 5, line.find_first_of(" \n", at) - at - 5);
    }
    static void TearDownTestSuite() { s_server.reset(); }
    static std::string Url(const std::string& path) { return s_base + path; }
    // Reads the expected bytes from the source tree, so changing a served picture needs no change
    // in the tests.
    static std::string Served(const std::string& name) {
        return DownloadSlurp(std::filesystem::path(test::SourceDir()) / "demo/server/boot" / name);
    }
    // Tells the server which replies to give for a path. The blocking Send returns only when the
    // exchange is over, so a download added afterwards meets the script.
    static void Script(const std::string& path, const nlohmann::json& replies) {
        HttpClient::Send(HttpRequest::Post(Url("/sim/boot/script"),
                                           nlohmann::json{{"path", path}, {"replies", replies}}.dump(),
                                           "application/json"));
    }
    // Static because googletest makes a new fixture object for each test, while the server and its
    // address must last for all of them.
    static inline std::unique_ptr<test::ServerProcess> s_server;
    static inline std::string s_base;
};

TEST_F(DownloadComponentTest, WritesTheFileWholeAfterStartAndUpdate) {
    test::ScratchDir dir;
    DownloadComponent component;
    DownloadRecorder a, b;
    component.Subscribe(a);
    component.Subscribe(a);  // one subscription
    component.Subscribe(b);
    // Neither "deep" nor "er" exists yet, so the component has to make the folders itself.
    const auto target = dir / "deep/er/spring.png";
    const auto id =
        component.AddDownload(target.string(), Url("/boot/loadingbg/spring.png"), std::string("bg"));
    EXPECT_TRUE(a.heard.empty()) << "no event from inside AddDownload";
    ASSERT_TRUE(test::DrainUntil([&] { return component.Pending() == 0; }));
    const std::string bytes = Served("loadingbg/spring.png");
    const std::string n = std::to_string(id);
    // The whole list is compared: one start, a single update that already shows the full size,
    // then success. A second subscription of the same handler that counted would double these
    // lines.
    EXPECT_EQ(a.heard, (std::vector<std::string>{
                           "start " + n + " bg", "update " + n + " " + std::to_string(bytes.size()),
                           "ok " + n + " " + std::to_string(bytes.size()) + " spring.png"}));
    EXPECT_EQ(b.heard, a.heard);
    EXPECT_EQ(DownloadSlurp(target), bytes);
    // The temporary name beside the target must be gone once the file is complete.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".download"));
}

TEST_F(DownloadComponentTest, AFailedDownloadKeepsTheEarlierFile) {
    test::ScratchDir dir;
    const auto target = dir.Write("keep.png", "old bytes");
    DownloadComponent component;
    DownloadRecorder heard;
    component.Subscribe(heard);
    // The outer braces are the list of replies, the inner ones its single object: status 503 with
    // a body that must not end up in the target.
    Script("/boot/loadingbg/keep.png", nlohmann::json::array({{{"status", 503}, {"body", "busy"}}}));
    const auto failed =
        component.AddDownload(target.string(), Url("/boot/loadingbg/keep.png"), std::string("x"));
    const auto missing =
        component.AddDownload((dir / "none.png").string(), Url("/boot/loadingbg/none.png"), std::string("y"));
    ASSERT_TRUE(test::DrainUntil([&] { return component.Pending() == 0; }));
    // Looked up by content rather than position, because two downloads run at once and their
    // events may interleave.
    EXPECT_NE(std::find(heard.heard.begin(), heard.heard.end(),
                        "fail " + std::to_string(failed) + " HTTP status 503"),
              heard.heard.end());
    EXPECT_NE(std::find(heard.heard.begin(), heard.heard.end(),
                        "fail " + std::to_string(missing) + " HTTP status 404"),
              heard.heard.end());
    EXPECT_EQ(DownloadSlurp(target), "old bytes");
    // An error page sent with the 404 must not be stored as if it were the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

TEST_F(DownloadComponentTest, AnEmptyPathOrAnUnwritableOneFails) {
    test::ScratchDir dir;
    dir.Write("file", "x");
    DownloadComponent component;
    DownloadRecorder heard;
    component.Subscribe(heard);
    const auto empty = component.AddDownload("", Url("/boot/loadingbg/spring.png"), std::string("e"));
    // A folder can't be made below a plain file.
    const auto blocked = component.AddDownload((dir / "file/below.png").string(),
                                               Url("/boot/loadingbg/spring.png"), std::string("b"));
    ASSERT_TRUE(test::DrainUntil([&] { return component.Pending() == 0; }));
    // rfind with position 0 works as a starts-with test, so whatever follows the fixed part of a
    // message is left open. One match from each download makes 2.
    int failures = 0;
    for (const auto& line : heard.heard) {
        if (line.rfind("fail " + std::to_string(empty) + " no path", 0) == 0) ++failures;
        if (line.rfind("fail " + std::to_string(blocked) + " cannot make the folder", 0) == 0) ++failures;
        EXPECT_EQ(line.rfind("ok ", 0), std::string::npos) << line;
    }
    EXPECT_EQ(failures, 2) << ::testing::PrintToString(heard.heard);
}

TEST_F(DownloadComponentTest, AHandlerThatThrowsOrLeavesStopsNoOther) {
    test::ScratchDir dir;
    DownloadComponent component;
    // Throws from the success event. It subscribes first, so an exception that escaped the event
    // loop would keep success from the handlers behind it.
    struct Thrower final : IDownloadHandler {
        void OnDownloadSuccess(const void*, const DownloadSuccessEventArgs&) override {
            throw std::runtime_error("x");
        }
        void OnDownloadFailure(const void*, const DownloadFailureEventArgs&) override {}
    } thrower;
    // Unsubscribes from inside its own start event, while the component is still telling its
    // handlers. A later success or failure that reaches it fails the test.
    struct Leaver final : IDownloadHandler {
        DownloadComponent* owner = nullptr;
        int started = 0;
        void OnDownloadStart(const void*, const DownloadStartEventArgs&) override {
            ++started;
            owner->Unsubscribe(*this);
        }
        void OnDownloadSuccess(const void*, const DownloadSuccessEventArgs&) override { ADD_FAILURE(); }
        void OnDownloadFailure(const void*, const DownloadFailureEventArgs&) override { ADD_FAILURE(); }
    } leaver;
    leaver.owner = &component;
    DownloadRecorder after;
    component.Subscribe(thrower);
    component.Subscribe(leaver);
    // Last in line, so it hears everything only if neither handler before it breaks the round.
    component.Subscribe(after);
    component.AddDownload((dir / "a.png").string(), Url("/boot/loadingbg/autumn.png"), std::string("a"));
    ASSERT_TRUE(test::DrainUntil([&] { return component.Pending() == 0; }));
    EXPECT_EQ(leaver.started, 1);
    // An ASSERT, because the next line reads element 2. The three are start, update and success.
    ASSERT_EQ(after.heard.size(), 3u);
    EXPECT_EQ(after.heard[2].rfind("ok ", 0), 0u);
}

TEST_F(DownloadComponentTest, ADestroyedComponentRaisesNothing) {
    test::ScratchDir dir;
    DownloadRecorder heard;
    {
        // The component dies at the end of this block with its download just added and the
        // main-thread queue not yet drained. The recorder lives outside the block, so a stray
        // event would still be recorded.
        DownloadComponent component;
        component.Subscribe(heard);
        component.AddDownload((dir / "gone.png").string(), Url("/boot/loadingbg/spring.png"),
                              std::string("g"));
    }
    MainThread::Drain();
    // The second pass runs whatever the first one may have queued.
    MainThread::Drain();
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "gone.png"));
}

}  // namespace
}  // namespace engine
