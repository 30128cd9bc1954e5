// The URL cache: the file-name hash against a python3 oracle of its formula, the index bytes, and
// requests against the demo server (cached answers inside the call, collisions kept apart, lost
// files fetched again, bad index lines skipped).
#include "boot/update/resource_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "boot/procedures/tests/boot_fixture.h"
#include "foundation/base/debug.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Tests the URL cache from the bottom up: the hash, the index text, then whole requests with
// persistent data pointed at a scratch folder. A body is stored under cache/web in a file named by
// its URL's hash, and the "config" file beside it lists each hash with its URL. The tests read
// these files directly as raw bytes, where a missing file reads as empty text. A second cache made
// over the same folder plays the next run, which knows only what the first one left on disk.
std::string CacheTestRead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Values from tools' formula in python3: UTF-16 code units, h1 over the even ones and h2 over the
// odd ones (h * 33 ^ unit from 5381), stopping at a unit of 0, h1 + h2 * 1566083941 in int32.
TEST(ResourceCacheHashTest, TheFileNameHashMatchesItsOracle) {
    // An empty URL leaves both halves at 5381: 5381 * 1566083941 wraps to 371851769, and adding
    // 5381 gives 371857150. For "a" the even half becomes 5381 * 33 ^ 97 = 177604 while the odd
    // half stays, so the hash is 371851769 + 177604 = 372029373.
    struct Case {
        // A std::string, not a char pointer, so that the case with a NUL inside keeps its full
        // length of 3. Its hash must still equal that of "a".
        std::string url;
        std::int32_t hash;
    } cases[] = {
        {"", 371857150},
        {"a", 372029373},
        {"ab", 1093630535},
        {"abc", 1099313834},
        {"http://x/y.png", -793418149},
        {"http://x/\xE5\x9B\xBE.png", 191134878},  // 图: one unit
        {"\xF0\x9F\x98\x80", 1126268081},          // U+1F600: a surrogate pair
        {std::string("a\0b", 3), 372029373},       // stops at the NUL
        {"/c/88025.png", 1610323019},              // an oracle-found pair that collides
        {"/c/165696.png", 1610323019},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceCache::UrlHash(c.url), c.hash) << c.url;
}

TEST(ResourceCacheIndexTest, TheIndexKeepsEachHashWithItsUrl) {
    EXPECT_EQ(ResourceCache::WriteIndex({}), "");
    const std::vector<ResourceCache::IndexEntry> entries{
        {ResourceCache::UrlHash("http://x/y.png"), "http://x/y.png"}, {ResourceCache::UrlHash("a b"), "a b"}};
    const std::string text = ResourceCache::WriteIndex(entries);
    // Only the first space separates hash and URL, so "a b" survives with its own space. Lines are
    // joined by a newline, with none after the last.
    EXPECT_EQ(text, "-793418149 http://x/y.png\n" + std::to_string(ResourceCache::UrlHash("a b")) + " a b");
    const auto back = ResourceCache::ParseIndex(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].url, "a b");
    EXPECT_TRUE(ResourceCache::ParseIndex("").empty());

    // Lines that do not read are skipped; the others stay, in order.
    const std::string mixed =
        "-793418149 http://x/y.png\r\n"
        "\n"
        "371857150\n"                   // the hash alone: whose it is is not known
        "12x http://x/y.png\n"          // not a number
        "99999999999 http://x/y.png\n"  // beyond int32
        "5 http://x/y.png\n"            // not this URL's hash
        "-793418149 http://x/y.png\n"   // the same hash again
        "372029373 a";
    const auto read = ResourceCache::ParseIndex(mixed);
    // Two of the eight lines stay. The first loses its \r, and the last reads without a closing
    // newline. Of two lines with the same hash the earlier one is kept, so a hash has one entry at
    // most.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].hash, -793418149);
    EXPECT_EQ(read[0].url, "http://x/y.png");
    EXPECT_EQ(read[1].url, "a");
}

// Gives each test a fresh persistent folder, a demo server that counts its requests, and one cache
// made over both. Tests call Make again when they need a cache that starts from the index on disk.
class ResourceCacheTest : public boot_test::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Must come before Make, whose cache takes its folder from this path and reads back an
        // index already there.
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        cache = Make();
    }
    void TearDown() override {
        BootTest::TearDown();
        // The path is process-wide and names this fixture's scratch folder, so it is not left for
        // the tests that follow.
        engine::Application::SetPersistentDataPath("");
    }
    // Earlier caches stay alive beside the new one, each with its own hash_map in memory, though
    // they share the folder. The component belongs to its game object, not to the fixture.
    ResourceCache* Make() {
        auto* made = engine::GameObject::Create("ResourceCache")->AddComponent<ResourceCache>();
        made->SetAssetDirectory("web");
        return made;
    }
    // The answer of one request, run to its end.
    std::optional<std::string> Request(ResourceCache& c, const std::string& url) {
        bool answered = false;
        std::optional<std::string> body;
        c.RequestSource(url, [&](const std::vector<std::uint8_t>* bytes) {
            answered = true;
            // A null pointer means there is no body. It stays nullopt here, which keeps a failed
            // request apart from an empty body.
            if (bytes) body = std::string(bytes->begin(), bytes->end());
        });
        EXPECT_TRUE(RunUntil([&] { return answered; })) << url;
        return body;
    }
    fs::path Folder() const { return persistent.Path() / "cache" / "web"; }
    std::string Url(const std::string& path) const { return server.Base() + path; }

    engine::test::ScratchDir persistent;
    boot_test::BootDemoServer server;
    ResourceCache* cache = nullptr;
};

TEST_F(ResourceCacheTest, AFetchedUrlIsAnsweredFromDiskInsideTheNextRequest) {
    const std::string url = Url("/boot/loadingbg/spring.png");
    const std::string served =
        CacheTestRead(fs::path(engine::test::SourceDir()) / "demo/server/boot/loadingbg/spring.png");
    // The lines checked below are logged under this tag, so it has to be on before the first
    // request.
    Rw::Tool::Debug::SetTag(ResourceCache::kDebugTag, true);
    engine::LogCapture log;
    bool answered = false;
    std::optional<std::string> body;
    cache->RequestSource(url, [&](const std::vector<std::uint8_t>* bytes) {
        answered = true;
        if (bytes) body = std::string(bytes->begin(), bytes->end());
    });
    EXPECT_FALSE(answered) << "an uncached URL is answered on a later frame";
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_EQ(body, served);
    EXPECT_TRUE(cache->IsExsitSource(url));
    const std::string file = cache->GetFilePath(url);
    // The file name is the signed decimal hash alone, so it can begin with a minus and has no
    // extension.
    EXPECT_EQ(file, Folder().string() + "/" + std::to_string(ResourceCache::UrlHash(url)));
    EXPECT_EQ(CacheTestRead(file), served);
    EXPECT_EQ(CacheTestRead(Folder() / "config"), std::to_string(ResourceCache::UrlHash(url)) + " " + url);

    std::optional<std::string> again;
    cache->RequestSource(url, [&](const std::vector<std::uint8_t>* bytes) {
        again = std::string(bytes->begin(), bytes->end());
    });
    // No frame runs between the request and this check, so a cached answer that came a frame later
    // would fail here.
    EXPECT_EQ(again, served) << "answered inside the call";
    EXPECT_EQ(server.CountOf("/boot/loadingbg/spring.png"), 1u);
    // The lines cover both requests: "False" is the miss that downloads and writes, "True" the hit
    // that loads the local file.
    for (const std::string& line :
         {"RequestSource:" + url + "  False",
          "Write File:" + file + "   data.size:" + std::to_string(served.size()), std::string("On WWW Over"),
          "RequestSource:" + url + "  True", "Load Local:" + file + "  " + std::to_string(served.size())})
        EXPECT_TRUE(log.Contains(line)) << line;
    Rw::Tool::Debug::SetTag(ResourceCache::kDebugTag, false);

    // A new cache over the same folder reads the index back.
    ResourceCache* later = Make();
    EXPECT_TRUE(later->IsExsitSource(url));
    EXPECT_EQ(later->hash_map, (std::vector<std::int32_t>{ResourceCache::UrlHash(url)}));
}

TEST_F(ResourceCacheTest, AFailedDownloadAnswersNoneAndKeepsNothing) {
    EXPECT_EQ(Request(*cache, Url("/boot/loadingbg/none.png")), std::nullopt);
    // The server sends a body along with the 503. If it were stored, the error text would be
    // answered from disk for every later request of this URL.
    server.Script("/boot/busy", nlohmann::json::array({{{"status", 503}, {"body", "busy"}}}));
    EXPECT_EQ(Request(*cache, Url("/boot/busy")), std::nullopt) << "an error status's body is not the URL's";
    EXPECT_TRUE(cache->hash_map.empty());
    // The index is not written until there is something to put in it.
    EXPECT_FALSE(fs::exists(Folder() / "config"));
}

TEST_F(ResourceCacheTest, DeleteAndClearLeaveAnEmptyReadableCache) {
    const std::string a = Url("/boot/loadingbg/spring.png"), b = Url("/boot/loadingbg/autumn.png");
    ASSERT_TRUE(Request(*cache, a));
    ASSERT_TRUE(Request(*cache, b));
    const std::string index = CacheTestRead(Folder() / "config");
    // The text alone would not show an index rewritten with the same content, so the write time is
    // compared too.
    const auto stamp = fs::last_write_time(Folder() / "config");
    cache->DeleteLocal(Url("/boot/never"));
    EXPECT_EQ(CacheTestRead(Folder() / "config"), index);
    EXPECT_EQ(fs::last_write_time(Folder() / "config"), stamp) << "nothing written";

    const std::string fileA = cache->GetFilePath(a);
    cache->DeleteLocal(a);
    EXPECT_FALSE(fs::exists(fileA));
    cache->DeleteLocal(b);
    // Deleting the last entry empties the index text, and a cache made over it must start with no
    // hashes.
    EXPECT_EQ(CacheTestRead(Folder() / "config"), "");
    EXPECT_TRUE(Make()->hash_map.empty());

    ASSERT_TRUE(Request(*cache, a));
    cache->Clear();
    EXPECT_FALSE(cache->IsExsitSource(a));
    // A URL that is not held has an empty path, not the path its file would get.
    EXPECT_EQ(cache->GetFilePath(a), "");
    EXPECT_TRUE(fs::is_directory(Folder()));
    // Clear removes the index file as well, while the folder itself stays for the next download.
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(ResourceCacheTest, UrlsOfOneHashNeverShareABody) {
    // Two paths of this server whose whole URLs collide, found by a birthday search.
    std::unordered_map<std::int32_t, std::string> seen;
    std::string first, second;
    // The hash covers the whole URL with the server's base in it, so the pair from the hash test
    // need not collide here. Among 32-bit values about 77,000 random ones give an even chance of a
    // collision, so the bound is a stop for a search that fails, not its expected length.
    for (int i = 0; i < 4'000'000 && second.empty(); ++i) {
        const std::string path = "/boot/c/" + std::to_string(i) + ".png";
        const auto [it, added] = seen.emplace(ResourceCache::UrlHash(Url(path)), path);
        if (!added) {
            first = it->second;
            second = path;
        }
    }
    ASSERT_FALSE(second.empty());
    ASSERT_EQ(ResourceCache::UrlHash(Url(first)), ResourceCache::UrlHash(Url(second)));
    server.Script(first, nlohmann::json::array({{{"body", "first body"}}}));
    // Two different bodies, so that a stored copy of the first answer could not pass for a second
    // fetch.
    server.Script(second, nlohmann::json::array({{{"body", "second body"}}, {{"body", "second again"}}}));
    EXPECT_EQ(Request(*cache, Url(first)), "first body");
    EXPECT_EQ(Request(*cache, Url(second)), "second body");
    // The first URL holds the hash, and a hash has one file. The second is answered but not
    // stored, since storing it would overwrite the first one's body.
    EXPECT_FALSE(cache->IsExsitSource(Url(second)));
    EXPECT_EQ(Request(*cache, Url(second)), "second again") << "served uncached, fetched each time";
    EXPECT_EQ(Request(*cache, Url(first)), "first body");
    EXPECT_EQ(server.CountOf(first), 1u);
    EXPECT_EQ(server.CountOf(second), 2u);
    EXPECT_EQ(CacheTestRead(Folder() / "config"),
              std::to_string(ResourceCache::UrlHash(Url(first))) + " " + Url(first));
}

TEST_F(ResourceCacheTest, AHashWithoutItsFileIsDroppedAndFetchedAgain) {
    const std::string a = Url("/boot/loadingbg/spring.png"), b = Url("/boot/loadingbg/autumn.png");
    ASSERT_TRUE(Request(*cache, a));
    ASSERT_TRUE(Request(*cache, b));
    // Gone while the cache runs: the next request fetches it again.
    fs::remove(cache->GetFilePath(a));
    EXPECT_TRUE(Request(*cache, a));
    // The hash was still in memory, but the lost file turned the hit into a new download.
    EXPECT_EQ(server.CountOf("/boot/loadingbg/spring.png"), 2u);
    EXPECT_TRUE(cache->IsExsitSource(a));
    // Gone between runs: the index read back drops it and is written without it.
    fs::remove(cache->GetFilePath(b));
    ResourceCache* later = Make();
    EXPECT_FALSE(later->IsExsitSource(b));
    EXPECT_TRUE(later->IsExsitSource(a));
    // Reading the index back also rewrites it, so the dropped entry does not return with the next
    // run.
    EXPECT_EQ(CacheTestRead(Folder() / "config"), std::to_string(ResourceCache::UrlHash(a)) + " " + a);
    // LoadLocal of a lost file answers none and forgets it.
    fs::remove(later->GetFilePath(a));
    bool none = false;
    // The answer comes inside the call, so the flag is checked without running a frame.
    later->LoadLocal(a, [&](const std::vector<std::uint8_t>* bytes) { none = bytes == nullptr; });
    EXPECT_TRUE(none);
    EXPECT_FALSE(later->IsExsitSource(a));
}

TEST_F(ResourceCacheTest, BadIndexLinesAndFoldersOutsideTheRootAreRefused) {
    const std::string a = Url("/boot/loadingbg/spring.png");
    ASSERT_TRUE(Request(*cache, a));
    const std::string good = CacheTestRead(Folder() / "config");
    // The good line sits between a line without a number, a blank one, and a bare number without a
    // URL. None of them may hide it.
    std::ofstream(Folder() / "config", std::ios::binary) << "garbage\n\n" << good << "\n42";
    ResourceCache* later = Make();
    EXPECT_EQ(later->hash_map, (std::vector<std::int32_t>{ResourceCache::UrlHash(a)}));

    // An empty name, the parent, a path that climbs, an absolute one, and one that enters a folder
    // before climbing further than it went in.
    for (const char* name : {"", "..", "../x", "/abs", "a/../../b"}) {
        later->SetAssetDirectory(name);
        EXPECT_EQ(later->dir, "") << name;
        // This URL was fetched and stored earlier, so the empty answer comes from the refused
        // folder and not from the address.
        EXPECT_EQ(Request(*later, a), std::nullopt) << name;
    }
    // From the cache folder, "../x" would land exactly here.
    EXPECT_FALSE(fs::exists(persistent.Path() / "x"));
}

}  // namespace
