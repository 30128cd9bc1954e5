#pragma once
// The map-battle text log as the long connections write to it. The map-battle code opens it
// (IsOpenLogger and a current logger); until then it is closed and nothing is written. Lines come
// from the main thread and from the UDP receive thread: each AddLog takes the logger's one lock.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class MapBattleLogger {
public:
    static inline std::atomic<bool> IsOpenLogger{false};
    // The current logger; none until the map-battle code makes one.
    static std::shared_ptr<MapBattleLogger> battleLogger();
    static void SetBattleLogger(std::shared_ptr<MapBattleLogger> logger);
    // IsOpenLogger and a current logger.
    static bool IsOpen();

    // Appends "[HH:mm:ss ffff] " (local time) + msg and a line break.
    void AddLog(std::string_view msg);
    // Everything written so far.
    std::string Text() const;

private:
    mutable std::mutex m_lock;
    std::string m_text;
};
