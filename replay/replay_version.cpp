/*
 * Reads the packaged resources' version text once and caches it until it is reset.
 */
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/patch/patch_hook.h"
#include "platform/resource/resource_component.h"
#include "replay/replay_manager.h"
#include "util/game_entry.h"

namespace {
std::optional<std::string>& Cached() {
    static std::optional<std::string> version;
    return version;
}
}  // namespace

const std::string& ReplayManager::ReplayVersion2() {
    RW_PATCH_STATIC(ReplayManager, ReplayVersion2);
    static const std::string kNone = "0";
    std::optional<std::string>& cached = Cached();
    if (cached) return *cached;
    const std::shared_ptr<engine::ResourceComponent> resource = GameEntry::SharedResource();
    if (!resource) return kNone;  // asked again once the packaged resources are there
    std::ifstream in(resource->ReadOnlyPath() + kResourceVersionFile, std::ios::binary);
    // The file is taken byte for byte, including any line ending. A file that cannot be opened is
    // cached as "0" and not tried again before a reset.
    if (in)
        cached = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    else
        cached = kNone;
    return *cached;
}

// Ends the life of the cached string, so references returned from the cache earlier must not be
// used afterwards.
void ReplayManager::ResetReplayVersion2() {
    RW_PATCH_STATIC(ReplayManager, ResetReplayVersion2);
    Cached().reset();
}
