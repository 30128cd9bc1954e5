/*
 * Collects a battle room's log lines in memory and writes them to a file when the room is
 * released. OnInit names the file and empties the text, AddLog appends, and OnRelease writes and
 * names the next file. AddLog does not look at IsOpenLogger itself; callers ask IsOpen() first.
 * The current logger has a lock of its own, separate from the m_lock that guards a logger's
 * contents.
 */
#include "net/socket/map_battle_logger.h"

#include <chrono>
#include <exception>

#include "foundation/base/date_time_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "util/p.h"
#include "util/txt_file_util.h"

namespace {

std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

// Read or assign the result only while holding CurrentLock().
std::shared_ptr<MapBattleLogger>& Current() {
    static std::shared_ptr<MapBattleLogger> current;
    return current;
}

}  // namespace

// Returns a shared owner, so a caller can finish its lines even if SetBattleLogger replaces the
// logger meanwhile.
std::shared_ptr<MapBattleLogger> MapBattleLogger::battleLogger() {
    RW_PATCH_STATIC(MapBattleLogger, battleLogger);
    std::lock_guard lock(CurrentLock());
    return Current();
}

void MapBattleLogger::SetBattleLogger(std::shared_ptr<MapBattleLogger> logger) {
    RW_PATCH_STATIC(MapBattleLogger, SetBattleLogger, logger);
    std::lock_guard lock(CurrentLock());
    Current() = std::move(logger);
}

bool MapBattleLogger::IsOpen() {
    RW_PATCH_STATIC(MapBattleLogger, IsOpen);
    return IsOpenLogger && battleLogger() != nullptr;
}

void MapBattleLogger::AddLog(std::string_view msg) {
    RW_PATCH(MapBattleLogger, AddLog, msg);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string stamp = Rw::FormatDateTime(Rw::ToLocalDateTime(now), "HH:mm:ss ffff");
    std::lock_guard lock(m_lock);
    m_text.append("[").append(stamp).append("] ").append(msg).append("\n");
}

std::string MapBattleLogger::Text() const {
    RW_PATCH(MapBattleLogger, Text);
    std::lock_guard lock(m_lock);
    return m_text;
}

// The caller holds m_lock and has set m_fightRoomId. Room 7 named at 14:05:09 gives
// "7_14_05_09.txt", the time of naming, not of writing.
void MapBattleLogger::NameFile() {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    m_logfile = std::to_string(m_fightRoomId) + "_" +
                Rw::FormatDateTime(Rw::ToLocalDateTime(now), "HH_mm_ss") + ".txt";
}

void MapBattleLogger::OnInit(std::int64_t fightRoomId) {
    RW_PATCH(MapBattleLogger, OnInit, fightRoomId);
    if (!IsOpenLogger) return;
    std::lock_guard lock(m_lock);
    m_fightRoomId = fightRoomId;
    m_text.clear();
    NameFile();
}

// The text is swapped out before the switch is tested, so it is emptied either way. The path is
// built before NameFile() changes the name, and the file is written without the lock so AddLog
// need not wait for the disk.
void MapBattleLogger::OnRelease() {
    RW_PATCH(MapBattleLogger, OnRelease);
    std::string text;
    std::string path;
    {
        std::lock_guard lock(m_lock);
        text.swap(m_text);
        if (!IsOpenLogger) return;
        path = engine::Application::PersistentDataPath() + "/logs/" + m_logfile;
        NameFile();
    }
    try {
        TxtFileUtil::WriteText(path, text, true);
    } catch (const std::exception& e) {
        P::LogError("MapBattleLogger: cannot write " + path + ": " + e.what());
    }
}

std::string MapBattleLogger::logfile() const {
    RW_PATCH(MapBattleLogger, logfile);
    std::lock_guard lock(m_lock);
    return m_logfile;
}

std::int64_t MapBattleLogger::fightRoomId() const {
    RW_PATCH(MapBattleLogger, fightRoomId);
    std::lock_guard lock(m_lock);
    return m_fightRoomId;
}
