#pragma once
// A process-wide HTTP client bound to one base address (blocking GET with up to three tries, a
// blocking form POST with custom headers; both time out after "http.clientTimeoutSeconds",
// default 10), and a WebSocket connection whose callbacks are named like the socket managers'.
// Bytes sent before the connection is up are buffered and go out first, as one text message.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/socket/net_steam.h"

namespace engine {
struct HttpRequest;
}
class ClientWebSocket;

class ClientHttpMamager {
public:
    // The base address as given, and parsed.
    struct GameConst {
        struct Uri {
            std::string scheme;
            std::string host;
            std::string port;
            std::string path;
        };
        bool IsLocal = false;
        std::string UrlString;
        Uri CurUri;
        std::string CurIpEndpoint;  // not set
    };

    ClientHttpMamager();
    ~ClientHttpMamager();

    static ClientHttpMamager& Inst();

    // Throws std::invalid_argument for an address that does not parse ("scheme://host...").
    void Init(const std::string& url);
    // Up to three tries until one answers a non-empty text; none after three empty answers.
    std::optional<std::string> Get(const std::string& data);
    // The body, or empty after a failure (logged).
    std::string urlGet(const std::string& data);
    // An HTTP error answer gives "H" + its body; no answer at all throws std::runtime_error.
    std::string Post(const std::string& data, const std::string& headermessage);
    // "a=b&c=d": one header a part, name before the first "=", value up to the second.
    static void AddMessage(const std::string& headermessage, engine::HttpRequest& request);

    void Send(const std::vector<std::uint8_t>& data);
    void SendNetBuffer();
    void Connent();
    // The base address, as ws://.
    void CreateConnet();
    void CreateConnet(const std::string& url);
    void CreateConnet(const std::string& url, std::int32_t port);
    // Opens the last address again.
    void ResetConnect();
    void Close();
    bool IsConnected() const { return _isConnected; }

    std::function<void()> OnConnect_Sucess;
    std::function<void()> OnConnect_Outtime;
    std::function<void()> OnConnect_Fail;
    std::function<void()> ReConnect;
    NetFunction Receive;
    std::function<void()> OnConnect_Close;

    static inline std::int32_t m_NetBufferSize = 2000;
    std::vector<std::uint8_t> netData;
    std::vector<std::uint8_t> netBuffer;
    std::vector<std::uint8_t> netSendBuffer;
    GameConst NetInfo;

private:
    void _onConnect_Sucess();
    void _onConnect_Outtime();
    void _onConnect_Fail(const std::string& message);
    void _onConnect_Close();
    void _ReConnect();
    void _onReceiveSocket(std::vector<std::uint8_t> data);
    void _Receive(const std::vector<std::uint8_t>& data);

    std::unique_ptr<ClientWebSocket> clientWebSocket;
    std::string m_lastUrl;
    bool _isConnected = false;
};
