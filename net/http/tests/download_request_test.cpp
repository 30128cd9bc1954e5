/*
 * Runs DownloadRequest::Request as a coroutine and checks what it leaves behind: the callback's
 * result, the file on disk and the requests the server captured. A test scripts the replies for
 * one path and calls Run, which steps engine frames until the callback comes. Progress reports are
 * collected on the fixture along the way, together with the file size at that moment.
 */
#include "net/http/download_request.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/player.h"
#include "platform/testing/http_capture.h"
#include "platform/testing/http_test_server.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"

namespace {

using Rw::Tool::DownloadRequest;

class DownloadRequestTest : public ::testing::Test {
protected:
    struct Host : engine::MonoBehaviour {};

    // The download is a coroutine and needs a component to run on; Host has no behaviour of its
    // own.
    void SetUp() override { host = engine::GameObject::Create("host")->AddComponent<Host>(); }

    // Runs the download to its end: (callback url, success).
    std::pair<std::string, bool> Run(const std::string& path, const std::string& save, int retries) {
        // Empty means the callback has not come yet, which is different from a reported failure.
        // The callback writes here by reference, so Run has to wait for it before returning.
        std::optional<std::pair<std::string, bool>> result;
        host->StartCoroutine(
            DownloadRequest::Request([url = server.Url(path)] { return engine::WebRequest::Get(url); }, save,
                                     [&result](const std::string& url, bool ok) { result.emplace(url, ok); },
                                     [this, save](std::uint64_t done, std::uint64_t total, float ratio) {
                                         // The error-code form does not throw when the file does
                                         // not exist yet; such a report is stored with 0 bytes on
                                         // disk.
                                         std::error_code ec;
                                         const auto onDisk = std::filesystem::file_size(save, ec);
                                         progress.push_back({done, total, ratio, ec ? 0 : onDisk});
                                     },
                                     false, retries, 5));
        EXPECT_TRUE(engine::test::RunFramesUntil(player, [&result] { return result.has_value(); }));
        // If the callback never came, the expectation above has failed and the caller gets an
        // empty url with false.
        return result.value_or(std::pair<std::string, bool>{});
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    struct Report {
        std::uint64_t done, total;
        float ratio;
        std::uint64_t onDisk;  // the file's size when the report came
    };
    engine::test::HttpTestServer server;
    engine::test::ScratchDir dir;
    engine::Player player;
    Host* host = nullptr;
    std::vector<Report> progress;
};

TEST_F(DownloadRequestTest, AFailedAttemptIsRetriedAndTheBodyLandsInAFolderMadeForIt) {
    engine::test::ScriptReplies(server, "/cap/r.rep",
                                {{{"status", 500}, {"body", "busy"}}, {{"status", 200}, {"body", "replay"}}});
    // The "Replay" folder does not exist beforehand, so the download has to create it.
    const auto save = dir / "Replay" / "r.rep";
    const auto [url, ok] = Run("/cap/r.rep", save.string(), 3);
    EXPECT_TRUE(ok);
    EXPECT_EQ(url, "file://" + std::filesystem::absolute(save).generic_string());
    EXPECT_EQ(Read(save), "replay");
    EXPECT_EQ(engine::test::Captured(server, "/cap/r.rep").size(), 2u);
    ASSERT_FALSE(progress.empty());
    // Six is the length of "replay". The four bytes of the failed "busy" answer must not be
    // counted into the final report.
    EXPECT_EQ(progress.back().done, 6u);
    EXPECT_EQ(progress.back().total, 6u);
    EXPECT_FLOAT_EQ(progress.back().ratio, 1.0f);
}

TEST_F(DownloadRequestTest, EveryReportedByteIsInTheFileWhenItIsReported) {
    // A caller may open the file as soon as the ratio is whole, before the download calls back.
    engine::test::ScriptReplies(server, "/cap/r.rep", {{{"status", 200}, {"body", "replay"}}});
    const auto save = dir / "r.rep";
    EXPECT_TRUE(Run("/cap/r.rep", save.string(), 1).second);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back().ratio, 1.0f);
    // A report of 6 of 6 needs 6 bytes visible through the file system. Bytes still held in a
    // stream buffer would make the file shorter than the report.
    for (const Report& r : progress)
        EXPECT_EQ(r.onDisk, r.done) << "reported " << r.done << " of " << r.total;
}

TEST_F(DownloadRequestTest, ACutConnectionLeavesNoPartialFile) {
    const auto save = dir / "cut.png";
    {
        // The inner block closes the stream, so the older file is complete on disk before the
        // download starts.
        std::ofstream old(save);
        old << "an older file";
    }
    // The connection drops after 6 of the 16 bytes on every attempt, so no retry can succeed.
    engine::test::ScriptReplies(server, "/cap/cut.png", {{{"body", "0123456789abcdef"}, {"cut", 6}}});
    const auto [url, ok] = Run("/cap/cut.png", save.string(), 2);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(save)) << "neither the older file nor a partial one";
    // Progress comes as bytes arrive, so the bytes before the cut may be reported; never the whole.
    for (const Report& r : progress)
        EXPECT_LT(r.done, 16u) << "a cut transfer reports no complete body";
    EXPECT_EQ(engine::test::Captured(server, "/cap/cut.png").size(), 4u) << "two passes of two attempts";
}

// A count of 3 would allow further attempts after another kind of failure. A 404 is final, so one
// request is all the server sees, and its body "no" is not saved.
TEST_F(DownloadRequestTest, NotFoundEndsAtTheFirstAttemptOfTheFirstPass) {
    engine::test::ScriptReplies(server, "/cap/gone.rep", {{{"status", 404}, {"body", "no"}}});
    const auto save = dir / "gone.rep";
    const auto [url, ok] = Run("/cap/gone.rep", save.string(), 3);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(engine::test::Captured(server, "/cap/gone.rep").size(), 1u);
}

}  // namespace
