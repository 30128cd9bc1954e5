// A PlayerPrefs store file and a hostile journal beside it. The input is a 4-byte little-endian
// length, the store's bytes, then the journal's. Nothing may be thrown, and whatever the files
// held, the store must afterwards keep what is set: a damaged one is set aside, never trusted.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_common.h"
#include "platform/base/application.h"
#include "platform/io/player_prefs.h"

namespace {

namespace fs = std::filesystem;

fuzz::Bytes Input(const fuzz::Bytes& store, const fuzz::Bytes& journal) {
    fuzz::Bytes out(4);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(store.size() >> (8 * i));
    out.insert(out.end(), store.begin(), store.end());
    out.insert(out.end(), journal.begin(), journal.end());
    return out;
}

void Seeds(const fuzz::AddSeed& add) {
    using engine::PlayerPrefs;
    const fs::path store = PlayerPrefs::StorePath();
    PlayerPrefs::SetString("name", "勇者");
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // Still open: the values are in the journal beside the store.
    add("with_journal", Input(fuzz::ReadFile(store), fuzz::ReadFile(store.string() + "-wal")));
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    add("store", Input(fuzz::ReadFile(store), {}));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PlayerPrefs;
    if (size < 4) return 0;
    std::size_t storeSize = 0;
    for (int i = 0; i < 4; ++i)
        storeSize |= static_cast<std::size_t>(data[i]) << (8 * i);
    storeSize = std::min(storeSize, size - 4);
    const fs::path folder = engine::Application::PersistentDataPath();
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path store = PlayerPrefs::StorePath();
    fuzz::WriteFile(store, {data + 4, storeSize});
    if (size - 4 > storeSize)
        fuzz::WriteFile(store.string() + "-wal", {data + 4 + storeSize, size - 4 - storeSize});

    (void)PlayerPrefs::GetString("name");
    (void)PlayerPrefs::GetInt("level");
    (void)PlayerPrefs::HasKey("volume");
    PlayerPrefs::SetInt("k", 1234);
    PlayerPrefs::SetString("name", "hero");
    const int k = PlayerPrefs::GetInt("k");
    const std::string kAsText = PlayerPrefs::GetString("k", "none");
    const std::string name = PlayerPrefs::GetString("name");
    if (k != 1234 || kAsText != "none" || name != "hero")
        fuzz::Fail("values set in the store read back as " + std::to_string(k) + ", \"" + kAsText + "\", \"" +
                   name + "\"");
    PlayerPrefs::Close();
    return 0;
}
