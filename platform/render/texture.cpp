/*
 * Decodes PNG bytes into RGBA8 pixels and encodes them back through libpng, and gives checked
 * access to single pixels. Decoding and encoding share one plan: the Texture2D method owns the
 * vectors, points a context struct at them, and a helper with setjmp runs libpng, whose callbacks
 * read or write through that context. A helper reports failure by returning false with a text in
 * the context, and only then does the method throw. Pixels are held bottom row first while PNG
 * files start at the top, so both directions flip the rows through an array of row pointers.
 */
#include "platform/render/texture.h"

#include <png.h>
#include <algorithm>

#include <cstdio>

#include <csetjmp>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "platform/base/settings.h"

namespace engine {
namespace {

// libpng reports errors by longjmp back into the function that called setjmp. The functions
// between (ours called by libpng, and that function itself) keep no C++ objects with destructors
// alive, and memory is taken through the noexcept helpers below, so nothing is skipped.

struct PngContext {
    // Plain arrays and not strings, because they are filled just before a longjmp. They start as
    // zeros and the copies leave the last byte alone, so the text stays terminated even when it is
    // cut.
    char message[200] = {};
    char warning[200] = {};  // the last one: libpng says what was wrong in a warning before some errors
    // Reading
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::int64_t maxPixels = 0;
    char tooManyPixels[160] = {};  // made before decoding: libpng's error path keeps no C++ objects
    // The next unread byte of `data`; never above `size`, which the length check in ReadPngBytes
    // relies on.
    std::size_t position = 0;
    std::vector<std::uint8_t>* pixels = nullptr;
    // Points at a vector owned by the caller of the libpng helper, so a longjmp doesn't skip its
    // destructor.
    std::vector<png_bytep>* rows = nullptr;
    int width = 0;
    int height = 0;
    // Writing
    std::vector<std::uint8_t>* out = nullptr;
};

// libpng requires that its error handler doesn't return. The text is saved first, since the jump
// lands in the helper's setjmp branch, which only cleans up and returns false.
void OnPngError(png_structp png, png_const_charp message) {
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    std::strncpy(ctx->message, message ? message : "unknown libpng error", sizeof ctx->message - 1);
    png_longjmp(png, 1);
}

// Returns normally, so libpng carries on after a warning; a later warning replaces an earlier one.
void OnPngWarning(png_structp png, png_const_charp message) {
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    if (message) std::strncpy(ctx->warning, message, sizeof ctx->warning - 1);
}

// Called once the libpng helper has returned, so strings can be used freely. An error "a" after a
// warning "b" reads "a (b)".
std::string Describe(const PngContext& ctx) {
    std::string text = ctx.message;
    if (ctx.warning[0]) text += std::string(" (") + ctx.warning + ")";
    return text;
}

void SetMessage(PngContext& ctx, const char* message) {
    std::strncpy(ctx.message, message, sizeof ctx.message - 1);
}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    // Written as a subtraction from what is left because position + count could overflow.
    // png_error doesn't return, so the copy below never reads past the end.
    if (count > ctx->size - ctx->position) png_error(png, "the file ends early");
    std::memcpy(out, ctx->data + ctx->position, count);
    ctx->position += count;
}

// Turns a failed allocation into false, because an exception must not pass through libpng's C code
// or meet its longjmp. Needs width and height already set in the context.
bool AllocatePixels(PngContext& ctx) noexcept {
    try {
        const auto w = static_cast<std::size_t>(ctx.width);
        const auto h = static_cast<std::size_t>(ctx.height);
        ctx.pixels->assign(w * h * 4, 0);
        ctx.rows->resize(h);
        // The file's first row is the top one, stored last.
        for (std::size_t i = 0; i < h; ++i)
            (*ctx.rows)[i] = ctx.pixels->data() + (h - 1 - i) * w * 4;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The least value for the limit on one chunk's memory: a small file may still hold a compressed
// chunk that unpacks to more than the file's own size.
constexpr png_alloc_size_t kMaxChunkBytes = 8u * 1024u * 1024u;

// libpng takes the memory a chunk's length claims before reading it: a file whose chunk claims
// more than the file still holds is refused first, as the truncated file it is.
bool ChunksFitTheFile(const PngContext& ctx) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (ctx.size < 8 || std::memcmp(ctx.data, kSignature, 8) != 0) return true;  // libpng says why
    std::size_t at = 8;
    // `at` is never above the size, as a chunk is stepped over only if it fits. Fewer than 8 bytes
    // left can't hold a length and a type, so libpng is left to report the early end.
    while (ctx.size - at >= 8) {
        const std::uint8_t* p = ctx.data + at;
        // Big-endian and widened to 64 bits, so adding 12 to the largest 32-bit length can't wrap
        // to a small number.
        const std::uint64_t length = (std::uint64_t{p[0]} << 24) | (std::uint64_t{p[1]} << 16) |
                                     (std::uint64_t{p[2]} << 8) | std::uint64_t{p[3]};
        // The 12 bytes are length, type and CRC at 4 bytes each. An IHDR of 13 bytes takes 25, so
        // the second chunk starts at 8 + 25 = 33.
        if (length + 12 > ctx.size - at) return false;
        // The picture ends here; bytes after it aren't looked at.
        if (std::memcmp(p + 4, "IEND", 4) == 0) return true;
        at += static_cast<std::size_t>(length) + 12;
    }
    return true;
}

// On true the context holds the size and the pixels. On false the message says why, and the pixel
// vector may be partly filled, so the caller must drop it.
bool DecodeWithLibpng(PngContext& ctx) {
    if (!ChunksFitTheFile(ctx)) {
        SetMessage(ctx, "the file ends early (a chunk is longer than what follows it)");
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, OnPngError, OnPngWarning);
    if (!png) {
        SetMessage(ctx, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetMessage(ctx, "out of memory");
        return false;
    }
    // Returns 0 when first passed and 1 after OnPngError jumps back. It has to come before the
    // libpng calls below, any of which may fail. `png` and `info` aren't changed between here and
    // such a jump, so they can still be freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &ctx, ReadPngBytes);
    // Refused in the header, before any pixel memory is taken.
    png_set_user_limits(png, Texture2D::kMaxSize, Texture2D::kMaxSize);
    // A chunk is read whole into memory before its checksum is tested: one whose length claims
    // more than the file holds (or, decompressed, more than a few megabytes) is refused before
    // that memory is taken.
    png_set_chunk_malloc_max(png, std::max<png_alloc_size_t>(ctx.size, kMaxChunkBytes));
    // Reads up to the first image data chunk and no further, so the header can be judged before
    // any pixels are unpacked.
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // Deflate packs at most 1032 bytes into one, so a file much smaller than its image can't be
    // whole: refused before a hostile header makes us take the memory its sides ask for.
    const double fileRowBytes = static_cast<double>(png_get_rowbytes(png, info)) + 1.0;
    // The 1 added to each row is its filter byte. Computed in doubles, since rows times height can
    // be very large: a 16000 x 16000 RGBA8 image is 64001 * 16000 raw bytes.
    if (static_cast<double>(ctx.size) * 1032.0 < fileRowBytes * static_cast<double>(height))
        png_error(png, "the file is too small for the image its header describes");
    // A tiny 1-bit file can still describe a side-limit image: bound the RGBA8 pixels taken too.
    if (static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > ctx.maxPixels)
        png_error(png, ctx.tooManyPixels);
    // The steps from here to the filler bring every PNG layout to 8-bit RGBA. A 2-bit grey image,
    // for instance, is widened to 8 bits, spread to three channels and given an alpha of 255.
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Opaque alpha is added only if the file has no alpha of its own, neither as a channel nor
    // from a tRNS chunk, which was turned into one above.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run all the passes of an interlaced file; it must be called before the
    // info is updated.
    png_set_interlace_handling(png);
    // Makes the row size asked for next the one after the conversions and not the file's own.
    png_read_update_info(png, info);
    // The row pointers are set width * 4 bytes apart, so a longer row would run over its neighbour
    // and past the end of the buffer.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout after conversion to RGBA");

    // The casts lose nothing: the user limits set above have already refused sides above kMaxSize.
    ctx.width = static_cast<int>(width);
    ctx.height = static_cast<int>(height);
    // Pixel memory is taken this late so that each check on the header comes first.
    if (!AllocatePixels(ctx)) png_error(png, "out of memory");
    png_read_image(png, ctx.rows->data());
    // Checks the rest of the file too (image data checksum, trailing chunks).
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Appends the bytes and reports a failed allocation as false, so that the exception ends here and
// WritePngBytes can raise a libpng error in its place.
bool AppendBytes(std::vector<std::uint8_t>& out, const png_bytep data, png_size_t count) noexcept {
    try {
        out.insert(out.end(), data, data + count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void WritePngBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    if (!AppendBytes(*ctx->out, data, count)) png_error(png, "out of memory");
}

// The output is a vector, so there is nothing to flush. The function is still passed, because
// given null libpng would use its own, which expects a FILE.
void FlushPng(png_structp) {}

// Follows the same pattern as decoding. Width, height, rows and `out` must be set in the context;
// after a failure `out` may hold part of a file.
bool EncodeWithLibpng(PngContext& ctx) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, OnPngError, OnPngWarning);
    if (!png) {
        SetMessage(ctx, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetMessage(ctx, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &ctx, WritePngBytes, FlushPng);
    // Written as 8-bit RGBA whatever the texture's format, because that is how the pixels are
    // stored.
    png_set_IHDR(png, info, static_cast<png_uint_32>(ctx.width), static_cast<png_uint_32>(ctx.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, ctx.rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Zero is allowed and makes an empty texture; kMaxSize itself is allowed too.
void CheckSide(int side, const char* what) {
    if (side < 0 || side > Texture2D::kMaxSize)
        throw std::invalid_argument(std::string("engine::Texture2D: ") + what + " must be 0.." +
                                    std::to_string(Texture2D::kMaxSize) + ", got " + std::to_string(side));
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::string name) : m_width(width), m_height(height) {
    // Both sides are checked before the pixels are sized: a negative side cast to size_t would ask
    // for an enormous buffer.
    CheckSide(width, "width");
    CheckSide(height, "height");
    SetName(std::move(name));
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

// The format doesn't change the storage, which stays at four bytes a pixel; it decides the layout
// of the raw data that goes in and out.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name)
    : Texture2D(width, height, std::move(name)) {
    m_format = format;
    m_mipChain = mipChain;
}

Texture2D::Texture2D(Texture2D&& other) noexcept
    : Object(other),
      m_width(other.m_width),
      m_height(other.m_height),
      m_pixels(std::move(other.m_pixels)),
      m_format(other.m_format),
      m_mipChain(other.m_mipChain),
      m_wrapMode(other.m_wrapMode),
      m_applyCount(other.m_applyCount) {
    // The source becomes a proper empty texture. If it kept its old size, Offset would accept
    // coordinates into a vector that has lost its pixels.
    other.m_width = 0;
    other.m_height = 0;
    other.m_pixels.clear();
}

void Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
    const std::size_t pixels = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    // A 4 x 2 texture takes 8 bytes as Alpha8 and 32 otherwise.
    const std::size_t expected = m_format == TextureFormat::Alpha8 ? pixels : pixels * 4;
    // Checked before anything is written, so a refused load leaves the old pixels as they were.
    if (data.size() != expected)
        throw TextureError("LoadRawTextureData: " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                           " texture takes " + std::to_string(expected) + " bytes, got " +
                           std::to_string(data.size()));
    if (m_format != TextureFormat::Alpha8) {
        m_pixels.assign(data.begin(), data.end());
        return;
    }
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* p = &m_pixels[i * 4];
        // Only alpha comes from the data; the colour is set to 0 so that nothing of earlier pixels
        // remains.
        p[0] = p[1] = p[2] = 0;
        p[3] = data[i];
    }
}

// The reverse of LoadRawTextureData: for Alpha8 it picks each fourth byte, so colours put there
// with SetPixel are left out; otherwise the stored bytes are returned as they are.
std::vector<std::uint8_t> Texture2D::GetRawTextureData() const {
    if (m_format != TextureFormat::Alpha8) return m_pixels;
    std::vector<std::uint8_t> alpha(m_pixels.size() / 4);
    for (std::size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = m_pixels[i * 4 + 3];
    return alpha;
}

Texture2D Texture2D::DecodePNG(std::span<const std::uint8_t> bytes, std::string name) {
    // The length is tested first because the signature comparison reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        throw TextureError("PNG decode failed: not a PNG file (bad signature)");
    Texture2D texture;
    texture.SetName(std::move(name));
    // Declared here and not in the libpng helper, so that it is destroyed normally after a
    // decoding error.
    std::vector<png_bytep> rows;
    PngContext ctx;
    ctx.data = bytes.data();
    ctx.size = bytes.size();
    // Read anew for each decode, so a changed setting applies to the next picture.
    ctx.maxPixels = PositiveNumberSetting<std::int64_t>("render.maxTexturePixels", kDefaultMaxPixels);
    std::snprintf(ctx.tooManyPixels, sizeof ctx.tooManyPixels,
                  "the image has more pixels than the %lld allowed (render.maxTexturePixels)",
                  static_cast<long long>(ctx.maxPixels));
    // libpng writes straight into the new texture's storage, which saves a copy. After a failure
    // the exception discards that texture, so nobody sees half a picture.
    ctx.pixels = &texture.m_pixels;
    ctx.rows = &rows;
    if (!DecodeWithLibpng(ctx)) {
        throw TextureError("PNG decode failed: " + Describe(ctx));
    }
    // Set only after success, when the pixel vector has exactly width * height * 4 bytes.
    texture.m_width = ctx.width;
    texture.m_height = ctx.height;
    return texture;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    // Leaves at least one row and one column, as PNG requires.
    if (m_width == 0 || m_height == 0) throw TextureError("PNG encode failed: the texture is empty");
    std::vector<png_bytep> rows(static_cast<std::size_t>(m_height));
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    // libpng takes non-const rows but only reads them when writing.
    auto* base = const_cast<std::uint8_t*>(m_pixels.data());
    // With three rows, rows[0] points at the third one stored, which is the picture's top, and
    // rows[2] at the first.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = base + (rows.size() - 1 - i) * stride;
    std::vector<std::uint8_t> out;
    PngContext ctx;
    ctx.width = m_width;
    ctx.height = m_height;
    ctx.rows = &rows;
    ctx.out = &out;
    if (!EncodeWithLibpng(ctx)) throw TextureError("PNG encode failed: " + Describe(ctx));
    return out;
}

// The one bounds check behind GetPixel and SetPixel: both call it before touching the pixels, so a
// bad coordinate throws and changes nothing. Rows count from the bottom; in a 3 x 2 texture pixel
// (2, 1) starts at (1 * 3 + 2) * 4 = 20.
std::size_t Texture2D::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        throw std::out_of_range("engine::Texture2D: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside " + std::to_string(m_width) + "x" + std::to_string(m_height));
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) *
           4;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    const std::size_t i = Offset(x, y);
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

// Stores all four channels even in an Alpha8 texture, and doesn't count as an upload: the apply
// count stays as it is.
void Texture2D::SetPixel(int x, int y, Color32 color) {
    const std::size_t i = Offset(x, y);
    m_pixels[i] = color.r;
    m_pixels[i + 1] = color.g;
    m_pixels[i + 2] = color.b;
    m_pixels[i + 3] = color.a;
}

}  // namespace engine
