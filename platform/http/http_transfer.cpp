/*
 * Carries one HTTP request through libcurl and turns what comes back into an HttpResponse. Prepare
 * checks the request, builds the header list and sets up the easy handle; curl then calls OnHeader
 * and OnBody while the transfer runs, and Finish makes the final response from their flags and
 * curl's result code. A body is either gathered in m_response up to m_maxBody or passed to the
 * request's stream, where a full stream pauses the transfer until Resume. curl holds pointers to
 * this object and into m_request, so both must stay in place until the transfer has ended.
 */
#include "platform/http/http_transfer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/base/settings.h"

namespace engine::detail {
namespace {

constexpr double kDefaultTimeoutSeconds = 60.0;
constexpr double kDefaultConnectTimeoutSeconds = 10.0;
// The size_t operand comes first, which makes the whole product size_t: 268,435,456 bytes.
constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{256} * 1024 * 1024;

// Infinity passes a plain v > 0 test, so finiteness is checked as well; NaN fails both.
bool PositiveFinite(double v) {
    return std::isfinite(v) && v > 0.0;
}

// Rounds up, so 0.0004 s becomes 1 ms. The upper bound keeps the cast in range where long has 32
// bits.
long Milliseconds(double seconds) {
    // At least 1: curl reads 0 as "no limit".
    return static_cast<long>(std::max(1.0, std::min(std::ceil(seconds * 1000.0), 2147483647.0)));
}

bool HasLineBreakOrNul(std::string_view text) {
    // The length 3 is given because the set itself holds a NUL, at which a plain C string would
    // end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

// Returns a view into s, empty when s is all blanks. Line ends are cut at the back only, where
// curl leaves them on a header line: " text/plain\r\n" gives "text/plain".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Bytes outside A to Z, parts of UTF-8 characters included, pass unchanged whatever the locale.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes keep b[i] in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

void EnsureCurlInitialised() {
    struct Global {
        Global() {
            if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                throw std::runtime_error("engine::HttpClient: curl_global_init failed");
        }
        ~Global() { curl_global_cleanup(); }
    };
    // The first caller runs the constructor while other threads wait. If it throws, the static
    // stays unset and the next call tries again.
    static Global global;
}

HttpTransfer::HttpTransfer(HttpRequest request) : m_request(std::move(request)) {}

// Starts from a fresh response, so headers or body gathered earlier can't mix with the reason, and
// returns false for Prepare to pass on.
bool HttpTransfer::Refuse(std::string reason) {
    m_response = {};
    m_response.error = std::move(reason);
    return false;
}

// A failed append leaves the list built so far with m_headerList. The owner is set at the first
// line only: a reset with the head it already holds would free the list.
bool HttpTransfer::AddHeader(const std::string& line) {
    curl_slist* grown = curl_slist_append(m_headerList.get(), line.c_str());
    if (!grown) return false;
    // curl_slist_append returns the same head once the list exists.
    if (!m_headerList) m_headerList.reset(grown);
    return true;
}

// The request is checked before a curl handle is made, so a bad one costs no connection; Refused
// then hands out the reason. A failing curl_global_init throws instead.
bool HttpTransfer::Prepare() {
    const HttpRequest& r = m_request;
    if (r.url.empty()) return Refuse("empty URL");
    if (HasLineBreakOrNul(r.url)) return Refuse("URL holds a line break");

    // Settings are read only when the request leaves them open.
    const double timeout = r.timeoutSeconds
                               ? *r.timeoutSeconds
                               : PositiveNumberSetting("http.timeoutSeconds", kDefaultTimeoutSeconds);
    const double connectTimeout =
        r.connectTimeoutSeconds
            ? *r.connectTimeoutSeconds
            : PositiveNumberSetting("http.connectTimeoutSeconds", kDefaultConnectTimeoutSeconds);
    if (!PositiveFinite(timeout)) return Refuse(fmt::format("time-out must be positive, got {}", timeout));
    if (!PositiveFinite(connectTimeout))
        return Refuse(fmt::format("connect time-out must be positive, got {}", connectTimeout));
    m_maxBody =
        r.maxBodyBytes ? *r.maxBodyBytes : PositiveNumberSetting("http.maxBodyBytes", kDefaultMaxBodyBytes);
    // Applies to streamed requests too, though OnBody compares only gathered bodies with the
    // limit.
    if (m_maxBody == 0) return Refuse("body limit must be positive");
    // Both ends are inclusive: 0-0 asks for one byte, 20-10 is refused.
    if (r.range && r.range->last && *r.range->last < r.range->first)
        return Refuse(fmt::format("range {}-{} ends before it starts", r.range->first, *r.range->last));

    // Values may be secrets (tokens): a refused header is named, its value never shown.
    bool hasContentType = false;
    for (const auto& [name, value] : r.headers) {
        // A colon would move the split between name and value: "Bad:Name" with "v" would go out as
        // header "Bad" with value "Name: v". A line break would start a header of its own. A name
        // that holds one is shown as "?" to keep the error on one line.
        if (name.empty() || name.find(':') != std::string::npos || HasLineBreakOrNul(name) ||
            HasLineBreakOrNul(value))
            return Refuse(fmt::format("invalid request header '{}'", HasLineBreakOrNul(name) ? "?" : name));
        if (EqualsIgnoringCase(name, "Content-Type")) hasContentType = true;
        // "Name;" is curl's way to send a header with an empty value.
        if (!AddHeader(value.empty() ? name + ";" : name + ": " + value)) return Refuse("out of memory");
    }
    // A Content-Type among the headers wins over contentType. Without either, curl would label a
    // POST as a URL-encoded form, so a neutral type is sent.
    if (r.method == HttpRequest::Method::Post && !hasContentType) {
        const std::string type = r.contentType.empty() ? "application/octet-stream" : r.contentType;
        if (HasLineBreakOrNul(type)) return Refuse("content type holds a line break");
        if (!AddHeader("Content-Type: " + type)) return Refuse("out of memory");
    }
    // No "Expect: 100-continue" round trip before larger bodies: not every server answers it.
    if (!AddHeader("Expect:")) return Refuse("out of memory");

    EnsureCurlInitialised();
    m_easy.reset(curl_easy_init());
    if (!m_easy) return Refuse("curl_easy_init failed");
    CURL* e = m_easy.get();
    bool ok = true;
    // A failure sticks in ok, so the options below need one check at the end instead of one each.
    const auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_errorBuffer));
    set(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    // A streamed body goes as sent: ranges and announced lengths count the bytes on the wire.
    if (!r.stream) set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(timeout)));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectTimeout)));
    // Refuses early a body whose announced length is over the limit; OnBody catches the rest.
    if (!r.stream) set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxBody)));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, this));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, this));
    set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, m_headerList.get()));
    if (r.range) {
        // Gives "10-19" or, with no last byte, "1000-" for everything from byte 1000 on.
        m_range = r.range->last ? fmt::format("{}-{}", r.range->first, *r.range->last)
                                : fmt::format("{}-", r.range->first);
        set(curl_easy_setopt(e, CURLOPT_RANGE, m_range.c_str()));
    }
    // The size is passed because a body may hold NULs. CURLOPT_POSTFIELDS keeps the pointer
    // without copying, so m_request.body must not change during the transfer.
    if (r.method == HttpRequest::Method::Post) {
        set(curl_easy_setopt(e, CURLOPT_POST, 1L));
        set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
        set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
    } else {
        set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
    }
    if (!ok)
        return Refuse(m_errorBuffer[0] ? m_errorBuffer : "this libcurl lacks an option the client needs");
    return true;
}

// OnBody calls this at the first body bytes, when the headers of the final reply are complete. A
// length curl doesn't know comes back as -1 and leaves contentLength as it is. The headers are
// copied because Finish returns them too.
void HttpTransfer::PutHead() {
    HttpBodyStream::Head head;
    long status = 0;
    if (curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
        head.status = static_cast<int>(status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(m_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0)
        head.contentLength = static_cast<std::uint64_t>(length);
    head.headers = m_response.headers;
    m_request.stream->PutHead(std::move(head));
}

void HttpTransfer::Resume() {
    // Cleared first: curl_easy_pause may call OnBody with the held bytes before it returns, and a
    // stream that is still full then sets the flag again.
    m_paused = false;
    curl_easy_pause(m_easy.get(), CURLPAUSE_CONT);
}

// Returning anything but n or the pause code makes curl abort with a write error; the flags tell
// Finish why.
std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<HttpTransfer*>(self);
    const std::size_t n = size * count;
    if (HttpBodyStream* stream = t.m_request.stream.get()) {
        try {
            if (!stream->HeadPut()) t.PutHead();
            if (stream->Refused()) {
                t.m_refusedByReceiver = true;
                return 0;  // curl ends the transfer with a write error
            }
            // After a pause curl delivers the same bytes again, so Put must have taken none of
            // them when it returns false.
            if (!stream->Put(reinterpret_cast<const std::uint8_t*>(data), n)) {
                t.m_paused = true;
                return CURL_WRITEFUNC_PAUSE;
            }
        } catch (const std::bad_alloc&) {
            t.m_overLimit = true;
            return 0;
        }
        return n;
    }
    // The stored size never exceeds m_maxBody, so the subtraction can't wrap, while a sum could.
    // With a limit of 1000 and 900 bytes held, 100 more fit and 101 are refused.
    if (n > t.m_maxBody - t.m_response.body.size()) {
        t.m_overLimit = true;
        return 0;  // curl ends the transfer with a write error
    }
    try {
        t.m_response.body.insert(t.m_response.body.end(), reinterpret_cast<const std::uint8_t*>(data),
                                 reinterpret_cast<const std::uint8_t*>(data) + n);
    } catch (const std::bad_alloc&) {
        // Shares the over-limit path, where Finish drops the partial body.
        t.m_overLimit = true;
        return 0;
    }
    return n;
}

// curl calls this once per complete header line, the status line and the closing blank line
// included; the blank one matches no branch. Repeated names stay separate entries in order of
// arrival.
std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<HttpTransfer*>(self);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    try {
        auto& headers = t.m_response.headers;
        if (line.starts_with("HTTP/")) {
            // A new status line: a redirect or an interim reply came before; keep only the last.
            headers.clear();
        } else if (!headers.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            // A folded line continues the value before it: "a" followed by a line "  b" gives "a
            // b".
            headers.back().second += ' ';
            headers.back().second += Trim(line);
        } else if (const auto colon = line.find(':'); colon != line.npos) {
            // Split at the first colon, so a URL in the value keeps its own.
            headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                 std::string(Trim(line.substr(colon + 1))));
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return n;
}

// Call once: it moves the collected response out. The status is read before the outcome is judged,
// so a failure after a status line still reports it.
HttpResponse HttpTransfer::Finish(CURLcode code) {
    HttpResponse response = std::move(m_response);
    long status = 0;
    if (curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
        response.status = static_cast<int>(status);
    // The flags are tested before code because curl reports both of these stops merely as a write
    // error.
    if (m_refusedByReceiver) {
        response.error = "the body was refused by its receiver";
    } else if (m_overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        response.body.clear();
        response.body.shrink_to_fit();
        response.error = fmt::format("response body larger than the limit of {} bytes", m_maxBody);
    } else if (code != CURLE_OK) {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error =
            m_errorBuffer[0] ? std::string(m_errorBuffer) : std::string(curl_easy_strerror(code));
    } else if (response.status < 100 || response.status > 599) {
        // curl takes some malformed status lines ("HTTP/23.011") as a status of one digit.
        response.error = fmt::format("invalid HTTP status {}", response.status);
    } else if (response.status >= 400) {
        response.error = fmt::format("HTTP status {}", response.status);
    }
    return response;
}

}  // namespace engine::detail
