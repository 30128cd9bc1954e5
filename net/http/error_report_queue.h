#pragma once
// Error reports on their way home: equal reports within the window (setting
// "report.windowSeconds", default 5) are posted once, with their count as the last member
// "count" when more than one came; at most "report.maxPerMinute" (default 30) posts go out in any
// minute, the rest are dropped and counted in a log line. A report waits at most one window;
// the due ones are posted from the main thread's queue. Main thread only.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ErrorReportQueue {
public:
    using Members = std::vector<std::pair<std::string, std::string>>;
    using Clock = std::chrono::steady_clock;
    // Gets each report as one JSON object text, its members in the order given.
    using Sink = std::function<void(const std::string& report)>;

    explicit ErrorReportQueue(Sink sink);
    ~ErrorReportQueue();
    ErrorReportQueue(const ErrorReportQueue&) = delete;
    ErrorReportQueue& operator=(const ErrorReportQueue&) = delete;

    void Add(Members members);
    // Posts the reports whose window has ended by `now`.
    void Flush(Clock::time_point now = Clock::now());
    std::size_t Pending() const { return m_pending.size(); }

    // The JSON text of the members (all values strings).
    static std::string ToJson(const Members& members);

private:
    struct Entry {
        std::string key;
        Members members;
        int count = 1;
        Clock::time_point first;
    };
    void Schedule();

    Sink m_sink;
    std::vector<Entry> m_pending;            // in arrival order
    std::deque<Clock::time_point> m_posted;  // the last minute's posts
    bool m_scheduled = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
