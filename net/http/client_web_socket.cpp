/*
 * Sets up and tears down a WebSocket connection that lives on its own I/O thread. Public methods
 * post their work to that thread, which owns the stream and the queue, and results travel back
 * through Raise to the main thread. Connect resolves and connects, then Handshake takes over. The
 * ended flag makes sure that only the first outcome is reported; nothing resets it, so one object
 * serves one connection and reconnecting needs a new one.
 */
#include "net/http/client_web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>

#include <optional>
#include <string_view>

#include "net/http/client_web_socket_detail.h"
#include "platform/base/main_thread.h"

namespace beast = boost::beast;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

std::optional<http_detail::WsAddress> ParseWs(const std::string& url) {
    constexpr std::string_view kScheme = "ws://";
    if (url.rfind(kScheme, 0) != 0) return std::nullopt;
    const std::string rest = url.substr(kScheme.size());
    const auto slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    http_detail::WsAddress a;
    if (slash != std::string::npos) a.target = rest.substr(slash);
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        a.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            a.port = authority.substr(close + 2);
        }
    } else {
        const auto colon = authority.rfind(':');
        a.host = authority.substr(0, colon);
        if (colon != std::string::npos) a.port = authority.substr(colon + 1);
    }
    if (a.host.empty() || a.port.empty() || a.port.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return a;
}

}  // namespace

// The work guard keeps run() from returning while nothing is queued yet. The thread holds a
// shared_ptr to this object, so shared_from_this() needs the Impl to be owned already; that is why
// this is not done in its constructor.
void ClientWebSocket::Impl::Start() {
    work.emplace(io.get_executor());
    thread = std::thread([self = shared_from_this()] { self->io.run(); });
}

void ClientWebSocket::Impl::Stop() {
    // Comes first, so events already waiting on the main thread are dropped too.
    silenced = true;
    // Stream and resolver belong to the I/O thread, so they are closed there. Pending operations
    // then complete with errors, and with the guard gone run() can return, which the join below
    // waits for.
    asio::post(io, [self = shared_from_this()] {
        beast::error_code ec;
        if (self->ws) beast::get_lowest_layer(*self->ws).socket().close(ec);
        self->resolver.cancel();
        self->work.reset();
    });
    if (thread.joinable()) {
        // A thread cannot join itself; std::thread would throw, so on the I/O thread it is
        // detached and self keeps the object alive until run() returns.
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
}

void ClientWebSocket::Impl::Raise(std::function<void()> event) {
    if (!event) return;
    engine::MainThread::Post(engine::Unowned([self = shared_from_this(), event = std::move(event)] {
        // Checked when the event runs, not when it is posted, since Stop may come in between.
        if (!self->silenced) event();
    }));
}

void ClientWebSocket::Impl::EndAttempt(const beast::error_code& ec) {
    if (ended) return;
    ended = true;
    // The clock is compared as well because name resolution has no timer of its own: with a
    // 5-second limit, a resolver error after 6 seconds counts as a time-out.
    if (ec == beast::error::timeout || std::chrono::steady_clock::now() >= deadline) {
        Raise(events.onTimeout);
    } else {
        const std::string message = ec.message();
        auto fail = events.onFail;
        Raise([fail, message] {
            if (fail) fail(message);
        });
    }
}

// A failed read, a failed write and a completed close all arrive here, often in pairs; the first
// one raises onClose and the rest return.
void ClientWebSocket::Impl::EndConnection() {
    if (ended) return;
    ended = true;
    open = false;
    beast::error_code ignored;
    if (ws) beast::get_lowest_layer(*ws).socket().close(ignored);
    Raise(events.onClose);
}

void ClientWebSocket::Impl::Connect(http_detail::WsAddress a, double timeoutSeconds) {
    target = std::move(a);
    // One absolute deadline covers all stages: if resolving takes 2 of 5 seconds, connecting and
    // the handshake share the remaining 3.
    deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(timeoutSeconds));
    ws = std::make_unique<beast::websocket::stream<beast::tcp_stream>>(io);
    resolver.async_resolve(
        target.host, target.port,
        [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
            if (ec) return self->EndAttempt(ec);
            auto& lowest = beast::get_lowest_layer(*self->ws);
            lowest.expires_at(self->deadline);
            lowest.async_connect(results, [self](beast::error_code ec2, const auto&) {
                if (ec2) return self->EndAttempt(ec2);
                self->Handshake();
            });
        });
}

ClientWebSocket::ClientWebSocket(Events events) : m_impl(std::make_shared<Impl>(std::move(events))) {
    m_impl->Start();
}

ClientWebSocket::~ClientWebSocket() {
    m_impl->Stop();
}

void ClientWebSocket::Open(const std::string& url, double timeoutSeconds) {
    auto address = ParseWs(url);
    if (!address) {
        auto fail = m_impl->events.onFail;
        // Goes through Raise so that the failure arrives later, like any other, and not from
        // inside Open. EndAttempt is avoided because ended belongs to the I/O thread.
        m_impl->Raise([fail, url] {
            if (fail) fail("not a ws:// address: " + url);
        });
        return;
    }
    asio::post(m_impl->io,
               [impl = m_impl, a = *address, timeoutSeconds] { impl->Connect(a, timeoutSeconds); });
}

void ClientWebSocket::SendText(std::vector<std::uint8_t> bytes, std::function<void()> onSent) {
    asio::post(m_impl->io, [impl = m_impl, bytes = std::move(bytes), onSent = std::move(onSent)]() mutable {
        impl->outgoing.emplace_back(std::move(bytes), std::move(onSent));
        // Does nothing before the handshake has finished; the message waits in outgoing until
        // Handshake calls WriteNext itself.
        impl->WriteNext();
    });
}

void ClientWebSocket::Close() {
    asio::post(m_impl->io, [impl = m_impl] { impl->CloseNormally(); });
}
