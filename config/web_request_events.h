#pragma once
// The application framework's web-request events as the table loader sees them: a request carries
// any user data, and its success or failure event hands that user data back.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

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
