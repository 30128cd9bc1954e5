#include "net/http/client_web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include "platform/base/main_thread.h"

namespace beast = boost::beast;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Named rather than file-local: ClientWebSocket::Impl, a class with linkage, keeps one as a member.
namespace http_detail {

struct WsAddress {
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

}  // namespace http_detail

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

struct ClientWebSocket::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(Events e) : events(std::move(e)) {}

    Events events;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::unique_ptr<beast::websocket::stream<beast::tcp_stream>> ws;
    tcp::resolver resolver{io};
    beast::flat_buffer readBuffer;
    std::deque<std::pair<std::vector<std::uint8_t>, std::function<void()>>> outgoing;  // io thread's own
    bool open = false;                                                                 // io thread's own
    bool ended = false;  // io thread's own: the attempt or the connection has ended
    std::atomic<bool> silenced{false};
    std::string address;
    http_detail::WsAddress target;
    std::chrono::steady_clock::time_point deadline;

    void Start() {
        work.emplace(io.get_executor());
        thread = std::thread([self = shared_from_this()] { self->io.run(); });
    }

    void Stop() {
        silenced = true;
        asio::post(io, [self = shared_from_this()] {
            beast::error_code ec;
            if (self->ws) beast::get_lowest_layer(*self->ws).socket().close(ec);
            self->resolver.cancel();
            self->work.reset();
        });
        if (thread.joinable()) {
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach();
            else
                thread.join();
        }
    }

    // Hands an event to the main thread unless the owner went.
    void Raise(std::function<void()> event) {
        if (!event) return;
        engine::MainThread::Post([self = shared_from_this(), event = std::move(event)] {
            if (!self->silenced) event();
        });
    }

    void EndAttempt(const beast::error_code& ec) {
        if (ended) return;
        ended = true;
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

    void EndConnection() {
        if (ended) return;
        ended = true;
        open = false;
        beast::error_code ignored;
        if (ws) beast::get_lowest_layer(*ws).socket().close(ignored);
        Raise(events.onClose);
    }

    void Connect(http_detail::WsAddress a, double timeoutSeconds) {
        target = std::move(a);
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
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

    void Handshake() {
        auto& lowest = beast::get_lowest_layer(*ws);
        lowest.expires_at(deadline);
        const std::string host = target.host + ":" + target.port;
        ws->async_handshake(host, target.target, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->EndAttempt(ec);
            beast::get_lowest_layer(*self->ws).expires_never();
            self->ws->text(true);
            self->open = true;
            self->Raise(self->events.onOpen);
            self->Read();
            self->WriteNext();
        });
    }

    void Read() {
        ws->async_read(readBuffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->EndConnection();
            const auto data = self->readBuffer.data();
            std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(data.data()),
                                            static_cast<const std::uint8_t*>(data.data()) + data.size());
            self->readBuffer.consume(self->readBuffer.size());
            auto onMessage = self->events.onMessage;
            self->Raise([onMessage, bytes = std::move(bytes)]() mutable {
                if (onMessage) onMessage(std::move(bytes));
            });
            self->Read();
        });
    }

    bool writing = false;

    void WriteNext() {
        if (writing || !open || outgoing.empty()) return;
        writing = true;
        ws->async_write(asio::buffer(outgoing.front().first),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            self->writing = false;
                            auto done = std::move(self->outgoing.front().second);
                            self->outgoing.pop_front();
                            if (ec) return self->EndConnection();
                            self->Raise(std::move(done));
                            self->WriteNext();
                        });
    }

    void CloseNormally() {
        if (!open || ended) {
            if (!ended && ws) {
                // Still connecting: the attempt just stops.
                ended = true;
                beast::error_code ignored;
                beast::get_lowest_layer(*ws).socket().close(ignored);
                resolver.cancel();
            }
            return;
        }
        ws->async_close(beast::websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) { self->EndConnection(); });
    }
};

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
        impl->WriteNext();
    });
}

void ClientWebSocket::Close() {
    asio::post(m_impl->io, [impl = m_impl] { impl->CloseNormally(); });
}
