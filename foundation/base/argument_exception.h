#pragma once
// Bad arguments of the foundation's operations, naming the parameter ("second", "frame", ...).

#include <stdexcept>
#include <string>

namespace Rw {

class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message + " (Parameter '" + paramName + "')"),
          m_paramName(std::move(paramName)) {}

    const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

// An argument that must be present was absent.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

// An argument outside the range the operation accepts.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName)
        : ArgumentException("Specified argument was out of the range of valid values.",
                            std::move(paramName)) {}
};

}  // namespace Rw
