#pragma once
// The version list the hot update keeps in the read-write folder ("GafrexVersion.dat"). Only its
// head is read here; the resource entries behind it belong to the asset system.
//
// Layout, little-endian:
//   bytes 0-2  signature "GVL"
//   byte  3    list format: 0, 1 or 2 (the formats differ only after the head)
//   bytes 4-7  InternalResourceVersion, int32
//   ...        the list's resource entries (not read here)

#include <cstdint>
#include <filesystem>
#include <optional>

class UpdatableVersionList {
public:
    UpdatableVersionList() = delete;

    static constexpr char kFileName[] = "GafrexVersion.dat";

    // The value "InternalResourceVersion" of the list in `file`; none when the file is missing,
    // unreadable, too short, of another kind or of an unknown format.
    static std::optional<std::int32_t> ReadInternalResourceVersion(const std::filesystem::path& file);
};
