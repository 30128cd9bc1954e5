/*
 * Collects how each stage of a run went and which errors were logged meanwhile, and renders both
 * as one text table. Begin names the stages and starts listening to the log; Skip, Note and Finish
 * fill in the stages by name while Hear sorts the error lines. The stages, counters and kept lines
 * are shared under m_mutex, as log lines may arrive from other threads. Text can be asked for at
 * any time, and End stops the listening.
 */
#include "app/gameclient/run_summary.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/run_traces.h"
#include "platform/base/debug_log.h"

namespace gameclient {
namespace {

// Caps only the lines kept for display; the count goes on past it.
constexpr std::size_t kUnexpectedShown = 5;

}  // namespace

RunSummary& RunSummary::Current() {
    static RunSummary summary;
    return summary;
}

RunSummary::~RunSummary() {
    End();
}

void RunSummary::Begin(const std::vector<std::string>& stages) {
    // A second Begin drops the earlier listener first, or each error would be counted twice.
    End();
    {
        // The lock is released before the listener is added, since the listener takes the same
        // mutex in Hear.
        std::lock_guard lock(m_mutex);
        m_stages.clear();
        for (const std::string& name : stages)
            m_stages.push_back(Stage{name});
        m_traces = m_unexpected = 0;
        m_unexpectedLines.clear();
    }
    // The listeners see every line, also while the console is switched off (the boot's login does).
    m_listener = engine::LogSink::AddListener([this](const engine::LogMessage& message) {
        const bool error =
            message.level == engine::LogLevel::Error || message.level == engine::LogLevel::Exception;
        // Named as the console names them: spdlog's "error" and, for exceptions, "critical".
        if (error)
            Hear(message.level == engine::LogLevel::Error,
                 message.level == engine::LogLevel::Error ? "error" : "critical", message.text);
    });
}

void RunSummary::End() {
    // Zero means no listener is installed, so End may be called repeatedly, as Begin and the
    // destructor do.
    if (m_listener == 0) return;
    engine::LogSink::RemoveListener(m_listener);
    m_listener = 0;
}

// The caller must hold m_mutex and use the pointer only under it, as Begin rebuilds the vector. An
// unknown name gives null, which the callers ignore.
RunSummary::Stage* RunSummary::Find(std::string_view name) {
    const auto at =
        std::find_if(m_stages.begin(), m_stages.end(), [name](const Stage& s) { return s.name == name; });
    return at == m_stages.end() ? nullptr : &*at;
}

void RunSummary::Skip(std::string_view stage, std::string_view reason) {
    std::lock_guard lock(m_mutex);
    if (Stage* s = Find(stage)) {
        s->state = State::NotRun;
        // The reason should not be empty: Hear takes a NotRun stage without a reason for the one
        // running.
        s->why = reason;
    }
}

void RunSummary::Note(std::string_view stage, std::string_view figure) {
    RunSummary& summary = Current();
    std::lock_guard lock(summary.m_mutex);
    // A later figure for the same stage replaces the earlier one.
    if (Stage* s = summary.Find(stage)) s->figure = figure;
}

void RunSummary::Finish(std::string_view stage, bool ok, std::string_view why) {
    std::lock_guard lock(m_mutex);
    if (Stage* s = Find(stage)) {
        s->state = ok ? State::Ok : State::Failed;
        // An empty reason leaves one given earlier in place.
        if (!why.empty()) s->why = why;
    }
}

// Sorts one error line into traces or unexpected ones. `error` is false for exceptions, so those
// are counted as unexpected whatever their text.
void RunSummary::Hear(bool error, std::string_view level, std::string_view text) {
    std::lock_guard lock(m_mutex);
    // A trace is an error line the game writes on purpose; an exception never is one.
    if (error && IsRunTrace(text)) {
        ++m_traces;
        return;
    }
    ++m_unexpected;
    // With seven unexpected lines the count is 7 and the first five are kept.
    if (m_unexpectedLines.size() >= kUnexpectedShown) return;
    // The stage it came in: the first one neither ended nor skipped.
    const auto running = std::find_if(m_stages.begin(), m_stages.end(), [](const Stage& s) {
        return s.state == State::NotRun && s.why.empty();
    });
    // If "boot" has finished and "fight" has not, the line ends in "(in fight)"; when no stage is
    // open, the suffix is left out.
    m_unexpectedLines.push_back(running == m_stages.end()
                                    ? fmt::format("[{}] {}", level, text)
                                    : fmt::format("[{}] {} (in {})", level, text, running->name));
}

std::int32_t RunSummary::Traces() const {
    std::lock_guard lock(m_mutex);
    return m_traces;
}

std::int32_t RunSummary::Unexpected() const {
    std::lock_guard lock(m_mutex);
    return m_unexpected;
}

std::vector<std::string> RunSummary::UnexpectedLines() const {
    std::lock_guard lock(m_mutex);
    return m_unexpectedLines;
}

std::string RunSummary::Text() const {
    std::lock_guard lock(m_mutex);
    // The name column is as wide as the longest stage name, but at least fits the "log" row added
    // at the end.
    std::size_t width = 3;  // "log"
    for (const Stage& s : m_stages)
        width = std::max(width, s.name.size());
    std::string text = "summary:\n";
    for (const Stage& s : m_stages) {
        const char* state = s.state == State::Ok ? "ok" : s.state == State::Failed ? "failed" : "-";
        std::string detail = s.figure;
        // A figure "3 waves" with the reason "timeout" becomes "3 waves (timeout)"; a reason alone
        // stands without brackets.
        if (!s.why.empty()) detail = detail.empty() ? s.why : detail + " (" + s.why + ")";
        if (s.state == State::NotRun && detail.empty()) detail = "not run";
        text += fmt::format("  {:<{}}  {:<6}  {}\n", s.name, width, state, detail);
    }
    // A single unexpected line marks the log as failed, while traces do not.
    text += fmt::format("  {:<{}}  {:<6}  {} traces, {} unexpected\n", "log", width,
                        m_unexpected == 0 ? "ok" : "failed", m_traces, m_unexpected);
    for (const std::string& line : m_unexpectedLines)
        text += "    " + line + "\n";
    return text;
}

std::string BattleSummary(const BattleOutcome& o) {
    // The digest is padded to 16 hex digits, so 255 reads 00000000000000ff and digests line up for
    // comparison.
    return fmt::format("{} {}: {}, waves {}/{}, {} frames, digest {:016x}", o.mode, o.stage, o.result,
                       o.wavesCleared, o.combatNum, o.frames, o.digest);
}

// Points descriptor 1 at /dev/null and returns a stream on a duplicate of the old output, so
// ordinary prints vanish while the caller can still write to the real one.
std::FILE* SilenceStandardOutput() {
    // Text already buffered must go out first, or it would be flushed into /dev/null after the
    // switch.
    std::fflush(stdout);
    const int kept = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (kept < 0 || null < 0) {
        // Either call may have succeeded alone, so whichever descriptor was opened is closed
        // again.
        if (kept >= 0) ::close(kept);
        if (null >= 0) ::close(null);
        return stdout;  // nothing to silence with: the run prints as usual
    }
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
    std::FILE* out = ::fdopen(kept, "w");
    return out ? out : stdout;
}

}  // namespace gameclient
