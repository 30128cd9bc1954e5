#pragma once
// The WebSocket client's connection, shared by its three sources: start, stop and connect
// (client_web_socket.cpp), the handshake (client_web_socket_handshake.cpp) and the open
// connection's reads, writes and close (client_web_socket_io.cpp). Each of Beast's composed
// operations instantiates a large amount of code; apart, no unit compiles all of them.
// Every member marked "io thread's own" is touched on the I/O thread only.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/http/client_web_socket.h"

namespace http_detail {

struct WsAddress {
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

}  // namespace http_detail

struct ClientWebSocket::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(Events e) : events(std::move(e)) {}

    Events events;
    boost::asio::io_context io;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
    std::thread thread;
    std::unique_ptr<boost::beast::websocket::stream<boost::beast::tcp_stream>> ws;
    boost::asio::ip::tcp::resolver resolver{io};
    boost::beast::flat_buffer readBuffer;
    std::deque<std::pair<std::vector<std::uint8_t>, std::function<void()>>> outgoing;  // io thread's own
    bool open = false;                                                                 // io thread's own
    bool ended = false;    // io thread's own: the attempt or the connection has ended
    bool writing = false;  // io thread's own
    std::atomic<bool> silenced{false};
    std::string address;
    http_detail::WsAddress target;
    std::chrono::steady_clock::time_point deadline;

    void Start();
    void Stop();
    // Hands an event to the main thread unless the owner went.
    void Raise(std::function<void()> event);
    void EndAttempt(const boost::beast::error_code& ec);
    void EndConnection();
    void Connect(http_detail::WsAddress a, double timeoutSeconds);

    void Handshake();  // client_web_socket_handshake.cpp

    void Read();  // client_web_socket_io.cpp, as the two below
    void WriteNext();
    void CloseNormally();
};
