#pragma once
// One value handed to the logging facades ("any object, logged as its text"), and the composite
// formats "{0}", "{1,8}", "{2:F2}" that fill a text from such values.
//
// A LogValue is a call argument: texts are viewed, not copied, so it must not outlive the call.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class LogValue {
public:
    LogValue() = default;  // a null object: the empty text
    LogValue(std::nullptr_t) {}
    LogValue(std::string_view text) : m_value(text) {}
    LogValue(const char* text) : m_value(text ? std::string_view(text) : std::string_view()) {}
    LogValue(const std::string& text) : m_value(std::string_view(text)) {}
    LogValue(bool v) : m_value(v) {}
    LogValue(float v) : m_value(v) {}
    LogValue(double v) : m_value(v) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) LogValue(T v)
        : m_value(static_cast<std::int64_t>(v)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) LogValue(T v) : m_value(static_cast<std::uint64_t>(v)) {}
    LogValue(char c) : m_value(std::string(1, c)) {}
    // An object with its own text.
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    LogValue(const T& object) : m_value(std::string(object.ToString())) {}

    // The value's text: numbers in the invariant form (float with at most 7 significant digits,
    // double with 15, "True"/"False"); `format` is a standard or simple custom number format
    // ("D3", "X", "F2", "N0", "G", "P1", "0.00", "#,##0"). Unknown formats give the plain text.
    std::string Text(std::string_view format = {}) const;

private:
    std::variant<std::monostate, std::string_view, std::string, std::int64_t, std::uint64_t, float, double,
                 bool>
        m_value;
};

// Fills a composite format: "{index[,alignment][:format]}", "{{" and "}}" for braces. A placeholder
// that is malformed or names a missing argument is kept as written, so a log line is never lost to
// a bad format.
std::string FormatComposite(std::string_view format, std::span<const LogValue> args);
