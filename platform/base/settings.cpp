/*
 * Looks up string settings in two tables: values set in code first, then those parsed from the
 * settings file. One mutex guards both tables and the record of which file was loaded, and lookups
 * load the file lazily under it. Parsing problems are collected as text while the lock is held and
 * logged after it is released, so any code that loads the file has to keep that order.
 */
#include "platform/base/settings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"

namespace engine {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct SettingsState {
    std::mutex mutex;
    Table overrides;
    Table file;
    bool loaded = false;
    std::filesystem::path loadedFrom;
};

SettingsState& Store() {
    static SettingsState state;
    return state;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Never logs a value: the file holds keys and salts. Complaints are handed back, to be written once
// the settings lock is released (a log facade may read its own settings).
Table ParseFile(const std::filesystem::path& path, std::vector<std::string>& complaints) {
    Table table;
    std::error_code ec;
    // The error_code overload reports failure without throwing; a path that cannot be examined
    // counts as absent too.
    if (!std::filesystem::exists(path, ec)) return table;  // no file: no settings, nothing to say
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        complaints.push_back("cannot read settings file " + path.string());
        return table;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view view = line;
        // A UTF-8 byte order mark would otherwise become part of the first line's key.
        if (number == 1 && view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
        view = Trim(view);
        if (view.empty() || view.front() == '#') continue;
        const auto eq = view.find('=');
        const std::string_view key =
            eq == std::string_view::npos ? std::string_view{} : Trim(view.substr(0, eq));
        if (key.empty()) {
            complaints.push_back(path.string() + ":" + std::to_string(number) +
                                 ": not a key=value line, ignored");
            continue;
        }
        // The split is at the first '=', so "a = b=c" stores "b=c" under "a"; a repeated key keeps
        // its last value, and "a=" stores an empty string. eq is a real position here, since a
        // line without '=' got an empty key and was skipped.
        table.insert_or_assign(std::string(key), std::string(Trim(view.substr(eq + 1))));
    }
    return table;
}

std::filesystem::path CurrentFilePath() {
    if (const char* env = std::getenv("RW_SETTINGS"); env != nullptr && *env != '\0') return env;
    return std::filesystem::path(Application::PersistentDataPath()) / "settings.ini";
}

// Caller holds the state's mutex.
void EnsureLoaded(SettingsState& state, std::vector<std::string>& complaints) {
    auto path = CurrentFilePath();
    if (state.loaded && path == state.loadedFrom) return;
    state.file = ParseFile(path, complaints);
    state.loadedFrom = std::move(path);
    // Set even when the file was missing or unreadable, so it is not tried again until the path
    // changes or Reload() is called.
    state.loaded = true;
}

void Report(const std::vector<std::string>& complaints) {
    for (const auto& text : complaints)
        LogSink::Write(LogLevel::Warning, "Settings", text);
}

}  // namespace

std::optional<std::string> Settings::Find(std::string_view key) {
    auto& state = Store();
    std::vector<std::string> complaints;
    std::optional<std::string> found;
    {
        std::lock_guard lock(state.mutex);
        // An override answers before the file is considered, so such a lookup neither loads the
        // file nor produces complaints.
        if (auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
        EnsureLoaded(state, complaints);
        if (auto it = state.file.find(key); it != state.file.end()) found = it->second;
    }
    Report(complaints);
    return found;
}

std::string Settings::Get(std::string_view key, std::string_view defaultValue) {
    auto value = Find(key);
    // A key present with an empty value returns that empty string, not the default.
    return value ? std::move(*value) : std::string(defaultValue);
}

bool Settings::Has(std::string_view key) {
    return Find(key).has_value();
}

void Settings::Set(std::string_view key, std::string_view value) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.overrides.insert_or_assign(std::string(key), std::string(value));
}

void Settings::Unset(std::string_view key) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    if (auto it = state.overrides.find(key); it != state.overrides.end()) state.overrides.erase(it);
}

void Settings::ClearOverrides() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.overrides.clear();
}

void Settings::Reload() {
    auto& state = Store();
    std::vector<std::string> complaints;
    {
        std::lock_guard lock(state.mutex);
        // Clearing the flag forces a new parse even when the path is unchanged; overrides stay as
        // they are.
        state.loaded = false;
        EnsureLoaded(state, complaints);
    }
    Report(complaints);
}

std::filesystem::path Settings::FilePath() {
    return CurrentFilePath();
}

std::optional<std::string> Settings::FindOverride(std::string_view key) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    if (auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
    return std::nullopt;
}

// Saves the override alone, not the effective value: a file value saved here would come back as an
// override and hide later changes to the file. The save happens in the initialiser list, before
// Set replaces it. Nested scopes on one key must end in reverse order to restore correctly.
ScopedSetting::ScopedSetting(std::string_view key, std::string_view value)
    : m_key(key), m_previousOverride(Settings::FindOverride(key)) {
    Settings::Set(key, value);
}

ScopedSetting::~ScopedSetting() {
    if (m_previousOverride) {
        Settings::Set(m_key, *m_previousOverride);
    } else {
        // There was no override before, so removing this one lets the file's value, if any, show
        // again.
        Settings::Unset(m_key);
    }
}

}  // namespace engine
