#pragma once
// Downloads the body of a web request into a file, as a routine the frame loop drives: the folder
// is made when missing, an existing file is replaced (no resume yet), each failed attempt's file
// is deleted before the next, and an answer of 404 ends the download at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/coroutine.h"
#include "platform/http/web_request.h"

namespace Rw::Tool {

class DownloadRequest {
public:
    DownloadRequest() = delete;

    static constexpr std::int32_t kDebugTag = 80121;

    // A new, unsent request for each attempt.
    using RequestFactory = std::function<std::unique_ptr<engine::WebRequest>()>;
    // (the save path as a file URL, success).
    using Callback = std::function<void(const std::string& url, bool success)>;
    // (bytes done, bytes total, ratio); called when the total is known.
    using Progress = std::function<void(std::uint64_t done, std::uint64_t total, float ratio)>;

    // At most retry_count attempts (at least one); timeout in seconds, 0 for the client's
    // default. Start it with StartCoroutine.
    static engine::Coroutine Request(RequestFactory requestFactory, std::string savePath, Callback callback,
                                     Progress progress, bool resume, std::int32_t retry_count,
                                     std::int32_t timeout);
    // "file://" + the absolute path.
    static std::string FileUrl(const std::string& path);
};

}  // namespace Rw::Tool
