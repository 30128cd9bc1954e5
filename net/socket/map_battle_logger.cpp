#include "net/socket/map_battle_logger.h"

#include <chrono>

#include "foundation/base/date_time_text.h"
#include "foundation/patch/patch_hook.h"

namespace {

std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<MapBattleLogger>& Current() {
    static std::shared_ptr<MapBattleLogger> current;
    return current;
}

}  // namespace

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
