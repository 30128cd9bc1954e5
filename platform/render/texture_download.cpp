/*
 * Fetches a picture from a file address or over HTTP and turns it into a result holding either a
 * texture or an error text. Get and Load both branch on the file scheme: file addresses go through
 * the path check and a disk read, others through the HTTP client and a status check. Both routes
 * end in Decode, which picks the decoder. They differ in delivery, as Load returns the result
 * while Get hands it to a callback.
 */
#include "platform/render/texture_download.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/main_thread.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool DownloadHasPrefix(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

int DownloadHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

TextureDownloadResult DownloadFailure(std::string error, int status = 0) {
    TextureDownloadResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

TextureDownloadResult DownloadFromResponse(const HttpResponse& response, const std::string& url) {
    if (!response.Succeeded()) return DownloadFailure(response.error, response.status);
    if (response.status < 200 || response.status > 299)
        return DownloadFailure("HTTP status " + std::to_string(response.status), response.status);
    // Decode leaves the status at 0, so it is filled in afterwards. A 200 answer with an
    // undecodable body therefore keeps 200 beside its error.
    TextureDownloadResult r = TextureDownload::Decode(response.body, url);
    r.status = response.status;
    return r;
}

TextureDownloadResult DownloadFromFile(const std::string& url) {
    std::string error;
    const std::string path = TextureDownload::LocalPath(url, error);
    if (path.empty()) return DownloadFailure(error);
    std::ifstream in(path, std::ios::binary);
    if (!in) return DownloadFailure("cannot read " + url);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return TextureDownload::Decode(bytes, url);
}

}  // namespace

std::string TextureDownload::LocalPath(std::string_view url, std::string& error) {
    if (!DownloadHasPrefix(url, kFileScheme)) {
        error = "not a file address";
        return {};
    }
    std::string_view rest = url.substr(kFileScheme.size());
    if (rest.empty() || rest.front() != '/') {
        error = "a file address names a path from the root (file:///...)";
        return {};
    }
    std::string decoded;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Only a raw '?' or '#' ends the path. An escaped one, such as %3F, is decoded below and
        // stays part of the file name.
        if (rest[i] == '?' || rest[i] == '#') break;
        if (rest[i] == '%') {
            // The bounds test covers both digits, and the second is read only if the first was
            // valid. For "%41", hi is 4 and lo is 1, giving 65, 'A'.
            const int hi = i + 2 < rest.size() ? DownloadHexDigit(rest[i + 1]) : -1;
            const int lo = hi >= 0 ? DownloadHexDigit(rest[i + 2]) : -1;
            // %00 is refused too, since a zero byte would end the path early for C file calls.
            if (lo < 0 || (hi == 0 && lo == 0)) {
                error = "bad escape in the file address";
                return {};
            }
            decoded.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            decoded.push_back(rest[i]);
        }
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string root = Application::PersistentDataPath();
    const fs::path base = fs::weakly_canonical(fs::path(root), ec);
    // Both paths are resolved before they are compared, so links and ".." cannot hide where the
    // target lies. The weak form accepts a path whose last parts do not exist.
    const fs::path target = ec ? fs::path{} : fs::weakly_canonical(fs::path(decoded), ec);
    if (root.empty() || ec || base.empty()) {
        error = "no persistent data folder to read files from";
        return {};
    }
    // Compares whole path components, not characters: with base /data/app, /data/apple gives
    // "../apple" and is refused, though it shares the prefix. "." is the folder itself.
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        error = "a file address outside the persistent data folder is refused";
        return {};
    }
    return target.string();
}

TextureDownloadResult TextureDownload::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    try {
        TextureDownloadResult r;
        if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
            r.texture = std::make_shared<Texture2D>(Texture2D::DecodePNG(bytes, name));
        else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
            r.texture = std::make_shared<Texture2D>(Texture2D::DecodeJPG(bytes, name));
        else
            return DownloadFailure("not a PNG or JPEG picture");
        return r;
    } catch (const TextureError& e) {
        // Only TextureError becomes a failed result; other exceptions, such as std::bad_alloc,
        // pass to the caller.
        return DownloadFailure(e.what());
    }
}

HttpHandle TextureDownload::Get(std::string url, Completion onDone, HttpClient& client) {
    if (DownloadHasPrefix(url, kFileScheme)) {
        auto result = std::make_shared<TextureDownloadResult>(DownloadFromFile(url));
        MainThread::Post(Unowned([result, done = std::move(onDone)] {
            if (done) done(std::move(*result));
        }));
        return {};
    }
    // Copied before `url` is moved into the request, because the callback needs it to name the
    // texture.
    const std::string name = url;
    return client.SendAsync(HttpRequest::Get(std::move(url)),
                            Unowned([name, done = std::move(onDone)](HttpResponse response) {
                                if (done) done(DownloadFromResponse(response, name));
                            }));
}

TextureDownloadResult TextureDownload::Load(const std::string& url) {
    if (DownloadHasPrefix(url, kFileScheme)) return DownloadFromFile(url);
    return DownloadFromResponse(HttpClient::Send(HttpRequest::Get(url)), url);
}

}  // namespace engine
