#include "platform/http/http_body_stream.h"

namespace engine {

void HttpBodyStream::SetOnReady(std::function<void()> onReady) {
    std::lock_guard lock(m_mutex);
    m_onReady = std::move(onReady);
}

void HttpBodyStream::Ready() {
    std::function<void()> onReady;
    {
        std::lock_guard lock(m_mutex);
        onReady = m_onReady;
    }
    if (onReady) onReady();
}

void HttpBodyStream::PutHead(Head head) {
    {
        std::lock_guard lock(m_mutex);
        m_head = std::move(head);
    }
    m_headPut = true;
    Ready();
}

bool HttpBodyStream::Put(const std::uint8_t* data, std::size_t n) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_bytes.empty() && m_bytes.size() + n > m_capacity) {
            m_paused = true;
            return false;
        }
        wasEmpty = m_bytes.empty();
        m_bytes.insert(m_bytes.end(), data, data + n);
    }
    m_received += n;
    if (wasEmpty) Ready();
    return true;
}

std::optional<HttpBodyStream::Head> HttpBodyStream::TakeHead() {
    std::lock_guard lock(m_mutex);
    std::optional<Head> head = std::move(m_head);
    m_head.reset();
    return head;
}

bool HttpBodyStream::Take(std::vector<std::uint8_t>& out) {
    std::lock_guard lock(m_mutex);
    out.clear();
    out.swap(m_bytes);
    if (!m_paused) return false;
    m_paused = false;
    m_resume = true;
    return true;
}

}  // namespace engine
