/*
 * Maps a module name to a relative path and reads files whole, reporting failure as an empty
 * optional instead of throwing for a missing file.
 */
#include "script/script_path.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/io/asset_folder.h"

std::optional<std::string> ScriptRelativePath(std::string_view name) {
    // Checked before and after the replacement: "a/../b" would lose its dots to slashes, while
    // ".x" becomes absolute only as "/x".
    if (!engine::AssetPathStaysInside(name)) return std::nullopt;
    std::string relative(name);
    for (char& c : relative)
        if (c == '.') c = '/';
    if (!engine::AssetPathStaysInside(relative)) return std::nullopt;
    return relative;
}

std::optional<std::string> ReadScriptFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}
