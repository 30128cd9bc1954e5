/*
 * Holds reports in a pending list, merges equal ones and hands them to the sink from a main-thread
 * task that posts itself again while anything waits. Add fills the list and starts the task, Flush
 * takes out what is old enough and applies the cap, and Schedule keeps at most one task
 * outstanding.
 */
#include "net/http/error_report_queue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/base/settings.h"
#include "util/p.h"

namespace {

std::chrono::duration<double> Window() {
    return std::chrono::duration<double>(engine::PositiveNumberSetting("report.windowSeconds", 5.0));
}

}  // namespace

ErrorReportQueue::ErrorReportQueue(Sink sink) : m_sink(std::move(sink)) {}

// Pending reports are not sent; clearing the flag stops a task already queued from touching this
// object.
ErrorReportQueue::~ErrorReportQueue() {
    *m_alive = false;
}

std::string ErrorReportQueue::ToJson(const Members& members) {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    for (const auto& [name, value] : members)
        report[name] = value;
    // Texts cut from logs may hold broken UTF-8: replaced, never refused.
    return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ErrorReportQueue::Add(Members members) {
    std::string key = ToJson(members);
    // Member order is part of the key, so the same pairs in another order form a separate report.
    const auto it =
        std::find_if(m_pending.begin(), m_pending.end(), [&](const Entry& e) { return e.key == key; });
    if (it != m_pending.end()) {
        // The first arrival time stays, so a steady stream of repeats cannot postpone the post.
        ++it->count;
        return;
    }
    m_pending.push_back(Entry{std::move(key), std::move(members), 1, Clock::now()});
    Schedule();
}

void ErrorReportQueue::Flush(Clock::time_point now) {
    const auto window = std::chrono::duration_cast<Clock::duration>(Window());
    const int cap = engine::PositiveNumberSetting("report.maxPerMinute", 30);
    while (!m_posted.empty() && now - m_posted.front() >= std::chrono::minutes(1))
        m_posted.pop_front();
    // Due entries leave m_pending before the sink runs, so a sink that calls Add does not disturb
    // the iteration.
    std::vector<Entry> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (now - it->first >= window) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    int dropped = 0;
    for (auto& entry : due) {
        if (static_cast<int>(m_posted.size()) >= cap) {
            // Counts occurrences, not entries: one dropped entry seen 4 times adds 4.
            dropped += entry.count;
            continue;
        }
        m_posted.push_back(now);
        if (entry.count > 1) entry.members.emplace_back("count", std::to_string(entry.count));
        if (m_sink) m_sink(ToJson(entry.members));
    }
    if (dropped > 0)
        engine::Debug::LogWarning("error reports over the cap of " + std::to_string(cap) +
                                  " a minute: " + std::to_string(dropped) + " dropped");
}

void ErrorReportQueue::Schedule() {
    if (m_scheduled) return;
    m_scheduled = true;
    // Asked once a frame until nothing waits.
    engine::MainThread::Post(engine::Owned(m_alive, [this, alive = std::weak_ptr<bool>(m_alive)] {
        const auto live = alive.lock();
        if (!live || !*live) return;
        // Cleared before Flush so that Schedule can queue the next task.
        m_scheduled = false;
        Flush();
        if (!m_pending.empty()) Schedule();
    }));
}
