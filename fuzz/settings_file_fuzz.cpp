// The settings file: any bytes read as key=value lines without a throw, and a key=value line
// written at the end of the file is what Get gives for its key.
#include <cstdlib>

#include "fuzz/fuzz_common.h"
#include "platform/base/settings.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("settings.ini",
        fuzz::AsBytes("\xEF\xBB\xBF# installation\ncrypto.aesSalt = salt\n"
                      "http.timeoutSeconds=30\nrender.maxTexturePixels=4096\n\nnot a line\n=x\n"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = [] {
        auto path = fuzz::ScratchFolder() / "settings.ini";
        ::setenv("RW_SETTINGS", path.c_str(), 1);
        return path;
    }();
    fuzz::Bytes bytes(data, data + size);
    const std::string_view tail = "\nfuzz.last.key = the last value\n";
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    fuzz::WriteFile(file, bytes);
    engine::Settings::Reload();
    (void)engine::Settings::Get("crypto.aesSalt");
    (void)engine::PositiveNumberSetting("http.timeoutSeconds", 60.0);
    (void)engine::PositiveNumberSetting<std::int64_t>("render.maxTexturePixels", 1);
    if (engine::Settings::Get("fuzz.last.key") != "the last value")
        fuzz::Fail("the last line's value was lost");
    return 0;
}
