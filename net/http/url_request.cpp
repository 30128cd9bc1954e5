#include "net/http/url_request.h"

#include <fmt/format.h>

#include <string>

#include "foundation/base/debug.h"
#include "net/http/web_request_detail.h"

namespace Rw::Tool {

namespace {

bool IsStreaming(const std::string& url) {
    return url.find("file://") != std::string::npos;
}

void LogError(const engine::WebRequest& request) {
    Debug::Log([&] { return "Request Error=" + request.Error() + " url=" + request.Url(); },
               UrlRequest::kDebugTag);
}

const std::vector<std::uint8_t>* Bytes(const engine::WebRequest& request) {
    return request.HasDownloadHandler() ? &request.DownloadedBytes() : nullptr;
}

}  // namespace

engine::Coroutine UrlRequest::RequestLoopAsync(RequestFactory requestFactory, Callback callback,
                                               std::int32_t retry_count, std::int32_t timeout) {
    std::int32_t count = 0;
    for (;;) {
        if (retry_count != -1 && count >= retry_count) co_return;
        ++count;
        // Released when the routine is stopped too: the frame owns it.
        std::unique_ptr<engine::WebRequest> request = requestFactory();
        if (!request) co_return;
        request->SetTimeout(timeout);
        request->SendWebRequest();
        engine::WebRequest* sent = request.get();
        auto done = engine::WaitUntil([sent] { return sent->IsDone(); });
        co_await done;
        if (!http_detail::Failed(*request)) {
            Debug::Log([&] { return "Request Complete=" + request->Url(); }, kDebugTag);
            if (callback) callback(*request, Bytes(*request));
            co_return;
        }
        LogError(*request);
        if (request->ResponseCode() == 404 || (retry_count > 0 && count == retry_count)) {
            if (callback) callback(*request, nullptr);
            co_return;
        }
        const bool local = IsStreaming(request->Url());
        request.reset();
        if (!local) {
            auto pause = engine::WaitForSeconds(1.0f);
            co_await pause;
        }
    }
}

void UrlRequest::RequestLoopSync(const RequestFactory& requestFactory, const Callback& callback,
                                 std::int32_t retry_count, std::int32_t timeout) {
    for (std::int32_t attempt = 1; attempt <= retry_count; ++attempt) {
        std::unique_ptr<engine::WebRequest> request = requestFactory ? requestFactory() : nullptr;
        if (!request) return;
        request->SetTimeout(timeout);
        Debug::Log([&] { return "Request SendWebRequest=" + request->Url(); }, kDebugTag);
        Debug::Log([&] { return fmt::format("Request Progress={0}", request->DownloadProgress()); },
                   kDebugTag);
        request->Send();
        Debug::Log([&] { return fmt::format("Request Progress={0}", request->DownloadProgress()); },
                   kDebugTag);
        if (http_detail::Failed(*request)) {
            LogError(*request);
            if (attempt == retry_count) {
                if (callback) callback(*request, nullptr);
                return;
            }
            continue;
        }
        Debug::Log([&] { return "Request Complete=" + request->Url(); }, kDebugTag);
        if (callback) callback(*request, Bytes(*request));
        return;
    }
}

}  // namespace Rw::Tool
