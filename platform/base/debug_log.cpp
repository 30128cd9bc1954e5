#include "platform/base/debug_log.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <boost/stacktrace.hpp>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/base/console_level.h"
#include "platform/base/log_switch.h"
#include "platform/base/no_destructor.h"

namespace engine {
namespace {

spdlog::logger& EngineLogger() {
    // Created once; reused if something registered "engine" before us.
    static const std::shared_ptr<spdlog::logger> logger = [] {
        if (auto existing = spdlog::get("engine")) return existing;
        try {
            return spdlog::stderr_color_mt("engine");
        } catch (const spdlog::spdlog_ex&) {
            // Lost a registration race with another thread.
            return spdlog::get("engine");
        }
    }();
    return *logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Exception:
            return spdlog::level::critical;
    }
    return spdlog::level::info;
}

struct CaptureRegistry {
    std::mutex mutex;
    std::vector<LogCapture*> captures;  // live captures, not owned
};

CaptureRegistry& Captures() {
    static NoDestructor<CaptureRegistry> registry;  // singletons may still log while statics are torn down
    return registry.get();
}

struct ListenerEntry {
    std::uint64_t id;
    LogListener listener;
};

struct ListenerRegistry {
    // Guards the list; a listener call holds only its own entry alive, so listeners may log and
    // add or remove listeners.
    std::mutex mutex;
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
    std::atomic<std::uint64_t> nextId{1};
};

ListenerRegistry& Listeners() {
    static NoDestructor<ListenerRegistry> registry;  // singletons may still log while statics are torn down
    return registry.get();
}

thread_local bool t_inListener = false;

void Notify(const LogMessage& message) {
    if (t_inListener) return;
    auto& registry = Listeners();
    std::vector<std::shared_ptr<ListenerEntry>> snapshot;
    {
        std::lock_guard lock(registry.mutex);
        if (registry.listeners.empty()) return;
        snapshot = registry.listeners;
    }
    t_inListener = true;
    for (const auto& entry : snapshot) {
        {
            std::lock_guard lock(registry.mutex);
            if (std::find(registry.listeners.begin(), registry.listeners.end(), entry) ==
                registry.listeners.end())
                continue;  // removed meanwhile
        }
        try {
            entry->listener(message);
        } catch (...) {
            // A failing listener must not take the line's writer down; it is not reported again.
        }
    }
    t_inListener = false;
}

std::string CallerStackTrace() {
    {
        // Only a listener reads it.
        auto& registry = Listeners();
        std::lock_guard lock(registry.mutex);
        if (registry.listeners.empty()) return {};
    }
    try {
        return boost::stacktrace::to_string(boost::stacktrace::stacktrace(2, 64));
    } catch (...) {
        return {};
    }
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

void SetConsoleLevel(LogLevel level) {
    EngineLogger().set_level(ToSpdlog(level));
}

void LogSink::Write(LogLevel level, std::string_view tag, std::string_view text) {
    Write(level, tag, text, {});
}

std::uint64_t LogSink::AddListener(LogListener listener) {
    if (!listener) return 0;
    auto& registry = Listeners();
    const std::uint64_t id = registry.nextId.fetch_add(1);
    std::lock_guard lock(registry.mutex);
    registry.listeners.push_back(std::make_shared<ListenerEntry>(ListenerEntry{id, std::move(listener)}));
    return id;
}

bool LogSink::RemoveListener(std::uint64_t id) {
    auto& registry = Listeners();
    std::lock_guard lock(registry.mutex);
    const auto it = std::find_if(registry.listeners.begin(), registry.listeners.end(),
                                 [id](const auto& entry) { return entry->id == id; });
    if (it == registry.listeners.end()) return false;
    registry.listeners.erase(it);
    return true;
}

namespace {
std::atomic<bool>& ConsoleSwitch() {
    static std::atomic<bool> enabled{true};
    return enabled;
}
}  // namespace

void LogSwitch::SetConsoleEnabled(bool enabled) {
    ConsoleSwitch().store(enabled);
}

bool LogSwitch::ConsoleEnabled() {
    return ConsoleSwitch().load();
}

void LogSink::Write(LogLevel level, std::string_view tag, std::string_view text,
                    std::string_view stackTrace) {
    {
        // Held while dispatching so a capture cannot be destroyed under us.
        auto& registry = Captures();
        std::lock_guard lock(registry.mutex);
        for (LogCapture* capture : registry.captures)
            capture->Add(level, tag, text);
    }
    auto& logger = EngineLogger();
    if (!ConsoleSwitch().load()) {
    } else if (tag.empty()) {
        logger.log(ToSpdlog(level), "{}", text);
    } else {
        logger.log(ToSpdlog(level), "[{}] {}", tag, text);
    }
    Notify(LogMessage{level, tag, text, stackTrace});
}

void Debug::Log(std::string_view message) {
    LogSink::Write(LogLevel::Info, {}, message);
}
void Debug::LogWarning(std::string_view message) {
    LogSink::Write(LogLevel::Warning, {}, message);
}
void Debug::LogError(std::string_view message) {
    LogSink::Write(LogLevel::Error, {}, message);
}
void Debug::LogException(std::string_view message) {
    LogSink::Write(LogLevel::Exception, {}, message, CallerStackTrace());
}
void Debug::LogException(std::string_view message, std::string_view stackTrace) {
    LogSink::Write(LogLevel::Exception, {}, message, stackTrace);
}
void Debug::LogException(const std::exception& error) {
    LogException(std::string_view(error.what()));
}

void Debug::LogException(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        LogException(std::string_view("unknown exception"));
    }
}

LogCapture::LogCapture() {
    auto& registry = Captures();
    std::lock_guard lock(registry.mutex);
    registry.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& registry = Captures();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view tag, std::string_view text) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(LogLine{level, std::string(tag), std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::size_t LogCapture::Count() const {
    std::lock_guard lock(m_mutex);
    return m_lines.size();
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::size_t LogCapture::CountContaining(std::string_view needle) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.text.find(needle) != std::string::npos;
    }));
}

std::size_t LogCapture::CountContaining(LogLevel level, std::string_view needle) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(needle) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace engine
