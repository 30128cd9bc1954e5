#pragma once
// Levels by name through the asset facade: "Assets/Art/Art_CutVx/Data/<name>.json", read and
// made ready (OnAfterDeserialize). The name comes from a table row or a script, so it must be a
// plain file name: empty names, folders and ".." are refused before anything is loaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/erase_map_config.h"

namespace CutVx {

struct CutVxLevelLoader {
    CutVxLevelLoader() = delete;

    using Done = std::function<void(std::shared_ptr<EraseMapConfig> level, const std::string& error)>;

    // The asset path of a level, or empty for a name that is not a plain file name.
    static std::string LevelPath(std::string_view name);
    // Calls done once: with the level, or with null and what went wrong (the path refused, the
    // file missing, or the reader's refusal). Dropped null entries are logged as warnings.
    static void Load(std::string_view name, Done done);
};

}  // namespace CutVx
