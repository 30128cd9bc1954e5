/*
 * Keeps a queue of URL and save path pairs and works it off from the front, one entry at a time.
 * AddDownload queues an entry and calls StartLoad, which subscribes to the component and enters
 * OnStartDownload; from there the success and failure callbacks drive the chain until the queue is
 * empty. An entry stays at the front while its download runs and is erased on success or after the
 * last failed try. The serial and URL of the current try tell this manager's events from those of
 * other users of the component.
 */
#include "boot/update/external_res_download_manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

// The error_code overload reports a missing or unreadable path as false instead of throwing. A
// folder of that name does not count as the file, and the empty path GetSavePath gives for an
// unusable URL is false too.
bool ExternalFileThere(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Returns the live list, not a copy. Being a function-local static, it is built on first use.
std::vector<std::pair<std::string, std::string>>& ExternalResDownloadManager::DownloadUrls() {
    static std::vector<std::pair<std::string, std::string>> urls;
    return urls;
}

std::string ExternalResDownloadManager::GetSavePath(const std::string& DownloadUrl) {
    RW_PATCH_STATIC(ExternalResDownloadManager, GetSavePath, DownloadUrl);
    if (DownloadUrl.empty() || DownloadUrl == "null") return {};
    const auto slash = DownloadUrl.rfind('/');
    // Tested before the substr below: npos + 1 wraps to 0, which would take the whole text as the
    // name. With "host/a/pic.png" the last slash is at 6 and the name is "pic.png"; "/pic.png" has
    // its slash at 0 and gives no path.
    if (slash == std::string::npos || slash == 0) return {};
    const std::string name = DownloadUrl.substr(slash + 1);
    // The name is the URL's last segment; one that would name a folder or leave "External" is none.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return engine::Application::PersistentDataPath() + "/External/" + name;
}

bool ExternalResDownloadManager::IsExists(const std::string& DownloadUrl) {
    RW_PATCH_STATIC(ExternalResDownloadManager, IsExists, DownloadUrl);
    return ExternalFileThere(GetSavePath(DownloadUrl));
}

// Unlike GetSavePath this keeps the folders of resPath, so "ui\a.png" becomes the persistent
// folder plus "/ui/a.png". The replacement runs over the whole path, the folder part included.
std::string ExternalResDownloadManager::GetSaveLoadPath(const std::string& resPath) {
    RW_PATCH_STATIC(ExternalResDownloadManager, GetSaveLoadPath, resPath);
    std::string path = engine::Application::PersistentDataPath() + "/" + resPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool ExternalResDownloadManager::IsPending(const std::string& url) {
    const auto& urls = DownloadUrls();
    return std::any_of(urls.begin(), urls.end(), [&](const auto& e) { return e.first == url; });
}

void ExternalResDownloadManager::RemovePending(const std::string& url) {
    std::erase_if(DownloadUrls(), [&](const auto& e) { return e.first == url; });
}

void ExternalResDownloadManager::AddDownload(const std::string& DownloadUrl) {
    RW_PATCH_STATIC(ExternalResDownloadManager, AddDownload, DownloadUrl);
    if (DownloadUrl.empty() || DownloadUrl == "null") return;
    const std::string path = GetSavePath(DownloadUrl);
    if (path.empty()) {
        P::LogError("ExternalResDownloadManager: no file name in " + DownloadUrl + "; not downloaded");
        return;
    }
    // The URL in flight is still in the queue, so IsPending also refuses a second request for it.
    if (ExternalFileThere(path) || IsPending(DownloadUrl)) return;
    DownloadUrls().emplace_back(DownloadUrl, path);
    // Does nothing while a chain runs; the new entry is then reached when those before it are
    // done.
    Instance().StartLoad();
}

void ExternalResDownloadManager::StartLoad() {
    RW_PATCH(ExternalResDownloadManager, StartLoad);
    if (IsDownloading) return;
    IsDownloading = true;
    // The component is fixed here for the whole chain, so a later SetDownloadComponent affects the
    // next chain and Unsubscribe still reaches the component that was subscribed to.
    m_downloads = m_chosen ? m_chosen : engine::DownloadComponent::Shared();
    m_lifetime = m_downloads->Lifetime();
    // Subscribing comes before the first download is added, so its events find this handler.
    m_downloads->Subscribe(*this);
    OnStartDownload();
}

void ExternalResDownloadManager::OnStartDownload() {
    RW_PATCH(ExternalResDownloadManager, OnStartDownload);
    auto& urls = DownloadUrls();
    while (!urls.empty()) {
        // Copies the pair, because a reference into the queue would dangle if the entry were
        // erased while the strings are in use.
        const auto [url, path] = urls.front();
        // The file can have appeared since it was queued: "host/a/x.png" and "host/b/x.png" share
        // the path "External/x.png", so once the first is saved the second is dropped here without
        // a download.
        if (ExternalFileThere(path)) {
            urls.erase(urls.begin());
            continue;
        }
        Download(url, path);
        return;
    }
    // With the flag cleared, the next AddDownload can start a new chain and subscribe again.
    IsDownloading = false;
    Unsubscribe();
}

void ExternalResDownloadManager::Download(const std::string& url, const std::string& path) {
    m_url = url;
    // The component takes the save path first and the URL second, the reverse of this method. A
    // serial of 0 stands for no download in flight.
    m_serial = m_downloads ? m_downloads->AddDownload(path, url) : 0;
}

// Start and update events leave the queue and counters alone; success and failure move the chain
// on.
void ExternalResDownloadManager::OnDownloadStart(const void* sender, const DownloadStartEventArgs& e) {
    RW_PATCH(ExternalResDownloadManager, OnDownloadStart, sender, e);
    (void)sender;
}

void ExternalResDownloadManager::OnDownloadUpdate(const void* sender, const DownloadUpdateEventArgs& e) {
    RW_PATCH(ExternalResDownloadManager, OnDownloadUpdate, sender, e);
    (void)sender;
}

void ExternalResDownloadManager::OnDownloadSuccess(const void* sender, const DownloadSuccessEventArgs& e) {
    RW_PATCH(ExternalResDownloadManager, OnDownloadSuccess, sender, e);
    (void)sender;
    // The component reports other users' downloads here as well, so serial, URL and queue must all
    // agree before the entry is taken as done.
    if (e.serialId != m_serial || e.downloadUri != m_url || !IsPending(e.downloadUri)) return;
    TryDownloadCount = 0;
    m_serial = 0;
    // Must precede OnStartDownload, which takes whatever is at the front.
    RemovePending(e.downloadUri);
    OnStartDownload();
}

void ExternalResDownloadManager::OnDownloadFailure(const void* sender, const DownloadFailureEventArgs& e) {
    RW_PATCH(ExternalResDownloadManager, OnDownloadFailure, sender, e);
    (void)sender;
    // Another user's download of the same component is none of this manager's business.
    if (e.serialId != m_serial || e.serialId == 0 || e.downloadUri != m_url) return;
    ++TryDownloadCount;
    // Failures 1 to 9 start the same URL again under a new serial; the tenth makes the count 10,
    // fails this test and drops the URL.
    if (TryDownloadCount < kMaxTries) {
        Download(e.downloadUri, e.downloadPath);
        return;
    }
    P::LogError("ExternalResDownloadManager: " + e.downloadUri + " failed " + std::to_string(kMaxTries) +
                " times (" + e.errorMessage + "); dropped");
    TryDownloadCount = 0;
    m_serial = 0;
    RemovePending(e.downloadUri);
    OnStartDownload();
}

void ExternalResDownloadManager::Unsubscribe() {
    // The lifetime token is asked as well as the pointer, so a component that has already ended is
    // not called.
    if (m_downloads && !m_lifetime.expired()) m_downloads->Unsubscribe(*this);
    m_downloads.reset();
    m_serial = 0;
    m_url.clear();
}

void ExternalResDownloadManager::SetDownloadComponent(std::shared_ptr<engine::DownloadComponent> downloads) {
    m_chosen = std::move(downloads);
}

void ExternalResDownloadManager::ResetForTests() {
    ExternalResDownloadManager& self = Instance();
    // Goes first, while m_downloads still names the component that holds the subscription.
    self.Unsubscribe();
    self.IsDownloading = false;
    self.TryDownloadCount = 0;
    self.m_chosen.reset();
    DownloadUrls().clear();
}

void ExternalResDownloadManager::BindScript(ScriptBinder& b) {
    b.Class<ExternalResDownloadManager>()
        .StaticProperty("Instance", [] { return &Instance(); })
        .Static("AddDownload", &ExternalResDownloadManager::AddDownload)
        .Static("GetSavePath", &ExternalResDownloadManager::GetSavePath)
        .Static("IsExists", &ExternalResDownloadManager::IsExists)
        .Static("GetSaveLoadPath", &ExternalResDownloadManager::GetSaveLoadPath)
        .Method("StartLoad", &ExternalResDownloadManager::StartLoad)
        .Field("IsDownloading", &ExternalResDownloadManager::IsDownloading)
        .Field("TryDownloadCount", &ExternalResDownloadManager::TryDownloadCount);
}
