/*
 * Turns a binary version list into entries and back, and computes the checksums an entry carries.
 * Parse walks the bytes once through a bounds-checked cursor, tests each name with SafeName,
 * ClientOwnName and a set of names seen so far, and returns a list only when the last byte is used
 * up. Write lays the same fields out in the same order, so a field changed in one must change in
 * the other. Describe builds an entry from a file's bytes with HashCode and Sha256. Bad input is
 * reported by throwing VersionListError.
 */
#include "platform/resource/version_list.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace engine {

namespace {

// The span is borrowed, so the buffer must outlive the reader. Reads call Need before they move
// m_at, which keeps it within the span and the subtraction in Left from wrapping.
class VersionListReader {
public:
    explicit VersionListReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t At() const { return m_at; }
    std::size_t Left() const { return m_bytes.size() - m_at; }

    [[noreturn]] void Fail(const std::string& what) const {
        throw VersionListError("version list: " + what + " at byte " + std::to_string(m_at));
    }
    void Need(std::size_t n, const char* what) const {
        if (Left() < n) Fail(std::string("cut short in ") + what);
    }
    std::uint8_t U8(const char* what) {
        Need(1, what);
        return m_bytes[m_at++];
    }
    // Built by shifts, so neither host byte order nor alignment matters: bytes 01 02 00 00 give
    // 0x0201, which is 513.
    std::uint32_t U32(const char* what) {
        Need(4, what);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += 4;
        return v;
    }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
    std::string Text(std::size_t maxBytes, const char* what) {
        Need(2, what);
        const std::size_t n = m_bytes[m_at] | (static_cast<std::size_t>(m_bytes[m_at + 1]) << 8);
        // Tested before the cursor moves, so an overlong text is reported at its length prefix,
        // while a body cut short is reported just after the prefix.
        if (n > maxBytes) Fail(std::string(what) + " longer than " + std::to_string(maxBytes) + " bytes");
        m_at += 2;
        Need(n, what);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), n);
        m_at += n;
        return text;
    }
    void Bytes(std::uint8_t* out, std::size_t n, const char* what) {
        Need(n, what);
        std::memcpy(out, m_bytes.data() + m_at, n);
        m_at += n;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

void VersionListPut32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The length goes out low byte first: 300 bytes of text get the prefix 2C 01. maxBytes must stay
// below 65536, as the prefix has only two bytes.
void VersionListPutText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t maxBytes) {
    if (text.size() > maxBytes)
        throw VersionListError("version list: text longer than " + std::to_string(maxBytes));
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    out.insert(out.end(), text.begin(), text.end());
}

// The smallest entry: a one-byte name, no groups.
constexpr std::size_t kVersionListMinEntry = 2 + 1 + 1 + 1 + 16 + 32;

}  // namespace

bool VersionList::SafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Running on while start equals the size makes a trailing slash show up as an empty part: "a/"
    // yields "a" and then "", and is refused.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // "C:" and the like read as a drive on some hosts.
    if (name.size() >= 2 && name[1] == ':') return false;
    return true;
}

bool VersionList::ClientOwnName(std::string_view name) {
    const auto folds = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // Only text is folded, so the names compared against must be written in lower case.
    const auto startsWith = [&](std::string_view text, std::string_view lower) {
        if (text.size() < lower.size()) return false;
        for (std::size_t i = 0; i < lower.size(); ++i)
            if (folds(text[i]) != lower[i]) return false;
        return true;
    };
    // Without a slash the whole name is the first part, so a bare "cache" matches as "Cache/a.bin"
    // does. Folder names must match in full: "cache2/a.bin" is not taken.
    const std::size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    // Folders of the persistent data folder that other parts of the client write.
    for (std::string_view folder :
         {"rwdownload", "cache", "external", "download", "music", "luapersistent", "replay", "logs"})
        if (first.size() == folder.size() && startsWith(first, folder)) return true;
    // The file names below count only at the top level, and as prefixes: "settings.ini.tmp" is
    // taken, "ui/settings.ini" is not.
    if (slash != std::string_view::npos) return false;
    // Files beside them, with the names they are written aside under.
    for (std::string_view file : {"settings.ini", "playerprefs.db", "resource_version_", "gafrexversion",
                                  "gafrexreadwrite", "gafrexlistzip"})
        if (startsWith(name, file)) return true;
    return false;
}

VersionList VersionList::Parse(std::span<const std::uint8_t> bytes) {
    VersionListReader in(bytes);
    in.Need(3, "the signature");
    if (std::memcmp(bytes.data(), "GVL", 3) != 0) in.Fail("no \"GVL\" signature");
    // The signature was compared in place so that a mismatch is reported at byte 0; this read only
    // moves the cursor past it.
    std::uint8_t sig[3];
    in.Bytes(sig, 3, "the signature");
    const std::uint8_t format = in.U8("the format");
    if (format != kFormat) in.Fail("format " + std::to_string(format) + " carries no entries");
    VersionList list;
    list.internalResourceVersion = in.I32("the version");
    const std::uint32_t count = in.U32("the entry count");
    // Bounds the count before reserve, so a damaged count cannot ask for a huge allocation. The
    // smallest entry takes 53 bytes: with 100 bytes left, a count of 1 passes and 2 is refused.
    // Dividing avoids the overflow a multiplication could have.
    if (count > in.Left() / kVersionListMinEntry)
        in.Fail(std::to_string(count) + " entries cannot fit in " + std::to_string(in.Left()) + " bytes");
    list.entries.reserve(count);
    std::unordered_set<std::string> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        VersionListEntry e;
        const std::size_t nameAt = in.At();
        e.name = in.Text(kMaxNameBytes, "an entry name");
        if (!SafeName(e.name))
            throw VersionListError("version list: unsafe name \"" + e.name + "\" at byte " +
                                   std::to_string(nameAt));
        if (ClientOwnName(e.name))
            throw VersionListError("version list: \"" + e.name + "\" at byte " + std::to_string(nameAt) +
                                   " is a file of the client's own, not a resource");
        // Names are compared byte for byte, so two that differ only in letter case count as
        // different.
        if (!names.insert(e.name).second)
            throw VersionListError("version list: \"" + e.name + "\" listed twice at byte " +
                                   std::to_string(nameAt));
        const std::uint8_t groups = in.U8("a group count");
        for (std::uint8_t g = 0; g < groups; ++g) {
            std::string group = in.Text(255, "a group name");
            if (group.empty()) in.Fail("an empty group name");
            e.groups.push_back(std::move(group));
        }
        e.loadType = in.U8("a load type");
        e.length = in.I32("a length");
        e.hashCode = in.I32("a hash code");
        e.compressedLength = in.I32("a compressed length");
        e.compressedHashCode = in.I32("a compressed hash code");
        if (e.length < 0 || e.compressedLength < 0) in.Fail("a negative length in \"" + e.name + "\"");
        in.Bytes(e.sha256.data(), e.sha256.size(), "a SHA-256");
        list.entries.push_back(std::move(e));
    }
    if (in.Left() != 0) in.Fail(std::to_string(in.Left()) + " bytes after the last entry");
    return list;
}

// Of the name rules in Parse only SafeName is applied here; the caller must supply names that are
// unique and not the client's own for the result to be read back.
std::vector<std::uint8_t> VersionList::Write() const {
    std::vector<std::uint8_t> out{'G', 'V', 'L', kFormat};
    VersionListPut32(out, static_cast<std::uint32_t>(internalResourceVersion));
    VersionListPut32(out, static_cast<std::uint32_t>(entries.size()));
    for (const VersionListEntry& e : entries) {
        if (!SafeName(e.name)) throw VersionListError("version list: unsafe name \"" + e.name + "\"");
        VersionListPutText(out, e.name, kMaxNameBytes);
        // The count is stored in one byte, where 256 would become 0 and the group texts would be
        // read as other fields.
        if (e.groups.size() > 255) throw VersionListError("version list: more than 255 groups");
        out.push_back(static_cast<std::uint8_t>(e.groups.size()));
        for (const std::string& g : e.groups)
            VersionListPutText(out, g, 255);
        out.push_back(e.loadType);
        for (std::int32_t v : {e.length, e.hashCode, e.compressedLength, e.compressedHashCode})
            VersionListPut32(out, static_cast<std::uint32_t>(v));
        out.insert(out.end(), e.sha256.begin(), e.sha256.end());
    }
    return out;
}

// The pointer aims into entries, so it holds only until that vector changes or the list goes.
const VersionListEntry* VersionList::Find(std::string_view name) const {
    for (const VersionListEntry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

std::int32_t VersionList::HashCode(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t at = 0;
    while (at < bytes.size()) {
        // zlib takes the length as a uInt, so longer input goes through in pieces, each continuing
        // from the last value. Empty input gives 0.
        const auto n =
            static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, bytes.data() + at, n);
        at += n;
    }
    // The bit pattern is kept, so a CRC of 0xFFFFFFFF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

std::array<std::uint8_t, 32> VersionList::Sha256(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 32> out{};
    unsigned int written = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &written, EVP_sha256(), nullptr) != 1 ||
        written != 32)
        throw VersionListError("SHA-256 failed");
    return out;
}

VersionListEntry VersionList::Describe(std::string name, std::vector<std::string> groups,
                                       std::span<const std::uint8_t> bytes) {
    // length is an int32, so the size is tested before the cast. The test must also precede the
    // move of name, which its message uses.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw VersionListError("version list: " + name + " is larger than 2 GiB");
    VersionListEntry e;
    e.name = std::move(name);
    e.groups = std::move(groups);
    e.length = static_cast<std::int32_t>(bytes.size());
    e.hashCode = HashCode(bytes);
    e.compressedLength = e.length;
    e.compressedHashCode = e.hashCode;
    e.sha256 = Sha256(bytes);
    return e;
}

}  // namespace engine
