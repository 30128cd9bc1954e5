#pragma once
// The resource component's update side: the version list ("GafrexVersion.dat") fetched into the
// read-write folder and checked by its four values, the local resources compared with it, and the
// resources a group needs fetched from the update prefix. Resource names come from downloaded
// lists: only names VersionList::SafeName accepts are ever joined to a folder.
//
// Where a resource is read from: the read-write folder when the read-write list
// ("GafrexReadWrite.dat") holds it as the version list does, else the read-only folder when the
// read-only list ("GafrexList.dat") does. A fetched file is written beside its place, checked by
// length, CRC-32 and SHA-256, and only then renamed over the old one, so a cut or wrong download
// leaves the old file. A failed attempt is retried up to the setting "resource.updateRetryCount"
// (default 3) more times; a whole answer of another length than the list's is refused at once and
// not fetched again until a new list is read. Each give-up logs one error naming the resource. Groups: every
// group a listed resource names, and the unnamed group "" of all resources. Main thread only; answers come
// from the download component's events.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/http/download_component.h"
#include "platform/resource/version_list.h"

namespace engine {

class ResourceUpdater final : public IDownloadHandler {
public:
    static constexpr char kVersionListName[] = "GafrexVersion.dat";
    static constexpr char kReadOnlyListName[] = "GafrexList.dat";
    static constexpr char kReadWriteListName[] = "GafrexReadWrite.dat";
    // The version list an update pack brought (read-write folder).
    static constexpr char kZipVersionListName[] = "GafrexVersionZip.dat";

    ResourceUpdater(std::filesystem::path readOnly, std::filesystem::path readWrite,
                    DownloadComponent& downloads);
    ~ResourceUpdater() override;
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    const std::filesystem::path& ReadOnlyPath() const { return m_readOnly; }
    const std::filesystem::path& ReadWritePath() const { return m_readWrite; }
    const std::string& UpdatePrefixUri() const { return m_prefix; }
    // Ends with "/" (added when missing); backslashes become "/".
    void SetUpdatePrefixUri(std::string_view uri);

    // True when the read-write version list is missing, unreadable or of another version.
    bool CheckVersionList(std::int32_t latestInternalResourceVersion) const;

    using VersionListSuccess =
        std::function<void(const std::string& downloadPath, const std::string& downloadUri)>;
    using VersionListFailure =
        std::function<void(const std::string& downloadUri, const std::string& errorMessage)>;
    // Fetches the prefix's version list; it counts only when its length and CRC-32 are the given
    // ones (the compressed pair too: our lists travel uncompressed) and it reads as a list.
    void UpdateVersionList(std::int32_t length, std::int32_t hashCode, std::int32_t compressedLength,
                           std::int32_t compressedHashCode, VersionListSuccess success,
                           VersionListFailure failure);

    struct CheckResult {
        std::int32_t movedCount = 0;
        std::int32_t removedCount = 0;
        std::int32_t updateCount = 0;
        std::int64_t updateTotalLength = 0;
        std::int64_t updateTotalCompressedLength = 0;
    };
    // Compares the local lists and files with the version list; read-write files it no longer
    // lists (or lists otherwise) are removed. Throws VersionListError without a readable one.
    CheckResult CheckResources();
    // The check against the version list the update packs brought ("GafrexVersionZip.dat"): as
    // CheckResources, but a resource it would fetch that the read-write folder already holds as
    // listed (length, CRC-32, SHA-256: the packs brought it) is ready as a read-write resource and
    // counted as moved; the read-write list is then written anew (through "<name>.tmp"). Throws
    // VersionListError without a readable list.
    CheckResult CheckResourcesZip();
    // Package mode: the read-only list is what there is.
    void InitResources();
    // Every listed resource present as listed (read-write files by their length, read-only ones
    // by the list); answers the counts of failures.
    std::int32_t VerifyResources();

    struct GroupInfo {
        bool exists = false;
        bool ready = false;
        std::int32_t totalCount = 0;
        std::int32_t readyCount = 0;
        std::int64_t totalLength = 0;
        std::int64_t readyLength = 0;
        float Progress() const {
            return totalLength > 0 ? static_cast<float>(readyLength) / totalLength : 1.0f;
        }
    };
    // After CheckResources; "" is the group of all.
    GroupInfo Group(std::string_view name) const;
    std::vector<std::string> GroupNames() const;

    // The read-write list as last read or written; told each time it is written.
    const VersionList& ReadWriteList() const { return m_readWriteList; }
    std::function<void(const VersionList&)> onReadWriteListWritten;

    struct Events {
        std::function<void(const std::string& name, const std::string& uri, std::int32_t retryCount)> start;
        std::function<void(const std::string& name, std::int64_t currentLength)> changed;
        std::function<void(const std::string& name, std::int64_t length)> success;
        std::function<void(const std::string& name, const std::string& uri, std::int32_t retryCount,
                           std::int32_t totalRetryCount, const std::string& error)>
            failure;
    };
    Events events;

    // Fetches what the group ("" for all) still needs; complete(group, all fetched) runs once all
    // are settled, at once (from the next drain) when nothing is missing. A second call for the
    // same group while it runs only replaces its completion.
    void UpdateResources(std::string_view group, std::function<void(const std::string&, bool)> complete);
    // Downloads under way are dropped; no completion runs for them.
    void StopUpdateResources();
    bool Updating() const { return !m_jobs.empty(); }
    std::int32_t UpdateRetryCount() const { return m_retryCount; }

    void SetCurrentGameLevel(std::int32_t level) { m_gameLevel = level; }
    std::int32_t CurrentGameLevel() const { return m_gameLevel; }
    // The game's answer for the player's current level (asked with the client and resource
    // versions, the main level and a file name); the game hands it over at its login.
    using GameLevelHelper =
        std::function<std::int32_t(std::string_view clientVersion, std::string_view resourcesVersion,
                                   std::int32_t mainLevel, std::string_view fileName)>;
    void SetCurrentGameLevel(GameLevelHelper helper) { m_gameLevelHelper = std::move(helper); }
    const GameLevelHelper& CurrentGameLevelHelper() const { return m_gameLevelHelper; }

    // Where a listed resource is read from now; none when it is not ready.
    std::optional<std::filesystem::path> ResourcePath(std::string_view name) const;

    void OnDownloadSuccess(const void* sender, const DownloadSuccessEventArgs& e) override;
    void OnDownloadFailure(const void* sender, const DownloadFailureEventArgs& e) override;
    void OnDownloadUpdate(const void* sender, const DownloadUpdateEventArgs& e) override;

private:
    struct Job {
        std::string name;
        std::int32_t tries = 0;
    };
    struct Wait {
        std::string group;
        std::function<void(const std::string&, bool)> complete;
        bool failed = false;
    };
    enum class Where { Missing, ReadOnly, ReadWrite };

    void StartJob(const std::string& name);
    void JobFailed(const std::string& name, const std::string& uri, const std::string& error);
    void Refuse(const std::string& name, const std::string& uri, const std::string& error);
    void GiveUp(const std::string& name);
    void JobSettled();
    bool InGroup(const VersionListEntry& e, std::string_view group) const;
    void SaveReadWriteList() const;
    std::filesystem::path Aside(const std::string& name) const;
    // The version list's entry of that name; null when it lists none.
    const VersionListEntry* Remote(std::string_view name) const;
    void IndexRemote();

    std::filesystem::path m_readOnly;
    std::filesystem::path m_readWrite;
    DownloadComponent& m_downloads;
    std::weak_ptr<void> m_downloadsAlive;  // the component may go first (registries, exit)
    std::string m_prefix;
    std::int32_t m_retryCount;
    std::int32_t m_gameLevel = 0;
    GameLevelHelper m_gameLevelHelper;
    VersionList m_remote;
    std::unordered_map<std::string, std::size_t> m_remoteIndex;  // name -> entry of m_remote
    VersionList m_readOnlyList;
    VersionList m_readWriteList;
    std::map<std::string, Where, std::less<>> m_where;  // by name, after CheckResources
    std::map<std::string, Job, std::less<>> m_jobs;     // downloads under way, by name
    std::set<std::string, std::less<>> m_refused;       // answered with another length than listed
    std::vector<Wait> m_waits;
    // The version list fetch under way.
    struct ListFetch {
        std::int32_t length = 0;
        std::int32_t hashCode = 0;
        VersionListSuccess success;
        VersionListFailure failure;
    };
    std::optional<ListFetch> m_listFetch;
    // Posted steps of a destroyed updater do nothing.
    std::shared_ptr<ResourceUpdater*> m_alive = std::make_shared<ResourceUpdater*>(this);
};

}  // namespace engine
