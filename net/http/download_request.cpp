/*
 * Drives a file download as three nested coroutines: Request loops over passes, DoDownload over
 * the attempts of one pass, and SendRequest runs a single web request to its end. The request
 * feeds a FileDownloadHandler, which checks the status and range, writes the body and keeps any
 * refusal as text; SendRequest reads that text after the transfer and turns it into a state. One
 * Attempts struct carries the stop flag, the failure streak and the last reason through all three.
 * A handler must be closed before the next one opens the same path, since with resume the new one
 * takes its offset from the file's size.
 */
#include "net/http/download_request.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "foundation/base/debug.h"
#include "net/http/path_vexa.h"
#include "net/http/web_request_detail.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/core/time.h"

namespace Rw::Tool {

namespace fs = std::filesystem;

namespace {

// The transfer's own lines: the engine log's debug level.
void DownloadTrace(const std::string& text) {
    engine::LogSink::Write(engine::LogLevel::Debug, "", text);
}

// The id only tells handlers apart in the trace lines; the atomic counter keeps it unique across
// threads.
std::uint64_t NextHandlerId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// "bytes <first>-<last>/<total or *>": none when the text is not that form or its last byte comes
// before its first or not before the total.
struct ContentRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::optional<std::uint64_t> total;  // none for "*"
};
std::optional<ContentRange> ParseContentRange(std::string_view value) {
    if (!value.starts_with("bytes ")) return std::nullopt;
    value.remove_prefix(6);
    const char* const end = value.data() + value.size();
    ContentRange range;
    // from_chars takes no leading space or plus sign and reports overflow as an error, so such
    // numbers are refused here. "bytes 1000-4999/5000" gives first 1000, last 4999 and total 5000.
    const auto a = std::from_chars(value.data(), end, range.first);
    if (a.ec != std::errc() || a.ptr == end || *a.ptr != '-') return std::nullopt;
    const auto b = std::from_chars(a.ptr + 1, end, range.last);
    if (b.ec != std::errc() || b.ptr == end || *b.ptr != '/' || range.last < range.first) return std::nullopt;
    const std::string_view total(b.ptr + 1, static_cast<std::size_t>(end - b.ptr - 1));
    if (total == "*") return range;
    std::uint64_t whole = 0;
    const auto c = std::from_chars(total.data(), total.data() + total.size(), whole);
    // The last byte is inclusive, so a total equal to it is impossible: "bytes 0-4999/4999" is
    // refused.
    if (c.ec != std::errc() || total.empty() || c.ptr != total.data() + total.size() || whole <= range.last)
        return std::nullopt;
    range.total = whole;
    return range;
}

// "bytes */<total>": the total; none otherwise.
std::optional<std::uint64_t> ContentRangeUnsatisfied(std::string_view value) {
    if (!value.starts_with("bytes */")) return std::nullopt;
    value.remove_prefix(8);
    std::uint64_t total = 0;
    const auto [at, ec] = std::from_chars(value.data(), value.data() + value.size(), total);
    if (ec != std::errc() || at != value.data() + value.size()) return std::nullopt;
    return total;
}

// Header names match without regard to case and the first match wins. The casts to unsigned char
// are needed because tolower is undefined for negative char values.
std::optional<std::string> HeaderOf(const engine::HttpFields& headers, std::string_view name) {
    for (const auto& [n, v] : headers) {
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return v;
    }
    return std::nullopt;
}

// The pointer targets a local in the awaiting coroutine's frame, which stays alive while it waits
// for the inner routine.
std::function<void(bool)> DownloadSetFlag(bool* flag) {
    return [flag](bool ok) { *flag = ok; };
}

std::function<void(DownloadRequest::DownloadState)> DownloadSetState(DownloadRequest::DownloadState* state) {
    return [state](DownloadRequest::DownloadState s) { *state = s; };
}

std::function<void(std::exception_ptr)> DownloadKeepError(std::exception_ptr* kept) {
    return [kept](std::exception_ptr e) { *kept = std::move(e); };
}

// A report names bytes in the file: they are flushed out of the stream's buffer first, so a caller
// that takes a whole ratio for a whole file reads every byte.
void ReportProgress(DownloadRequest::FileDownloadHandler& handler,
                    const DownloadRequest::Progress& progress) {
    // Until the size is known there is no ratio to give, and this also keeps the division below
    // from dividing by zero.
    if (handler.length == 0 || !progress) return;
    if (handler.fs) std::fflush(handler.fs);
    progress(
        handler.downloaded, handler.length,
        static_cast<float>(static_cast<double>(handler.downloaded) / static_cast<double>(handler.length)));
}

// An attempt that failed: why, for the give-up line, and its state.
void DownloadFailed(DownloadRequest::Attempts* attempts,
                    const std::function<void(DownloadRequest::DownloadState)>& on_state,
                    DownloadRequest::DownloadState state, std::string why) {
    DownloadTrace("FileDownloadHandler " + why);
    if (attempts) attempts->lastError = std::move(why);
    if (on_state) on_state(state);
}

// A request that makes no byte progress for this long (real time) is given up.
double DownloadRealStallSeconds() {
    return engine::PositiveNumberSetting("http.timeoutSeconds", 60.0);
}

}  // namespace

// ---- FileDownloadHandler

DownloadRequest::FileDownloadHandler::FileDownloadHandler(std::string path_, std::span<std::uint8_t> buffer,
                                                          bool resume_,
                                                          std::function<void(std::exception_ptr)> onException,
                                                          std::uint64_t maxBytes)
    : path(std::move(path_)),
      _onException(std::move(onException)),
      resume(resume_),
      m_buffer(buffer),
      m_maxBytes(maxBytes),
      m_id(NextHandlerId()) {
    // Errors go into ec and do not throw; if the directory or file cannot be made, fs stays null
    // and the first ReceiveData reports it.
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (fs::is_regular_file(file, ec)) {
        if (resume) {
            // "r+b" keeps the existing bytes, where "wb" would truncate them. The position after
            // seeking to the end is both the size so far and the place where new data is appended.
            fs = std::fopen(path.c_str(), "r+b");
            if (fs && fseeko(fs, 0, SEEK_END) == 0) {
                downloaded = static_cast<std::uint64_t>(ftello(fs));
                DownloadTrace("FileDownloadHandler Resume=" + std::to_string(downloaded));
            } else if (fs) {
                std::fclose(fs);
                fs = nullptr;
            }
        } else {
            fs::remove(file, ec);
        }
    }
    // Reached for a new file, for one just deleted, and for a partial file that could not be
    // opened or sought: each starts from zero.
    if (!fs) {
        fs = std::fopen(path.c_str(), "wb");
        downloaded = 0;
    }
    // m_offset stays at the size found on opening, while downloaded moves on with each write.
    // ReceiveResponse needs the fixed value to check the answer against what was asked for.
    m_offset = downloaded;
    DownloadTrace("FileDownloadHandler Over=" + std::to_string(downloaded));
}

DownloadRequest::FileDownloadHandler::~FileDownloadHandler() {
    Close();
}

bool DownloadRequest::FileDownloadHandler::Reopen(const char* mode) {
    Close();
    fs = std::fopen(path.c_str(), mode);
    return fs != nullptr;
}

void DownloadRequest::FileDownloadHandler::Fail(const std::string& why) {
    m_refusal = why;
    DownloadTrace("FileDownloadHandler " + why);
}

// Returns whether the body is wanted. A refusal leaves its reason in m_refusal, except for the 416
// of a file that is already whole, which is a success without a body.
bool DownloadRequest::FileDownloadHandler::ReceiveResponse(int status, const engine::HttpFields& headers) {
    const auto range = HeaderOf(headers, "Content-Range");
    if (status == 206) {
        const auto parsed = range ? ParseContentRange(*range) : std::nullopt;
        // Appending a range that starts elsewhere would corrupt the file without changing how it
        // looks, so the start must equal the offset exactly. A request sent without a range has
        // offset 0 and accepts only a partial answer from 0.
        if (!parsed || parsed->first != m_offset) {
            Fail("refused a partial answer from " + (range ? *range : std::string("no Content-Range")) +
                 " for offset " + std::to_string(m_offset));
            return false;
        }
        // The announced total is tested before any body arrives, so a partial file is not extended
        // towards a size that will be refused anyway.
        if (parsed->total && m_maxBytes > 0 && *parsed->total > m_maxBytes) {
            m_tooLarge = true;
            Fail("refused a file of " + std::to_string(*parsed->total) + " bytes, more than the " +
                 std::to_string(m_maxBytes) + " allowed");
            return false;
        }
        m_rangeEnd = parsed->last + 1;
        if (parsed->total) {
            length = *parsed->total;
            // The body is still accepted. With offset 1000, "bytes 1000-2999/5000" sets m_rangeEnd
            // to 3000 and fills m_shortRange; SendRequest then reports a failure, but DoDownload
            // sees growth from 1000 to 3000 and, with resume on, asks next for "bytes=3000-".
            if (parsed->last + 1 < *parsed->total)
                m_shortRange = "the server sent bytes " + std::to_string(parsed->first) + "-" +
                               std::to_string(parsed->last) + " of " + std::to_string(*parsed->total);
        }
        return true;
    }
    if (status == 200) {
        if (downloaded > 0) {
            // The whole file came instead of the rest: it starts over.
            if (!Reopen("wb")) {
                Fail("cannot truncate " + path);
                return false;
            }
            downloaded = 0;
            // Clearing length lets ReceiveContentLength set the size of the new body.
            length = 0;
        }
        return true;
    }
    if (status == 416 && m_offset > 0 && range && ContentRangeUnsatisfied(*range) == m_offset) {
        m_alreadyWhole = true;
        length = m_offset;
        return false;
    }
    Fail("refused an answer of status " + std::to_string(status));
    return false;
}

bool DownloadRequest::FileDownloadHandler::ReceiveData(const std::uint8_t* data, std::size_t dataLength) {
    // Tested before writing, so the file does not pass the limit even when the server announced no
    // length. Bytes kept from earlier attempts count too.
    if (m_maxBytes > 0 && downloaded + dataLength > m_maxBytes) {
        Close();
        m_tooLarge = true;
        Fail("refused a body of more than the " + std::to_string(m_maxBytes) + " bytes allowed");
        return false;
    }
    if (m_rangeEnd > 0 && downloaded + dataLength > m_rangeEnd) {
        Close();
        Fail("refused a partial answer longer than its range");
        return false;
    }
    // After a short write downloaded is not advanced, though some bytes may have reached the file.
    // A resuming handler measures the file again, so it does not depend on this count.
    if (!fs || std::fwrite(data, 1, dataLength, fs) != dataLength) {
        Close();
        Fail("cannot write " + path);
        if (_onException) _onException(std::make_exception_ptr(std::runtime_error("cannot write " + path)));
        return false;
    }
    downloaded += dataLength;
    return true;
}

void DownloadRequest::FileDownloadHandler::ReceiveContentLength(std::uint64_t contentLength) {
    // The content length covers only this body, so the bytes already held are added: 1000 on disk
    // and 4000 to come make 5000. A total taken from Content-Range is kept.
    if (length == 0) length = contentLength + downloaded;
    DownloadTrace("FileDownloadHandler ReceiveContentLength =" + std::to_string(downloaded) + "+" +
                  std::to_string(contentLength) + "," + std::to_string(length) + "," + std::to_string(m_id));
}

void DownloadRequest::FileDownloadHandler::Abort() {
    Close();
    // A resumed file keeps its bytes for the next attempt; an empty one is no progress to keep.
    std::error_code ec;
    // When the size cannot be read, file_size returns the largest value, not 0, so a resumed file
    // is kept in that case.
    if (!resume || fs::file_size(path, ec) == 0) fs::remove(path, ec);
}

// May be called repeatedly: the null pointer makes later calls do nothing, which matters because
// the destructor closes again after Abort.
void DownloadRequest::FileDownloadHandler::Close() {
    if (fs) std::fclose(fs);
    fs = nullptr;
}

// ---- the routines

float DownloadRequest::AttemptWait(std::int32_t failures) {
    float wait = kAttemptWaitSeconds;
    // Stops doubling once the cap is reached, so a long failure streak cannot overflow the float.
    // Five failures give 3.2 s; six give 6.4, cut to 5.
    for (std::int32_t i = 0; i < failures && wait < kMaxAttemptWaitSeconds; ++i)
        wait *= 2.0f;
    return std::min(wait, kMaxAttemptWaitSeconds);
}

// The parameters are taken by value because they must live in the coroutine's frame across
// suspensions; only the kept pointer refers to the caller's object.
engine::Coroutine DownloadRequest::Request(RequestFactory func, std::string savepath, Callback callback,
                                           Progress progress, bool resume, std::int32_t retry_count,
                                           std::int32_t timeout, std::uint64_t maxBytes, Attempts* kept) {
    if (!func) co_return;
    bool success = false;
    Attempts own;
    Attempts& attempts = kept ? *kept : own;
    std::int32_t tries = retry_count;
    for (;;) {
        // With retry_count 3 there are up to 3 passes of 3 attempts, 9 in all. With -1 the single
        // pass returns only on success or once final is set, so the later decrement to -2 has no
        // effect. A caller's Attempts that arrives with final set ends the download before any
        // request.
        if (success || attempts.final || (tries < 1 && tries != -1)) {
            if (!success && retry_count != 0)
                engine::Debug::LogError(
                    "download " + (attempts.url.empty() ? savepath : attempts.url) +
                    " gave up: " + (attempts.lastError.empty() ? "no attempt was made" : attempts.lastError));
            if (callback) callback(PathVexa::FileToWeb(savepath), success);
            co_return;
        }
        auto pass = DoDownload(func, savepath, resume, retry_count, timeout, progress,
                               DownloadSetFlag(&success), &attempts, maxBytes);
        // The failure streak lives in attempts, so a new pass goes on with the longer wait instead
        // of starting again at 0.1 s.
        co_await std::move(pass);
        if (success)
            Debug::Log("Check Download 2 Result=" + std::string(success ? "True" : "False"), kDebugTag);
        tries = tries - 1;
    }
}

engine::Coroutine DownloadRequest::DoDownload(RequestFactory func, std::string data_path, bool resume,
                                              std::int32_t retry_count, std::int32_t timeout,
                                              Progress progress, std::function<void(bool)> onsucess,
                                              Attempts* attempts, std::uint64_t maxBytes) {
    // One buffer serves all attempts of the pass. It is declared before the handler, which holds
    // only a span of it, and so outlives it.
    std::vector<std::uint8_t> buffer(kBufferBytes);
    std::unique_ptr<FileDownloadHandler> handler;
    std::exception_ptr writeError;
    Attempts own;
    Attempts& shared = attempts ? *attempts : own;
    for (;;) {
        if ((retry_count <= 0 && retry_count != -1) || shared.final) {
            if (handler) handler->Abort();
            // Abort keeps a resumed file, so one that is too large needs this explicit removal;
            // otherwise the next download would resume from it. After a 404 the partial file
            // stays.
            if (shared.final && handler && handler->TooLarge()) {
                std::error_code ec;
                fs::remove(data_path, ec);
            }
            if (onsucess) onsucess(false);
            co_return;
        }
        // The old handler goes first: assigning the new one directly would construct it, opening
        // the path, while the old one still had the file open.
        if (handler) {
            handler->Abort();
            handler.reset();
        }
        auto pause = engine::WaitForSeconds(AttemptWait(shared.failures));
        co_await pause;
        handler = std::make_unique<FileDownloadHandler>(data_path, buffer, resume,
                                                        DownloadKeepError(&writeError), maxBytes);
        // Measured after opening, so it is the size this attempt started from and the mark for
        // judging progress.
        const std::uint64_t before = handler->downloaded;
        DownloadState state = DownloadState::DownloadOver;
        auto attempt = SendRequest(func, *handler, handler->downloaded, progress, timeout,
                                   DownloadSetState(&state), &shared);
        co_await std::move(attempt);
        if (state == DownloadState::DownloadOver) {
            // The file is closed before success is reported, so the callback finds it fully
            // flushed.
            handler->Close();
            handler.reset();
            shared.failures = 0;
            if (onsucess) onsucess(true);
            co_return;
        }
        // A resumed file that grew was no failure: the next attempt goes on from there.
        if (resume && !handler->TooLarge() && handler->downloaded > before) {
            shared.failures = 0;
            continue;
        }
        ++shared.failures;
        if (retry_count > 0) --retry_count;
    }
}

// The references, handler included, must outlive this routine; DoDownload holds them in its own
// frame while it awaits. The request is a local here, so it is gone before the handler is closed
// or replaced.
engine::Coroutine DownloadRequest::SendRequest(const RequestFactory& func, FileDownloadHandler& handler,
                                               std::uint64_t offset, const Progress& progress,
                                               std::int32_t timeout,
                                               std::function<void(DownloadState)> on_state,
                                               Attempts* attempts) {
    std::unique_ptr<engine::WebRequest> request = func ? func() : nullptr;
    if (!request) {
        DownloadFailed(attempts, on_state, DownloadState::Exception, "no request was made");
        co_return;
    }
    if (attempts) attempts->url = request->Url();
    if (offset > 0) {
        request->SetRequestHeader("Range", "bytes=" + std::to_string(offset) + "-");
        DownloadTrace("FileDownloadHandler SendRequest Range=" + std::to_string(offset));
    }
    // A large file may take long while still moving, so the request gets no limit of its own; the
    // loop below judges by arriving bytes instead.
    request->SetTimeout(0);
    request->SetNoTotalTimeout();
    request->SetReceiver(&handler, handler.Buffer());
    request->SendWebRequest();
    float stall = 0.0f;
    std::uint64_t best = 0;
    double realSince = engine::Time::RealtimeSinceStartup();
    const double realLimit = DownloadRealStallSeconds();
    while (!request->IsDone()) {
        auto frame = engine::NextFrame();
        co_await frame;
        // Checked again after the frame, so a finished transfer goes to the verdict below without
        // a progress report that might precede a failure.
        if (request->IsDone()) break;
        ReportProgress(handler, progress);
        const std::uint64_t now = request->DownloadedLength();
        // Any new byte resets both clocks. As best starts at 0, the wait for the first byte counts
        // as a stall too.
        if (now > best) {
            best = now;
            stall = 0.0f;
            realSince = engine::Time::RealtimeSinceStartup();
            continue;
        }
        if (timeout > 0) {
            stall += engine::Time::DeltaTime();
            if (stall > static_cast<float>(timeout)) {
                DownloadFailed(attempts, on_state, DownloadState::Timeout,
                               "time-out: no byte for " + std::to_string(timeout) + " s");
                co_return;
            }
        }
        // Works apart from the timeout above: when game time stands still, DeltaTime adds nothing,
        // and this limit still ends the attempt.
        if (engine::Time::RealtimeSinceStartup() - realSince > realLimit) {
            DownloadFailed(
                attempts, on_state, DownloadState::Timeout,
                "stalled: no byte for " + std::to_string(static_cast<int>(realLimit)) + " s of real time");
            co_return;
        }
    }
    std::string why;
    // The order matters. A whole file ended with a 416, which would otherwise read as an error, so
    // it leaves why empty. A refusal comes before the request's own error because it names the
    // actual cause, and a short range comes last because its transfer itself went well.
    if (handler.AlreadyWhole()) {
    } else if (!handler.Refusal().empty()) {
        why = handler.Refusal();
    } else if (http_detail::Failed(*request)) {
        why = request->Error().empty()
                  ? "status " + std::to_string(request->ResponseCode())
                  : request->Error() + " (status " + std::to_string(request->ResponseCode()) + ")";
    } else if (!handler.ShortRange().empty()) {
        why = handler.ShortRange();
    }
    if (!why.empty()) {
        if (attempts && (request->ResponseCode() == 404 || handler.TooLarge())) attempts->final = true;
        // Replaces the handler's general refusal text for this status.
        if (request->ResponseCode() == 404) why = "not found (404)";
        if (Rw::Tool::Debug::IsTagEnable(kDebugTag))
            Rw::Tool::Debug::Log("Download Error=" + why + " status=" +
                                     std::to_string(request->ResponseCode()) + " url=" + request->Url(),
                                 kDebugTag);
        // DoDownload only asks whether the state is DownloadOver; the actual reason travels in
        // why, which is moved here and so must be logged before.
        DownloadFailed(attempts, on_state, DownloadState::Timeout, std::move(why));
        co_return;
    }
    // The last report of a transfer that ended: its bytes as they are on disk.
    ReportProgress(handler, progress);
    if (on_state) on_state(DownloadState::DownloadOver);
}

}  // namespace Rw::Tool
