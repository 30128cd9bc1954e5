/*
 * Keeps downloaded scripts on disk and gives them back only when their bytes match a given digest.
 * LoadList reads the names cached for this application version and belongs before Load and Save,
 * since it replaces the recorded names. Load and Save both go through PathOf, which refuses rooted
 * paths and those with a ".." part; SaveList then stores the names for the next run. m_names holds
 * the order for the list file, while m_present answers lookups, and Record adds to them together.
 */
#include "script/lua_persistent.h"

#include <cstdint>
#include <exception>
#include <fstream>
#include <system_error>

#include "platform/base/debug_log.h"
#include "script/script_digests.h"

namespace fs = std::filesystem;

namespace {

// Nothing for anything but a readable regular file (a folder opens as a stream that throws on its
// first read).
std::optional<std::string> ReadAll(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        // In blocks, the first as large as the file was (plus one byte, to meet its end); a file
        // that grew meanwhile is read to its end all the same.
        const std::uintmax_t size = fs::file_size(file, ec);
        // The spare byte lets one read meet the end: a file of 10 bytes gets a buffer of 11, the
        // first read yields 10 and sets the end flag, so the loop stops without doubling. An empty
        // file gives an empty string, not a missing value.
        std::string bytes(ec ? std::size_t{4096} : static_cast<std::size_t>(size) + 1, '\0');
        std::size_t got = 0;
        while (in) {
            if (got == bytes.size()) bytes.resize(bytes.size() * 2);
            in.read(bytes.data() + got, static_cast<std::streamsize>(bytes.size() - got));
            got += static_cast<std::size_t>(in.gcount());
        }
        // A short last read also sets the fail flag, so only bad() tells a real read error from
        // the normal end.
        if (in.bad()) return std::nullopt;
        bytes.resize(got);
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool WriteAll(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors, such as a full disk, that buffered writes had
    // not yet met.
    return static_cast<bool>(out.flush());
}

}  // namespace

LuaPersistent::LuaPersistent(fs::path folder, std::string_view appVersion) : m_folder(std::move(folder)) {
    m_listName = "filelist_";
    for (char c : appVersion)
        m_listName.push_back(c == '.' ? '_' : c);
}

fs::path LuaPersistent::ListFile() const {
    return m_folder / m_listName;
}

namespace {

// A relative path of plain names ("Assets/Lua/a.lua.txt"): no root, no NUL, and every part a name
// other than "." and ".." (empty parts aside), at least one. Such a path is a file in the folder.
bool PlainRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    bool named = false;
    for (std::size_t begin = 0; begin <= path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string_view part = path.substr(begin, end - begin);
        if (part == "." || part == ".." || part.find('\0') != std::string_view::npos) return false;
        named = named || !part.empty();
        begin = end + 1;
    }
    return named;
}

}  // namespace

std::optional<fs::path> LuaPersistent::PathOf(std::string_view assetPath) const {
    // A plain path needs no further test. Others may still be valid, such as "./a.lua", which has
    // a "." part but stays in the folder, and go through the tests below.
    if (PlainRelative(assetPath)) return m_folder / fs::path(assetPath);
    // A NUL ends the name the system sees: "\0x" would be the folder itself.
    if (assetPath.empty() || assetPath.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path relative(assetPath);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    if (relative.lexically_normal() == ".") return std::nullopt;  // the folder, not a file in it
    // A ".." is refused wherever it stands, even in "a/../b", which would end inside the folder.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return m_folder / relative;
}

void LuaPersistent::Record(const std::string& assetPath) {
    // A name saved twice keeps its first place and is listed once.
    if (m_present.insert(assetPath).second) m_names.push_back(assetPath);
}

void LuaPersistent::LoadList(int entryCount) {
    const fs::path file = ListFile();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    m_names.clear();
    m_present.clear();
    m_hasNew = false;
    m_allPersistent = false;
    const auto bytes = ReadAll(file);
    const auto names = bytes ? DecodeList(*bytes) : std::nullopt;
    if (!names) {
        // A damaged list names nothing: every script is fetched again and the list rewritten.
        engine::Debug::LogError("script cache list unreadable: " + file.string());
        m_hasNew = true;
        return;
    }
    for (const auto& name : *names)
        Record(name);
    // The flag rests on the count alone and lets Load skip its name lookup; the file and digest
    // checks there still apply.
    m_allPersistent = static_cast<int>(names->size()) == entryCount;
}

std::optional<std::string> LuaPersistent::Load(std::string_view assetPath, std::string_view sha256) const {
    if (!m_allPersistent && !m_present.contains(std::string(assetPath))) return std::nullopt;
    const auto file = PathOf(assetPath);
    // Without a digest the bytes cannot be checked, so the script counts as not cached.
    if (!file || sha256.empty()) return std::nullopt;
    auto bytes = ReadAll(*file);
    if (!bytes) return std::nullopt;
    if (!ScriptBytesMatch(*bytes, sha256)) {
        engine::Debug::LogWarning("cached script differs from its digest, fetched again: " +
                                  std::string(assetPath));
        return std::nullopt;
    }
    return bytes;
}

bool LuaPersistent::Save(std::string_view assetPath, std::string_view bytes) {
    const auto file = PathOf(assetPath);
    if (!file) return false;
    // Set before the write, so even a failed save makes SaveList rewrite the list.
    m_hasNew = true;
    std::error_code ec;
    fs::remove(*file, ec);
    fs::create_directories(file->parent_path(), ec);
    if (!WriteAll(*file, bytes)) {
        fs::remove(*file, ec);
        return false;
    }
    Record(std::string(assetPath));
    return true;
}

void LuaPersistent::SaveList() {
    if (!m_hasNew) return;
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    const fs::path file = ListFile();
    fs::remove(file, ec);
    if (!WriteAll(file, EncodeList(m_names)))
        engine::Debug::LogError("script cache list not written: " + file.string());
}

void LuaPersistent::Clear() {
    std::error_code ec;
    fs::remove_all(m_folder, ec);
    m_names.clear();
    m_present.clear();
    m_hasNew = false;
    m_allPersistent = false;
}

std::string LuaPersistent::EncodeList(const std::vector<std::string>& names) {
    std::string out;
    const auto count = static_cast<std::uint32_t>(names.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
    for (const auto& name : names) {
        auto length = static_cast<std::uint32_t>(name.size());
        // Seven bits go out per byte, lowest first, and the high bit marks that more follow: 300
        // becomes AC 02, while lengths up to 127 take one byte.
        while (length >= 0x80) {
            out.push_back(static_cast<char>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        out.push_back(static_cast<char>(length));
        out += name;
    }
    return out;
}

std::optional<std::vector<std::string>> LuaPersistent::DecodeList(std::string_view bytes) {
    if (bytes.size() < 4) return std::nullopt;
    std::uint32_t count = 0;
    for (int i = 0; i < 4; ++i)
        count |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    if (count > 0x7FFFFFFFu) return std::nullopt;
    std::size_t at = 4;
    std::vector<std::string> names;
    // No space is reserved from count, so a false large count fails when the bytes run out instead
    // of forcing a huge allocation.
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0 to 28 allow five groups, enough for 32 bits; a sixth is refused. The 64-bit
            // length holds their 35 bits without overflow.
            if (at >= bytes.size() || shift > 28) return std::nullopt;
            const auto b = static_cast<unsigned char>(bytes[at++]);
            length |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > bytes.size() - at) return std::nullopt;
        names.emplace_back(bytes.substr(at, length));
        at += length;
    }
    return names;
}
