#pragma once
// The one way the cryptographic helpers report an OpenSSL failure.

#include <string>

namespace Rw::Crypto::detail {

// Throws CryptographicException with `what` and the reason OpenSSL gives for its latest failure
// (its error queue is emptied).
[[noreturn]] void Fail(const std::string& what);

}  // namespace Rw::Crypto::detail
