// The boot's readers of outside bytes beside its downloads: the URL cache's index, the opening
// announcement's answer and the external downloads' save path of a URL. None may crash; an index
// that reads writes back to the same entries, every entry's hash is its URL's, and a save path
// stays one file name inside "External/".
#include <string>

#include <nlohmann/json.hpp>

#include "boot/procedures/announcement_procedures.h"
#include "boot/screens/announcement_window.h"
#include "boot/update/external_res_download_manager.h"
#include "boot/update/resource_cache.h"
#include "fuzz/fuzz_common.h"
#include "platform/base/application.h"

namespace {

// kModes must stay last: it is the divisor that maps the selector byte to 0, 1 or 2.
enum Mode : std::uint8_t { CacheIndex, Announcement, SavePath, kModes };

// Checks what each entry must satisfy alone, then against the entries before it, then writes the
// list out and expects the same entries in the same order.
void RunCacheIndex(std::string_view text) {
    const auto entries = ResourceCache::ParseIndex(text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (ResourceCache::UrlHash(entries[i].url) != entries[i].hash)
            fuzz::Fail("an entry of another URL's hash");
        // The index is kept as lines, so a line break inside a URL would cut its entry in two when
        // written back.
        if (entries[i].url.find('\n') != std::string::npos) fuzz::Fail("a URL holding a line break");
        // Comparing with earlier entries only meets each pair once; the work grows with the square
        // of the entry count.
        for (std::size_t j = 0; j < i; ++j)
            if (entries[j].hash == entries[i].hash) fuzz::Fail("a hash listed twice");
    }
    const auto again = ResourceCache::ParseIndex(ResourceCache::WriteIndex(entries));
    if (again.size() != entries.size()) fuzz::Fail("the index does not read back the same");
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (again[i].hash != entries[i].hash || again[i].url != entries[i].url)
            fuzz::Fail("the index does not read back the same");
}

void RunAnnouncement(std::string_view text) {
    // With exceptions off, broken JSON gives a discarded value instead of a throw, and FromAnswer
    // has to cope with it.
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    const auto notice = Vornis::AnnouncementNotice::FromAnswer(answer);
    if (!notice) return;
    // A discarded value is no object either, so this also covers a notice made from broken JSON.
    if (!answer.is_object()) fuzz::Fail("a notice read from an answer that is not an object");
    (void)notice->ToShow(-1);
    // The seed's content holds a backslash and an 'n' as two characters once the JSON is decoded.
    // Turning such a pair into one line break shortens the text, so the result may be equal or
    // shorter but not longer.
    const std::string shown = AnnouncementWindow::LineBreaks(notice->content);
    if (shown.size() > notice->content.size()) fuzz::Fail("the line breaks lengthened the text");
}

void RunSavePath(std::string_view text) {
    const std::string path = ExternalResDownloadManager::GetSavePath(std::string(text));
    // An empty path is the refusal of a URL that gives no usable name.
    if (path.empty()) return;
    const std::string folder = engine::Application::PersistentDataPath() + "/External/";
    // rfind from position 0 tries that one place, which makes it a test for the prefix.
    if (path.rfind(folder, 0) != 0) fuzz::Fail("a save path outside External");
    const std::string name = path.substr(folder.size());
    // "." and ".." would name the folder itself or its parent. The length 3 is needed to get the
    // NUL into the set: without it the string would end before that character, and a name with a
    // NUL would pass.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        fuzz::Fail("a save path that is not one file name");
}

void Run(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
    const std::string_view text = fuzz::AsText(bytes);
    switch (mode) {
        case CacheIndex:
            RunCacheIndex(text);
            break;
        case Announcement:
            RunAnnouncement(text);
            break;
        case SavePath:
            RunSavePath(text);
            break;
        default:
            break;
    }
}

void Seeds(const fuzz::AddSeed& add) {
    const std::string url = "http://127.0.0.1:8000/boot/loadingbg/spring.png";
    // Built with UrlHash and WriteIndex, so the seed stays a readable index if the hash or the
    // layout changes.
    add("cache_index",
        fuzz::WithSelector(CacheIndex,
                           fuzz::AsBytes(ResourceCache::WriteIndex(
                               {{ResourceCache::UrlHash(url), url}, {ResourceCache::UrlHash("a"), "a"}}))));
    // Lines that go wrong in different ways: a number without a URL, a number with a letter in it,
    // a carriage return and an empty line, then a line with a negative number.
    add("cache_index_bad",
        fuzz::WithSelector(CacheIndex, fuzz::AsBytes("371857150\n12x a\r\n\n-793418149 http://x/y.png")));
    add("announcement",
        fuzz::WithSelector(Announcement, fuzz::AsBytes(R"({"code":0,"data":{"openNotice":[{"type":0,"id":7,
        "title":"公告","content":"一\\n二","ejectType":1}]}})")));
    add("save_path", fuzz::WithSelector(SavePath, fuzz::AsBytes("http://h/a/b.png")));
    // Behind the last '/' stands a\..\x, which is one name to a search for '/' but a path where
    // backslashes separate folders.
    add("save_path_back", fuzz::WithSelector(SavePath, fuzz::AsBytes("http://h/a\\..\\x")));
}

RW_FUZZ_SEEDS(Seeds);

}  // namespace

// libFuzzer calls this once per input and expects 0 back; a broken rule is reported through
// fuzz::Fail, not through the result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    Run(selector % kModes, rest);
    return 0;
}
