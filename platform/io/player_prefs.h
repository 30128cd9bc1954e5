#pragma once
// Preferences stored between runs: typed values by key in "playerprefs.db" (SQLite) in the
// persistent data path. Each Set is committed at once, so a crash of the process never loses a set
// value; Save() also checkpoints the journal into the database file so it outlives a power cut.
//
// A store that cannot be opened or read is reported once, set aside beside it as
// "playerprefs.db.corrupt-<n>" (never deleted) and replaced by a fresh one. When even that fails,
// the values live in memory for the rest of the run. Reading a key as another type than it was set
// with gives the default. A run that wants no file at all (a headless battle) keeps its values in
// memory from the start with SetMemoryOnly(true). Thread-safe.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Closes the store; the next call opens it again (tests, and before fork()). A store kept in
    // memory is forgotten.
    static void Close();
    // On: the values live in memory only, starting empty, and no file is read or written until it
    // is turned off again (the file store opens then). Either way the current store is closed.
    static void SetMemoryOnly(bool memoryOnly);
    static bool IsMemoryOnly();
    // "<persistent data path>/playerprefs.db"; the store follows that path when it changes.
    static std::filesystem::path StorePath();
};

}  // namespace engine
