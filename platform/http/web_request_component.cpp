#include "platform/http/web_request_component.h"

#include <algorithm>
#include <exception>

#include "platform/base/debug_log.h"
#include "platform/base/settings.h"

namespace engine {

WebRequestComponent::WebRequestComponent(HttpClient& client)
    : m_client(client), m_timeout(PositiveNumberSetting("web.timeoutSeconds", 30.0f)) {}

WebRequestComponent::~WebRequestComponent() {
    for (const auto& [serial, handle] : m_inFlight)
        m_client.Cancel(handle);
}

std::shared_ptr<WebRequestComponent> WebRequestComponent::Shared() {
    static const auto component = std::make_shared<WebRequestComponent>();
    return component;
}

void WebRequestComponent::SetTimeout(float seconds) {
    if (seconds > 0.0f) m_timeout = seconds;
}

std::int32_t WebRequestComponent::AddWebRequest(const std::string& uri, const WebForm* form,
                                                std::any userData) {
    const std::int32_t serialId = m_nextSerial++;
    if (m_nextSerial <= 0) m_nextSerial = 1;
    HttpRequest request = form ? HttpRequest::PostForm(uri, *form) : HttpRequest::Get(uri);
    request.SetTimeout(m_timeout);
    m_inFlight[serialId] = m_client.SendAsync(
        std::move(request),
        Owned(m_life, [this, serialId, uri, userData = std::move(userData)](HttpResponse response) mutable {
            Complete(serialId, uri, std::move(userData), std::move(response));
        }));
    return serialId;
}

void WebRequestComponent::Complete(std::int32_t serialId, const std::string& uri, std::any userData,
                                   HttpResponse response) {
    m_inFlight.erase(serialId);
    // Handlers may subscribe or unsubscribe while the event runs: each is asked whether it is
    // still subscribed right before its call.
    const auto handlers = m_handlers;
    const auto call = [this](IWebRequestHandler* handler, const auto& invoke) {
        if (std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end()) return;
        try {
            invoke(*handler);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    };
    if (response.Succeeded()) {
        WebRequestSuccessEventArgs e{serialId, uri, std::move(userData), std::move(response.body)};
        for (IWebRequestHandler* h : handlers)
            call(h, [&](IWebRequestHandler& handler) { handler.OnWebRequestSuccess(this, e); });
    } else {
        WebRequestFailureEventArgs e{serialId, uri, std::move(userData), std::move(response.error)};
        for (IWebRequestHandler* h : handlers)
            call(h, [&](IWebRequestHandler& handler) { handler.OnWebRequestFailure(this, e); });
    }
}

void WebRequestComponent::Subscribe(IWebRequestHandler& handler) {
    if (!Check(handler)) m_handlers.push_back(&handler);
}

void WebRequestComponent::Unsubscribe(IWebRequestHandler& handler) {
    std::erase(m_handlers, &handler);
}

bool WebRequestComponent::Check(const IWebRequestHandler& handler) const {
    return std::find(m_handlers.begin(), m_handlers.end(), &handler) != m_handlers.end();
}

}  // namespace engine
