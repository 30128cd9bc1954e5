#pragma once
// The engine console: every line of the engine and of the facades built on it goes through one
// spdlog logger named "engine". Safe to call from any thread (socket receive threads log too).

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

// "Debug", "Info", "Warning", "Error", "Exception".
std::string_view LogLevelName(LogLevel level);

// The one place lines enter the console. Facades (the tagged debug log, P, ...) write here so that
// captures see their lines too. An empty tag writes the text alone; otherwise "[tag] text".
struct LogSink {
    static void Write(LogLevel level, std::string_view tag, std::string_view text);
};

struct Debug {
    static void Log(std::string_view message);         // Info
    static void LogWarning(std::string_view message);  // Warning
    static void LogError(std::string_view message);    // Error
    // Writes the exception's what() (or "unknown exception") at level Exception; null writes nothing.
    static void LogException(std::exception_ptr error);
    static void LogException(const std::exception& error);
    static void LogException(std::string_view message);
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
