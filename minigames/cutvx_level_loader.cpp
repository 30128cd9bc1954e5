/*
 * Turns a level name into a ready config: name check, asset load, parse, rebuild of the derived
 * lists, then the callback. A refused name, a missing asset or a LevelFileError reaches that same
 * callback as a null level with a message.
 */
#include "minigames/cutvx_level_loader.h"

#include <vector>

#include "assets/resource_manager.h"
#include "minigames/cutvx_level_file.h"
#include "platform/base/debug_log.h"
#include "platform/io/text_asset.h"

namespace CutVx {

// The name goes into the path unescaped, so separators, a colon and an embedded NUL are refused.
// Other dots pass: "a.b" gives the folder plus "a.b.json".
std::string CutVxLevelLoader::LevelPath(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return {};
    return std::string(CutVxLevelFile::kLevelFolder) + std::string(name) + ".json";
}

void CutVxLevelLoader::Load(std::string_view name, Done done) {
    const std::string path = LevelPath(name);
    if (path.empty()) {
        if (done) done(nullptr, "level name is not a plain file name: \"" + std::string(name) + "\"");
        return;
    }
    ResourceManager::Load<engine::TextAsset>(
        path, engine::Unowned([path, done = std::move(done)](engine::TextAsset* asset) {
            if (!done) return;
            if (!asset) {
                done(nullptr, "cannot load " + path);
                return;
            }
            try {
                std::vector<std::string> dropped;
                auto level = std::make_shared<EraseMapConfig>(CutVxLevelFile::Read(asset->Text(), dropped));
                for (const auto& at : dropped)
                    engine::Debug::LogWarning(path + ": null entry " + at + " dropped");
                // Has to follow Read, which fills the stored fields only; the derived lists are
                // built from them.
                level->OnAfterDeserialize();
                done(std::move(level), {});
            } catch (const LevelFileError& error) {
                done(nullptr, path + ": " + error.what());
            }
        }),
        eResCachePolicy::NoCache);
}

}  // namespace CutVx
