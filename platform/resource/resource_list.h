#pragma once
// The resource list of an asset root: which zip packs ("resource files") exist, their compressed
// lengths and the assets each holds. It is the file "ResourceList.json" in the root:
//
//     {"resources": [{"name": "Packs/ui.zip", "length": 1234,
//                     "assets": ["Assets/Art/Atlas/Hero/a.png", ...],
//                     "dependencies": ["Packs/atlas.zip"]}],
//      "sha256": {"Assets/Art/Lua/Common/entry.lua.txt": "<64 hex digits>"}}
//
// An asset needs its pack and the packs that one depends on ("dependencies", optional: names of
// other packs of the list).
// A listed pack is ready when its file is in the root with the listed length (a pack still being
// downloaded is not). An asset listed in no pack is read as a loose file of the root.
// "sha256" (optional) holds the digests the build wrote for assets (packed or loose) whose copies
// elsewhere must be checked before use: the scripts of the persistent script cache.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct ResourceInfo {
    std::string fullName;  // the pack's name in the list
    std::int32_t length = 0;
    bool ready = false;
};

class ResourceListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A pack that cannot be read: absent, not a zip, without the entry, or holding an entry whose
// path leaves the folder it would be unpacked to (refused whole).
class PackError : public std::runtime_error {
public:
    enum class Kind { NotReady, Missing, Corrupt };
    PackError(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}
    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind;
};

class ResourceList {
public:
    static constexpr std::string_view kFileName = "ResourceList.json";

    struct Pack {
        std::string name;
        std::int32_t length = 0;
        std::vector<std::string> assets;
        std::vector<std::string> dependencies;
    };

    ResourceList() = default;
    // Reads root/ResourceList.json; an absent file is an empty list. A malformed list, a pack name
    // outside the root or an asset listed twice throws ResourceListError naming the file and entry.
    static ResourceList Read(const std::filesystem::path& root);
    static ResourceList Parse(std::string_view json, const std::string& where);
    // The list as its file's JSON (packs in order, digests sorted by asset).
    std::string ToJson() const;

    // The pack holding the asset; null for an asset of no pack.
    const Pack* PackOf(std::string_view asset) const;
    // The asset's pack first, then every pack it depends on (each once); empty for an asset of no
    // pack.
    std::vector<const Pack*> PacksNeeded(std::string_view asset) const;
    const std::vector<Pack>& Packs() const { return m_packs; }
    static bool IsReady(const std::filesystem::path& root, const Pack& pack);

    // The asset's SHA-256 as 64 lower-case hexadecimal digits; null when the list has none.
    const std::string* Sha256Of(std::string_view asset) const;
    // Throws ResourceListError for a path outside the root or a digest that is not 64 hex digits.
    void SetSha256(std::string_view asset, std::string_view hexDigest);
    // The bytes of an asset: its pack's entry, else the loose file. Throws PackError.
    std::vector<std::uint8_t> ReadAsset(const std::filesystem::path& root, std::string_view asset) const;

    // The bytes of `entry` in the pack file. Throws PackError, also for an entry that would inflate
    // to more than the setting "assets.maxEntryBytes" or, above 1 MiB, by more than
    // "assets.maxEntryRatio" times its compressed size (deflate never passes 1032 times).
    static constexpr std::uint64_t kDefaultMaxEntryBytes = 256ull << 20;
    static constexpr std::uint64_t kDefaultMaxEntryRatio = 1100;
    static constexpr std::uint64_t kRatioFreeBytes = 1ull << 20;
    static std::vector<std::uint8_t> ReadEntry(const std::filesystem::path& packFile, std::string_view entry);

private:
    std::vector<Pack> m_packs;
    std::unordered_map<std::string, std::size_t> m_packOf;  // asset -> index in m_packs
    std::unordered_map<std::string, std::size_t> m_byName;  // pack name -> index in m_packs
    std::unordered_map<std::string, std::string> m_sha256;  // asset -> lower-case hex digest
};

}  // namespace engine
