// Addresses and cache files of downloaded pictures: a file address never resolves outside the
// persistent data folder, a picture body decodes or fails with its reason, and a cache file's
// URL chunk is read without over-reading; the chunk written for a URL reads back as that URL.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/base/application.h"
#include "platform/render/texture.h"
#include "platform/render/texture_download.h"
#include "ui/controls/misc/load_url_imag.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    const auto text = [&add](const char* name, std::string_view s) {
        add(name, {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
    };
    text("inside.url", "file:///persistent/cache/a%20b.png");
    text("escape.url", "file:///persistent/../etc/passwd");
    text("encoded.url", "file:///persistent/%2e%2e/x");
    engine::Texture2D picture(3, 2);
    const std::vector<std::uint8_t> png = LoadUrlImag::WithUrlChunk(picture.EncodeToPNG(), "http://h/p.png");
    add("cached.png", png);
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool root = [] {
        engine::Application::SetPersistentDataPath("/persistent");
        return true;
    }();
    (void)root;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::string path = engine::TextureDownload::LocalPath(text, error);
    if (!path.empty()) {
        const auto relative = std::filesystem::path(path).lexically_relative("/persistent");
        if (relative.empty() || *relative.begin() == "..")
            fuzz::Fail("a file address left the persistent folder");
    } else if (error.empty()) {
        fuzz::Fail("a refused file address without a reason");
    }
    const engine::TextureDownloadResult decoded = engine::TextureDownload::Decode({data, size}, "fuzz");
    if (decoded.Succeeded() == !decoded.error.empty()) fuzz::Fail("a decode both failed and succeeded");
    (void)LoadUrlImag::UrlChunk({data, size});
    if (decoded.Succeeded()) {
        const std::vector<std::uint8_t> png = decoded.texture->EncodeToPNG();
        if (LoadUrlImag::UrlChunk(LoadUrlImag::WithUrlChunk(png, text)) != text &&
            text.find('\0') == std::string::npos)
            fuzz::Fail("the URL chunk does not read back");
    }
    return 0;
}
