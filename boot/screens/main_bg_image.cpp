/*
 * Fetches a list of background image addresses, downloads the files not yet held, and later puts
 * one of them on a RawImage. StartDownload requests the list; the success handler stores it in
 * PlayerPrefs and queues the files, and each finished file is marked there too. SetBgImage works
 * from that stored state alone, so it can use what an earlier run downloaded. ChooseImage picks
 * the image whose time window covers the present moment and remembers its address and report ids
 * for the getters. The windows come from a PlayerPrefs entry that this code only reads.
 */
#include "boot/screens/main_bg_image.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/http/web_request_component.h"
#include "platform/io/player_prefs.h"
#include "platform/render/texture_download.h"
#include "platform/ui/raw_image.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace {

// Holds the singleton behind a pointer, so that ResetForTests can destroy it and the next Instance
// call builds a new one.
std::unique_ptr<MainBgImage>& BgInstanceSlot() {
    static std::unique_ptr<MainBgImage> instance;
    return instance;
}

// The stored list as texts; none (logged) when it is not a JSON array of texts.
std::optional<std::vector<std::string>> BgParseList(std::string_view text) {
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<std::string> urls;
    for (const auto& url : list) {
        // One entry that is not text rejects the whole list, so callers get either every address
        // or none.
        if (!url.is_string()) return std::nullopt;
        urls.push_back(url.get<std::string>());
    }
    return urls;
}

std::string BgText(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The framework's download component, as the entry component holds it.
engine::DownloadComponent* BgDownloads() {
    return GameEntry::Download();
}

}  // namespace

MainBgImage& MainBgImage::Instance() {
    if (!BgInstanceSlot()) BgInstanceSlot().reset(new MainBgImage());
    return *BgInstanceSlot();
}

void MainBgImage::ResetForTests() {
    // Unsubscribes first, because the web and download components were given a reference to this
    // object and would otherwise keep it after its deletion.
    if (BgInstanceSlot()) BgInstanceSlot()->Destory();
    BgInstanceSlot().reset();
}

void MainBgImage::Init() {
    RW_PATCH(MainBgImage, Init);
    m_DownloadImagePath =
        (std::filesystem::path(engine::Application::PersistentDataPath()) / "download").string();
    m_inited = true;
}

// Needs Init to have set the download folder; StartDownload and SetBgImage see to that before they
// reach it.
std::string MainBgImage::PathOf(const std::string& name) const {
    return (std::filesystem::path(m_DownloadImagePath) / name).string();
}

bool MainBgImage::IsDownloadAllDone() const {
    RW_PATCH(MainBgImage, IsDownloadAllDone);
    return m_startDownload && m_downloadCount < 1;
}

std::string MainBgImage::GetCurrentUsedImageUrl() const {
    RW_PATCH(MainBgImage, GetCurrentUsedImageUrl);
    return m_savedDotStatisticUrl;
}

std::string MainBgImage::GetStatisticBatchNo() const {
    RW_PATCH(MainBgImage, GetStatisticBatchNo);
    return m_reportBatchNo;
}

std::string MainBgImage::GetStatisticUniqueId() const {
    RW_PATCH(MainBgImage, GetStatisticUniqueId);
    return m_reportUniqueId;
}

// Takes what follows the last slash: "a/b/bg1.png" gives "bg1.png", a text without a slash gives
// itself, and "a/b/" gives none. The refused names are those that would not be a plain file name
// when PathOf joins them to the download folder.
std::optional<std::string> MainBgImage::FileNameOf(std::string_view url) {
    const auto slash = url.rfind('/');
    const std::string name(slash == std::string_view::npos ? url : url.substr(slash + 1));
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

void MainBgImage::StartDownload() {
    RW_PATCH(MainBgImage, StartDownload);
    if (!m_inited) Init();
    engine::WebRequestComponent* web = GameEntry::WebRequest();
    // The flag keeps a repeated StartDownload from subscribing twice. It is set only when the
    // component exists, so a call made too early can be made good by a later one.
    if (web && !m_webSubscribed) {
        web->Subscribe(*this);
        m_webSubscribed = true;
    }
    engine::DownloadComponent* downloads = BgDownloads();
    if (downloads && !m_downloadSubscribed) {
        downloads->Subscribe(*this);
        m_downloadSubscribed = true;
    }
    const std::string url = AppConst::jsonUrlImage();
    if (!web || url.empty()) return;
    // The pointer travels with the request as its user data. The cast fixes the type to const
    // MainBgImage*, which the std::any_cast in OnWebRequestSuccess has to match exactly.
    web->AddWebRequest(url, std::any(static_cast<const MainBgImage*>(this)));
}

void MainBgImage::Destory() {
    RW_PATCH(MainBgImage, Destory);
    if (m_webSubscribed)
        if (engine::WebRequestComponent* web = GameEntry::WebRequest()) web->Unsubscribe(*this);
    if (m_downloadSubscribed)
        if (engine::DownloadComponent* downloads = BgDownloads()) downloads->Unsubscribe(*this);
    // Cleared even when a component is already gone, so that StartDownload can subscribe again.
    m_webSubscribed = m_downloadSubscribed = false;
}

void MainBgImage::OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) {
    RW_PATCH(MainBgImage, OnWebRequestSuccess, sender, e);
    const auto* owner = std::any_cast<const MainBgImage*>(&e.userData);
    // Replies to other requests carry no such pointer or a different one, and are ignored.
    if (!owner || *owner != this) return;
    const std::string text(e.bytes.begin(), e.bytes.end());
    const auto urls = BgParseList(text);
    if (!urls) {
        P::LogError("MainBgImage: the background list is not a JSON array of texts");
        return;
    }
    // Stored only once it has parsed, so a malformed reply leaves the earlier list in place.
    engine::PlayerPrefs::SetString(PrefsAllImages, text);
    m_startDownload = true;
    engine::DownloadComponent* downloads = BgDownloads();
    for (const std::string& url : *urls) {
        const auto name = FileNameOf(url);
        if (!name) {
            P::LogError("MainBgImage: no file name in " + url);
            continue;
        }
        const std::string path = PathOf(*name);
        // Both the mark and the file are required: a file without a mark may not have finished,
        // and a mark without a file means that it was removed. Either way it is fetched again.
        if (engine::PlayerPrefs::GetInt(std::string(PrefsPrefix) + *name) == 1 &&
            std::filesystem::exists(path))
            continue;
        if (!downloads) continue;
        // Recorded before the download is handed over, so that its completion is recognised
        // however soon it comes.
        m_queued.insert(url);
        downloads->AddDownload(path, url, std::any(static_cast<const MainBgImage*>(this)));
        ++m_downloadCount;
    }
}

// Nothing is changed on failure, so the list stored earlier stays in use.
void MainBgImage::OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) {
    RW_PATCH(MainBgImage, OnWebRequestFailure, sender, e);
}

void MainBgImage::OnDownloadSuccess(const void* sender, const DownloadSuccessEventArgs& e) {
    RW_PATCH(MainBgImage, OnDownloadSuccess, sender, e);
    if (m_queued.erase(e.downloadUri) == 0) return;  // someone else's download
    if (const auto name = FileNameOf(e.downloadUri))
        engine::PlayerPrefs::SetInt(std::string(PrefsPrefix) + *name, 1);
}

void MainBgImage::OnDownloadFailure(const void* sender, const DownloadFailureEventArgs& e) {
    RW_PATCH(MainBgImage, OnDownloadFailure, sender, e);
    // No mark is written, so the next StartDownload that gets the list queues this file again.
    m_queued.erase(e.downloadUri);
}

std::optional<std::string> MainBgImage::ChooseImage(std::int64_t nowMs) {
    RW_PATCH(MainBgImage, ChooseImage, nowMs);
    const std::string stored = engine::PlayerPrefs::GetString(PrefsAllImages);
    if (stored.empty()) return std::nullopt;
    const auto urls = BgParseList(stored);
    if (!urls) {
        P::LogError("MainBgImage: the stored background list is not a JSON array of texts");
        return std::nullopt;
    }
    // The list starts with one empty placeholder, which is why a size below 2 means that no image
    // is on disk: two files found give a size of 3.
    m_imageNames.assign(1, std::string());
    for (const std::string& url : *urls) {
        const auto name = FileNameOf(url);
        if (name && std::filesystem::exists(PathOf(*name))) m_imageNames.push_back(PathOf(*name));
    }
    if (m_imageNames.size() < 2) return std::nullopt;
    const std::string windows = engine::PlayerPrefs::GetString(PrefsCfg);
    if (windows.empty()) return std::nullopt;
    const nlohmann::json cfg = nlohmann::json::parse(windows, nullptr, false);
    if (!cfg.is_array()) {
        P::LogError("MainBgImage: the background windows are not a JSON array");
        return std::nullopt;
    }
    for (const auto& entry : cfg) {
        if (!entry.is_object()) continue;
        const auto start = entry.find("startTs");
        const auto end = entry.find("endTs");
        if (start == entry.end() || end == entry.end() || !start->is_number_integer() ||
            !end->is_number_integer())
            continue;
        // Both ends belong to the window: with 1000 to 2000, the times 1000 and 2000 match and
        // 2001 does not. Entries are tried in order and the first usable one wins.
        if (nowMs < start->get<std::int64_t>() || nowMs > end->get<std::int64_t>()) continue;
        const std::string url = BgText(entry, "url");
        const auto name = FileNameOf(url);
        if (!name) continue;
        const std::string path = PathOf(*name);
        // A window whose image is not in the stored list or not on disk is passed over, and a
        // later one may still match.
        if (std::find(m_imageNames.begin(), m_imageNames.end(), path) == m_imageNames.end()) continue;
        m_savedDotStatisticUrl = url;
        const std::string batchNo = BgText(entry, "batchNo");
        const std::string uniqueId = BgText(entry, "uniqueId");
        // The two ids are replaced only together, so the getters never pair a batch number from
        // one entry with a unique id from another.
        if (!batchNo.empty() && !uniqueId.empty()) {
            m_reportBatchNo = batchNo;
            m_reportUniqueId = uniqueId;
        }
        return path;
    }
    return std::nullopt;
}

// Returns true once a file is chosen and its loading is requested, not when the picture is shown.
// False means that there is nothing to use now, and the callback will not be called.
bool MainBgImage::SetBgImage(engine::Ref<engine::RawImage> bg,
                             std::function<void(engine::RawImage*)> callback) {
    RW_PATCH(MainBgImage, SetBgImage, bg, callback);
    if (!m_inited) Init();
    // Milliseconds since the epoch, the unit in which ChooseImage compares startTs and endTs.
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const auto path = ChooseImage(nowMs);
    if (!path) return false;
    // The file goes through the engine's texture request, which reads only below the persistent
    // data folder.
    engine::TextureDownload::Get(
        "file://" + std::filesystem::absolute(*path).string(),
        engine::Unowned([bg, callback = std::move(callback)](engine::TextureDownloadResult result) {
            // The image may be gone by the time the texture arrives, so it is looked up again
            // here. In that case, or when loading failed, the callback is not called either.
            engine::RawImage* image = bg.Get();
            if (!result.Succeeded() || !image) return;
            image->SetTexture(std::move(result.texture));
            if (callback) callback(image);
        }));
    return true;
}
