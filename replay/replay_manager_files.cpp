// The replay folder: local names of replay addresses, downloads into the folder and the start
// from a local file.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "net/http/download_request.h"
#include "platform/base/application.h"
#include "platform/http/web_request.h"
#include "replay/replay_manager.h"
#include "util/p.h"

namespace {

std::string ReplayFolder() {
    return engine::Application::PersistentDataPath() + "/Replay";
}

// The error_code overload turns a missing or unreadable path into false instead of an exception;
// an empty path is false as well.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void StartOnHost(engine::Coroutine routine) {
    if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance())
        host->StartCoroutine(std::move(routine));
}

// The url is taken by value so that the coroutine frame owns it; a reference could dangle once
// Request has returned.
engine::Coroutine StartLocal(std::string url) {
    const std::string local = url.empty() ? std::string() : ReplayManager::UrlToLocal(url);
    if (IsFile(local)) {
        std::vector<std::uint8_t> bytes;
        {
            // The inner block closes the file before playback starts, and binary mode keeps the
            // bytes free of newline translation.
            std::ifstream in(local, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ReplayManager::StartReplay(bytes);
        co_return;
    }
    P::LogError("replay: no replay file for \"" + url + "\"" + (local.empty() ? "" : " at " + local));
    // Closes the loading screen that Request opened; without this a missing recording would leave
    // it up.
    BattleLinks::UIControls().SceneLoadWindowCloseView({});
}

}  // namespace

void ReplayManager::DeleteReplayDirectory() {
    RW_PATCH_STATIC(ReplayManager, DeleteReplayDirectory);
    std::error_code ec;
    std::filesystem::remove_all(ReplayFolder(), ec);
}

bool ReplayManager::IsReplayExsit(const std::string& url) {
    RW_PATCH_STATIC(ReplayManager, IsReplayExsit, url);
    return IsFile(UrlToLocal(url));
}

std::string ReplayManager::UrlToLocal(const std::string& url) {
    RW_PATCH_STATIC(ReplayManager, UrlToLocal, url);
    std::string_view path = url;
    // The query has to go before the last separator is looked for, since it may contain slashes
    // itself: "a/b.rep?k=x/y" gives "b.rep", not "y".
    path = path.substr(0, path.find_first_of("?#"));
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The name comes from the scripts: it must stay a file inside the replay folder.
    if (name.empty() || name == "." || name == "..") return {};
    return ReplayFolder() + "/" + std::string(name);
}

void ReplayManager::DownloadRequest(const std::string& url, const Progress& progress) {
    RW_PATCH_STATIC(ReplayManager, DownloadRequest, url, progress);
    // Captures progress by reference, so it serves only the immediate answers below; the download
    // callbacks outlive this call and therefore hold their own copies.
    const auto report = [&progress](float value, bool isFail) {
        if (progress) progress(value, isFail);
    };
    const std::string local = url.empty() ? std::string() : UrlToLocal(url);
    if (local.empty()) {
        report(0.0f, true);
        return;
    }
    // A file already in the folder counts as downloaded and is not fetched again. Since only the
    // last path segment names it, two addresses ending in the same name share one local file.
    if (IsFile(local)) {
        report(1.0f, false);
        return;
    }
    StartOnHost(Rw::Tool::DownloadRequest::Request([url] { return engine::WebRequest::Get(url); }, local,
                                                   [progress](const std::string&, bool success) {
                                                       // Only a failure is reported here; on success the
                                                       // caller has just the ratios passed on by the next
                                                       // callback.
                                                       if (!success && progress) progress(0.0f, true);
                                                   },
                                                   [progress](std::uint64_t, std::uint64_t, float ratio) {
                                                       if (progress) progress(ratio, false);
                                                   },
                                                   false, 3, 0));
}

void ReplayManager::Request(const std::string& url) {
    RW_PATCH_STATIC(ReplayManager, Request, url);
    // The screen is shown before the coroutine starts because StartLocal may close it; the other
    // way round, a close that came first would be undone by this call.
    BattleLinks::UIControls().SceneLoadWindowShowJpgView({}, 0.0f, false);
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->DelAllHpPanel();
    StartOnHost(StartLocal(url));
}
