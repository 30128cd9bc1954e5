#pragma once
// The loading screen's published backgrounds (MainBgImage): the list of image URLs is fetched from
// the web config, the images are downloaded into "<persistent data>/download", stored preferences
// remember what is there, and when the loading screen wakes the image whose time window holds the
// present moment is loaded from disk. What a run downloads is shown from the next run on.
//
// Outside bytes are checked: a list that is not a JSON array of texts is not stored; a time
// window without integer "startTs" and "endTs" is skipped; a file name (the URL after its last
// "/") that is empty, "." or "..", or holds a backslash, is skipped, so every file stays in the
// download folder. Only this object's own downloads mark a file as present. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/http/download_component.h"
#include "platform/http/web_requests.h"

namespace engine {
class RawImage;
}

class MainBgImage final : public IWebRequestHandler, public IDownloadHandler {
public:
    static constexpr std::string_view PrefsAllImages = "MIMGS";
    static constexpr std::string_view PrefsPrefix = "MIMG_";
    static constexpr std::string_view PrefsCfg = "MIMG_LASTINDEX_CFG";

    static MainBgImage& Instance();
    // A fresh instance (tests): unsubscribes the old one.
    static void ResetForTests();

    void Init();
    // Subscribes both handlers (once) and asks for the list at AppConst.jsonUrlImage (nothing
    // when that setting is empty).
    void StartDownload();
    void Destory();
    // The list has arrived and it asked for no download.
    bool IsDownloadAllDone() const;
    // Loads the chosen image from disk into bg; callback gets bg once its texture is set. False
    // when no image fits (nothing is loaded then).
    bool SetBgImage(engine::Ref<engine::RawImage> bg, std::function<void(engine::RawImage*)> callback);
    std::string GetCurrentUsedImageUrl() const;
    std::string GetStatisticBatchNo() const;
    std::string GetStatisticUniqueId() const;

    // The file name a URL is kept under; none when it would leave the download folder.
    static std::optional<std::string> FileNameOf(std::string_view url);
    // The path of the image to show now (milliseconds since 1970 UTC); none when no stored list,
    // no downloaded file or no window fits. Records the chosen image's statistic ids.
    std::optional<std::string> ChooseImage(std::int64_t nowMs);

    void OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) override;
    void OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) override;
    void OnDownloadSuccess(const void* sender, const DownloadSuccessEventArgs& e) override;
    void OnDownloadFailure(const void* sender, const DownloadFailureEventArgs& e) override;

    std::string m_DownloadImagePath = "download";
    std::vector<std::string> m_imageNames;
    bool m_startDownload = false;
    std::int32_t m_downloadCount = 0;
    bool m_inited = false;
    std::string m_savedDotStatisticUrl;
    std::string m_reportBatchNo;
    std::string m_reportUniqueId;

private:
    MainBgImage() = default;
    std::string PathOf(const std::string& name) const;

    bool m_webSubscribed = false;
    bool m_downloadSubscribed = false;
    std::set<std::string> m_queued;  // URLs of this object's downloads still under way
};
