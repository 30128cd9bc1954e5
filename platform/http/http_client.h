#pragma once
// HTTP for the game and its tools, on libcurl. Requests run on one background thread; their
// completion is handed to the main thread (MainThread::Post), so game code sees it during a frame.
// Send() is the blocking form for tools.
//
// Every request ends: with a response, a failure or a time-out (connect and total, in real time).
// TLS certificates and host names are verified; only http and https URLs are fetched, redirects
// included. A body larger than the limit (setting "http.maxBodyBytes", default 256 MiB, counted
// after gzip decoding) fails the request instead of filling memory.
//
// Settings (seconds): "http.timeoutSeconds" (default 60) and "http.connectTimeoutSeconds" (default
// 10) for requests that don't set their own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/deferred.h"
#include "platform/http/http_body_stream.h"

namespace engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// Bytes first..last, both included; no last means to the end.
struct HttpRange {
    std::uint64_t first = 0;
    std::optional<std::uint64_t> last;
};

// A file part of a multipart form: its field name, file name, content type and bytes.
struct HttpFilePart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    HttpFields headers;       // sent as given; names and values must not hold line breaks
    std::string body;         // Post only
    std::string contentType;  // Post only; "application/octet-stream" when empty
    std::optional<HttpRange> range;
    std::optional<double> timeoutSeconds;         // whole request; default from the settings
    std::optional<double> connectTimeoutSeconds;  // default from the settings
    std::optional<std::size_t> maxBodyBytes;      // default from the settings
    // When set, the body goes through it as it arrives (undecoded, no body limit, nothing kept in
    // the response) and the head is put in before the first byte.
    std::shared_ptr<HttpBodyStream> stream;

    static HttpRequest Get(std::string url);
    // Fields url-encoded as application/x-www-form-urlencoded, in the order given.
    static HttpRequest PostForm(std::string url, const HttpFields& fields);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    // A multipart/form-data post: the file part first, then the text fields in the order given.
    // The boundary is one that occurs in no part; '"', CR and LF in names are percent-encoded.
    static HttpRequest PostMultipart(std::string url, const HttpFilePart& file, const HttpFields& fields);
    static HttpRequest PostJson(std::string url, std::string json);

    HttpRequest& SetHeader(std::string name, std::string value);
    HttpRequest& SetRange(std::uint64_t first, std::optional<std::uint64_t> last = std::nullopt);
    HttpRequest& SetTimeout(double seconds);

    // Percent-encoding of everything but ALPHA DIGIT - . _ ~ (RFC 3986 unreserved).
    static std::string UrlEncode(std::string_view text);
    // "k1=v1&k2=v2", both sides url-encoded.
    static std::string EncodeForm(const HttpFields& fields);
};

struct HttpResponse {
    int status = 0;                  // HTTP status of the final response; 0 when none arrived
    std::vector<std::uint8_t> body;  // decoded; what arrived when the request failed mid-way
    HttpFields headers;              // of the final response, in arrival order
    std::string error;               // empty on success; "HTTP status 404" for a status >= 400
    bool timedOut = false;

    bool Succeeded() const { return error.empty(); }
    std::string_view Text() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
    // The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

namespace detail {
struct HttpRequestState;
}

// Names one asynchronous request. Copyable; an empty handle names nothing.
class HttpHandle {
public:
    HttpHandle() = default;
    explicit operator bool() const { return m_state != nullptr; }
    std::uint64_t Id() const;
    // Until its completion has run or it was cancelled.
    bool IsPending() const;

private:
    friend class HttpClient;
    explicit HttpHandle(std::shared_ptr<detail::HttpRequestState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::HttpRequestState> m_state;
};

class HttpClient {
public:
    // Handed with its owner (engine::Owned) and skipped once the owner is gone.
    using Completion = Deferred<void(HttpResponse)>;

    HttpClient();
    // Cancels what is still in flight: those completions never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The engine's client, made on first use.
    static HttpClient& Shared();

    // Thread-safe. onDone runs on the main thread, exactly once, unless the request is cancelled.
    // A request that can't be sent as given (bad header, bad time-out) completes with the reason.
    HttpHandle SendAsync(HttpRequest request, Completion onDone);
    // Once Cancel has returned, the request's completion will not start. Unknown, finished or
    // empty handles are ignored.
    void Cancel(const HttpHandle& handle);
    // Lets a transfer paused by its full body stream go on (thread-safe; a no-op for others).
    void Resume(const HttpHandle& handle);
    // Requests sent and not yet finished or dropped by the background thread.
    std::size_t InFlight() const;

    // Blocking, on the calling thread.
    static HttpResponse Send(const HttpRequest& request);

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace engine
