// HTTP responses: a server on 127.0.0.1 answers every request with the fuzzer's bytes, and the
// HTTP client reads them (status line, headers, chunks, gzip, redirects). Every request proxies
// to that server, so a redirect to any host stays on this machine. Nothing may be thrown; a body
// never passes its limit, and a request without an error has a status below 400.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "fuzz/fuzz_common.h"
#include "platform/http/http_client.h"

namespace {

constexpr std::size_t kMaxBody = 64 * 1024;

// Accepts one connection at a time on its own thread and sends the current answer whatever was
// asked, so a redirect followed back here gets the same bytes again. Both threads touch m_answer,
// and m_mutex guards it.
class Server {
public:
    Server() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is still 0 from the zeroed address, so the system picks a free one and parallel
        // runs do not collide; getsockname then reads it back for m_port.
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            fuzz::Fail("cannot listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
        // Started last, once the listener and port are set, since Serve uses the listener without
        // a lock.
        std::thread([this] { Serve(); }).detach();  // lives as long as the process
    }
    int Port() const { return m_port; }
    void Answer(std::string bytes) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(bytes);
    }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) continue;
            ReadRequest(client);
            std::string answer;
            {
                // Copies the answer under the lock and sends it outside, so a slow client does not
                // block Answer.
                std::lock_guard lock(m_mutex);
                answer = m_answer;
            }
            // send may take only part of the bytes, so the loop goes on from where it stopped.
            // MSG_NOSIGNAL turns a client that hung up into an error return, where SIGPIPE would
            // kill the process.
            for (std::size_t sent = 0; sent < answer.size();) {
                const auto n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }
    // Up to the blank line after the headers (the client's requests carry no body worth reading).
    static void ReadRequest(int client) {
        std::string request;
        char buffer[4096];
        // The request is taken in first because closing a socket with unread bytes can reset the
        // connection and lose the answer. Reading stops at 65536 bytes or after 500 ms of silence,
        // and the answer is sent even so.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 500) <= 0) return;
            const auto n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::string m_answer;
};

Server& TheServer() {
    static Server server;
    // Runs once, after the server has its port and before the first request. The no_proxy
    // variables are cleared because hosts listed there would bypass the proxy.
    static const bool proxied = [] {
        const std::string proxy = "http://127.0.0.1:" + std::to_string(server.Port());
        for (const char* name : {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"})
            ::setenv(name, proxy.c_str(), 1);
        ::unsetenv("no_proxy");
        ::unsetenv("NO_PROXY");
        return true;
    }();
    (void)proxied;
    return server;
}

// The not_found answer has no Content-Length, so its body ends when Serve closes the connection.
void Seeds(const fuzz::AddSeed& add) {
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, std::string_view>>{
             {"plain", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello"},
             {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"},
             {"redirect",
              "HTTP/1.1 302 Found\r\nLocation: http://game.invalid/next\r\nContent-Length: 0\r\n\r\n"},
             {"not_found", "HTTP/1.0 404 Not Found\r\n\r\ngone"},
             {"partial",
              "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-3/10\r\nContent-Length: 4\r\n\r\nabcd"},
         })
        add(name, fuzz::AsBytes(text));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Server& server = TheServer();
    // Must come before Send, as the server thread copies whatever is stored when the request
    // arrives.
    server.Answer(std::string(fuzz::AsText({data, size})));
    engine::HttpRequest request =
        engine::HttpRequest::Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/");
    request.SetTimeout(5);
    request.connectTimeoutSeconds = 2;
    request.maxBodyBytes = kMaxBody;
    const engine::HttpResponse response = engine::HttpClient::Send(request);
    // Checked even when the client reports an error.
    if (response.body.size() > kMaxBody) fuzz::Fail("a body passed its limit");
    // A 404 must therefore come with an error, while a 206 passes without one.
    if (response.error.empty() && (response.status < 100 || response.status >= 400))
        fuzz::Fail("a request without an error has status " + std::to_string(response.status));
    return 0;
}
