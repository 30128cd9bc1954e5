#pragma once
// A WebSocket client connection (ws:// only) on its own I/O thread. Every event reaches the main
// thread (MainThread::Post) and exactly one of open, failure or time-out ends an Open; after an
// open, the connection ends once, with the close event. Messages go out in the order given.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ClientWebSocket {
public:
    struct Events {
        std::function<void()> onOpen;
        std::function<void(const std::string& message)> onFail;
        std::function<void()> onTimeout;  // no connection and handshake within the time, real time
        std::function<void()> onClose;    // the open connection ended (closed by either side, or broken)
        std::function<void(std::vector<std::uint8_t> message)> onMessage;
    };

    explicit ClientWebSocket(Events events);
    // Closes without raising events.
    ~ClientWebSocket();
    ClientWebSocket(const ClientWebSocket&) = delete;
    ClientWebSocket& operator=(const ClientWebSocket&) = delete;

    // "ws://host[:port][/path]"; a malformed address fails (onFail) on the main thread too.
    void Open(const std::string& url, double timeoutSeconds);
    // One text message; onSent runs on the main thread once it is written.
    void SendText(std::vector<std::uint8_t> bytes, std::function<void()> onSent);
    // A normal close; the close event follows when it was open.
    void Close();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
