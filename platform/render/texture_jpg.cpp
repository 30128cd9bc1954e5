// JPEG pictures (loading screens, downloads) decoded with libjpeg-turbo.
// jpeglib.h expects size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "platform/base/settings.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

// libjpeg reports errors by longjmp back into DecodeWithLibjpeg; the code between keeps no C++
// objects with destructors (the pixel vector is sized before, outside the jump).
struct JpegContext {
    // Must stay the first member: OnJpegError gets a pointer to this field and casts it to the
    // whole JpegContext.
    jpeg_error_mgr error{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX + 64] = {};
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::int64_t maxPixels = 0;
    int width = 0;
    int height = 0;
    // Both vectors belong to DecodeJPG, so a longjmp out of libjpeg skips no destructor and leaks
    // no buffer.
    std::vector<std::uint8_t>* pixels = nullptr;
    std::vector<std::uint8_t>* row = nullptr;
};

// libjpeg requires that its error handler never returns. The text is saved in the context first,
// then the jump makes setjmp in DecodeWithLibjpeg return 1.
void OnJpegError(j_common_ptr info) {
    auto* ctx = reinterpret_cast<JpegContext*>(info->err);
    (*info->err->format_message)(info, ctx->message);
    std::longjmp(ctx->jump, 1);
}

// Corrupt-data warnings (a damaged scan) end the decode as errors do.
void OnJpegMessage(j_common_ptr info, int level) {
    // libjpeg passes -1 for a corrupt-data warning and 0 or more for trace messages, which are
    // dropped here.
    if (level < 0) OnJpegError(info);
}

void JpegMessage(JpegContext& ctx, const char* text) {
    std::snprintf(ctx.message, sizeof ctx.message, "%s", text);
}

// Reports lack of memory as false, so that DecodeWithLibjpeg can still destroy the decompressor
// before it leaves.
bool JpegReserve(std::vector<std::uint8_t>& v, std::size_t n) noexcept {
    try {
        v.assign(n, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool DecodeWithLibjpeg(JpegContext& ctx) {
    jpeg_decompress_struct info{};
    // Fills in the default handlers, so the two replacements must come after it. The default
    // error_exit would end the process.
    info.err = jpeg_std_error(&ctx.error);
    ctx.error.error_exit = OnJpegError;
    ctx.error.emit_message = OnJpegMessage;
    // Set before the decompressor is created, since creation can already raise an error. `info`
    // starts zeroed, which lets jpeg_destroy_decompress cope with a struct that holds no memory
    // yet.
    if (setjmp(ctx.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from the caller's bytes, so they must stay alive until the decode
    // ends.
    jpeg_mem_src(&info, ctx.data, static_cast<unsigned long>(ctx.size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > static_cast<JDIMENSION>(Texture2D::kMaxSize) ||
        info.image_height > static_cast<JDIMENSION>(Texture2D::kMaxSize)) {
        std::snprintf(ctx.message, sizeof ctx.message, "a side is larger than %d pixels",
                      Texture2D::kMaxSize);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A second limit besides the sides: 5000 x 4000 passes the side check, but its 20,000,000
    // pixels exceed the default 16,777,216. Both checks come before jpeg_start_decompress, which
    // may allocate buffers for the whole image.
    if (static_cast<std::int64_t>(info.image_width) * static_cast<std::int64_t>(info.image_height) >
        ctx.maxPixels) {
        std::snprintf(ctx.message, sizeof ctx.message,
                      "the image has more pixels than the %lld allowed (render.maxTexturePixels)",
                      static_cast<long long>(ctx.maxPixels));
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Every colour space comes out as RGBA (libjpeg-turbo's extended colour spaces).
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else
        info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const auto width = static_cast<std::size_t>(info.output_width);
    const auto height = static_cast<std::size_t>(info.output_height);
    // One row buffer size serves both output formats, as CMYK and RGBA each take four bytes a
    // pixel.
    if (!JpegReserve(*ctx.pixels, width * height * 4) || !JpegReserve(*ctx.row, width * 4)) {
        JpegMessage(ctx, "out of memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg does not convert CMYK to RGB itself, so the loop below does it for these files.
    const bool cmyk = info.out_color_space == JCS_CMYK;
    while (info.output_scanline < info.output_height) {
        // The file's top row is the texture's last.
        const std::size_t y = height - 1 - static_cast<std::size_t>(info.output_scanline);
        JSAMPROW rows[1] = {ctx.row->data()};
        // Advances output_scanline, which is why `y` is worked out before the call. With height 3,
        // the first row read goes to y = 2 and the last to y = 0.
        jpeg_read_scanlines(&info, rows, 1);
        std::uint8_t* out = ctx.pixels->data() + y * width * 4;
        const std::uint8_t* in = ctx.row->data();
        for (std::size_t x = 0; x < width; ++x, in += 4, out += 4) {
            if (cmyk) {
                // Adobe files store inverted CMYK: the channels are the amounts of light kept.
                const unsigned k = in[3];
                // Scales the channel by k: 200 with k = 128 gives 25600 / 255 = 100. The product
                // is at most 65025, so it cannot overflow.
                out[0] = static_cast<std::uint8_t>(in[0] * k / 255);
                out[1] = static_cast<std::uint8_t>(in[1] * k / 255);
                out[2] = static_cast<std::uint8_t>(in[2] * k / 255);
                out[3] = 255;
            } else {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
        }
    }
    // This can still raise an error and jump, so the sides are stored only after it succeeds.
    jpeg_finish_decompress(&info);
    ctx.width = static_cast<int>(width);
    ctx.height = static_cast<int>(height);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Texture2D Texture2D::DecodeJPG(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        throw TextureError("JPEG decode failed: not a JPEG file (bad signature)");
    Texture2D texture;
    texture.SetName(std::move(name));
    std::vector<std::uint8_t> row;
    JpegContext ctx;
    ctx.data = bytes.data();
    ctx.size = bytes.size();
    ctx.maxPixels = PositiveNumberSetting<std::int64_t>("render.maxTexturePixels", kDefaultMaxPixels);
    ctx.pixels = &texture.m_pixels;
    ctx.row = &row;
    // On failure the half-filled pixels are dropped and the saved message becomes the exception
    // text. It is thrown from here, after libjpeg has been cleaned up.
    if (!DecodeWithLibjpeg(ctx)) {
        texture.m_pixels.clear();
        throw TextureError(std::string("JPEG decode failed: ") + ctx.message);
    }
    texture.m_width = ctx.width;
    texture.m_height = ctx.height;
    return texture;
}

}  // namespace engine
