/*
 * Follows log lines from the Debug calls and LogSink::Write to their readers: captures, listeners
 * and the spdlog logger named "engine". Captures and listeners get the line as data, while the
 * logger formats it and filters by the console level. The logger and that level are shared by the
 * process, so a test that adds a sink or sets the level has to undo it at its end.
 */
#include "platform/base/debug_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/console_level.h"

namespace engine {
namespace {

TEST(DebugLog, EachCallWritesItsLevelAndText) {
    LogCapture capture;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogException(std::string_view("thrown"));
    Debug::LogException(std::runtime_error("from what()"));
    Debug::LogException(std::make_exception_ptr(std::logic_error("from a pointer")));
    // An int has no what() to read, so it is reported as "unknown exception".
    Debug::LogException(std::make_exception_ptr(42));
    Debug::LogException(std::exception_ptr{});  // nothing to report
    LogSink::Write(LogLevel::Debug, "Net", "tagged");

    const std::vector<LogLine> expected = {
        {LogLevel::Info, "", "plain"},
        {LogLevel::Warning, "", "careful"},
        {LogLevel::Error, "", "broken"},
        {LogLevel::Exception, "", "thrown"},
        {LogLevel::Exception, "", "from what()"},
        {LogLevel::Exception, "", "from a pointer"},
        {LogLevel::Exception, "", "unknown exception"},
        {LogLevel::Debug, "Net", "tagged"},
    };
    const auto lines = capture.Lines();
    // Stops the test on a wrong count, because the loop below indexes both lists with the same i.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].level) << i;
        EXPECT_EQ(lines[i].tag, expected[i].tag) << i;
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
    }
    // The string, the runtime_error, the logic_error and the int make four; the null pointer adds
    // no line.
    EXPECT_EQ(capture.Count(LogLevel::Exception), 4u);
    // Matches "from what()" and "from a pointer". Both have the Exception level, so the same
    // search among Error lines finds none.
    EXPECT_EQ(capture.CountContaining("from"), 2u);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "from"), 0u);
    EXPECT_TRUE(capture.Contains("careful"));
    capture.Clear();
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(DebugLog, LinesGoThroughTheEngineSpdlogLogger) {
    Debug::Log("make sure the logger exists");
    // spdlog::get returns null while no logger of that name is registered, hence the line logged
    // first.
    auto logger = spdlog::get("engine");
    ASSERT_NE(logger, nullptr);
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    // Level and message with no time stamp, so the lines can be compared exactly.
    ring->set_pattern("%l|%v");
    // The sink list is a plain vector without a lock: no other thread may log while it is being
    // changed.
    logger->sinks().push_back(ring);
    LogSink::Write(LogLevel::Warning, "Prefs", "text 中文");
    Debug::LogError("untagged");
    // Removes the last sink, which is the ring as long as nothing was added after it.
    logger->sinks().pop_back();

    const auto formatted = ring->last_formatted();
    ASSERT_EQ(formatted.size(), 2u);
    // The tag goes in brackets before the text; an untagged line gets no brackets.
    EXPECT_EQ(formatted[0], "warning|[Prefs] text 中文\n");
    EXPECT_EQ(formatted[1], "error|untagged\n");
}

// The console writes from its level up (Info until set); captures see every line.
TEST(DebugLog, TheConsoleLevelFiltersTheConsoleOnly) {
    Debug::Log("make sure the logger exists");
    auto logger = spdlog::get("engine");
    ASSERT_NE(logger, nullptr);
    // Room for all cases together, 4 + 3 + 1 = 8 lines. If the ring overflowed, `before` would no
    // longer mark where a case's lines begin.
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    ring->set_pattern("%l|%v");
    logger->sinks().push_back(ring);
    struct Case {
        LogLevel level;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {LogLevel::Debug, {"debug|d\n", "info|i\n", "warning|w\n", "error|e\n"}},
        {LogLevel::Info, {"info|i\n", "warning|w\n", "error|e\n"}},
        {LogLevel::Error, {"error|e\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LogLevelName(c.level)));
        SetConsoleLevel(c.level);
        // Made anew for each case, so its count starts at zero.
        LogCapture capture;
        const auto before = ring->last_formatted().size();
        LogSink::Write(LogLevel::Debug, {}, "d");
        Debug::Log("i");
        Debug::LogWarning("w");
        Debug::LogError("e");
        auto formatted = ring->last_formatted();
        // Drops the lines of earlier cases: the second case starts with 4 in the ring and must add
        // info, warning and error.
        formatted.erase(formatted.begin(), formatted.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(formatted, c.written);
        EXPECT_EQ(capture.Count(), 4u);
    }
    // The level outlives the test, so it goes back to Info for the tests that follow.
    SetConsoleLevel(LogLevel::Info);
    logger->sinks().pop_back();
}

TEST(DebugLog, CapturesNestAndStopWhenDestroyed) {
    LogCapture outer;
    Debug::Log("one");
    {
        LogCapture inner;
        Debug::Log("two");
        // The inner capture sees "two" alone, while the outer one keeps collecting and ends with
        // three.
        EXPECT_EQ(inner.Count(), 1u);
    }
    Debug::Log("three");
    EXPECT_EQ(outer.Count(), 3u);
}

TEST(DebugLog, CaptureCollectsFromManyThreadsWhileOthersComeAndGo) {
    constexpr int kThreads = 6;
    constexpr int kLines = 500;
    LogCapture capture;
    std::atomic<bool> stop{false};
    // Captures made and dropped while lines arrive must neither lose lines nor crash.
    std::thread churn([&] {
        // Each turn registers a capture and destroys it at once, while the writers are logging.
        while (!stop)
            LogCapture passing;
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                LogSink::Write(LogLevel::Debug, "T", "line " + std::to_string(t));
        });
    }
    for (auto& w : writers)
        w.join();
    // Set after the writers are joined, so captures come and go during the whole of the writing.
    stop = true;
    churn.join();
    EXPECT_EQ(capture.Count(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(capture.CountContaining("line " + std::to_string(t)), 500u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(DebugLog, ListenersSeeEveryLineWithItsStackTraceButNotTheirOwn) {
    std::vector<std::string> seen;
    // Guards `seen`, because one of the lines below is logged from another thread.
    std::mutex mutex;
    const auto id = LogSink::AddListener(engine::Unowned([&](const LogMessage& m) {
        std::lock_guard lock(mutex);
        seen.push_back(std::string(LogLevelName(m.level)) + ":" + std::string(m.text) + ":" +
                       (m.stackTrace.empty() ? "-" : "trace"));
        // The mutex is still held here. If this line came back to the listener, the same thread
        // would lock it a second time.
        Debug::LogError("from the listener");  // not seen again
    }));
    ASSERT_NE(id, 0u);
    Debug::LogError("e");
    Debug::LogException("x", "at Main()");
    Debug::LogException(std::runtime_error("caught"));  // the caller's stack
    // Joined before the listener is removed, so the worker's line is certain to have been logged
    // by then.
    std::thread([] { Debug::Log("worker"); }).join();
    // The first removal finds the listener and the second does not; "after" must then be missing
    // from `seen`.
    EXPECT_TRUE(LogSink::RemoveListener(id));
    EXPECT_FALSE(LogSink::RemoveListener(id));
    Debug::LogError("after");
    // Level, text and whether a trace came along: a plain error has none, an exception has the
    // given one or the caller's.
    EXPECT_THAT(seen, ::testing::ElementsAre("Error:e:-", "Exception:x:trace", "Exception:caught:trace",
                                             "Info:worker:-"));
    EXPECT_EQ(LogSink::AddListener(nullptr), 0u);
}

}  // namespace
}  // namespace engine
