#pragma once
// Texts that do not read as the number or flag asked for: malformed (FormatException) or a number
// outside the type's range (OverflowException).

#include <stdexcept>
#include <string>

namespace Rw {

class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

class OverflowException : public std::overflow_error {
public:
    explicit OverflowException(const std::string& message) : std::overflow_error(message) {}
};

}  // namespace Rw
