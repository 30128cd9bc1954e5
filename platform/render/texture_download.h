#pragma once
// A texture fetched by address (the engine's texture web request): an http or https URL through
// the HTTP client, or a file:/// path read from disk. The answer counts only when it is a success
// (a 2xx status) whose body decodes as PNG or JPEG within the texture limits (texture.h,
// "render.maxTexturePixels"); anything else is a failure with its reason and no texture.
//
// A file:/// path must lie below the persistent data folder (Application::PersistentDataPath()):
// after percent-decoding, "..", and symbolic links are resolved, a path outside it is refused.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http/http_client.h"
#include "platform/render/texture.h"

namespace engine {

struct TextureDownloadResult {
    std::shared_ptr<Texture2D> texture;  // null on failure
    int status = 0;                      // the HTTP status; 0 for files and when no answer came
    std::string error;                   // empty on success

    bool Succeeded() const { return texture != nullptr; }
};

class TextureDownload {
public:
    using Completion = Deferred<void(TextureDownloadResult)>;  // with its owner (engine::Owned)

    TextureDownload() = delete;

    // Runs onDone on the main thread, once, never inside this call (a file is read now and its
    // answer posted). The handle names the HTTP request (empty for a file or a refused address).
    static HttpHandle Get(std::string url, Completion onDone, HttpClient& client = HttpClient::Shared());
    // Blocking, on the calling thread.
    static TextureDownloadResult Load(const std::string& url);

    // The picture in the bytes (PNG or JPEG by their signature), named `name`.
    static TextureDownloadResult Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // The file a file:/// URL names, when it lies below the persistent data folder; empty with
    // `error` set otherwise.
    static std::string LocalPath(std::string_view url, std::string& error);
};

}  // namespace engine
