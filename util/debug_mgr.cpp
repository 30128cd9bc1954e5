/*
 * Sends warnings to the engine's log while a bool owned by the caller reads true, checked at each
 * LogWarning call.
 */
#include "util/debug_mgr.h"

#include <atomic>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

namespace {
// Only the address is kept, so the bool must outlive logging.
std::atomic<const bool*> g_logDebug{nullptr};
}  // namespace

void DebugMgr::Log(const LogValue& log) {
    RW_PATCH_STATIC(DebugMgr, Log, log);
}

void DebugMgr::LogWarning(const LogValue& log) {
    RW_PATCH_STATIC(DebugMgr, LogWarning, log);
    if (LogDebugOn()) engine::Debug::LogWarning(log.Text());
}

void DebugMgr::BindLogSwitch(const bool* logDebug) {
    g_logDebug.store(logDebug, std::memory_order_release);
}

bool DebugMgr::LogDebugOn() {
    const bool* flag = g_logDebug.load(std::memory_order_acquire);
    return flag && *flag;
}
