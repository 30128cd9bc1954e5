/*
 * Runs one HTTP request and, when a receiver is set, passes the body to it through the caller's
 * fixed buffer. SendWebRequest gives the client a shared stream; when bytes wait there, a task
 * posted to the main thread calls Drain, and the client's completion calls Finish, which drains
 * what is left before storing the response. Send blocks and slices the whole body in the same way.
 * A refusal by the receiver, or Dispose in flight, cancels the transfer and marks the request done
 * with an error. Receiver and time-out have to be set before sending.
 */
#include "platform/http/web_request.h"

#include <algorithm>
#include <cstring>

#include "platform/base/main_thread.h"

namespace engine {

namespace {

// What may wait for the main thread: the body is handed over once a frame, so a transfer keeps
// going at 16 buffers (at least 4 MiB) a frame.
std::size_t StreamCapacity(std::size_t buffer) {
    // A 4096-byte buffer gives 65536 bytes, so the 4 MiB minimum applies; a 1 MiB buffer gives 16
    // MiB.
    return std::max<std::size_t>(buffer * 16, std::size_t{4} << 20);
}

}  // namespace

WebRequest::WebRequest(HttpRequest request, bool downloadHandler)
    : m_request(std::move(request)), m_downloadHandler(downloadHandler) {}

WebRequest::~WebRequest() {
    Dispose();
    // A task already posted may hold the link for a moment; the null tells it that the request is
    // gone.
    if (m_link) m_link->self = nullptr;
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>(HttpRequest::Get(std::move(url)));
}

void WebRequest::SetReceiver(WebRequestReceiver* receiver, std::span<std::uint8_t> buffer) {
    if (m_sent) return;
    // An empty buffer counts as no receiver, since the copy loops advance by at most the buffer's
    // size and would never end with zero.
    m_receiver = receiver && !buffer.empty() ? receiver : nullptr;
    m_buffer = buffer;
}

float WebRequest::DownloadProgress() const {
    if (m_done) return 1.0f;
    // An announced length of 0 is caught here, before it could become a divisor. With 3000000 of
    // 12000000 bytes handed over the result is 0.25.
    if (!m_receiver || !m_announced || *m_announced == 0) return 0.0f;
    return static_cast<float>(
        std::min(1.0, static_cast<double>(m_handed) / static_cast<double>(*m_announced)));
}

void WebRequest::SendWebRequest(HttpClient& client) {
    if (m_sent) return;
    m_sent = true;
    if (m_timeoutSeconds > 0) m_request.SetTimeout(m_timeoutSeconds);
    m_client = &client;
    if (m_receiver) {
        m_stream = std::make_shared<HttpBodyStream>(StreamCapacity(m_buffer.size()));
        // The posted task reaches the request through this link instead of a raw this, because the
        // request may be destroyed before the main thread runs the task.
        m_link = std::make_shared<Link>(Link{this});
        // Posted from the client's thread when something waits; runs on the main thread.
        m_stream->SetOnReady([link = std::weak_ptr<Link>(m_link)] {
            MainThread::Post(Unowned([link] {
                if (const auto alive = link.lock(); alive && alive->self && !alive->self->m_done)
                    alive->self->Drain();
            }));
        });
        m_request.stream = m_stream;
    }
    m_handle = client.SendAsync(
        m_request, Owned(m_life, [this](HttpResponse response) { Finish(std::move(response)); }));
}

void WebRequest::Send() {
    if (m_sent) return;
    m_sent = true;
    if (m_timeoutSeconds > 0) m_request.SetTimeout(m_timeoutSeconds);
    HttpResponse response = HttpClient::Send(m_request);
    if (m_receiver) {
        // Blocking: the body came whole, and is handed over as the pieces would have been.
        m_headHanded = true;
        if (response.status > 0 && !m_receiver->ReceiveResponse(response.status, response.headers)) {
            // Stored before Refuse, which replaces just the body and the error, so status and
            // headers stay readable after a refusal.
            m_response = std::move(response);
            Refuse("the response was refused by its receiver");
            return;
        }
        m_announced = response.body.size();
        m_receiver->ReceiveContentLength(*m_announced);
        // With a 4096-byte buffer, a body of 10000 bytes is handed over as 4096, 4096 and 1808.
        for (std::size_t at = 0; at < response.body.size();) {
            const std::size_t n = std::min(m_buffer.size(), response.body.size() - at);
            std::memcpy(m_buffer.data(), response.body.data() + at, n);
            at += n;
            m_handed += n;
            if (!m_receiver->ReceiveData(m_buffer.data(), n)) {
                m_response = std::move(response);
                Refuse("the body was refused by its receiver");
                return;
            }
        }
        response.body.clear();
    }
    Finish(std::move(response));
}

void WebRequest::Refuse(std::string why) {
    if (m_stream) m_stream->Refuse();
    // A refusal can also come from Finish, when the handle may no longer be pending and there is
    // nothing to cancel.
    if (m_client && m_handle.IsPending()) m_client->Cancel(m_handle);
    m_client = nullptr;
    m_response.body.clear();
    m_response.error = std::move(why);
    m_done = true;
}

bool WebRequest::Drain() {
    if (!m_stream || !m_receiver) return true;
    if (!m_headHanded) {
        if (auto head = m_stream->TakeHead()) {
            m_headHanded = true;
            m_response.status = head->status;
            m_response.headers = head->headers;
            if (!m_receiver->ReceiveResponse(head->status, head->headers)) {
                Refuse("the response was refused by its receiver");
                return false;
            }
            m_announced = head->contentLength;
            if (m_announced) m_receiver->ReceiveContentLength(*m_announced);
        }
    }
    // The resume answer is kept until the pieces are handed over, so a refusal returns without
    // resuming the transfer it has just cancelled.
    const bool resume = m_stream->Take(m_taken);
    for (std::size_t at = 0; at < m_taken.size();) {
        const std::size_t n = std::min(m_buffer.size(), m_taken.size() - at);
        std::memcpy(m_buffer.data(), m_taken.data() + at, n);
        at += n;
        m_handed += n;
        if (!m_receiver->ReceiveData(m_buffer.data(), n)) {
            Refuse("the body was refused by its receiver");
            return false;
        }
    }
    if (resume && m_client) m_client->Resume(m_handle);
    return true;
}

void WebRequest::Finish(HttpResponse response) {
    if (m_stream && m_receiver) {
        // Whatever arrived is handed over before the request counts as done.
        if (!Drain()) return;
        if (!m_headHanded) {
            // No body came: the head is the response's own.
            m_headHanded = true;
            if (response.status > 0 && !m_receiver->ReceiveResponse(response.status, response.headers)) {
                m_response = std::move(response);
                Refuse("the response was refused by its receiver");
                return;
            }
        }
        if (!Drain()) return;
    }
    m_response = std::move(response);
    if (!m_downloadHandler) m_response.body.clear();
    m_done = true;
}

void WebRequest::Dispose() {
    // A request that has finished keeps its result, and a second call does nothing because
    // m_client is null by then.
    if (m_client && m_handle.IsPending()) {
        if (m_stream) m_stream->Refuse();
        m_client->Cancel(m_handle);
        m_done = true;
        if (m_response.error.empty()) m_response.error = "Request aborted";
    }
    m_client = nullptr;
}

}  // namespace engine
