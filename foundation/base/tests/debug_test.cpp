/*
 * Checks which lines Rw::Tool::Debug lets through and how they look, by switching tags and static
 * fields and reading the output back through engine::LogCapture. The fixture empties the tag list
 * before a test and refills it afterwards, so no test inherits the tags of another. Within a test
 * the capture is created before the logging calls it is to count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/debug.h"
#include "platform/base/debug_log.h"

namespace {

using Rw::Tool::Debug;

// The tag list, error switch and log type are process-wide: each test starts from an empty
// list and leaves everything as it found it.
class DebugLogTest : public ::testing::Test {
protected:
    // The list is saved before it is emptied; in the other order TearDown would have nothing to
    // bring back.
    void SetUp() override {
        saved = Debug::ListTags();
        SetTags({});
    }
    void TearDown() override {
        SetTags(saved);
        Debug::ignore_error = false;
        Debug::log_type = Debug::kLog;
    }
    // Replaces the whole list: what is listed now is switched off first, then the wanted tags are
    // switched on in the order given.
    static void SetTags(const std::vector<std::int32_t>& tags) {
        for (std::int32_t t : Debug::ListTags())
            Debug::SetTag(t, false);
        for (std::int32_t t : tags)
            Debug::SetTag(t, true);
    }

    std::vector<std::int32_t> saved;
};

// An entry of -1 turns the list round: {-1, 7} hides 7 and prints 8 and 0. Without it a tag has to
// be listed, so {7} prints 7 but not 8, and an empty list prints neither 7 nor 0.
TEST_F(DebugLogTest, TagFiltering) {
    struct Case {
        std::vector<std::int32_t> tags;
        std::int32_t tag;
        bool printed;
    };
    const Case cases[] = {
        {{-1, 7}, 7, false}, {{-1, 7}, 8, true}, {{-1, 7}, 0, true}, {{7}, 7, true},
        {{7}, 8, false},     {{7}, -1, false},   {{}, 7, false},     {{}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tag " << c.tag << " with " << c.tags.size() << " listed");
        SetTags(c.tags);
        EXPECT_EQ(Debug::IsTagEnable(c.tag), c.printed);
        // A new capture for each row keeps the counts to that row's two calls.
        engine::LogCapture capture;
        Debug::Log("info line", c.tag);
        Debug::LogError("error line", c.tag);
        EXPECT_EQ(capture.Count(engine::LogLevel::Info), c.printed ? 1u : 0u);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.printed ? 1u : 0u);
    }
}

TEST_F(DebugLogTest, SetTagAddsOnceAndRemoves) {
    Debug::SetTag(5, true);
    Debug::SetTag(5, true);
    Debug::SetTag(9, true);
    EXPECT_EQ(Debug::ListTags(), (std::vector<std::int32_t>{5, 9}));
    Debug::SetTag(5, false);
    Debug::SetTag(42, false);
    EXPECT_EQ(Debug::ListTags(), (std::vector<std::int32_t>{9}));
}

// "Tag:80044------<UTC date and time>----------------<text>", in the invariant culture's general form.
TEST_F(DebugLogTest, LineCarriesTagAndUtcTime) {
    Debug::SetTag(80044, true);
    engine::LogCapture capture;
    Debug::Log("CheckAttach List=Root,Count=2", 80044);
    const std::time_t now = std::time(nullptr);
    ASSERT_EQ(capture.Count(), 1u);
    // Kept as a named copy because m holds iterators into line.text, which must live as long as m
    // is read.
    const engine::LogLine line = capture.Lines()[0];
    EXPECT_EQ(line.level, engine::LogLevel::Info);
    std::smatch m;
    const std::regex shape(
        R"(^Tag:80044------(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)----------------CheckAttach List=Root,Count=2$)");
    ASSERT_TRUE(std::regex_match(line.text, m, shape)) << line.text;

    // The stamp is UTC: read back as UTC it lies within a few minutes of now.
    std::tm stamp{};
    std::istringstream in(m[1].str());
    in >> std::get_time(&stamp, "%m/%d/%Y %H:%M:%S");
    ASSERT_FALSE(in.fail());
    // timegm takes the fields as UTC, where mktime would apply the local zone. The 300 seconds
    // forgive a slow run, yet a stamp that is a quarter of an hour or more off, as in another time
    // zone, still fails.
    EXPECT_LT(std::abs(std::difftime(timegm(&stamp), now)), 300.0);
}

TEST_F(DebugLogTest, IgnoreErrorPrintsErrorsAsWarnings) {
    Debug::SetTag(3, true);
    Debug::ignore_error = true;
    engine::LogCapture capture;
    Debug::LogError("boom", 3);
    ASSERT_EQ(capture.Count(), 1u);
    const engine::LogLine line = capture.Lines()[0];
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    const std::string marker = "----------------";
    // The separator after the tag has fewer dashes than the marker, so the search passes it and
    // stops behind the time stamp.
    const std::size_t body = line.text.find(marker);
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(line.text.substr(body + marker.size()), "ErrorToWarning-----boom");
}

// The callable is run only once the tag has passed the filter: tag 2 is not listed and leaves the
// count at 0, then two printed lines for tag 1 bring it to 2.
TEST_F(DebugLogTest, TextFunctionRunsOnlyForPrintedLines) {
    Debug::SetTag(1, true);
    int calls = 0;
    auto text = [&calls] {
        ++calls;
        return std::string("made");
    };
    engine::LogCapture capture;
    Debug::Log(text, 2);
    Debug::LogError(text, 2);
    EXPECT_EQ(calls, 0);
    Debug::Log(text, 1);
    Debug::LogError(text, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(capture.CountContaining("----------------made"), 2u);
}

TEST_F(DebugLogTest, LogTypeLimitsTheLevels) {
    Debug::SetTag(1, true);
    Debug::log_type = Debug::kError;
    engine::LogCapture capture;
    Debug::Log("info", 1);
    Debug::LogError("error", 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 0u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(Debug::CheckType(0));
    EXPECT_FALSE(Debug::CheckType(1));
}

// Worker threads log and switch tags while others print: every line arrives whole.
TEST_F(DebugLogTest, SafeFromAnyThread) {
    Debug::SetTag(11, true);
    engine::LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                // Tags 100 to 103 flip on and off to keep the list changing during the prints,
                // while 11 stays listed, so no worker line may be dropped.
                Debug::SetTag(100 + t, i % 2 == 0);
                Debug::Log("worker " + std::to_string(t) + " line " + std::to_string(i), 11);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    const std::regex shape(R"(^Tag:11------[0-9/: ]{19}----------------worker \d line \d+$)");
    std::size_t ours = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        if (line.text.rfind("Tag:11-", 0) != 0) continue;
        ++ours;
        EXPECT_TRUE(std::regex_match(line.text, shape)) << line.text;
    }
    EXPECT_EQ(ours, static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
