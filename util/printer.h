#pragma once
// A switchable printer that lives on a component. Its warnings and errors print only while a
// printer component is registered (Init), still exists, and its switch is on; the plain and
// coloured prints never print.

#include <array>
#include <span>
#include <string_view>

#include "platform/core/ref.h"
#include "util/abs_com_mono.h"
#include "util/log_value.h"

class Printer : public AbsComMono {
public:
    // True only while a registered printer exists and its switch is on.
    static bool AllowPrint();
    // Stored in the registered printer's switch; dropped when there is none.
    static void SetAllowPrint(bool value);

    // Registers this component as the printer, replacing an earlier one.
    void Init();

    static void Log(const LogValue& info);
    static void LogFormat(std::string_view format, std::span<const LogValue> args);
    static void LogWarning(const LogValue& info);
    static void LogWarningFormat(std::string_view format, std::span<const LogValue> args);
    // Handed to P::LogError.
    static void LogError(const LogValue& info);
    // Written to the engine's error log directly.
    static void LogErrorFormat(std::string_view format, std::span<const LogValue> args);

    static void Print(std::span<const LogValue> args);
    static void PrintYellow(std::span<const LogValue> args);
    static void PrintPurple(std::span<const LogValue> args);
    static void PrintRed(std::span<const LogValue> args);
    static void PrintOrange(std::span<const LogValue> args);
    static void PrintGreen(std::span<const LogValue> args);
    static void PrintBlue(std::span<const LogValue> args);
    static void PrintWhite(std::span<const LogValue> args);

    template <class... T>
    static void LogWarningFormat(std::string_view format, const T&... args) {
        const std::array<LogValue, sizeof...(T)> a{LogValue(args)...};
        LogWarningFormat(format, std::span<const LogValue>(a));
    }
    template <class... T>
    static void LogErrorFormat(std::string_view format, const T&... args) {
        const std::array<LogValue, sizeof...(T)> a{LogValue(args)...};
        LogErrorFormat(format, std::span<const LogValue>(a));
    }

    static inline engine::Ref<Printer> m_instance;  // the registered printer; none at start
    bool m_allowPrint = true;

private:
    static void PrintColor(std::string_view color, std::span<const LogValue> args);
};
