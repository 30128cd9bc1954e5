#pragma once
// An engine web request with a time-out and retries: as a routine the frame loop drives, or
// blocking. Logs through the tagged debug log (tag 80120); a text is built only when it is on.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/http/web_request.h"

namespace Rw::Tool {

class UrlRequest {
public:
    UrlRequest() = delete;

    static constexpr std::int32_t kDebugTag = 80120;

    // A new, unsent request for each attempt.
    using RequestFactory = std::function<std::unique_ptr<engine::WebRequest>()>;
    // The bytes on success (none without a download handler), none after the final failure.
    using Callback = std::function<void(engine::WebRequest& request, const std::vector<std::uint8_t>* bytes)>;

    // retry_count attempts (-1: no limit), one second of game time apart unless the address is a
    // local file; a 404 ends at once. Start it with StartCoroutine.
    static engine::Coroutine RequestLoopAsync(RequestFactory requestFactory, Callback callback,
                                              std::int32_t retry_count, std::int32_t timeout);
    // At most retry_count attempts, back to back, on the calling thread.
    static void RequestLoopSync(const RequestFactory& requestFactory, const Callback& callback,
                                std::int32_t retry_count, std::int32_t timeout);
};

}  // namespace Rw::Tool
