#include "foundation/base/delegate.h"

#include "platform/base/debug_log.h"

namespace Rw {

void ReportCallbackError(std::exception_ptr error) noexcept {
    try {
        engine::Debug::LogException(error);
    } catch (...) {
        // Logging must not turn one failed callback into a second failure.
    }
}

}  // namespace Rw
