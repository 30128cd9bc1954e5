/*
 * Brings the files of a read-write folder into line with a version list, using a read-only folder
 * for resources it already holds unchanged. UpdateVersionList fetches the list, CheckResources
 * then compares it with both folders, and UpdateResources downloads what was found missing;
 * InitResources works from the read-only list alone. m_where records where each resource stands,
 * m_jobs what is under way, and m_waits the callers to answer. The download handlers recognise
 * their downloads by user data, check the bytes, and move them in place or report a failure, until
 * JobSettled answers the waits.
 */
#include "platform/resource/resource_updater.h"
#include "platform/resource/resource_updater_detail.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/base/settings.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Writes beside and renames over; false (logged) on any failure.
bool UpdaterWriteAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path aside = path.string() + ".writing";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Debug::LogError("cannot write " + aside.string());
            return false;
        }
    }
    fs::rename(aside, path, ec);
    if (ec) Debug::LogError("cannot replace " + path.string() + ": " + ec.message());
    return !ec;
}

bool UpdaterHasSize(const fs::path& path, std::int32_t length) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return !ec && size == static_cast<std::uintmax_t>(length);
}

// The whole text must be a number: for "3x" stoi stops after one character of two and the value is
// dropped, while empty or too large text throws and is caught. 0 is valid and means one try with
// no retry.
std::int32_t UpdaterRetrySetting() {
    const std::string text = Settings::Get("resource.updateRetryCount", "3");
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    Debug::LogError("resource.updateRetryCount is not a count: " + text + "; 3 is used");
    return 3;
}

// Carries no data; its type inside std::any marks the list's download, where resources carry their
// name as a std::string.
struct VersionListFetchTag {};

}  // namespace

ResourceUpdater::ResourceUpdater(fs::path readOnly, fs::path readWrite, DownloadComponent& downloads)
    : m_readOnly(std::move(readOnly)),
      m_readWrite(std::move(readWrite)),
      m_downloads(downloads),
      m_downloadsAlive(downloads.Lifetime()),
      m_retryCount(UpdaterRetrySetting()) {
    m_downloads.Subscribe(*this);
}

// The component may be gone first; m_downloads would then be a dangling reference, so the lifetime
// handle is asked before it is used.
ResourceUpdater::~ResourceUpdater() {
    if (!m_downloadsAlive.expired()) m_downloads.Unsubscribe(*this);
}

// Names are appended to the prefix as they are, so it must end in a slash: "res\win" becomes
// "res/win/". An empty prefix stays empty.
void ResourceUpdater::SetUpdatePrefixUri(std::string_view uri) {
    m_prefix = std::string(uri);
    std::replace(m_prefix.begin(), m_prefix.end(), '\\', '/');
    if (!m_prefix.empty() && m_prefix.back() != '/') m_prefix += '/';
}

// True means the list has to be fetched. Any difference in version counts, a lower number too, and
// an absent or unreadable list is treated as outdated.
bool ResourceUpdater::CheckVersionList(std::int32_t latestInternalResourceVersion) const {
    const auto bytes = resource_updater_detail::ReadBytes(m_readWrite / kVersionListName);
    if (!bytes) return true;
    try {
        return VersionList::Parse(*bytes).internalResourceVersion != latestInternalResourceVersion;
    } catch (const VersionListError& e) {
        Debug::LogError(std::string("the read-write version list is unreadable: ") + e.what());
        return true;
    }
}

void ResourceUpdater::UpdateVersionList(std::int32_t length, std::int32_t hashCode,
                                        std::int32_t compressedLength, std::int32_t compressedHashCode,
                                        VersionListSuccess success, VersionListFailure failure) {
    const std::string uri = m_prefix + kVersionListName;
    if (compressedLength != length || compressedHashCode != hashCode) {
        // Our lists travel uncompressed: a differing pair can never be met.
        MainThread::Post(Unowned([failure, uri] {
            if (failure) failure(uri, "the compressed length or hash code differs from the plain one");
        }));
        return;
    }
    // There is one slot, so a second call replaces the callbacks of the first. It is filled before
    // the download is queued, because the handlers ignore a list download that finds it empty.
    m_listFetch = ListFetch{length, hashCode, std::move(success), std::move(failure)};
    if (m_downloadsAlive.expired()) return;
    m_downloads.AddDownload(Aside(kVersionListName).string(), uri, std::any(VersionListFetchTag{}));
}

void ResourceUpdater::IndexRemote() {
    // A new list: what the old one named wrongly may be right now.
    m_refused.clear();
    // The index holds positions in m_remote.entries, so this must run after each assignment to
    // m_remote.
    m_remoteIndex.clear();
    for (std::size_t i = 0; i < m_remote.entries.size(); ++i)
        m_remoteIndex.emplace(m_remote.entries[i].name, i);
}

const VersionListEntry* ResourceUpdater::Remote(std::string_view name) const {
    const auto it = m_remoteIndex.find(std::string(name));
    return it == m_remoteIndex.end() ? nullptr : &m_remote.entries[it->second];
}

// Downloads land here, inside the read-write folder, and reach their final name by a rename once
// checked: ui/a.dat arrives as ui/a.dat.update.
fs::path ResourceUpdater::Aside(const std::string& name) const {
    return m_readWrite / (name + ".update");
}

// Reading and parsing the version list come first, so a list that is absent or malformed throws
// before any state has changed.
ResourceUpdater::CheckResult ResourceUpdater::CheckResources() {
    const auto bytes = resource_updater_detail::ReadBytes(m_readWrite / kVersionListName);
    if (!bytes) throw VersionListError("no version list in the read-write folder");
    m_remote = VersionList::Parse(*bytes);
    IndexRemote();
    m_readOnlyList = resource_updater_detail::ReadList(m_readOnly / kReadOnlyListName);
    m_readWriteList = resource_updater_detail::ReadList(m_readWrite / kReadWriteListName);
    CheckResult result;
    m_where.clear();
    // By name: the lists may hold tens of thousands of resources.
    std::unordered_map<std::string_view, const VersionListEntry*> rwByName, roByName;
    for (const VersionListEntry& e : m_readWriteList.entries)
        rwByName.emplace(e.name, &e);
    for (const VersionListEntry& e : m_readOnlyList.entries)
        roByName.emplace(e.name, &e);
    for (const VersionListEntry& e : m_remote.entries) {
        const auto rwAt = rwByName.find(e.name);
        const auto roAt = roByName.find(e.name);
        const VersionListEntry* rw = rwAt == rwByName.end() ? nullptr : rwAt->second;
        const VersionListEntry* ro = roAt == roByName.end() ? nullptr : roAt->second;
        // The read-write copy wins, but only if its file is there with the listed size; one
        // deleted or cut short doesn't count. A read-only copy is taken on its list entry alone.
        if (rw && rw->SameFile(e) && UpdaterHasSize(m_readWrite / e.name, e.length)) {
            m_where[e.name] = Where::ReadWrite;
        } else if (ro && ro->SameFile(e)) {
            m_where[e.name] = Where::ReadOnly;
        } else {
            m_where[e.name] = Where::Missing;
            ++result.updateCount;
            result.updateTotalLength += e.length;
            result.updateTotalCompressedLength += e.compressedLength;
        }
    }
    // Read-write files the version list no longer holds as they are go.
    std::vector<VersionListEntry> kept;
    for (const VersionListEntry& e : m_readWriteList.entries) {
        const auto it = m_where.find(e.name);
        if (it != m_where.end() && it->second == Where::ReadWrite) {
            kept.push_back(e);
            continue;
        }
        std::error_code ec;
        // The name is joined to a folder for deletion, so one that fails SafeName leaves the disk
        // alone; its entry is still dropped and counted.
        if (VersionList::SafeName(e.name)) fs::remove(m_readWrite / e.name, ec);
        ++result.removedCount;
    }
    if (result.removedCount > 0) {
        m_readWriteList.entries = std::move(kept);
        SaveReadWriteList();
    }
    return result;
}

// The read-only list stands in for the version list and every resource counts as present, so
// UpdateResources finds nothing to fetch.
void ResourceUpdater::InitResources() {
    m_readOnlyList = resource_updater_detail::ReadList(m_readOnly / kReadOnlyListName);
    m_remote = m_readOnlyList;
    IndexRemote();
    m_where.clear();
    for (const VersionListEntry& e : m_remote.entries)
        m_where[e.name] = Where::ReadOnly;
}

std::int32_t ResourceUpdater::VerifyResources() {
    std::int32_t failures = 0;
    for (const VersionListEntry& e : m_remote.entries) {
        const auto path = ResourcePath(e.name);
        if (!path || !UpdaterHasSize(*path, e.length)) ++failures;
    }
    return failures;
}

void ResourceUpdater::SaveReadWriteList() const {
    UpdaterWriteAtomically(m_readWrite / kReadWriteListName, m_readWriteList.Write());
    if (onReadWriteListWritten) onReadWriteListWritten(m_readWriteList);
}

// The empty group name stands for all resources.
bool ResourceUpdater::InGroup(const VersionListEntry& e, std::string_view group) const {
    return group.empty() || std::find(e.groups.begin(), e.groups.end(), group) != e.groups.end();
}

ResourceUpdater::GroupInfo ResourceUpdater::Group(std::string_view name) const {
    GroupInfo info;
    for (const VersionListEntry& e : m_remote.entries) {
        if (!InGroup(e, name)) continue;
        info.exists = true;
        ++info.totalCount;
        info.totalLength += e.length;
        const auto it = m_where.find(e.name);
        if (it != m_where.end() && it->second != Where::Missing) {
            ++info.readyCount;
            info.readyLength += e.length;
        }
    }
    if (name.empty()) info.exists = true;
    // For an unknown group both counts are 0 and ready is true, so exists has to be read along
    // with it. The unnamed group exists even for an empty list.
    info.ready = info.readyCount == info.totalCount;
    return info;
}

std::vector<std::string> ResourceUpdater::GroupNames() const {
    std::set<std::string> names;
    for (const VersionListEntry& e : m_remote.entries)
        names.insert(e.groups.begin(), e.groups.end());
    return {names.begin(), names.end()};
}

std::optional<fs::path> ResourceUpdater::ResourcePath(std::string_view name) const {
    const auto it = m_where.find(name);
    if (it == m_where.end()) return std::nullopt;
    switch (it->second) {
        case Where::ReadWrite:
            return m_readWrite / it->first;
        case Where::ReadOnly:
            return m_readOnly / it->first;
        case Where::Missing:
            break;
    }
    return std::nullopt;
}

void ResourceUpdater::UpdateResources(std::string_view group,
                                      std::function<void(const std::string&, bool)> complete) {
    // A group already waited for keeps its running jobs and only swaps the callback; the earlier
    // one is never called.
    for (Wait& wait : m_waits)
        if (wait.group == group) {
            wait.complete = std::move(complete);
            return;
        }
    m_waits.push_back(Wait{std::string(group), std::move(complete), false});
    for (const VersionListEntry& e : m_remote.entries) {
        // A resource shared with another group may already have a job; this wait then ends with
        // that job, as JobSettled goes by group and not by who started it.
        if (!InGroup(e, group) || m_where[e.name] != Where::Missing || m_jobs.count(e.name)) continue;
        // Refused for this list already: the wait fails without a request, while the group's other
        // resources are still fetched.
        if (m_refused.count(e.name)) {
            m_waits.back().failed = true;
            continue;
        }
        m_jobs[e.name] = Job{e.name, 0};
        StartJob(e.name);
    }
    // Nothing to fetch: answered from the next drain, never inside this call.
    MainThread::Post(Owned(m_alive, [this] { JobSettled(); }));
}

void ResourceUpdater::StartJob(const std::string& name) {
    const std::string uri = m_prefix + name;
    // tries counts the failures so far: 0 for the first request, 1 for the first retry.
    if (events.start) events.start(name, uri, m_jobs[name].tries);
    if (m_downloadsAlive.expired()) return;
    m_downloads.AddDownload(Aside(name).string(), uri, std::any(name));
}

// The waits end without their callbacks. Downloads already queued are not cancelled here; when
// they finish, the handlers find no job and return.
void ResourceUpdater::StopUpdateResources() {
    m_jobs.clear();
    m_waits.clear();
}

void ResourceUpdater::OnDownloadUpdate(const void*, const DownloadUpdateEventArgs& e) {
    const auto* name = std::any_cast<std::string>(&e.userData);
    if (name && m_jobs.count(*name) && events.changed) events.changed(*name, e.currentLength);
}

void ResourceUpdater::OnDownloadSuccess(const void*, const DownloadSuccessEventArgs& e) {
    if (std::any_cast<VersionListFetchTag>(&e.userData)) {
        if (!m_listFetch) return;
        // The fetch is taken out of its slot before a callback runs, so the callback may call
        // UpdateVersionList again.
        ListFetch fetch = std::move(*m_listFetch);
        m_listFetch.reset();
        const auto bytes = resource_updater_detail::ReadBytes(e.downloadPath);
        std::error_code ec;
        std::string error;
        if (!bytes)
            error = "the version list can't be read back";
        else if (static_cast<std::int64_t>(bytes->size()) != fetch.length)
            error = "the version list is " + std::to_string(bytes->size()) + " bytes, not " +
                    std::to_string(fetch.length);
        else if (VersionList::HashCode(*bytes) != fetch.hashCode)
            error = "the version list's hash code differs";
        else {
            try {
                // Parsed only to see whether it throws; a list that can't be parsed never replaces
                // the one in place.
                VersionList::Parse(*bytes);
            } catch (const VersionListError& bad) {
                error = bad.what();
            }
        }
        const fs::path target = m_readWrite / kVersionListName;
        if (error.empty()) {
            fs::rename(e.downloadPath, target, ec);
            if (ec) error = "cannot replace the version list: " + ec.message();
        }
        if (!error.empty()) {
            fs::remove(e.downloadPath, ec);
            if (fetch.failure) fetch.failure(e.downloadUri, error);
            return;
        }
        // m_remote still holds the earlier list; CheckResources has to run for the new one to
        // count.
        if (fetch.success) fetch.success(target.string(), e.downloadUri);
        return;
    }
    const auto* name = std::any_cast<std::string>(&e.userData);
    if (!name || !m_jobs.count(*name)) return;
    const VersionListEntry* entry = Remote(*name);
    const auto bytes = resource_updater_detail::ReadBytes(e.downloadPath);
    std::string error;
    if (!entry)
        error = "no longer listed";
    else if (!bytes)
        error = "can't be read back";
    else if (static_cast<std::int64_t>(bytes->size()) != entry->length) {
        // The server answered whole with another length than the list's: asking again brings the
        // same, so the resource is refused for this list at once.
        const std::string why =
            *name + " is " + std::to_string(bytes->size()) + " bytes, not " + std::to_string(entry->length);
        std::error_code ec;
        fs::remove(e.downloadPath, ec);
        Refuse(*name, e.downloadUri, why);
        return;
    } else if (VersionList::HashCode(*bytes) != entry->hashCode)
        error = "has another hash code";
    else if (VersionList::Sha256(*bytes) != entry->sha256)
        error = "has another SHA-256";
    std::error_code ec;
    if (error.empty()) {
        fs::create_directories((m_readWrite / *name).parent_path(), ec);
        fs::rename(e.downloadPath, m_readWrite / *name, ec);
        if (ec) error = "cannot be moved in place: " + ec.message();
    }
    // Unlike a wrong length, a wrong hash or a failed move goes through JobFailed and may be tried
    // again.
    if (!error.empty()) {
        fs::remove(e.downloadPath, ec);
        JobFailed(*name, e.downloadUri, *name + " " + error);
        return;
    }
    const std::string done = *name;
    // The state is brought up to date before the listeners run, so in events.success the resource
    // already has a path and no job.
    m_jobs.erase(done);
    m_where[done] = Where::ReadWrite;
    std::erase_if(m_readWriteList.entries, [&](const VersionListEntry& x) { return x.name == done; });
    m_readWriteList.entries.push_back(*entry);
    // Saved after each resource, so a run that ends midway leaves a list of what is in place and
    // the next CheckResources need not fetch it again.
    SaveReadWriteList();
    if (events.success) events.success(done, entry->length);
    JobSettled();
}

void ResourceUpdater::OnDownloadFailure(const void*, const DownloadFailureEventArgs& e) {
    if (std::any_cast<VersionListFetchTag>(&e.userData)) {
        if (!m_listFetch) return;
        ListFetch fetch = std::move(*m_listFetch);
        m_listFetch.reset();
        if (fetch.failure) fetch.failure(e.downloadUri, e.errorMessage);
        return;
    }
    const auto* name = std::any_cast<std::string>(&e.userData);
    if (!name || !m_jobs.count(*name)) return;
    JobFailed(*name, e.downloadUri, e.errorMessage);
}

void ResourceUpdater::JobFailed(const std::string& name, const std::string& uri, const std::string& error) {
    Job& job = m_jobs[name];
    ++job.tries;
    if (events.failure) events.failure(name, uri, job.tries, m_retryCount, error);
    // With a retry count of 3, failures 1 to 3 start the download again and the fourth gives up:
    // four requests in all.
    if (job.tries <= m_retryCount) {
        StartJob(name);
        return;
    }
    Debug::LogError("resource update: " + uri + " gave up after " + std::to_string(job.tries) +
                    " tries: " + error);
    GiveUp(name);
}

void ResourceUpdater::Refuse(const std::string& name, const std::string& uri, const std::string& error) {
    Job& job = m_jobs[name];
    ++job.tries;
    // Reports one past the retry count whatever the real number of tries, the same figure as a
    // last failed try: 4 of 3. Listeners can see from it that no retry follows.
    if (events.failure) events.failure(name, uri, m_retryCount + 1, m_retryCount, error);
    Debug::LogError("resource update: refused " + uri + ": " + error +
                    "; it is not fetched again for this list");
    m_refused.insert(name);
    GiveUp(name);
}

void ResourceUpdater::GiveUp(const std::string& name) {
    // Every group that needed it fails.
    if (const VersionListEntry* entry = Remote(name))
        for (Wait& wait : m_waits)
            if (InGroup(*entry, wait.group)) wait.failed = true;
    // The waits are marked first: JobSettled ends them as soon as none of their jobs is left.
    m_jobs.erase(name);
    JobSettled();
}

void ResourceUpdater::JobSettled() {
    // A wait ends once none of its group's resources is still under way.
    std::vector<Wait> done;
    for (auto it = m_waits.begin(); it != m_waits.end();) {
        bool running = false;
        for (const auto& [name, job] : m_jobs) {
            const VersionListEntry* entry = Remote(name);
            if (entry && InGroup(*entry, it->group)) running = true;
        }
        if (running) {
            ++it;
            continue;
        }
        // A finished wait leaves m_waits before its callback is called, since the callback may
        // start or stop updates and so change the vector being walked.
        done.push_back(std::move(*it));
        it = m_waits.erase(it);
    }
    for (Wait& wait : done) {
        if (!wait.complete) continue;
        try {
            wait.complete(wait.group, !wait.failed);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine
