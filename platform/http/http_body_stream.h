#pragma once
// A response body handed over in pieces instead of kept whole (HttpRequest::stream). The client's
// thread puts what arrives; once `capacity` bytes wait, the transfer pauses until the main thread
// has taken them, so a body of any size passes through a bounded amount of memory. The final
// response's status and headers come first (the head), then the body in arrival order.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

class HttpBodyStream {
public:
    struct Head {
        int status = 0;
        HttpFields headers;
        std::optional<std::uint64_t> contentLength;  // as announced; none when not announced
    };

    explicit HttpBodyStream(std::size_t capacity) : m_capacity(capacity == 0 ? 1 : capacity) {}
    HttpBodyStream(const HttpBodyStream&) = delete;
    HttpBodyStream& operator=(const HttpBodyStream&) = delete;

    // Told (on the client's thread) when the head or bytes wait where nothing waited before.
    void SetOnReady(std::function<void()> onReady);

    // ---- the client's thread
    void PutHead(Head head);
    bool HeadPut() const { return m_headPut.load(); }
    // False when the bytes don't fit now (nothing taken): the transfer pauses until Take. A piece
    // larger than the capacity is taken whole into an empty stream.
    bool Put(const std::uint8_t* data, std::size_t n);
    // True once after Take made room for a paused transfer.
    bool TakeResume() { return m_resume.exchange(false); }
    // Set by the main thread: the receiver wants no more; the transfer is to be aborted.
    bool Refused() const { return m_refused.load(); }

    // ---- the main thread
    std::optional<Head> TakeHead();
    // Swaps what waits into `out` (its old content is dropped). True when a paused transfer must
    // be resumed (HttpClient::Resume).
    bool Take(std::vector<std::uint8_t>& out);
    void Refuse() { m_refused = true; }
    // Bytes put so far.
    std::uint64_t Received() const { return m_received.load(); }

private:
    void Ready();

    const std::size_t m_capacity;
    std::mutex m_mutex;  // guards m_head, m_bytes, m_paused, m_onReady
    std::optional<Head> m_head;
    std::vector<std::uint8_t> m_bytes;
    bool m_paused = false;
    std::function<void()> m_onReady;
    std::atomic<bool> m_headPut{false};
    std::atomic<bool> m_resume{false};
    std::atomic<bool> m_refused{false};
    std::atomic<std::uint64_t> m_received{0};
};

}  // namespace engine
