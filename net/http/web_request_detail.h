#pragma once
// How the request services of this folder tell a finished web request failed.

#include "platform/http/web_request.h"

namespace http_detail {

// A network or HTTP error, or any error text, fails the request.
inline bool Failed(const engine::WebRequest& request) {
    return request.IsNetworkError() || request.IsHttpError() || !request.Error().empty();
}

}  // namespace http_detail
