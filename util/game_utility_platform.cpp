// Build flags and the one-line services of GameUtility.
#include <filesystem>
#include <system_error>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "util/game_utility.h"
#include "util/game_utility_links.h"
#include "util/p.h"

namespace fs = std::filesystem;

bool GameUtility::IsAndroid() {
    RW_PATCH_STATIC(GameUtility, IsAndroid);
    return true;
}

bool GameUtility::IsWindowsPC() {
    RW_PATCH_STATIC(GameUtility, IsWindowsPC);
    return false;
}

bool GameUtility::IsEditor() {
    RW_PATCH_STATIC(GameUtility, IsEditor);
    return false;
}

bool GameUtility::IsIOS() {
    RW_PATCH_STATIC(GameUtility, IsIOS);
    return false;
}

bool GameUtility::IsMaJia() {
    RW_PATCH_STATIC(GameUtility, IsMaJia);
    return false;
}

bool GameUtility::IsSimulation() {
    RW_PATCH_STATIC(GameUtility, IsSimulation);
    return false;
}

bool GameUtility::IsRecord() {
    RW_PATCH_STATIC(GameUtility, IsRecord);
    return false;
}

bool GameUtility::IsAiClient() {
    RW_PATCH_STATIC(GameUtility, IsAiClient);
    return false;
}

bool GameUtility::IsLianYun() {
    RW_PATCH_STATIC(GameUtility, IsLianYun);
    return true;
}

bool GameUtility::IsDestroyWindow() {
    RW_PATCH_STATIC(GameUtility, IsDestroyWindow);
    return false;
}

bool GameUtility::IsAppFocused() {
    RW_PATCH_STATIC(GameUtility, IsAppFocused);
    return engine::Application::IsFocused();
}

void GameUtility::DebugError(std::string_view error) {
    RW_PATCH_STATIC(GameUtility, DebugError, error);
    P::LogError(error);
}

void GameUtility::ExitGame() {
    RW_PATCH_STATIC(GameUtility, ExitGame);
    GameUtilityLinks::HostBridge()->KillApp();
}

void GameUtility::GC() {
    RW_PATCH_STATIC(GameUtility, GC);
    // Memory is owned, not collected: releasing the unused assets is all there is to do.
    GameUtilityLinks::AssetUnloader()->UnloadUnusedAssets();
}

bool GameUtility::IsFileExist(std::string_view path) {
    RW_PATCH_STATIC(GameUtility, IsFileExist, path);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

namespace {

// The folder a script names must stay inside the data folder: no root, no "..".
bool StaysInside(const fs::path& relative) {
    if (relative.has_root_path()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void CollectNames(const fs::path& dataFolder, const std::string& path, std::string_view pattern,
                  bool isSubcatalog, std::vector<std::string>& names) {
    std::error_code ec;
    fs::directory_iterator it(dataFolder / path, ec);
    // A missing folder (or a name without '.' that is a file, not a folder) just ends the scan.
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return;
    if (ec) throw fs::filesystem_error("cannot list the folder", dataFolder / path, ec);
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (EndsWith(name, ".meta")) continue;
        const auto dot = name.find('.');
        if (dot == std::string::npos) {
            if (isSubcatalog) CollectNames(dataFolder, path + "/" + name, pattern, false, names);
            continue;
        }
        if (pattern.empty() || EndsWith(name, pattern)) names.push_back(name.substr(0, dot));
    }
}

}  // namespace

std::vector<std::string> GameUtility::GetObjectNameToArray(std::string_view path, std::string_view pattern,
                                                           bool isSubcatalog) {
    RW_PATCH_STATIC(GameUtility, GetObjectNameToArray, path, pattern, isSubcatalog);
    std::vector<std::string> names;
    if (!StaysInside(fs::path(path))) {
        P::LogError("GetObjectNameToArray: the folder must lie inside the data folder");
        return names;
    }
    CollectNames(fs::path(engine::Application::DataPath()), std::string(path), pattern, isSubcatalog, names);
    return names;
}
