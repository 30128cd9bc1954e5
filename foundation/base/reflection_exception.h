#pragma once
// Errors of the type registry and the reflection tools. The kinds mirror what the code above
// expects to catch: a bad argument, a value that does not fit, a member that is not there.

#include <stdexcept>
#include <string>

namespace Rw::Reflection {

class ReflectionException : public std::runtime_error {
public:
    enum class Kind { Argument, InvalidCast, MissingMember };

    ReflectionException(Kind kind, const std::string& message, std::string paramName = {})
        : std::runtime_error(message), m_kind(kind), m_paramName(std::move(paramName)) {}

    Kind GetKind() const { return m_kind; }
    // The argument the error is about ("attributeType", "key"), empty when none.
    const std::string& ParamName() const { return m_paramName; }

private:
    Kind m_kind;
    std::string m_paramName;
};

}  // namespace Rw::Reflection
