// Texture2D from PNG bytes. Only TextureError may come out; a decoded texture encodes to a PNG
// that decodes to the same pixels.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "fuzz/fuzz_common.h"
#include "platform/render/texture.h"

namespace {

// The PNGs of the texture tests' generator (written without libpng), and one of our own encoder.
void Seeds(const fuzz::AddSeed& add) {
    const auto folder = fuzz::ScratchFolder() / "pngs";
    const std::string command = std::string("python3 '") + fuzz::SourceDir() +
                                "/platform/render/tests/data/make_test_pngs.py' '" + folder.string() + "'";
    if (std::system(command.c_str()) != 0) fuzz::Fail("the test PNG generator failed");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            add(entry.path().filename().string(), fuzz::ReadFile(entry.path()));
    engine::Texture2D texture(5, 3);
    texture.SetPixel(1, 2, {10, 20, 30, 40});
    add("encoded.png", texture.EncodeToPNG());
    // A 94-byte file whose chunk claims almost 2 GB: it once made the decoder take that memory.
    static const std::uint8_t huge[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x0b, 0x00, 0x00, 0x00, 0x06, 0x04, 0x03, 0x00, 0x00, 0x00, 0xe7, 0x1c, 0x79,
        0xcb, 0x00, 0x00, 0x00, 0x0b, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x0b, 0x00, 0x00, 0x00, 0x06, 0x04,
        0x03, 0x00, 0x00, 0x00, 0xe7, 0x1c, 0x79, 0xcb, 0x00, 0x00, 0x00, 0x0f, 0x74, 0x74, 0x74, 0x74,
        0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x70, 0x74,
        0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x73, 0x50, 0x4c, 0x54, 0x45, 0x00, 0x82};
    add("huge-chunk.png", huge);
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::Texture2D> decoded;
    try {
        decoded.emplace(engine::Texture2D::DecodePNG({data, size}));
    } catch (const engine::TextureError&) {
        return 0;
    }
    const engine::Texture2D& texture = *decoded;
    if (texture.Width() == 0 || texture.Height() == 0) fuzz::Fail("a PNG decoded to an empty texture");
    const auto again = engine::Texture2D::DecodePNG(texture.EncodeToPNG());
    if (again.Width() != texture.Width() || again.Height() != texture.Height() ||
        again.Pixels() != texture.Pixels())
        fuzz::Fail("a decoded PNG does not encode and decode to the same pixels");
    return 0;
}
