#pragma once
// File reads shared by the resource updater's sources (the group update and the packs' check).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/resource/version_list.h"

namespace engine::resource_updater_detail {

// The file's bytes; none when it can't be read.
inline std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A list file, or an empty list when it is missing; unreadable ones are logged and read as empty.
inline VersionList ReadList(const std::filesystem::path& path) {
    const auto bytes = ReadBytes(path);
    if (!bytes) return {};
    try {
        return VersionList::Parse(*bytes);
    } catch (const VersionListError& e) {
        Debug::LogError(path.string() + ": " + e.what());
        return {};
    }
}

}  // namespace engine::resource_updater_detail
