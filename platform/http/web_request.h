#pragma once
// One engine web request (the engine's UnityWebRequest): made unsent, given a time-out, sent once,
// then read when done. With a download handler it keeps the body; without one it keeps nothing.
// SendWebRequest completes on the main thread; Send blocks the calling thread.
//
// With a body receiver (the engine's script download handler) the body is not kept: it is handed
// to the receiver on the main thread as it arrives, in pieces copied into the caller's buffer,
// after the final response's status and headers and its announced length. The transfer waits
// while 16 buffers' worth (at least 4 MiB) is still to be handed over. A receiver that answers false aborts
// the request, which then ends with an error.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace engine {

class WebRequestReceiver {
public:
    virtual ~WebRequestReceiver() = default;
    // The final response's status and headers, before any of its body; false refuses the body.
    virtual bool ReceiveResponse(int status, const HttpFields& headers) {
        (void)status;
        (void)headers;
        return true;
    }
    // The length the response announces for its body (a range answer: the rest), when it does.
    virtual void ReceiveContentLength(std::uint64_t contentLength) { (void)contentLength; }
    // The next piece of the body, in the caller's buffer; false aborts the transfer.
    virtual bool ReceiveData(const std::uint8_t* data, std::size_t dataLength) = 0;
};

class WebRequest {
public:
    explicit WebRequest(HttpRequest request, bool downloadHandler = true);
    // An unfinished request is cancelled: its completion never runs.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url);

    const std::string& Url() const { return m_request.url; }
    // Seconds; 0 or less leaves the client's default.
    void SetTimeout(int seconds) { m_timeoutSeconds = seconds; }
    int Timeout() const { return m_timeoutSeconds; }
    // Before sending: a request header (replacing one of the same name).
    void SetRequestHeader(std::string name, std::string value) {
        if (!m_sent) m_request.SetHeader(std::move(name), std::move(value));
    }
    // Before sending: no limit on the whole transfer's length, for a caller that watches it for
    // stalls itself (the connect time-out stays).
    void SetNoTotalTimeout() {
        if (!m_sent) m_request.timeoutSeconds = 2147483.0;
    }

    // Once only; a second call is ignored.
    void SendWebRequest(HttpClient& client = HttpClient::Shared());
    void Send();

    bool IsDone() const { return m_done; }
    // 1 once done; before, with a receiver, the bytes handed over of the announced length (0 when
    // none was announced); else 0.
    float DownloadProgress() const;
    // Body bytes handed to the receiver so far.
    std::uint64_t DownloadedLength() const { return m_handed; }
    // Before sending: the body goes to `receiver` through `buffer` (both outlive the request).
    void SetReceiver(WebRequestReceiver* receiver, std::span<std::uint8_t> buffer);
    // The final response's headers (with a receiver: as soon as they came).
    const HttpFields& ResponseHeaders() const { return m_response.headers; }
    std::optional<std::string> ResponseHeader(std::string_view name) const { return m_response.Header(name); }
    // No answer came (refused, broken, timed out, not an http address).
    bool IsNetworkError() const { return m_done && m_response.status == 0 && !m_response.Succeeded(); }
    // An answer with a status of 400 or more.
    bool IsHttpError() const { return m_done && m_response.status >= 400; }
    long ResponseCode() const { return m_response.status; }
    const std::string& Error() const { return m_response.error; }
    bool HasDownloadHandler() const { return m_downloadHandler; }
    // The body; empty without a download handler.
    const std::vector<std::uint8_t>& DownloadedBytes() const { return m_response.body; }

    // Cancels what is in flight; the request is done without an answer.
    void Dispose();

private:
    struct Link {
        WebRequest* self = nullptr;  // cleared when the request goes
    };
    void Finish(HttpResponse response);
    // Hands over what arrived; false when the receiver refused it (the request is then done).
    bool Drain();
    void Refuse(std::string why);

    HttpRequest m_request;
    bool m_downloadHandler;
    int m_timeoutSeconds = 0;
    bool m_sent = false;
    bool m_done = false;
    HttpResponse m_response;
    HttpClient* m_client = nullptr;
    HttpHandle m_handle;
    WebRequestReceiver* m_receiver = nullptr;
    std::span<std::uint8_t> m_buffer;
    std::shared_ptr<HttpBodyStream> m_stream;
    std::shared_ptr<Link> m_link;
    std::vector<std::uint8_t> m_taken;
    LifeToken m_life;  // owns the request's completion
    bool m_headHanded = false;
    std::optional<std::uint64_t> m_announced;
    std::uint64_t m_handed = 0;
};

}  // namespace engine
