#pragma once
// Downloads of files given by URL outside the versioned resources (ExternalResDownloadManager):
// each URL's file goes to the persistent data folder's "External/" under the URL's last path
// segment, one download at a time through the framework's download component; a file already
// there is never fetched again. A URL whose last segment is empty, "." or "..", holds a backslash
// or a NUL, or that has no usable "/", has no save path and is not queued. A failed download is
// tried again at once, up to ten tries for its URL; then the URL is dropped and the next one
// starts. Only this manager's own downloads are counted. The scripts learn of a file through
// IsExists. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/mono/singleton_cs.h"
#include "platform/http/download_component.h"

class ScriptBinder;

class ExternalResDownloadManager : public SingletonCS<ExternalResDownloadManager>, public IDownloadHandler {
public:
    static constexpr std::int32_t kMaxTries = 10;

    // The pending downloads, URL -> save path, in the order they were added.
    static std::vector<std::pair<std::string, std::string>>& DownloadUrls();

    static void AddDownload(const std::string& DownloadUrl);
    // "" for none.
    static std::string GetSavePath(const std::string& DownloadUrl);
    static bool IsExists(const std::string& DownloadUrl);
    // The persistent data folder + "/" + resPath, every "\" turned into "/".
    static std::string GetSaveLoadPath(const std::string& resPath);

    void StartLoad();
    void OnStartDownload();

    void OnDownloadStart(const void* sender, const DownloadStartEventArgs& e) override;
    void OnDownloadUpdate(const void* sender, const DownloadUpdateEventArgs& e) override;
    void OnDownloadSuccess(const void* sender, const DownloadSuccessEventArgs& e) override;
    void OnDownloadFailure(const void* sender, const DownloadFailureEventArgs& e) override;

    // The download component of the next chain (tests); null puts back the game's shared one.
    void SetDownloadComponent(std::shared_ptr<engine::DownloadComponent> downloads);
    // Idle and empty again, handlers unsubscribed (tests).
    static void ResetForTests();
    static void BindScript(ScriptBinder& b);

    // A chain runs and the handlers are subscribed.
    bool IsDownloading = false;
    // Failed tries of the URL being downloaded.
    std::int32_t TryDownloadCount = 0;

private:
    static bool IsPending(const std::string& url);
    static void RemovePending(const std::string& url);
    void Download(const std::string& url, const std::string& path);
    void Unsubscribe();

    std::shared_ptr<engine::DownloadComponent> m_chosen;
    std::shared_ptr<engine::DownloadComponent> m_downloads;  // of the running chain
    std::weak_ptr<void> m_lifetime;
    std::string m_url;  // the download in flight
    std::int32_t m_serial = 0;
};
