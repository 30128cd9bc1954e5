#pragma once
// A local cache of downloaded URLs (ResourceCache): the body of each URL kept in a folder of the
// persistent data area under the URL's 32-bit hash, and an index "config" of what is there. A URL
// asked for again is answered from disk, inside the call; any other after its download, on a
// later frame. Each index line is "<hash> <url>": a hash belongs to the first URL cached under it,
// and another URL with the same hash is fetched every time and never written, so two URLs never
// share a body. Lines that do not read (or whose hash is not their URL's) are skipped, and a hash
// whose file is gone is dropped and fetched again. Debug lines go to the tagged log (80114).
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/http/web_request.h"

class ResourceCache : public engine::MonoBehaviour {
public:
    static constexpr std::int32_t kDebugTag = 80114;

    // The bytes of the URL, or none when it could not be had.
    using OnRequestOver = std::function<void(const std::vector<std::uint8_t>* bytes)>;

    // One download in flight.
    struct DataDown {
        std::string url;
        std::unique_ptr<engine::WebRequest> www;
        OnRequestOver over;

        bool IsOver() const;
        // An answer of 2xx with its body (a network error or an HTTP error status is none).
        bool IsDownLoadSucess() const;
        // The body to the URL's cache file in dir, whole or not at all; false (logged) when it
        // could not be written.
        bool WriteFile(const std::string& dir) const;
    };

    ResourceCache() = default;
    // A copy (an instantiated object) has the same folder and index and no download in flight.
    ResourceCache(const ResourceCache& other);
    ResourceCache& operator=(const ResourceCache&) = delete;

    // The cache root: the persistent data folder + "/cache/".
    static std::string AssetbundleLocalWriteURL();
    // The URL's file name: its UTF-16 code units hashed in two interleaved lanes (see the .cpp).
    static std::int32_t UrlHash(std::string_view url);

    // One index entry as read back.
    struct IndexEntry {
        std::int32_t hash = 0;
        std::string url;
    };
    // The lines of an index that read, in order; a line that does not (no URL, a hash that is not
    // a decimal int32 or not the URL's, a repeated hash) is skipped.
    static std::vector<IndexEntry> ParseIndex(std::string_view text);
    // The index text of the entries: "<hash> <url>" lines joined by "\n", nothing after the last.
    static std::string WriteIndex(const std::vector<IndexEntry>& entries);

    // Chooses the folder under the cache root and loads its index, dropping entries whose file is
    // missing. A name that would leave the root is refused (logged): the cache stays unset, and
    // every request is then answered with none.
    void SetAssetDirectory(const std::string& name);
    void RequestSource(const std::string& url, OnRequestOver over);
    // The URL's hash is listed for this URL.
    bool IsExsitSource(const std::string& url) const;
    // The cached body's path, or "" when the URL is not cached.
    std::string GetFilePath(const std::string& url) const;
    // Reads the cached body and answers with it; a body that cannot be read drops the entry and
    // answers none.
    void LoadLocal(const std::string& url, const OnRequestOver& over);
    void DeleteLocal(const std::string& url);
    // The folder emptied (made again); nothing listed.
    void Clear();
    // Rewrites the index (atomically); false (logged) when it could not be written.
    bool SaveToConfig();

    void Start() override;
    void Update() override;

    std::string dir;
    std::string file_config;
    // Hashes present, in the order they were added.
    std::vector<std::int32_t> hash_map;
    std::vector<DataDown> list_to_down;
    // Polled like list_to_down; nothing fills it.
    std::vector<DataDown> list_to_load;

private:
    std::string FileOf(std::int32_t hash) const;
    // The file of a cached URL; "" when it is not cached (or its hash is another URL's).
    std::string CachedFile(const std::string& url) const;
    void Forget(std::int32_t hash);
    void Poll(std::vector<DataDown>& list);
    void Answer(const OnRequestOver& over, const std::vector<std::uint8_t>* bytes, const std::string& url);

    // Which URL owns each listed hash.
    std::unordered_map<std::int32_t, std::string> m_owner;
};
