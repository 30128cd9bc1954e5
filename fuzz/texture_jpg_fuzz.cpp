// Texture2D from JPEG bytes. Only TextureError may come out; a decoded texture is whole and
// opaque.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "fuzz/fuzz_common.h"
#include "platform/render/texture.h"

namespace {

// Pictures made by cjpeg: baseline, progressive, grey and unsubsampled.
void Seeds(const fuzz::AddSeed& add) {
    const auto folder = fuzz::ScratchFolder() / "jpgs";
    std::filesystem::create_directories(folder);
    const auto ppm = folder / "seed.ppm";
    const auto pgm = folder / "seed.pgm";
    {
        // The inner scope closes both streams, which flushes them to disk before cjpeg reads the
        // files.
        std::ofstream rgb(ppm, std::ios::binary);
        // Binary RGB, 9 by 7 pixels with a maximum of 255: 63 pixels of three bytes. Neither side
        // is a multiple of 8, so the encoder has to pad its blocks.
        rgb << "P6\n9 7\n255\n";
        for (int i = 0; i < 9 * 7; ++i)
            rgb.put(static_cast<char>(i * 4)).put(static_cast<char>(200 - i)).put('\x50');
        std::ofstream grey(pgm, std::ios::binary);
        // The grey variant has one byte per pixel, and its values stay within a byte: the last is
        // 62 * 3 = 186.
        grey << "P5\n9 7\n255\n";
        for (int i = 0; i < 9 * 7; ++i)
            grey.put(static_cast<char>(i * 3));
    }
    const struct {
        const char* name;
        const char* options;
        const std::filesystem::path* source;
    } seeds[] = {{"baseline.jpg", "-quality 80", &ppm},
                 {"progressive.jpg", "-progressive", &ppm},
                 {"grey.jpg", "-quality 95", &pgm},
                 {"unsubsampled.jpg", "-sample 1x1", &ppm}};
    for (const auto& s : seeds) {
        const auto out = folder / s.name;
        const std::string command = std::string("cjpeg ") + s.options + " -outfile '" + out.string() + "' '" +
                                    s.source->string() + "'";
        // The shell also returns a non-zero status when cjpeg is not installed, so a missing tool
        // stops seeding instead of silently leaving out pictures.
        if (std::system(command.c_str()) != 0) fuzz::Fail("cjpeg failed: " + command);
        add(s.name, fuzz::ReadFile(out));
    }
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The optional lets the texture outlive the try block, so the checks run outside it and only
    // the decoding may throw TextureError.
    std::optional<engine::Texture2D> decoded;
    try {
        decoded.emplace(engine::Texture2D::DecodeJPG({data, size}));
    } catch (const engine::TextureError&) {
        return 0;
    }
    const engine::Texture2D& texture = *decoded;
    if (texture.Width() == 0 || texture.Height() == 0) fuzz::Fail("a JPEG decoded to an empty texture");
    // Widening the width first makes the whole product std::size_t. A 9 by 7 picture needs 252
    // bytes, four per pixel.
    if (texture.Pixels().size() != static_cast<std::size_t>(texture.Width()) * texture.Height() * 4)
        fuzz::Fail("a decoded JPEG's pixels do not match its size");
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on.
    for (std::size_t i = 3; i < texture.Pixels().size(); i += 4)
        if (texture.Pixels()[i] != 255) fuzz::Fail("a decoded JPEG is not opaque");
    return 0;
}
