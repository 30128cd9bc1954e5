#pragma once
// The persistent script cache: one file per script under "<persistent>/LuaPersistent/" and one list
// file per application version ("filelist_" + version with "." as "_"): an int32 count, then each
// name as a 7-bit-group length and its UTF-8 bytes. Paths come from downloaded lists, so a cache
// path must stay inside the folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class LuaPersistent {
public:
    LuaPersistent(std::filesystem::path folder, std::string_view appVersion);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path ListFile() const;

    // Reads the list of this version (absent: nothing changes); all_persistent when it names as
    // many scripts as the script list has entries.
    void LoadList(int entryCount);
    // The cached bytes of a script named by the list whose SHA-256 is the given hexadecimal digest,
    // or nothing: for a path outside the folder, a missing or unreadable file, no digest, or bytes
    // that differ from it (the caller fetches the script again).
    std::optional<std::string> Load(std::string_view assetPath, std::string_view sha256) const;
    // Stores the bytes and records the path; false for a path outside the folder or a failed write.
    bool Save(std::string_view assetPath, std::string_view bytes);
    // Rewrites the list only when a script was saved since it was read.
    void SaveList();
    // Deletes the whole cache folder.
    void Clear();

    const std::vector<std::string>& Names() const { return m_names; }
    bool HasNew() const { return m_hasNew; }
    bool AllPersistent() const { return m_allPersistent; }

    // The list file's bytes for these names, and the names read back from such bytes (nothing when
    // the bytes are cut short).
    static std::string EncodeList(const std::vector<std::string>& names);
    static std::optional<std::vector<std::string>> DecodeList(std::string_view bytes);
    // The file of a cached script, or nothing for an empty, absolute or ".." path.
    std::optional<std::filesystem::path> PathOf(std::string_view assetPath) const;

private:
    void Record(const std::string& assetPath);

    std::filesystem::path m_folder;
    std::string m_listName;
    std::vector<std::string> m_names;  // in the order first recorded
    std::unordered_set<std::string> m_present;
    bool m_hasNew = false;
    bool m_allPersistent = false;
};
