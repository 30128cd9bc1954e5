/*
 * Turns a script list into digests stored under each script's path, and later checks loaded bytes
 * against such a digest. Splitting fixes the spelling of the path that serves both for reading the
 * script and as the digest's key.
 */
#include "script/script_digests.h"

#include <functional>
#include <unordered_map>

#include "util/crypto_primitives.h"

std::vector<std::string> SplitScriptList(std::string_view text) {
    std::vector<std::string> entries;
    // The text after the last CRLF is an entry too: "a\r\n" gives "a" and "", and an empty text
    // gives one empty entry.
    for (std::size_t begin = 0;;) {
        const auto end = text.find("\r\n", begin);
        std::string entry(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        for (char& c : entry)
            if (c == '\\') c = '/';
        entries.push_back(std::move(entry));
        if (end == std::string_view::npos) break;
        begin = end + 2;
    }
    return entries;
}

void AddScriptDigests(engine::ResourceList& list, const std::filesystem::path& root,
                      std::string_view scriptListText) {
    for (const auto& entry : SplitScriptList(scriptListText)) {
        if (entry.empty()) continue;
        const auto bytes = list.ReadAsset(root, entry);
        list.SetSha256(entry, Rw::Crypto::ToHex(Rw::Crypto::Sha256(bytes), false));
    }
}

namespace {

// Together with equal_to<>, lets find take the string_view without building a string.
struct DigestTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

}  // namespace

bool ScriptBytesMatch(std::string_view bytes, std::string_view expected) {
    thread_local std::unordered_map<std::string, std::string, DigestTextHash, std::equal_to<>> verified;
    if (const auto it = verified.find(expected); it != verified.end() && it->second == bytes) return true;
    // Only bytes that pass are stored below, so a later match with the kept copy stands for a full
    // hash check.
    if (!Rw::Crypto::Sha256Matches(Rw::Crypto::BytesOf(bytes), expected)) return false;
    verified.insert_or_assign(std::string(expected), std::string(bytes));
    return true;
}
