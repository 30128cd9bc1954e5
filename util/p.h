#pragma once
// The game layer's logging facade (and the scripts', through its binding). Only the error levels
// reach the engine's log; every other level is silent. Safe from any thread: the socket receive
// threads report their errors here.

#include <array>
#include <exception>
#include <span>
#include <string_view>

#include "util/log_value.h"

class P {
public:
    P() = delete;

    static void Log(const LogValue& _message);
    static void LogFormat(std::string_view _format, std::span<const LogValue> _args);
    static void LogWarning(const LogValue& _message);
    static void LogWarningFormat(std::string_view _format, std::span<const LogValue> _args);
    // Writes to the engine's error log.
    static void LogError(const LogValue& _message);
    // The config lookups report missing rows here; it stays silent.
    static void PrintError(const LogValue& _message);
    // Writes the filled format to the engine's error log.
    static void LogErrorFormat(std::string_view _format, std::span<const LogValue> _args);
    // Writes the exception to the engine's exception log.
    static void LogException(std::exception_ptr _exception);
    static void LogException(const std::exception& _exception);
    static void LogAssertion(const LogValue& _message);
    static void LogAssertionFormat(std::string_view _format, std::span<const LogValue> _args);

    // Argument lists written out: P::LogErrorFormat("hero {0} has no skin {1}", id, skin).
    template <class... T>
    static void LogFormat(std::string_view _format, const T&... args) {
        const std::array<LogValue, sizeof...(T)> a{LogValue(args)...};
        LogFormat(_format, std::span<const LogValue>(a));
    }
    template <class... T>
    static void LogWarningFormat(std::string_view _format, const T&... args) {
        const std::array<LogValue, sizeof...(T)> a{LogValue(args)...};
        LogWarningFormat(_format, std::span<const LogValue>(a));
    }
    template <class... T>
    static void LogErrorFormat(std::string_view _format, const T&... args) {
        const std::array<LogValue, sizeof...(T)> a{LogValue(args)...};
        LogErrorFormat(_format, std::span<const LogValue>(a));
    }
    template <class... T>
    static void LogAssertionFormat(std::string_view _format, const T&... args) {
        const std::array<LogValue, sizeof...(T)> a{LogValue(args)...};
        LogAssertionFormat(_format, std::span<const LogValue>(a));
    }
};
