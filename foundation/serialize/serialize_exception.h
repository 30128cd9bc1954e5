#pragma once
// The serializer's one error type. The text is the platform's ("Stream Not End", ...); errors
// about the bytes name the offset where reading stood.

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

#include "foundation/base/reflection_exception.h"

namespace Rw::Serialize {

class SerializeException : public std::runtime_error {
public:
    enum class Kind {
        StreamNotEnd,  // a byte other than the end byte after the top value
        EndOfStream,   // the bytes end inside a value, or a count promises more than is left
        Format,        // malformed bytes (a varint too long, a bad length)
        Argument,      // an unknown type name, no marker attribute type, a value that does not fit a field
        InvalidCast,   // a value of another type where a type is expected; an enum not of int32
        Io,            // the stream itself failed (closed, corrupt compressed data)
        NullValue,     // a missing value (tag 80) where a value type must be read
    };
    static constexpr std::size_t kNoOffset = std::numeric_limits<std::size_t>::max();

    SerializeException(Kind kind, const std::string& message, std::string paramName = {},
                       std::size_t offset = kNoOffset)
        : std::runtime_error(message), m_kind(kind), m_paramName(std::move(paramName)), m_offset(offset) {}

    // The same failure of the type layer, as the serializer reports it.
    static SerializeException From(const Rw::Reflection::ReflectionException& e) {
        using RK = Rw::Reflection::ReflectionException::Kind;
        return SerializeException(e.GetKind() == RK::InvalidCast ? Kind::InvalidCast : Kind::Argument,
                                  e.what(), e.ParamName());
    }

    Kind GetKind() const { return m_kind; }
    const std::string& ParamName() const { return m_paramName; }
    std::size_t Offset() const { return m_offset; }

private:
    Kind m_kind;
    std::string m_paramName;
    std::size_t m_offset;
};

}  // namespace Rw::Serialize
