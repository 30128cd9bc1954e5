#pragma once
// Named string settings of the installation: read from a settings file ("key=value" lines, "#"
// comment lines), with values set in code (tests, start-up) taking precedence. Secrets live here,
// so nothing in this file ever logs a value, only keys and line numbers.
//
// The file is $RW_SETTINGS when set, otherwise "<persistent data path>/settings.ini". It is read on
// first use and again whenever that path changes or Reload() is called. Thread-safe.

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/debug_log.h"

namespace engine {

class Settings {
public:
    static std::string Get(std::string_view key, std::string_view defaultValue = {});
    static std::optional<std::string> Find(std::string_view key);
    static bool Has(std::string_view key);

    // Overrides in code: they win over the file until removed.
    static void Set(std::string_view key, std::string_view value);
    static void Unset(std::string_view key);
    static void ClearOverrides();

    static void Reload();
    static std::filesystem::path FilePath();

private:
    friend class ScopedSetting;
    static std::optional<std::string> FindOverride(std::string_view key);
};

// A setting that must be a positive number: `fallback` when it is missing, and with a warning
// naming the key when it does not read as one.
template <class T>
T PositiveNumberSetting(std::string_view key, T fallback) {
    const auto text = Settings::Find(key);
    if (!text) return fallback;
    T value{};
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end || !(value > T{})) {
        Debug::LogWarning(fmt::format("setting '{}' is not a positive number; using {}", key, fallback));
        return fallback;
    }
    return value;
}

// Sets a setting for the scope it lives in and restores what was there before (tests).
class ScopedSetting {
public:
    ScopedSetting(std::string_view key, std::string_view value);
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string m_key;
    std::optional<std::string> m_previousOverride;
};

}  // namespace engine
