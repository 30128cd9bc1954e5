#pragma once
// Failures of the cryptographic helpers: a missing or malformed key, a cipher text that does not
// decrypt, an input too long for one RSA block. Messages never carry key material or plain text.

#include <stdexcept>
#include <string>

namespace Rw {

class CryptographicException : public std::runtime_error {
public:
    explicit CryptographicException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Rw
