/*
 * Keeps one process-wide map from integer key to node path, which SetConfig fills, TryNodePath
 * reads and Clear empties.
 */
#include "worldmap/core/element_config.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "util/p.h"

std::unordered_map<std::int32_t, std::string>& ElementConfig::Paths() {
    static NoDestructor<std::unordered_map<std::int32_t, std::string>> paths;
    return paths.get();
}

void ElementConfig::SetConfig(const std::vector<std::pair<std::int32_t, std::string>>& table) {
    RW_PATCH_STATIC(ElementConfig, SetConfig, table);
    auto& paths = Paths();
    for (const auto& [key, path] : table) {
        // try_emplace leaves an existing entry untouched, so the old path is still there to
        // compare and to report before it is overwritten.
        auto [it, added] = paths.try_emplace(key, path);
        if (added || it->second == path) continue;
        P::LogErrorFormat("ElementConfig: key {0} was {1}, now {2}", key, it->second, path);
        it->second = path;
    }
}

bool ElementConfig::TryNodePath(std::int32_t key, std::string& path) {
    RW_PATCH_STATIC(ElementConfig, TryNodePath, key, path);
    const auto it = Paths().find(key);
    if (it != Paths().end()) {
        path = it->second;
        return true;
    }
    P::LogErrorFormat("无法找到key:{0}对应的节点 请检查lua MapNodeConfig.CfgKey", key);
    // Emptied so that a caller who ignores the result does not go on with a path from an earlier
    // lookup.
    path.clear();
    return false;
}

void ElementConfig::Clear() {
    Paths().clear();
}
