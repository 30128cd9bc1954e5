#pragma once
// Downloads one URL into one file as a routine the frame loop drives, the body going straight to
// disk through one 256 KiB buffer a pass. With resume on, a partial file is continued with a range
// request ("Range: bytes=<size>-"): only a 206 answer whose "Content-Range" starts at that offset
// is appended; a 200 answer truncates the file and starts over; anything else fails the attempt
// (a 416 that says the file is already whole ends it as done). Without resume an existing file is
// deleted first and a failed attempt's file is removed. A 404 ends the whole download as failed at
// once (the file would not appear by asking again). An attempt fails on a network or HTTP error, a
// write error, or when no byte arrives for `timeout` seconds of game time (0: no such limit) or for
// the setting "http.timeoutSeconds" (default 60) of real time. Sizes and offsets are 64-bit.
//
// Passes and attempts: `Request` runs up to retry_count passes of up to retry_count attempts each,
// 0.1 s of game time before each attempt; -1 runs one pass whose attempts go on until one succeeds
// (or the file is gone); 0 calls back with false without a request.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/http/web_request.h"

namespace Rw::Tool {

class DownloadRequest {
public:
    DownloadRequest() = delete;

    static constexpr std::int32_t kDebugTag = 80101;
    static constexpr std::size_t kBufferBytes = 262144;
    static constexpr float kAttemptWaitSeconds = 0.1f;

    enum class DownloadState : std::int32_t {
        None = 0,
        DownloadOver = 1,
        Sucess = 2,
        Exception = 3,
        Timeout = 4
    };

    // A new, unsent request for each attempt.
    using RequestFactory = std::function<std::unique_ptr<engine::WebRequest>()>;
    // (the save path as a file URL, success).
    using Callback = std::function<void(const std::string& url, bool success)>;
    // (bytes in the file, its expected size, ratio); called once a frame while the size is known.
    using Progress = std::function<void(std::uint64_t done, std::uint64_t total, float ratio)>;

    // The body receiver of one attempt: the target file, opened (and resumed) when it is made.
    class FileDownloadHandler final : public engine::WebRequestReceiver {
    public:
        FileDownloadHandler(std::string path, std::span<std::uint8_t> buffer, bool resume,
                            std::function<void(std::exception_ptr)> onException);
        ~FileDownloadHandler() override;
        FileDownloadHandler(const FileDownloadHandler&) = delete;
        FileDownloadHandler& operator=(const FileDownloadHandler&) = delete;

        bool ReceiveResponse(int status, const engine::HttpFields& headers) override;
        bool ReceiveData(const std::uint8_t* data, std::size_t dataLength) override;
        void ReceiveContentLength(std::uint64_t contentLength) override;
        // Closes the file; without resume also deletes it.
        void Abort();
        void Close();

        std::span<std::uint8_t> Buffer() const { return m_buffer; }
        // The answer said the file is already whole (416 with the file's own size).
        bool AlreadyWhole() const { return m_alreadyWhole; }
        // Why the answer was refused; empty when it was not.
        const std::string& Refusal() const { return m_refusal; }

        std::FILE* fs = nullptr;
        std::uint64_t downloaded = 0;
        std::uint64_t length = 0;
        std::string path;
        std::function<void(std::exception_ptr)> _onException;
        bool resume = false;

    private:
        bool Reopen(const char* mode);
        void Fail(const std::string& why);

        std::span<std::uint8_t> m_buffer;
        std::uint64_t m_offset = 0;  // bytes asked to be skipped (the range start)
        bool m_alreadyWhole = false;
        std::string m_refusal;
        std::uint64_t m_id;
    };

    // Start it with StartCoroutine; without a factory it ends at once and calls nothing back.
    static engine::Coroutine Request(RequestFactory func, std::string savepath, Callback callback,
                                     Progress progress, bool resume, std::int32_t retry_count,
                                     std::int32_t timeout);
    // One pass of attempts. onsucess(true) once an attempt ended the transfer; (false) when the
    // attempts are used up or the file is gone (404; *gone is then set when given).
    static engine::Coroutine DoDownload(RequestFactory func, std::string data_path, bool resume,
                                        std::int32_t retry_count, std::int32_t timeout, Progress progress,
                                        std::function<void(bool)> onsucess, bool* gone = nullptr);
    // One attempt: its result goes to on_state; a 404 answer sets *gone when given.
    static engine::Coroutine SendRequest(const RequestFactory& func, FileDownloadHandler& handler,
                                         std::uint64_t offset, const Progress& progress, std::int32_t timeout,
                                         std::function<void(DownloadState)> on_state, bool* gone = nullptr);
};

}  // namespace Rw::Tool
