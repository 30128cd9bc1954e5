#include "net/http/download_request.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/base/debug.h"
#include "net/http/web_request_detail.h"

namespace Rw::Tool {

namespace {

bool Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

void Remove(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

std::string DownloadRequest::FileUrl(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return "file://" + (ec ? path : absolute.generic_string());
}

engine::Coroutine DownloadRequest::Request(RequestFactory requestFactory, std::string savePath,
                                           Callback callback, Progress progress, bool resume,
                                           std::int32_t retry_count, std::int32_t timeout) {
    const std::filesystem::path path(savePath);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!resume) Remove(path);
    bool success = false;
    const std::int32_t attempts = retry_count > 0 ? retry_count : 1;
    for (std::int32_t attempt = 0; attempt < attempts; ++attempt) {
        std::unique_ptr<engine::WebRequest> request = requestFactory ? requestFactory() : nullptr;
        if (!request) break;
        request->SetTimeout(timeout);
        request->SendWebRequest();
        engine::WebRequest* sent = request.get();
        auto done = engine::WaitUntil([sent] { return sent->IsDone(); });
        co_await done;
        const std::vector<std::uint8_t>& body = request->DownloadedBytes();
        const bool saved = Save(path, body);
        if (!http_detail::Failed(*request) && saved) {
            if (progress) progress(body.size(), body.size(), 1.0f);
            success = true;
            break;
        }
        Debug::Log(
            [&] {
                return "Download Error=" + request->Error() +
                       " status=" + std::to_string(request->ResponseCode()) + " url=" + request->Url();
            },
            kDebugTag);
        Remove(path);  // no partial file outlives its attempt
        if (request->ResponseCode() == 404) break;
    }
    if (callback) callback(FileUrl(savePath), success);
}

}  // namespace Rw::Tool
