// The resource check against the version list of the update packs.

#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "platform/base/debug_log.h"
#include "platform/resource/resource_updater.h"
#include "platform/resource/resource_updater_detail.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file in the folder is the one the entry describes.
bool ZipCheckBrought(const fs::path& file, const VersionListEntry& e) {
    std::error_code ec;
    // Lengths are compared first, so a missing or cut file is turned down unread; only one of the
    // right length is read whole and hashed.
    const auto size = fs::file_size(file, ec);
    if (ec || size != static_cast<std::uintmax_t>(e.length)) return false;
    const auto bytes = resource_updater_detail::ReadBytes(file);
    return bytes && VersionList::HashCode(*bytes) == e.hashCode && VersionList::Sha256(*bytes) == e.sha256;
}

}  // namespace

// Works in three passes: each listed resource is given its place, old read-write files that lost
// theirs are removed, and the new read-write list replaces the old. A missing local list counts as
// empty and only means more to fetch.
ResourceUpdater::CheckResult ResourceUpdater::CheckResourcesZip() {
    const auto bytes = resource_updater_detail::ReadBytes(m_readWrite / kZipVersionListName);
    if (!bytes) throw VersionListError("no version list of the update packs in the read-write folder");
    // m_remote changes only once parsing has succeeded, and the index of positions in it must then
    // be rebuilt at once.
    m_remote = VersionList::Parse(*bytes);
    IndexRemote();
    m_readOnlyList = resource_updater_detail::ReadList(m_readOnly / kReadOnlyListName);
    m_readWriteList = resource_updater_detail::ReadList(m_readWrite / kReadWriteListName);
    CheckResult result;
    m_where.clear();
    // The maps point into the two member lists, which must stay unchanged while the maps are in
    // use. Of two entries with one name the first counts.
    std::unordered_map<std::string_view, const VersionListEntry*> rwByName, roByName;
    for (const VersionListEntry& e : m_readWriteList.entries)
        rwByName.emplace(e.name, &e);
    for (const VersionListEntry& e : m_readOnlyList.entries)
        roByName.emplace(e.name, &e);
    std::vector<VersionListEntry> kept;
    for (const VersionListEntry& e : m_remote.entries) {
        const auto rwAt = rwByName.find(e.name);
        const auto roAt = roByName.find(e.name);
        const VersionListEntry* rw = rwAt == rwByName.end() ? nullptr : rwAt->second;
        const VersionListEntry* ro = roAt == roByName.end() ? nullptr : roAt->second;
        std::error_code ec;
        // A file the read-write list already describes as wanted is checked by length alone,
        // without hashing.
        if (rw && rw->SameFile(e) &&
            fs::file_size(m_readWrite / e.name, ec) == static_cast<std::uintmax_t>(e.length) && !ec) {
            m_where[e.name] = Where::ReadWrite;
            kept.push_back(e);
        } else if (ro && ro->SameFile(e)) {
            m_where[e.name] = Where::ReadOnly;
        } else if (VersionList::SafeName(e.name) && ZipCheckBrought(m_readWrite / e.name, e)) {
            m_where[e.name] = Where::ReadWrite;
            kept.push_back(e);
            ++result.movedCount;
        } else {
            m_where[e.name] = Where::Missing;
            ++result.updateCount;
            result.updateTotalLength += e.length;
            result.updateTotalCompressedLength += e.compressedLength;
        }
    }
    // Read-write files the list no longer holds as they are go.
    for (const VersionListEntry& e : m_readWriteList.entries) {
        // Runs over the old entries, so it must come before they are replaced. An entry now read
        // from the read-only folder, due for fetching or no longer listed loses its file.
        const auto it = m_where.find(e.name);
        if (it != m_where.end() && it->second == Where::ReadWrite) continue;
        std::error_code ec;
        if (VersionList::SafeName(e.name)) fs::remove(m_readWrite / e.name, ec);
        ++result.removedCount;
    }
    m_readWriteList.entries = std::move(kept);
    m_readWriteList.internalResourceVersion = m_remote.internalResourceVersion;
    const fs::path list = m_readWrite / kReadWriteListName;
    const fs::path aside = list.string() + ".tmp";
    const std::vector<std::uint8_t> written = m_readWriteList.Write();
    std::error_code ec;
    fs::create_directories(m_readWrite, ec);
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(written.data()),
                  static_cast<std::streamsize>(written.size()));
        // The flush brings a failed open or a full disk to light before the rename; the block then
        // closes the file, which Windows wants before renaming it.
        if (!out.flush()) throw VersionListError("cannot write " + aside.string());
    }
    fs::rename(aside, list, ec);
    if (ec) throw VersionListError("cannot replace " + list.string() + ": " + ec.message());
    // Told last, when the list in memory is also the one on disk.
    if (onReadWriteListWritten) onReadWriteListWritten(m_readWriteList);
    return result;
}

}  // namespace engine
