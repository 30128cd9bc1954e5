#include "util/openssl_error.h"

#include <openssl/err.h>

#include "util/cryptographic_exception.h"

namespace Rw::Crypto::detail {

void Fail(const std::string& what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = what;
    if (code != 0) {
        if (const char* reason = ERR_reason_error_string(code)) message += std::string(": ") + reason;
    }
    throw CryptographicException(message);
}

}  // namespace Rw::Crypto::detail
