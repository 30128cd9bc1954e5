#pragma once
// Downloads one URL into one file as a routine the frame loop drives, the body going straight to
// disk through one 256 KiB buffer a pass. With resume on, a partial file is continued with a range
// request ("Range: bytes=<size>-"): only a 206 answer whose "Content-Range" starts at that offset
// is appended; a 200 answer truncates the file and starts over; anything else fails the attempt
// (a 416 that says the file is already whole ends it as done); a 206 that ends before the file's end
// is appended and the next attempt asks for the rest. Without resume an existing file is deleted
// first and a failed attempt's file is removed. A 404 ends the whole download as failed at once (the
// file would not appear by asking again), and so does a body longer than `maxBytes` (0: no limit;
// its file is removed). An attempt fails on a network or HTTP error, a write error, a refused range
// answer, or when no byte arrives for `timeout` seconds of game time (0: no such limit) or for the
// setting "http.timeoutSeconds" (default 60) of real time. Sizes and offsets are 64-bit.
//
// Passes and attempts: `Request` runs up to retry_count passes of up to retry_count attempts each;
// -1 runs one pass whose attempts go on until one succeeds (or the file is gone or too large); 0
// calls back with false without a request. An attempt waits 0.1 s of game time first, doubled after
// each failed attempt in a row up to 5 s; an attempt that grew a resumed file is not a failure and
// uses up no try. A download that gives up logs one error naming the URL and the last reason.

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
    static constexpr float kMaxAttemptWaitSeconds = 5.0f;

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
        // `maxBytes`: the most the file may hold (0: no limit).
        FileDownloadHandler(std::string path, std::span<std::uint8_t> buffer, bool resume,
                            std::function<void(std::exception_ptr)> onException, std::uint64_t maxBytes = 0);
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
        // The body would pass the byte limit: asking again brings the same.
        bool TooLarge() const { return m_tooLarge; }
        // A partial answer ended before the file's end ("bytes N-M/T", M < T-1): the rest is still to
        // be asked for. Empty when it did not.
        const std::string& ShortRange() const { return m_shortRange; }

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
        std::uint64_t m_maxBytes = 0;
        std::uint64_t m_rangeEnd = 0;  // a partial answer's end (the byte after its last); 0: none
        bool m_alreadyWhole = false;
        bool m_tooLarge = false;
        std::string m_refusal;
        std::string m_shortRange;
        std::uint64_t m_id;
    };

    // What the attempts of a download share: whether asking again is of no use (404, too large),
    // the failed attempts in a row (the wait before the next), and the last attempt's URL and why
    // it failed.
    struct Attempts {
        bool final = false;
        std::int32_t failures = 0;
        std::string url;
        std::string lastError;
    };

    // Start it with StartCoroutine; without a factory it ends at once and calls nothing back. How the
    // attempts went is left in *attempts when given (it must outlive the routine).
    static engine::Coroutine Request(RequestFactory func, std::string savepath, Callback callback,
                                     Progress progress, bool resume, std::int32_t retry_count,
                                     std::int32_t timeout, std::uint64_t maxBytes = 0,
                                     Attempts* attempts = nullptr);
    // One pass of attempts. onsucess(true) once an attempt ended the transfer; (false) when the
    // attempts are used up or asking again is of no use (`attempts->final`).
    static engine::Coroutine DoDownload(RequestFactory func, std::string data_path, bool resume,
                                        std::int32_t retry_count, std::int32_t timeout, Progress progress,
                                        std::function<void(bool)> onsucess, Attempts* attempts = nullptr,
                                        std::uint64_t maxBytes = 0);
    // One attempt: its result goes to on_state; why it failed, and whether asking again is of no
    // use, to *attempts when given.
    static engine::Coroutine SendRequest(const RequestFactory& func, FileDownloadHandler& handler,
                                         std::uint64_t offset, const Progress& progress, std::int32_t timeout,
                                         std::function<void(DownloadState)> on_state,
                                         Attempts* attempts = nullptr);
    // The wait before an attempt after `failures` failed ones in a row.
    static float AttemptWait(std::int32_t failures);
};

}  // namespace Rw::Tool
