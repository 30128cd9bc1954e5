#pragma once
// The framework's web-request component on HttpClient: any number of requests at once, each
// ending in exactly one success or failure event on the main thread, raised to every subscribed
// handler. A status of 400 or more, a time-out and a broken connection are failures.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/http/web_requests.h"

namespace engine {

class WebRequestComponent final : public IWebRequests, public IWebRequestEvents {
public:
    // Time-out from the setting "web.timeoutSeconds" (default 30).
    explicit WebRequestComponent(HttpClient& client = HttpClient::Shared());
    // Requests still in flight raise no event.
    ~WebRequestComponent() override;
    WebRequestComponent(const WebRequestComponent&) = delete;
    WebRequestComponent& operator=(const WebRequestComponent&) = delete;

    // The game's component, made on first use.
    static std::shared_ptr<WebRequestComponent> Shared();

    using IWebRequests::AddWebRequest;
    std::int32_t AddWebRequest(const std::string& uri, const WebForm* form, std::any userData) override;
    float Timeout() const override { return m_timeout; }
    // Not above 0 keeps the old one.
    void SetTimeout(float seconds);

    void Subscribe(IWebRequestHandler& handler) override;
    void Unsubscribe(IWebRequestHandler& handler) override;
    bool Check(const IWebRequestHandler& handler) const;

    // Requests sent and not yet answered.
    std::size_t Pending() const { return m_inFlight.size(); }

private:
    void Complete(std::int32_t serialId, const std::string& uri, std::any userData, HttpResponse response);

    HttpClient& m_client;
    float m_timeout;
    std::int32_t m_nextSerial = 1;
    std::unordered_map<std::int32_t, HttpHandle> m_inFlight;
    std::vector<IWebRequestHandler*> m_handlers;  // not owned; in subscription order
    LifeToken m_life;                             // owns the completions of its requests
};

}  // namespace engine
