/*
 * Turns the JSON list of an asset root into packs with lookup maps, writes it back, and reads the
 * bytes of an asset through it. Parse does the checking and fills the maps once, so the lookups
 * rely on its results; Read feeds it the file's text. ReadAsset asks PackOf which pack holds an
 * asset and hands over to ReadEntry, or reads a loose file when there is none. Faults in the list
 * surface as ResourceListError, faults in reading an asset as PackError.
 */
#include "platform/resource/resource_list.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/base/settings.h"
#include "platform/io/asset_folder.h"
#include "platform/resource/quoted_name.h"

namespace engine {
namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
// Must run before the archive is discarded; ReadEntry gets that order by declaring the file after
// the archive.
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

using resource_detail::Quote;

// 64 hexadecimal digits in lower case, or nothing.
std::optional<std::string> HexDigest(std::string_view text) {
    if (text.size() != 64) return std::nullopt;
    std::string lower(text);
    for (char& c : lower) {
        // Folds before testing: 'C' becomes 'c' and passes, while 'G' is left alone and ends the
        // whole digest. Digests that differ in case alone are therefore stored as equal strings.
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    return lower;
}

}  // namespace

ResourceList ResourceList::Read(const std::filesystem::path& root) {
    const auto file = root / kFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw ResourceListError("cannot read the resource list " + file.string());
    return Parse(text, file.string());
}

ResourceList ResourceList::Parse(std::string_view json, const std::string& where) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw ResourceListError(where + ": not JSON (" + e.what() + ")");
    }
    // The order of the tests matters: contains must pass before the brackets, which would add a
    // missing key to this non-const document, and would throw on a value that is no object.
    if (!doc.is_object() || !doc.contains("resources") || !doc["resources"].is_array())
        throw ResourceListError(where + ": expected {\"resources\": [...]}");
    ResourceList list;
    const auto& resources = doc["resources"];
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const auto& r = resources[i];
        const std::string at = where + ": resources[" + std::to_string(i) + "]";
        if (!r.is_object() || !r.contains("name") || !r["name"].is_string() || !r.contains("length") ||
            !r["length"].is_number_integer() || !r.contains("assets") || !r["assets"].is_array())
            throw ResourceListError(at + " needs \"name\" (text), \"length\" (integer), \"assets\" (list)");
        Pack pack;
        pack.name = r["name"].get<std::string>();
        if (!AssetPathStaysInside(pack.name))
            throw ResourceListError(at + ": name outside the root " + Quote(pack.name));
        // Taken as 64 bits first so that the range test sees the listed value: 2147483647 passes,
        // and 2147483648 is refused instead of wrapping in the cast below.
        const auto length = r["length"].get<std::int64_t>();
        if (length < 0 || length > std::numeric_limits<std::int32_t>::max())
            throw ResourceListError(at + ": length out of range");
        pack.length = static_cast<std::int32_t>(length);
        for (const auto& a : r["assets"]) {
            if (!a.is_string()) throw ResourceListError(at + ": an asset name is not text");
            std::string asset = a.get<std::string>();
            // The pack isn't in m_packs yet; the current size is the index it gets at the
            // push_back that ends this round. The map spans the whole list, so a name repeated
            // within one pack or across two is caught here.
            if (!list.m_packOf.emplace(asset, list.m_packs.size()).second)
                throw ResourceListError(at + ": asset listed twice " + Quote(asset));
            pack.assets.push_back(std::move(asset));
        }
        if (r.contains("dependencies")) {
            if (!r["dependencies"].is_array())
                throw ResourceListError(at + ": \"dependencies\" is not a list");
            for (const auto& d : r["dependencies"]) {
                if (!d.is_string()) throw ResourceListError(at + ": a dependency is not text");
                pack.dependencies.push_back(d.get<std::string>());
            }
        }
        list.m_packs.push_back(std::move(pack));
    }
    if (doc.contains("sha256")) {
        const auto& digests = doc["sha256"];
        if (!digests.is_object()) throw ResourceListError(where + ": \"sha256\" is not an object");
        for (const auto& [asset, digest] : digests.items()) {
            if (!digest.is_string())
                throw ResourceListError(where + ": sha256 of " + Quote(asset) + " is not text");
            try {
                list.SetSha256(asset, digest.get<std::string>());
            } catch (const ResourceListError& e) {
                throw ResourceListError(where + ": " + e.what());
            }
        }
    }
    // Names are indexed once all packs are in, so a pack may depend on one that stands later in
    // the list.
    for (std::size_t i = 0; i < list.m_packs.size(); ++i)
        list.m_byName.emplace(list.m_packs[i].name, i);
    // PacksNeeded looks dependencies up with at(), which would throw for an unknown name; this
    // check is what rules that out.
    for (const auto& pack : list.m_packs)
        for (const auto& d : pack.dependencies)
            if (!list.m_byName.count(d))
                throw ResourceListError(where + ": " + Quote(pack.name) + " depends on " + Quote(d) +
                                        ", which is not listed");
    return list;
}

// Ordered JSON keeps keys as they are inserted, so each pack reads name, length, assets, and then
// dependencies if it has some. The two parts left out when empty are the ones Parse treats as
// optional.
std::string ResourceList::ToJson() const {
    nlohmann::ordered_json doc;
    doc["resources"] = nlohmann::ordered_json::array();
    for (const auto& pack : m_packs) {
        nlohmann::ordered_json r;
        r["name"] = pack.name;
        r["length"] = pack.length;
        r["assets"] = pack.assets;
        if (!pack.dependencies.empty()) r["dependencies"] = pack.dependencies;
        doc["resources"].push_back(std::move(r));
    }
    if (!m_sha256.empty()) {
        // The hash map has no fixed order; sorting by asset makes equal lists give equal text.
        std::vector<std::pair<std::string, std::string>> sorted(m_sha256.begin(), m_sha256.end());
        std::sort(sorted.begin(), sorted.end());
        auto& digests = doc["sha256"] = nlohmann::ordered_json::object();
        for (const auto& [asset, digest] : sorted)
            digests[asset] = digest;
    }
    return doc.dump(2) + "\n";
}

const std::string* ResourceList::Sha256Of(std::string_view asset) const {
    const auto it = m_sha256.find(std::string(asset));
    return it == m_sha256.end() ? nullptr : &it->second;
}

void ResourceList::SetSha256(std::string_view asset, std::string_view hexDigest) {
    if (!AssetPathStaysInside(asset))
        throw ResourceListError("sha256 of an asset outside the root " + Quote(asset));
    auto digest = HexDigest(hexDigest);
    if (!digest) throw ResourceListError("sha256 of " + Quote(asset) + " is not 64 hexadecimal digits");
    m_sha256[std::string(asset)] = std::move(*digest);
}

// The path is checked before it is joined, because joining an absolute path to a root drops the
// root. An asset that a pack lists is read from that pack or fails; a loose file of the same name
// is not tried.
std::vector<std::uint8_t> ResourceList::ReadAsset(const std::filesystem::path& root,
                                                  std::string_view asset) const {
    if (!AssetPathStaysInside(asset))
        throw PackError(PackError::Kind::Missing, "asset outside the root " + Quote(asset));
    if (const Pack* pack = PackOf(asset)) return ReadEntry(root / pack->name, asset);
    const auto file = root / std::filesystem::path(asset);
    // A folder opens as a stream too, and throws on its first read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw PackError(PackError::Kind::Missing, "no asset file " + file.string());
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw PackError(PackError::Kind::Missing, "no asset file " + file.string());
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) throw PackError(PackError::Kind::Corrupt, "cannot read " + file.string());
        return bytes;
    } catch (const std::ios_base::failure& error) {
        throw PackError(PackError::Kind::Corrupt, "cannot read " + file.string() + ": " + error.what());
    }
}

// The maps hold indexes and not pointers, so a copied list finds its own packs. The pointer
// returned leads into m_packs and is good while this list lives unchanged.
const ResourceList::Pack* ResourceList::PackOf(std::string_view asset) const {
    const auto it = m_packOf.find(std::string(asset));
    return it == m_packOf.end() ? nullptr : &m_packs[it->second];
}

// Breadth-first walk over the dependencies, with the result doubling as the queue. If ui needs
// atlas and font, and atlas needs font and ui, the result is ui, atlas, font: the search for packs
// already present drops the repeats and also ends cycles.
std::vector<const ResourceList::Pack*> ResourceList::PacksNeeded(std::string_view asset) const {
    std::vector<const Pack*> needed;
    if (const Pack* first = PackOf(asset)) needed.push_back(first);
    for (std::size_t i = 0; i < needed.size(); ++i) {  // grows while walked: dependencies of dependencies
        // The loop runs over a vector inside the Pack, not inside needed, so push_back may move
        // needed's storage without upsetting it.
        for (const auto& d : needed[i]->dependencies) {
            const Pack* pack = &m_packs[m_byName.at(d)];
            if (std::find(needed.begin(), needed.end(), pack) == needed.end()) needed.push_back(pack);
        }
    }
    return needed;
}

// Compares sizes alone; a missing file sets the error code and is not ready.
bool ResourceList::IsReady(const std::filesystem::path& root, const Pack& pack) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(root / pack.name, ec);
    return !ec && size == static_cast<std::uintmax_t>(pack.length);
}

std::vector<std::uint8_t> ResourceList::ReadEntry(const std::filesystem::path& packFile,
                                                  std::string_view entry) {
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(packFile.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        // zip_open leaves just a number; the text has to be copied into why before zip_error_fini
        // frees it.
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw PackError(PackError::Kind::Corrupt, "cannot open the pack " + packFile.string() + ": " + why);
    }
    // An entry that would land outside the unpack folder refuses the whole pack.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name || !AssetPathStaysInside(name))
            throw PackError(PackError::Kind::Corrupt, "pack " + packFile.string() + " refused: entry " +
                                                          Quote(name ? name : "?") +
                                                          " leaves the pack folder");
    }
    const std::string wanted(entry);
    zip_stat_t st;
    zip_stat_init(&st);
    // Without a known size none of the limits below could be applied, so such an entry counts as
    // missing.
    if (zip_stat(archive.get(), wanted.c_str(), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw PackError(PackError::Kind::Missing,
                        "pack " + packFile.string() + " has no entry " + Quote(entry));
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen(archive.get(), wanted.c_str(), ZIP_FL_ENC_RAW));
    if (!file)
        throw PackError(PackError::Kind::Corrupt, "cannot open " + Quote(entry) + " in " + packFile.string());
    // A fixed ceiling of 2147483647 bytes that a larger assets.maxEntryBytes does not lift.
    if (st.size > static_cast<zip_uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw PackError(PackError::Kind::Corrupt,
                        "entry " + Quote(entry) + " in " + packFile.string() + " is too large");
    // What an entry inflates to is bounded before any of it is taken: a few kilobytes of bzip2
    // can claim (and hold) gigabytes.
    const auto maxBytes = PositiveNumberSetting<std::uint64_t>("assets.maxEntryBytes", kDefaultMaxEntryBytes);
    if (st.size > maxBytes)
        throw PackError(PackError::Kind::Corrupt, "entry " + Quote(entry) + " in " + packFile.string() +
                                                      " inflates to " + std::to_string(st.size) +
                                                      " bytes, more than the " + std::to_string(maxBytes) +
                                                      " allowed (assets.maxEntryBytes)");
    const auto maxRatio = PositiveNumberSetting<std::uint64_t>("assets.maxEntryRatio", kDefaultMaxEntryRatio);
    // Integer division: with the default 1100, 2 MiB from 1024 bytes gives 2048 and is refused,
    // while from 4096 bytes it gives 512 and passes. max keeps a compressed size of 0 from
    // dividing by zero; entries up to 1 MiB skip the test.
    if (st.size > kRatioFreeBytes && (st.valid & ZIP_STAT_COMP_SIZE) &&
        st.size / std::max<zip_uint64_t>(st.comp_size, 1) >= maxRatio)
        throw PackError(PackError::Kind::Corrupt,
                        "entry " + Quote(entry) + " in " + packFile.string() + " inflates " +
                            std::to_string(st.comp_size) + " bytes to " + std::to_string(st.size) +
                            ", more than " + std::to_string(maxRatio) + " times (assets.maxEntryRatio)");
    // The size is only what the pack's directory claims: the buffer grows with the bytes read.
    constexpr zip_uint64_t kChunk = 1 << 20;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(std::min(st.size, kChunk)));
    // Each round grows the buffer by at most 1 MiB, then cuts it to what was really read. An entry
    // of 2.5 MiB with full reads asks for 1, 1 and 0.5 MiB; after a short read the next round goes
    // on from the new end. Size 0 skips the loop and gives an empty vector.
    while (bytes.size() < st.size) {
        const std::size_t at = bytes.size();
        const auto want = static_cast<std::size_t>(std::min(st.size - at, kChunk));
        bytes.resize(at + want);
        const zip_int64_t read = zip_fread(file.get(), bytes.data() + at, want);
        if (read <= 0)
            throw PackError(PackError::Kind::Corrupt,
                            "cannot read " + Quote(entry) + " in " + packFile.string() + ": it ends after " +
                                std::to_string(at) + " of " + std::to_string(st.size) + " bytes");
        bytes.resize(at + static_cast<std::size_t>(read));
    }
    return bytes;
}

}  // namespace engine
