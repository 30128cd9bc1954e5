/*
 * Each reporter writes one fixed text as an engine error and returns normally to the pool.
 */
#include "assets/pools/pool_log.h"

#include "platform/base/debug_log.h"

namespace GameMap::Core::detail {

void ReportReleasedTwice() {
    engine::Debug::LogError(kReleasedTwiceText);
}

void ReportForeignRelease() {
    engine::Debug::LogError(kForeignReleaseText);
}

}  // namespace GameMap::Core::detail
