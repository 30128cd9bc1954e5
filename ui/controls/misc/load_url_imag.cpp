/*
 * Turns a URL into a sprite by trying the memory records, then the disk file, then a download. The
 * last two end in Finish, which writes the file if the picture was downloaded, builds the sprite,
 * records it and calls back. WithUrlChunk and UrlChunk are a pair: one stores the URL inside the
 * PNG, the other reads it back so that LoadRes can tell whose picture a file holds.
 */
#include "ui/controls/misc/load_url_imag.h"

#include "ui/controls/misc/text_hash.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/render/texture_download.h"
#include "util/p.h"

namespace {

constexpr std::string_view kUrlChunkKey = "rw.url";

// Most significant byte first, as PNG stores its numbers: 258 becomes 0, 0, 1, 2.
void UrlImagPut32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The caller must ensure that four bytes exist from at. Each byte is widened before the shift, as
// a shifted int could overflow.
std::uint32_t UrlImagGet32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// An empty file gives an empty vector, not nullopt; UrlChunk then finds no URL in it.
std::optional<std::vector<std::uint8_t>> UrlImagRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void LoadUrlImag::Awake() {
    RW_PATCH(LoadUrlImag, Awake);
    // A second instance leaves Instance alone, though its object is kept across scenes as well.
    if (!Instance) Instance = engine::Ref<LoadUrlImag>(this);
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

void LoadUrlImag::OnDestroy() {
    RW_PATCH(LoadUrlImag, OnDestroy);
    // The check keeps a surplus instance from clearing the reference to the first.
    if (Instance.Get() == this) Instance = {};
}

std::int32_t LoadUrlImag::TextHash(std::string_view text) {
    return static_cast<std::int32_t>(TextHashing::TextHash(TextHashing::Utf16Units(text)));
}

std::string LoadUrlImag::CachePath(const std::string& url) {
    return engine::Application::PersistentDataPath() + "/" + std::to_string(TextHash(url)) + ".png";
}

std::vector<std::uint8_t> LoadUrlImag::WithUrlChunk(std::span<const std::uint8_t> png,
                                                    const std::string& url) {
    // Signature (8) and the header chunk (4 length + 4 type + 13 + 4 CRC).
    constexpr std::size_t kAfterHeader = 8 + 25;
    // Too short to hold a header chunk, so the bytes are returned unchanged and carry no URL.
    if (png.size() < kAfterHeader) return {png.begin(), png.end()};
    std::vector<std::uint8_t> chunk{'t', 'E', 'X', 't'};
    chunk.insert(chunk.end(), kUrlChunkKey.begin(), kUrlChunkKey.end());
    chunk.push_back(0);
    chunk.insert(chunk.end(), url.begin(), url.end());
    std::vector<std::uint8_t> out(png.begin(), png.begin() + kAfterHeader);
    // The length counts the data without the four type bytes, while the CRC below covers both. A
    // URL of 20 bytes gives 6 + 1 + 20 = 27 here, and the file grows by 39 bytes with length, type
    // and CRC.
    UrlImagPut32(out, static_cast<std::uint32_t>(chunk.size() - 4));
    out.insert(out.end(), chunk.begin(), chunk.end());
    UrlImagPut32(out, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
    // The chunk goes ahead of the image data because UrlChunk stops searching there.
    out.insert(out.end(), png.begin() + kAfterHeader, png.end());
    return out;
}

std::optional<std::string> LoadUrlImag::UrlChunk(std::span<const std::uint8_t> png) {
    std::size_t at = 8;
    // Twelve bytes are the least a chunk takes: length, type and CRC. The header chunk with its 13
    // data bytes leads from 8 to 33, where WithUrlChunk inserts.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = UrlImagGet32(png, at);
        // Subtracting from the size, which the loop condition keeps from going below zero, avoids
        // an overflow that adding a huge length could cause.
        if (length > png.size() - at - 12) return std::nullopt;
        const std::uint8_t* type = png.data() + at + 4;
        if (std::memcmp(type, "tEXt", 4) == 0) {
            const std::string_view body(reinterpret_cast<const char*>(type + 4), length);
            // The size test comes first so that the separator byte after the key can be read.
            if (body.size() > kUrlChunkKey.size() && body.substr(0, kUrlChunkKey.size()) == kUrlChunkKey &&
                body[kUrlChunkKey.size()] == '\0')
                return std::string(body.substr(kUrlChunkKey.size() + 1));
        }
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return std::nullopt;
        at += 12 + length;
    }
    return std::nullopt;
}

void LoadUrlImag::LoadRes(const std::string& url, const CallBack& callback) {
    RW_PATCH(LoadUrlImag, LoadRes, url, callback);
    if (const auto found = modelDIc.find(url); found != modelDIc.end()) {
        // A repeated URL is answered at once, inside the caller's own call.
        if (callback) callback(found->second->sprite.get());
        return;
    }
    const engine::Ref<LoadUrlImag> self(this);
    // The disk file serves only when it is this URL's picture.
    if (const auto bytes = UrlImagRead(CachePath(url)); bytes && UrlChunk(*bytes) == url) {
        engine::TextureDownloadResult local = engine::TextureDownload::Decode(*bytes, url);
        if (local.Succeeded()) {
            auto texture = std::move(local.texture);
            // Posted rather than called, so a disk hit answers after LoadRes has returned. No file
            // is written, as it already holds this picture.
            engine::MainThread::Post(engine::Unowned([self, url, texture, callback] {
                if (self) self->Finish(url, texture, callback, false);
            }));
            return;
        }
    }
    // Also reached when the file matched but did not decode. Requests under way are not recorded,
    // so two early calls for one URL both download.
    engine::TextureDownload::Get(
        url, engine::Unowned([self, url, callback](engine::TextureDownloadResult result) {
            if (!result.Succeeded()) {
                engine::Debug::Log("LoadUrlImag: " + url + " not loaded: " + result.error);
                return;
            }
            if (self) self->Finish(url, std::move(result.texture), callback, true);
        }));
}

void LoadUrlImag::Finish(const std::string& url, std::shared_ptr<engine::Texture2D> texture,
                         const CallBack& callback, bool writeFile) {
    if (writeFile) {
        // A failed write is logged and goes no further; the sprite is still made and delivered.
        try {
            const std::vector<std::uint8_t> png = WithUrlChunk(texture->EncodeToPNG(), url);
            const std::string path = CachePath(url);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!out) P::LogError("LoadUrlImag: cannot write " + path);
        } catch (const std::exception& e) {
            P::LogError(std::string("LoadUrlImag: ") + e.what());
        }
    }
    // The size and the PNG must be taken before the texture is moved into the sprite.
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    auto model = std::make_unique<LoadModel>();
    model->urlHash = TextHash(url);
    model->sprite =
        engine::Sprite::Create(std::move(texture), engine::Rect{0, 0, w, h}, engine::Vector2{0.5f, 0.5f});
    model->mCallBack = callback;
    engine::Sprite* sprite = model->sprite.get();
    std::shared_ptr<engine::Sprite> keep =
        model->sprite;  // the callback's sprite even when another request won
    // Keeps an earlier record when two requests for the same URL finish, so the first sprite stays
    // cached.
    modelDIc.try_emplace(url, std::move(model));
    if (callback) {
        // The record is already stored, so a throwing callback is reported without losing the
        // picture.
        try {
            callback(sprite);
        } catch (...) {
            Rw::ReportCallbackError(std::current_exception());
        }
    }
}
