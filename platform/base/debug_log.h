#pragma once
// The engine console: every line of the engine and of the facades built on it goes through one
// spdlog logger named "engine". Safe to call from any thread (socket receive threads log too).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

// "Debug", "Info", "Warning", "Error", "Exception".
std::string_view LogLevelName(LogLevel level);

// One line as the log-message listeners see it. The stack trace is where an exception was logged.
struct LogMessage {
    LogLevel level;
    std::string_view tag;
    std::string_view text;
    std::string_view stackTrace;
};

// The engine's log-message event: called on the thread that wrote the line, after the captures.
// Lines a listener writes itself do not reach the listeners again (no feedback loop).
using LogListener = std::function<void(const LogMessage&)>;

// The one place lines enter the console. Facades (the tagged debug log, P, ...) write here so that
// captures see their lines too. An empty tag writes the text alone; otherwise "[tag] text".
struct LogSink {
    static void Write(LogLevel level, std::string_view tag, std::string_view text);
    static void Write(LogLevel level, std::string_view tag, std::string_view text,
                      std::string_view stackTrace);
    // Thread-safe. An empty listener is not added (0 is never an id).
    static std::uint64_t AddListener(LogListener listener);
    // False when no listener has that id. Lines written after it returns no longer reach it.
    static bool RemoveListener(std::uint64_t id);
};

struct Debug {
    static void Log(std::string_view message);         // Info
    static void LogWarning(std::string_view message);  // Warning
    static void LogError(std::string_view message);    // Error
    // Writes the exception's what() (or "unknown exception") at level Exception; null writes nothing.
    // The stack trace the listeners see is that of the caller.
    // Runs a callback; what it throws is logged, and the caller goes on with the next one.
    template <class F>
    static void Guarded(F&& callback) {
        try {
            callback();
        } catch (...) {
            LogException(std::current_exception());
        }
    }
    static void LogException(std::exception_ptr error);
    static void LogException(const std::exception& error);
    static void LogException(std::string_view message);
    static void LogException(std::string_view message, std::string_view stackTrace);
};

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;  // without the tag
};

// Collects every line written while it is alive (lines still reach the console). Captures nest:
// each live capture sees every line. Thread-safe: lines may come from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;  // a snapshot, in arrival order
    std::size_t Count() const;
    std::size_t Count(LogLevel level) const;
    // Lines (of any level, or of `level`) whose text contains `needle`.
    std::size_t CountContaining(std::string_view needle) const;
    std::size_t CountContaining(LogLevel level, std::string_view needle) const;
    bool Contains(std::string_view needle) const { return CountContaining(needle) > 0; }
    void Clear();

private:
    friend struct LogSink;
    void Add(LogLevel level, std::string_view tag, std::string_view text);

    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

}  // namespace engine
