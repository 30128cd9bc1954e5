#pragma once
// The map-battle text log as the long connections write to it. The map-battle code opens it
// (IsOpenLogger and a current logger); until then it is closed and nothing is written. Lines come
// from the main thread and from the UDP receive thread: each AddLog takes the logger's one lock.

#include <atomic>
#include <cstdint>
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

    // A room's log, only while IsOpenLogger: the room, an empty buffer and the file name
    // "{room}_{HH_mm_ss}.txt" (local time).
    void OnInit(std::int64_t fightRoomId);
    // While IsOpenLogger, writes the buffer to the persistent folder's "/logs/" + file name (a
    // failed write is logged and the room goes on) and names the next file. The buffer is emptied
    // at every release, switch on or off.
    void OnRelease();
    std::string logfile() const;
    std::int64_t fightRoomId() const;

private:
    void NameFile();

    mutable std::mutex m_lock;
    std::string m_text;
    std::string m_logfile;
    std::int64_t m_fightRoomId = 0;
};
