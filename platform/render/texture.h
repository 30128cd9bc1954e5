#pragma once
// A texture as pixels: width, height and 8-bit RGBA, kept in memory (nothing is uploaded or drawn).
// Rows run bottom to top as the engine's texture coordinates do: pixel (0, 0) is the bottom-left
// one, while a PNG file starts with its top row.
//
// PNG and JPEG bytes come from downloads and asset files, so decoding checks everything: a bad file gives a
// TextureError saying what was wrong, never a crash. Before any pixel memory is taken it refuses
// sides above kMaxSize, more pixels than the setting "render.maxTexturePixels" allows (default
// kDefaultMaxPixels), and files too small to hold the image their header describes.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace engine {

// The pixel format a texture is created with. Pixels are always kept as RGBA8 here; a compressed
// format is only recorded (there is no GPU to compress for).
enum class TextureFormat {
    Alpha8 = 1,  // one byte a pixel, the alpha; RGB read as 0
    RGBA32 = 4,
    ARGB32 = 5,
    RGB24 = 3,
    ETC2_RGBA1 = 46,
    ETC2_RGBA8 = 47,
    ASTC_6x6 = 50
};

// How sampling treats coordinates outside [0, 1].
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Texture2D : public Object {
public:
    static constexpr int kMaxSize = 16384;  // the largest side the engine takes
    static constexpr std::int64_t kDefaultMaxPixels = std::int64_t{4096} * 4096;  // 64 MiB of RGBA8

    // Every pixel transparent black. Sides must be 0..kMaxSize (std::invalid_argument).
    Texture2D(int width, int height, std::string name = {});
    Texture2D() : Texture2D(0, 0) {}
    // The format is recorded (the pixels stay RGBA8); mipChain: mip maps would be generated.
    Texture2D(int width, int height, TextureFormat format, bool mipChain, std::string name = {});
    // A copy or a move is a new object (new instance id) with the same pixels and name.
    Texture2D(const Texture2D& other) = default;
    Texture2D(Texture2D&& other) noexcept;

    // Decodes any PNG (grey, grey+alpha, palette, RGB, RGBA; 1 to 16 bits; interlaced) to RGBA8.
    // Throws TextureError "PNG decode failed: <reason>".
    static Texture2D DecodePNG(std::span<const std::uint8_t> bytes, std::string name = {});
    // Decodes a baseline or progressive JPEG (grey, YCbCr, CMYK) to RGBA8 with alpha 255, under the
    // same limits. Throws TextureError "JPEG decode failed: <reason>".
    static Texture2D DecodeJPG(std::span<const std::uint8_t> bytes, std::string name = {});
    // RGBA8, not interlaced. Throws TextureError when libpng fails (out of memory).
    std::vector<std::uint8_t> EncodeToPNG() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // width * height * 4 bytes, R G B A per pixel, bottom row first.
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }

    // Throws std::out_of_range outside the texture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    TextureFormat Format() const { return m_format; }
    bool HasMipChain() const { return m_mipChain; }
    TextureWrapMode WrapMode() const { return m_wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

    // Replaces every pixel with raw bytes in the texture's format, bottom row first: one byte a
    // pixel for Alpha8 (taken as the alpha, RGB 0), four (R G B A) for the other formats. Bytes of
    // any other length are refused with TextureError naming both lengths, the pixels unchanged.
    void LoadRawTextureData(std::span<const std::uint8_t> data);
    // The pixels in the texture's raw form (Alpha8: the alphas; otherwise RGBA8).
    std::vector<std::uint8_t> GetRawTextureData() const;
    // Uploads the pixels (nothing is drawn here): counted so callers can see each upload.
    void Apply() { ++m_applyCount; }
    int ApplyCount() const { return m_applyCount; }

    // Packs the textures into this one, replacing its pixels: a shelf packer, largest heights
    // first, `padding` pixels between them. The atlas starts at its own size and grows to the next
    // power of two on one side, then the other, up to maximumAtlasSize a side; when they still do
    // not fit, every texture is scaled down by halves. Answers one rectangle per texture, in
    // atlas fractions (x, y from the bottom-left); a null or empty texture gets an empty
    // rectangle. Texture sides above kMaxSize are refused by std::invalid_argument.
    std::vector<Rect> PackTextures(const std::vector<const Texture2D*>& textures, int padding,
                                   int maximumAtlasSize = 2048);

private:
    std::size_t Offset(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_mipChain = true;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
    int m_applyCount = 0;
};

}  // namespace engine
