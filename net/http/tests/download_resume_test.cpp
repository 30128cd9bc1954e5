// The resumable download against the demo server's update route: ranges, cuts, a server that
// ignores ranges, 404, the passes and attempts, the stall time-out; sha256sum is the oracle of
// every file that lands.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "net/http/download_request.h"
#include "net/http/path_vexa.h"
#include "net/http/tests/update_server.h"
#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"

namespace {

using Rw::Tool::DownloadRequest;

// Returns the 64 hex digits at the start of the tool's output line, or an empty text if the tool
// cannot be started or prints nothing. The path goes to the shell in single quotes, so it must not
// contain one itself.
std::string ResumeSha256Sum(const std::filesystem::path& file) {
    std::string out;
    if (FILE* p = ::popen(("sha256sum '" + file.string() + "'").c_str(), "r")) {
        char line[256];
        if (std::fgets(line, sizeof line, p)) out.assign(line, 64);
        ::pclose(p);
    }
    return out;
}

// Binary mode keeps the random bytes unchanged; a file that cannot be opened reads as an empty
// text.
std::string ResumeRead(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DownloadResumeTest : public ::testing::Test {
protected:
    struct Host : engine::MonoBehaviour {};

    // Members are built in the order of their declaration: dir, then served inside it, then the
    // server on that path. Reordering them would use a member before it exists.
    DownloadResumeTest() : served(dir / "served"), server(served.string()) {}

    void SetUp() override {
        host = engine::GameObject::Create("host")->AddComponent<Host>();
        // The fixed seed gives the same 20000 bytes in every run, so a failure can be repeated.
        // Random content also makes a misplaced or repeated piece show up in the digest.
        std::mt19937 draw(7);
        body.resize(20000);
        for (char& c : body)
            c = static_cast<char>(draw());
        std::filesystem::create_directories(served);
        // The temporary stream closes at the end of the statement, so the served file is complete
        // before the first request.
        std::ofstream(served / "p.zip", std::ios::binary) << body;
    }

    // The called flag tells a download that reported failure from one that never reported.
    struct Outcome {
        bool called = false;
        bool ok = false;
        std::string url;
    };
    // A count of n means n passes of n attempts: 3 gives up to 9 requests, 1 gives one and 0 none.
    // With -1 the download goes on past that, until it succeeds or meets a final refusal. A
    // maxBytes of 0 sets no limit.
    Outcome Run(const std::filesystem::path& save, bool resume, int retries, int timeout,
                std::uint64_t maxBytes = 0) {
        Outcome outcome;
        host->StartCoroutine(DownloadRequest::Request(
            [this] {
                // The factory is called anew for each attempt, so these times mark the start of
                // every attempt.
                attemptTimes.push_back(engine::Time::GetTime());
                return engine::WebRequest::Get(server.Url("p.zip"));
            },
            save.string(),
            [&outcome](const std::string& url, bool ok) {
                outcome.called = true;
                outcome.ok = ok;
                outcome.url = url;
            },
            [this](std::uint64_t done, std::uint64_t total, float) {
                totals.push_back({done, total});
            },
            resume, retries, timeout, maxBytes));
        EXPECT_TRUE(engine::test::RunFramesUntil(player, [&outcome] { return outcome.called; }));
        return outcome;
    }
    // One entry per request, in order; a request without a range gives an empty text.
    std::vector<std::string> Ranges() const {
        std::vector<std::string> ranges;
        for (const auto& r : server.Requests())
            ranges.push_back(r["range"].get<std::string>());
        return ranges;
    }

    engine::test::ScratchDir dir;
    std::filesystem::path served;
    httptest::UpdateServer server;
    engine::Player player;
    Host* host = nullptr;
    std::string body;
    std::vector<float> attemptTimes;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> totals;
};

TEST_F(DownloadResumeTest, APartialFileAsksForTheRestAndEndsAsTheServedFile) {
    const auto save = dir / "RwDownload" / "p.zip.temp";
    std::filesystem::create_directories(save.parent_path());
    // With 1000 bytes on disk the request starts at offset 1000 and the server has 19000 left to
    // send. Progress still counts the whole file, 20000 of 20000, not just the part fetched now.
    std::ofstream(save, std::ios::binary) << body.substr(0, 1000);
    const Outcome o = Run(save, true, -1, 0);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.url, "file://" + save.string());
    EXPECT_EQ(Ranges(), std::vector<std::string>{"bytes=1000-"});
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.back(), (std::pair<std::uint64_t, std::uint64_t>{20000, 20000})) << "1000 + the rest";
    EXPECT_EQ(ResumeSha256Sum(save), ResumeSha256Sum(served / "p.zip"));
}

// The old file's length must not turn into an offset: the one request carries no range, and the
// result is exactly the served body.
TEST_F(DownloadResumeTest, WithoutResumeAnOldFileGoesAndNoRangeIsAsked) {
    const auto save = dir / "p.zip";
    std::ofstream(save, std::ios::binary) << "an older, longer file than nothing";
    EXPECT_TRUE(Run(save, false, 3, 0).ok);
    EXPECT_EQ(Ranges(), std::vector<std::string>{""});
    EXPECT_EQ(ResumeRead(save), body);
}

TEST_F(DownloadResumeTest, ACutTransferResumesWhereItStoppedToTheSameDigest) {
    // The count limits the cut to the first request. The second asks from 8000, which shows that
    // the bytes before the cut were kept in the file.
    server.Switch("p.zip", {{"cut", 8000}, {"count", 1}});
    const auto save = dir / "p.zip.temp";
    EXPECT_TRUE(Run(save, true, -1, 0).ok);
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"", "bytes=8000-"}));
    EXPECT_EQ(ResumeSha256Sum(save), ResumeSha256Sum(served / "p.zip"));
}

TEST_F(DownloadResumeTest, AServerThatIgnoresTheRangeRestartsTheFile) {
    server.Switch("p.zip", {{"ignoreRanges", true}});
    const auto save = dir / "p.zip.temp";
    // This text is 27 bytes long, hence the offset asked for. The server answers with the whole
    // body, and appending that would leave these 27 bytes in front.
    std::ofstream(save, std::ios::binary) << "not the served bytes at all";
    EXPECT_TRUE(Run(save, true, -1, 0).ok);
    EXPECT_EQ(Ranges().at(0), "bytes=27-");
    EXPECT_EQ(ResumeSha256Sum(save), ResumeSha256Sum(served / "p.zip")) << "a 200 truncates, never appends";
}

// A range from byte 20000 of a 20000-byte file has nothing left to send. That must count as
// success and leave the file as it is.
TEST_F(DownloadResumeTest, AWholePartialFileIsDoneWithoutABody) {
    const auto save = dir / "p.zip.temp";
    std::ofstream(save, std::ios::binary) << body;
    EXPECT_TRUE(Run(save, true, -1, 0).ok);
    EXPECT_EQ(ResumeRead(save), body);
}

TEST_F(DownloadResumeTest, NotFoundFailsAtOnceAndLeavesNoFile) {
    server.Switch("p.zip", {{"notFound", true}});
    const auto save = dir / "p.zip.temp";
    // Even with -1, which otherwise keeps trying, a 404 ends the download after one request.
    const Outcome o = Run(save, true, -1, 0);
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(DownloadResumeTest, CountsArePassesOfAttemptsATenthOfASecondApart) {
    struct Case {
        int retries;
        int failing;  // requests cut before their first byte; -1: all
        bool ok;
        std::size_t requests;
    };
    // Three passes of three attempts make 9 requests. With -1, six cut requests are followed by a
    // seventh that succeeds. With 0 no request is sent, yet the callback still comes and reports
    // failure.
    for (const Case c : {Case{3, -1, false, 9}, Case{-1, 6, true, 7}, Case{0, -1, false, 0}}) {
        SCOPED_TRACE(c.retries);
        // A cut at 0 drops the connection before the first body byte. Without a count it applies
        // to every request.
        nlohmann::json cut = {{"cut", 0}};
        if (c.failing >= 0) cut["count"] = c.failing;
        server.Switch("p.zip", cut);
        attemptTimes.clear();
        const auto save = dir / ("c" + std::to_string(c.retries));
        // The server's list keeps growing over the cases, so each case counts only what it added.
        const std::size_t before = server.Requests().size();
        EXPECT_EQ(Run(save, false, c.retries, 0).ok, c.ok);
        EXPECT_EQ(server.Requests().size() - before, c.requests);
        EXPECT_EQ(attemptTimes.size(), c.requests);
        // 0.1 seconds is the shortest gap; later ones may be longer. The small tolerance absorbs
        // float rounding of the engine time.
        for (std::size_t i = 1; i < attemptTimes.size(); ++i)
            EXPECT_GE(attemptTimes[i] - attemptTimes[i - 1], 0.1f - 1e-4f);
        server.Switch("p.zip", {{"count", 0}});
    }
}

TEST_F(DownloadResumeTest, AStallLongerThanTheTimeOutFailsASlowSteadyTransferDoesNot) {
    // The stall of 30 seconds is far longer than the limit of 5, and a count of 1 leaves no second
    // attempt, so the time-out alone decides the result.
    server.Switch("p.zip", {{"stallAfter", 100}, {"stallSeconds", 30}});
    EXPECT_FALSE(Run(dir / "stalled", false, 1, 5).ok);
    EXPECT_GT(engine::Time::GetTime(), 5.0f);

    server.Switch("p.zip", {{"rate", 8000}});
    // The time-out measures silence, not the whole transfer. The clock has already moved through
    // the stalled run, so the slow one needs its own start.
    const float start = engine::Time::GetTime();
    EXPECT_TRUE(Run(dir / "slow", false, 1, 5).ok);
    EXPECT_GT(engine::Time::GetTime() - start, 5.0f) << "longer than the time-out in all";
    EXPECT_EQ(ResumeRead(dir / "slow"), body);
}

// A server that sends a range in parts: each part is appended and the rest asked for, to the whole.
TEST_F(DownloadResumeTest, AShortPartialAnswerIsAppendedAndTheRestAskedFor) {
    const auto save = dir / "p.zip.temp";
    std::ofstream(save, std::ios::binary) << body.substr(0, 1000);
    // Each answer carries at most 6000 bytes, so the offsets go 1000, 7000, 13000 and 19000, and
    // the last answer brings the remaining 1000. A short but correct answer therefore counts as
    // progress, not as a failure.
    server.Switch("p.zip", {{"rangeLength", 6000}});
    EXPECT_TRUE(Run(save, true, -1, 0).ok);
    EXPECT_EQ(Ranges(),
              (std::vector<std::string>{"bytes=1000-", "bytes=7000-", "bytes=13000-", "bytes=19000-"}));
    EXPECT_EQ(ResumeSha256Sum(save), ResumeSha256Sum(served / "p.zip"));
}

// A server that answers every range wrongly: the attempts wait longer each time, end with the
// count, and the give-up names the URL and why.
TEST_F(DownloadResumeTest, RetriesBackOffAndTheGiveUpNamesTheUrlAndWhy) {
    const auto save = dir / "p.zip.temp";
    // The file ends at 100 while the answers start at 101. Appending one would leave a gap of one
    // byte, so each must be refused.
    std::ofstream(save, std::ios::binary) << body.substr(0, 100);
    server.Switch("p.zip", {{"wrongRange", true}});
    engine::LogCapture log;
    EXPECT_FALSE(Run(save, true, 2, 0).ok);
    ASSERT_EQ(attemptTimes.size(), 4u) << "two passes of two attempts";
    // Compares each gap with the one before it. Waits of 0.1, 0.2 and 0.4 seconds grow by 0.1 and
    // 0.2, both above the margin of 0.05.
    for (std::size_t i = 2; i < attemptTimes.size(); ++i)
        EXPECT_GT(attemptTimes[i] - attemptTimes[i - 1], attemptTimes[i - 1] - attemptTimes[i - 2] + 0.05f)
            << i;
    EXPECT_EQ(log.CountContaining(
                  engine::LogLevel::Error,
                  "download " + server.Url("p.zip") +
                      " gave up: refused a partial answer from bytes 101-19999/20000 for offset 100"),
              1u);
    EXPECT_EQ(ResumeRead(save), body.substr(0, 100)) << "nothing of a wrong answer is kept";
    // The wait doubles from 0.1 with each failure and stops at 5 seconds: 3 failures give 0.1 * 8
    // = 0.8, while 6 would give 6.4 and are capped. The 40 checks that the cap still holds for a
    // very large count.
    for (const auto& [failures, wait] :
         std::vector<std::pair<int, float>>{{0, 0.1f}, {1, 0.2f}, {3, 0.8f}, {6, 5.0f}, {40, 5.0f}})
        EXPECT_FLOAT_EQ(DownloadRequest::AttemptWait(failures), wait) << failures;
}

// A body longer than the caller allows ends the download at once, however many tries are left,
// and leaves no file.
TEST_F(DownloadResumeTest, ABodyPastTheLimitEndsTheDownloadAndLeavesNoFile) {
    const auto save = dir / "p.zip.temp";
    engine::LogCapture log;
    // The served body has 20000 bytes against a limit of 5000. The count of -1 would allow more
    // attempts, so the single request below shows that this refusal is final.
    EXPECT_FALSE(Run(save, true, -1, 0, 5000).ok);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_TRUE(log.Contains("refused a body of more than the 5000 bytes allowed"));
}

// A partial answer is appended only when its range is well formed and starts where the file ends.
TEST(DownloadRangeTest, APartialAnswerIsTakenOnlyForAWellFormedRangeAtTheFileEnd) {
    const engine::test::ScratchDir dir;
    const std::string file = (dir.Path() / "p.temp").string();
    // The file holds 100 bytes, so a range must start at 100; 99 would overlap. Positions count
    // from 0, so last byte 1999 needs a total of at least 2000, and 1999 is refused. "100-100/101"
    // is a valid range of one byte, and "*" stands for an unknown total. An end before the start,
    // a missing part, trailing letters or a missing unit are refused.
    const struct {
        const char* range;
        bool taken;
    } cases[] = {
        {"bytes 100-1999/2000", true},  {"bytes 0100-1999/2000", true}, {"bytes 100-1999/*", true},
        {"bytes 100-100/101", true},    {"bytes 99-1999/2000", false},  {"bytes 100-19/2000", false},
        {"bytes 100-1999/1999", false}, {"bytes 100-1999", false},      {"bytes 100-/2000", false},
        {"bytes 100-1999/", false},     {"bytes 100-1999/20x", false},  {"bytes */2000", false},
        {"100-1999/2000", false},
    };
    for (const auto& c : cases) {
        // Rewritten for each case, so every handler starts from a file of exactly 100 bytes. The
        // stream closes at once, before the handler opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(100, 'x');
        std::vector<std::uint8_t> buffer(16);
        DownloadRequest::FileDownloadHandler handler(file, buffer, true, {});
        EXPECT_EQ(handler.ReceiveResponse(206, {{"Content-Range", c.range}}), c.taken) << c.range;
        // The refusal text is empty exactly when the answer is taken, so a refused range always
        // comes with a reason.
        EXPECT_EQ(handler.Refusal().empty(), c.taken) << c.range;
        handler.Close();
    }
}

TEST(PathVexaTest, FileUrlsAndTheCleanedAssetPath) {
    EXPECT_EQ(Rw::Tool::PathVexa::FileToWeb("/abs"), "file:///abs");
    EXPECT_TRUE(Rw::Tool::PathVexa::IsStreaming("jar:file:///x"));
    EXPECT_FALSE(Rw::Tool::PathVexa::IsStreaming("http://x/file"));
    // Every listed text occurs once between two letters. The "！" takes three bytes but must turn
    // into a single "_".
    EXPECT_EQ(Rw::Tool::PathVexa::FormatABPath("a b+c-d\xEF\xBC\x81"
                                               "e!f'g\"h%i^j&k*l(m)n[o]p{q}r@s#t$u"),
              "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u");
    EXPECT_EQ(Rw::Tool::PathVexa::removelist.size(), 20u);
}

}  // namespace
