#pragma once
// One engine web request (the engine's UnityWebRequest): made unsent, given a time-out, sent once,
// then read when done. With a download handler it keeps the body; without one it keeps nothing.
// SendWebRequest completes on the main thread; Send blocks the calling thread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace engine {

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

    // Once only; a second call is ignored.
    void SendWebRequest(HttpClient& client = HttpClient::Shared());
    void Send();

    bool IsDone() const { return m_done; }
    // 0 until done, then 1.
    float DownloadProgress() const { return m_done ? 1.0f : 0.0f; }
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
    void Finish(HttpResponse response);

    HttpRequest m_request;
    bool m_downloadHandler;
    int m_timeoutSeconds = 0;
    bool m_sent = false;
    bool m_done = false;
    HttpResponse m_response;
    HttpClient* m_client = nullptr;
    HttpHandle m_handle;
};

}  // namespace engine
