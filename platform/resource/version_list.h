#pragma once
// The hot update's version list ("GafrexVersion.dat" in the read-write folder, the same form for
// the read-only list "GafrexList.dat" and the read-write list of what was fetched,
// "GafrexReadWrite.dat"). Little-endian:
//
//   bytes 0-2   "GVL"
//   byte  3     list format, 2 (the only one written; 0 and 1 carry no entries here)
//   bytes 4-7   InternalResourceVersion, int32
//   bytes 8-11  entry count, uint32
//   per entry   name: uint16 length + UTF-8 (a relative path: "/" separators, no empty, "." or
//               ".." part, no backslash, no NUL, at most 1024 bytes)
//               groups: uint8 count, each uint16 length + UTF-8 (non-empty, at most 255 bytes)
//               load type: uint8
//               length, hash code (CRC-32 of the file), compressed length, compressed hash code:
//               int32 each (our files travel uncompressed: the compressed pair equals the plain one)
//               SHA-256 of the file: 32 bytes
//
// Nothing may follow the last entry; names are unique. Parse checks every count and length
// against the bytes left before reading, and throws VersionListError naming what was wrong and at
// which byte.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VersionListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VersionListEntry {
    std::string name;
    std::vector<std::string> groups;
    std::uint8_t loadType = 0;
    std::int32_t length = 0;
    std::int32_t hashCode = 0;
    std::int32_t compressedLength = 0;
    std::int32_t compressedHashCode = 0;
    std::array<std::uint8_t, 32> sha256{};

    bool operator==(const VersionListEntry&) const = default;
    // The same file: length, hash code and SHA-256 agree.
    bool SameFile(const VersionListEntry& other) const {
        return length == other.length && hashCode == other.hashCode && sha256 == other.sha256;
    }
};

struct VersionList {
    static constexpr std::uint8_t kFormat = 2;
    static constexpr std::size_t kMaxNameBytes = 1024;

    std::int32_t internalResourceVersion = 0;
    std::vector<VersionListEntry> entries;

    static VersionList Parse(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> Write() const;
    const VersionListEntry* Find(std::string_view name) const;

    // A name that stays inside the folder it is joined to.
    static bool SafeName(std::string_view name);
    // A name the client keeps for itself in the read-write folder, never a resource whatever a list
    // or a pack says: the settings file, the preferences store, the version lists, the update's
    // marker, and the update's work, cache, download, music, script, replay and log folders (any
    // letter case). Lists that name one are refused.
    static bool ClientOwnName(std::string_view name);
    // CRC-32 (zlib's) as the int32 the list holds.
    static std::int32_t HashCode(std::span<const std::uint8_t> bytes);
    static std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes);
    // The entry that describes these bytes.
    static VersionListEntry Describe(std::string name, std::vector<std::string> groups,
                                     std::span<const std::uint8_t> bytes);
};

}  // namespace engine
