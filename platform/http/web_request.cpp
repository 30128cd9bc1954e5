#include "platform/http/web_request.h"

namespace engine {

WebRequest::WebRequest(HttpRequest request, bool downloadHandler)
    : m_request(std::move(request)), m_downloadHandler(downloadHandler) {}

WebRequest::~WebRequest() {
    Dispose();
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>(HttpRequest::Get(std::move(url)));
}

void WebRequest::SendWebRequest(HttpClient& client) {
    if (m_sent) return;
    m_sent = true;
    if (m_timeoutSeconds > 0) m_request.SetTimeout(m_timeoutSeconds);
    m_client = &client;
    m_handle = client.SendAsync(m_request, [this](HttpResponse response) { Finish(std::move(response)); });
}

void WebRequest::Send() {
    if (m_sent) return;
    m_sent = true;
    if (m_timeoutSeconds > 0) m_request.SetTimeout(m_timeoutSeconds);
    Finish(HttpClient::Send(m_request));
}

void WebRequest::Finish(HttpResponse response) {
    m_response = std::move(response);
    if (!m_downloadHandler) m_response.body.clear();
    m_done = true;
}

void WebRequest::Dispose() {
    if (m_client && m_handle.IsPending()) {
        m_client->Cancel(m_handle);
        m_done = true;
        if (m_response.error.empty()) m_response.error = "Request aborted";
    }
    m_client = nullptr;
}

}  // namespace engine
