/*
 * Answers URLs from a disk cache, or downloads them and keeps the body for next time.
 * SetAssetDirectory has to come first: it fixes the folder and loads the index, and until a folder
 * is set requests are answered with null. RequestSource answers a listed URL inside the call and
 * queues others in list_to_down, which Update polls; a good body is written, listed, put in the
 * saved index and read back through LoadLocal. hash_map keeps the order and m_owner the URL behind
 * each hash, and the two change together.
 */
#include "boot/update/resource_cache.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>

#include "foundation/base/debug.h"
#include "foundation/base/file_ex.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "util/p.h"
#include "util/unicode_text.h"

namespace fs = std::filesystem;

namespace {

// The UTF-16 code units of a UTF-8 text (ill-formed bytes read as U+FFFD, as the runtime does).
template <class Visit>
void CacheUtf16Units(std::string_view text, Visit&& visit) {
    // Made valid first, so the decoding below can trust each lead byte to give the length of its
    // sequence.
    const std::string valid = UnicodeText::ToValidUtf8(text);
    const auto* p = reinterpret_cast<const unsigned char*>(valid.data());
    const auto* end = p + valid.size();
    while (p < end) {
        char32_t c = *p;
        int extra = 0;
        if (c >= 0xF0) {
            c &= 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            c &= 0x1F;
            extra = 1;
        }
        ++p;
        for (int i = 0; i < extra && p < end; ++i, ++p)
            c = (c << 6) | (*p & 0x3F);
        // Units above the 16-bit range go out as a surrogate pair, high half first: U+1F600 less
        // 0x10000 is 0xF600, which gives 0xD83D and then 0xDE00. Each half is a unit of its own,
        // so a pair moves UrlHash through both lanes.
        if (c >= 0x10000) {
            c -= 0x10000;
            if (!visit(static_cast<char16_t>(0xD800 + (c >> 10)))) return;
            if (!visit(static_cast<char16_t>(0xDC00 + (c & 0x3FF)))) return;
        } else if (!visit(static_cast<char16_t>(c))) {
            return;
        }
    }
}

// False when the file cannot be opened, and bytes is then left as it was. An empty file is a
// success with no bytes.
bool CacheReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The text is made only when the tag is on.
template <class Text>
void CacheLog(Text&& text) {
    Rw::Tool::Debug::Log(Rw::Tool::Debug::TextFunc(text), ResourceCache::kDebugTag);
}

}  // namespace

// The download lists are left out and start empty: a DataDown owns its request through a
// unique_ptr, which cannot be copied.
ResourceCache::ResourceCache(const ResourceCache& other)
    : engine::MonoBehaviour(other),
      dir(other.dir),
      file_config(other.file_config),
      hash_map(other.hash_map),
      m_owner(other.m_owner) {}

std::string ResourceCache::AssetbundleLocalWriteURL() {
    return engine::Application::PersistentDataPath() + "/" + "cache" + "/";
}

// h1 takes the even code units and h2 the odd ones (h = h * 33 ^ unit, both from 5381); the walk
// stops at the end or at a unit of 0; the name is h1 + h2 * 1566083941, wrapping in 32 bits.
std::int32_t ResourceCache::UrlHash(std::string_view url) {
    // For "a" only h1 moves: 5381 * 33 ^ 97 = 177604, h2 stays 5381, and the result is 372029373.
    // The arithmetic is unsigned because it is meant to wrap; the cast at the end may make the
    // name negative, so file names and index lines can start with a minus sign.
    std::uint32_t h1 = 5381, h2 = 5381;
    bool odd = false;
    CacheUtf16Units(url, [&](char16_t unit) {
        if (unit == 0) return false;
        if (odd)
            h2 = (h2 * 33u) ^ unit;
        else
            h1 = (h1 * 33u) ^ unit;
        odd = !odd;
        return true;
    });
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::vector<ResourceCache::IndexEntry> ResourceCache::ParseIndex(std::string_view text) {
    std::vector<IndexEntry> entries;
    std::unordered_set<std::int32_t> seen;
    std::size_t start = 0;
    // The test is <= so that a last line without a line break is still read; after it start is
    // size + 1 and the loop ends. A text that ends in a line break gives one more, empty line,
    // which has no space and is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto space = line.find(' ');
        if (space == std::string_view::npos || space + 1 >= line.size()) continue;
        IndexEntry entry;
        // The number must fill everything before the first space: "12x url" stops at the x and is
        // skipped, and so is a line that starts with a space. Later spaces belong to the URL.
        const auto [at, error] = std::from_chars(line.data(), line.data() + space, entry.hash);
        if (error != std::errc() || at != line.data() + space) continue;
        entry.url = std::string(line.substr(space + 1));
        // Tested before the hash goes into the set, so a damaged line cannot shut out a good one
        // that follows with the same hash.
        if (UrlHash(entry.url) != entry.hash) continue;
        // A repeated hash keeps its first line; the set keeps a long index linear.
        if (!seen.insert(entry.hash).second) continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ResourceCache::WriteIndex(const std::vector<IndexEntry>& entries) {
    std::string text;
    for (const IndexEntry& e : entries) {
        if (!text.empty()) text += '\n';
        text += std::to_string(e.hash);
        text += ' ';
        text += e.url;
    }
    return text;
}

// A download without a request never counts as over.
bool ResourceCache::DataDown::IsOver() const {
    return www && www->IsDone();
}

bool ResourceCache::DataDown::IsDownLoadSucess() const {
    return IsOver() && !www->IsNetworkError() && !www->IsHttpError() && www->ResponseCode() >= 200 &&
           www->ResponseCode() < 300;
}

bool ResourceCache::DataDown::WriteFile(const std::string& dir) const {
    // Must build the same name as FileOf, since the body is later looked up through that one. www
    // is used unchecked, so the download has to be over.
    const std::string path = dir + "/" + std::to_string(UrlHash(url));
    const auto& body = www->DownloadedBytes();
    try {
        Rw::Tool::FileEX::WriteAllText(
            path, std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    } catch (const std::exception& e) {
        P::LogError("ResourceCache: cannot write " + path + ": " + e.what());
        return false;
    }
    CacheLog([&] { return "Write File:" + path + "   data.size:" + std::to_string(body.size()); });
    return true;
}

void ResourceCache::SetAssetDirectory(const std::string& name) {
    RW_PATCH(ResourceCache, SetAssetDirectory, name);
    // Everything is reset before the name is checked, so a refused name leaves dir empty, which
    // the other methods take as no cache. Downloads in flight are not dropped; Poll stores them in
    // whatever folder is set when they end.
    hash_map.clear();
    m_owner.clear();
    dir.clear();
    file_config.clear();
    fs::path folder;
    try {
        folder = Rw::Tool::FileEX::PathIn(AssetbundleLocalWriteURL(), name);
    } catch (const std::exception& e) {
        P::LogError(std::string("ResourceCache: the cache folder is refused: ") + e.what());
        return;
    }
    dir = AssetbundleLocalWriteURL() + name;
    file_config = dir + "/" + "config";
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error) P::LogError("ResourceCache: cannot create " + dir + ": " + error.message());
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (!fs::exists(file_config, error) || !CacheReadFile(file_config, bytes)) return;
    const auto entries =
        ParseIndex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::size_t dropped = 0;
    for (const IndexEntry& e : entries) {
        // Only files that are really there are listed, so a body deleted between runs is
        // downloaded again instead of failing when it is read.
        if (!fs::is_regular_file(FileOf(e.hash), error)) {
            ++dropped;
            continue;
        }
        hash_map.push_back(e.hash);
        m_owner.emplace(e.hash, e.url);
    }
    // The index is rewritten only for missing files. Lines that ParseIndex skipped stay in the
    // file until the next save.
    if (dropped > 0) SaveToConfig();
}

std::string ResourceCache::FileOf(std::int32_t hash) const {
    return dir + "/" + std::to_string(hash);
}

// Looks at the index alone and does not touch the disk, so a path may come back for a file deleted
// since loading; RequestSource and LoadLocal deal with that when they read. The URL is compared as
// well as its hash, because two URLs can share one.
std::string ResourceCache::CachedFile(const std::string& url) const {
    if (dir.empty()) return {};
    const auto it = m_owner.find(UrlHash(url));
    return it != m_owner.end() && it->second == url ? FileOf(it->first) : std::string();
}

bool ResourceCache::IsExsitSource(const std::string& url) const {
    RW_PATCH(ResourceCache, IsExsitSource, url);
    return !CachedFile(url).empty();
}

std::string ResourceCache::GetFilePath(const std::string& url) const {
    RW_PATCH(ResourceCache, GetFilePath, url);
    return CachedFile(url);
}

void ResourceCache::RequestSource(const std::string& url, OnRequestOver over) {
    RW_PATCH(ResourceCache, RequestSource, url, over);
    const bool cached = IsExsitSource(url);
    CacheLog([&] { return "RequestSource:" + url + "  " + (cached ? "True" : "False"); });
    if (dir.empty()) {
        P::LogError("ResourceCache: no cache folder is set; " + url + " is not fetched");
        Answer(over, nullptr, url);
        return;
    }
    if (cached) {
        std::vector<std::uint8_t> bytes;
        // The bytes live only for the length of the call, so a receiver that needs them later has
        // to copy them.
        const std::string path = CachedFile(url);
        if (CacheReadFile(path, bytes)) {
            CacheLog([&] { return "Load Local:" + path + "  " + std::to_string(bytes.size()); });
            Answer(over, &bytes, url);
            return;
        }
        // Gone from outside the cache: forgotten and fetched again.
        P::LogError("ResourceCache: " + path + " cannot be read; fetched again");
        Forget(UrlHash(url));
        SaveToConfig();
    }
    // Requests for the same URL are not merged: two made before the first is over are two
    // downloads, each with its own answer.
    DataDown down;
    down.url = url;
    down.www = engine::WebRequest::Get(url);
    down.over = std::move(over);
    down.www->SendWebRequest();
    list_to_down.push_back(std::move(down));
}

void ResourceCache::LoadLocal(const std::string& url, const OnRequestOver& over) {
    RW_PATCH(ResourceCache, LoadLocal, url, over);
    const std::string path = CachedFile(url);
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !CacheReadFile(path, bytes)) {
        P::LogError("ResourceCache: " + (path.empty() ? url + " is not cached" : path + " cannot be read"));
        if (!path.empty()) {
            Forget(UrlHash(url));
            SaveToConfig();
        }
        Answer(over, nullptr, url);
        return;
    }
    CacheLog([&] { return "Load Local:" + path + "  " + std::to_string(bytes.size()); });
    Answer(over, &bytes, url);
}

// Does nothing for a URL that is not cached. The entry is forgotten even when the file cannot be
// removed; the leftover is then unlisted and is overwritten by the next download of that URL.
void ResourceCache::DeleteLocal(const std::string& url) {
    RW_PATCH(ResourceCache, DeleteLocal, url);
    const std::string path = CachedFile(url);
    CacheLog([&] { return "DeleteLocal:" + url + "  " + (path.empty() ? "False" : "True"); });
    if (path.empty()) return;
    std::error_code error;
    fs::remove(path, error);
    Forget(UrlHash(url));
    SaveToConfig();
}

// dir stays set, so the cache can be used again at once. The index file goes with the folder and
// comes back with the next save.
void ResourceCache::Clear() {
    RW_PATCH(ResourceCache, Clear);
    hash_map.clear();
    m_owner.clear();
    if (dir.empty()) return;
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    if (error) P::LogError("ResourceCache: cannot make " + dir + " again: " + error.message());
}

bool ResourceCache::SaveToConfig() {
    RW_PATCH(ResourceCache, SaveToConfig);
    if (dir.empty()) return false;
    std::vector<IndexEntry> entries;
    entries.reserve(hash_map.size());
    // Relies on each hash in hash_map having an owner: at throws otherwise, and this loop is
    // outside the try.
    for (std::int32_t hash : hash_map)
        entries.push_back({hash, m_owner.at(hash)});
    try {
        Rw::Tool::FileEX::WriteAllText(file_config, WriteIndex(entries));
    } catch (const std::exception& e) {
        P::LogError("ResourceCache: cannot write the index " + file_config + ": " + e.what());
        return false;
    }
    return true;
}

// Changes memory only; the callers follow it with SaveToConfig.
void ResourceCache::Forget(std::int32_t hash) {
    hash_map.erase(std::remove(hash_map.begin(), hash_map.end(), hash), hash_map.end());
    m_owner.erase(hash);
}

void ResourceCache::Start() {
    RW_PATCH(ResourceCache, Start);
    // The two lists exist from construction: a request made before the first frame is kept.
}

void ResourceCache::Update() {
    RW_PATCH(ResourceCache, Update);
    Poll(list_to_down);
    Poll(list_to_load);
}

void ResourceCache::Poll(std::vector<DataDown>& list) {
    // From the last to the first; an answer may queue new downloads at the end.
    for (std::size_t i = list.size(); i-- > 0;) {
        // The size is tested again because an answer given in this loop may have changed the list.
        // With three entries, if the one at 2 ends and its answer queues another, that one lands
        // at 2 and waits for the next Update while the loop goes on to 1.
        if (i >= list.size() || !list[i].IsOver()) continue;
        // Moved out and erased before any answer runs: an answer may call RequestSource, whose
        // push_back can move the elements and would leave a reference into the list dangling.
        DataDown down = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        CacheLog([] { return std::string("On WWW Over"); });
        if (!down.IsDownLoadSucess()) {
            P::LogError("ResourceCache: " + down.url + ": " +
                        (down.www->Error().empty() ? "HTTP status " + std::to_string(down.www->ResponseCode())
                                                   : down.www->Error()));
            Answer(down.over, nullptr, down.url);
            continue;
        }
        const std::int32_t hash = UrlHash(down.url);
        const auto owner = m_owner.find(hash);
        const bool taken = owner != m_owner.end() && owner->second != down.url;
        // A URL whose hash another one holds is answered with what came, and not kept.
        if (taken || dir.empty() || down.url.find_first_of("\r\n") != std::string::npos ||
            !down.WriteFile(dir)) {
            Answer(down.over, &down.www->DownloadedBytes(), down.url);
            continue;
        }
        // A URL already listed, as after a second download of it, has its file rewritten but is
        // not listed twice.
        if (owner == m_owner.end()) {
            hash_map.push_back(hash);
            m_owner.emplace(hash, down.url);
        }
        // The body is on disk before the index names it, and LoadLocal comes last because it finds
        // the file through m_owner.
        SaveToConfig();
        LoadLocal(down.url, down.over);
    }
}

// An exception stops here, so a failing receiver does not keep Poll from the remaining downloads.
void ResourceCache::Answer(const OnRequestOver& over, const std::vector<std::uint8_t>* bytes,
                           const std::string& url) {
    if (!over) return;
    try {
        over(bytes);
    } catch (const std::exception& e) {
        P::LogError("ResourceCache: the answer to " + url + " failed: " + e.what());
    }
}
