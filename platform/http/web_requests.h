#pragma once
// The application framework's web-request service as its callers see it: requests queued with any
// user data, whose success or failure event hands that user data back with the request's serial
// id, on the main thread. Handlers are subscribed by their identity.

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Form fields in the order given; sent URL-encoded.
using WebForm = std::vector<std::pair<std::string, std::string>>;

struct WebRequestSuccessEventArgs {
    std::int32_t serialId = 0;
    std::string webRequestUri;
    std::any userData;
    std::vector<std::uint8_t> bytes;  // the response body, as it came
};

struct WebRequestFailureEventArgs {
    std::int32_t serialId = 0;
    std::string webRequestUri;
    std::any userData;
    std::string errorMessage;
};

// A receiver of both events; it is subscribed and unsubscribed by its identity.
class IWebRequestHandler {
public:
    virtual ~IWebRequestHandler() = default;
    virtual void OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) = 0;
    virtual void OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) = 0;

protected:
    IWebRequestHandler() = default;
    IWebRequestHandler(const IWebRequestHandler&) = default;
    IWebRequestHandler& operator=(const IWebRequestHandler&) = default;
};

// GameEntry.Event: the web-request success and failure events. Subscribing a handler twice keeps
// one subscription.
class IWebRequestEvents {
public:
    virtual ~IWebRequestEvents() = default;
    virtual void Subscribe(IWebRequestHandler& handler) = 0;
    virtual void Unsubscribe(IWebRequestHandler& handler) = 0;
};

// GameEntry.WebRequest.
class IWebRequests {
public:
    virtual ~IWebRequests() = default;
    // A URL-encoded form POST of the fields, or a GET when there is no form; answers the serial id
    // its event will carry.
    virtual std::int32_t AddWebRequest(const std::string& uri, const WebForm* form, std::any userData) = 0;
    // A GET.
    std::int32_t AddWebRequest(const std::string& uri, std::any userData) {
        return AddWebRequest(uri, nullptr, std::move(userData));
    }
    // Seconds a request may take before it fails.
    virtual float Timeout() const = 0;
};
