// PNG decoding and encoding: files written without libpng, round trips, and broken input.
#include "platform/render/texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Gives the file's bytes, or an empty vector if it can't be opened, which the PNG test rules out
// before it decodes.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CRC that PNG chunks carry, worked out bit by bit without a table, so the test files don't
// depend on the library under test.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is mixed in only when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A chunk with its length and CRC, as a PNG file holds it.
std::vector<std::uint8_t> Chunk(const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    // PNG numbers are big-endian: a length of 13 goes out as 0, 0, 0, 13.
    const auto put32 = [&out](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    // The CRC covers the four type letters and the data but not the length, so those two are
    // gathered first.
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(Crc32(body));
    return out;
}

// A signature and a header for an RGBA8 image, then (when asked) the start of its image data.
std::vector<std::uint8_t> HeaderOnlyPng(std::uint32_t width, std::uint32_t height, bool withData = false) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.push_back(static_cast<std::uint8_t>(v >> shift));
    // Eight bits a channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing. With the two sides this makes the 13 bytes of an IHDR.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    const auto chunk = Chunk("IHDR", ihdr);
    png.insert(png.end(), chunk.begin(), chunk.end());
    if (withData) {
        // Only the first bytes of a compressed stream. It lets libpng finish reading the header,
        // which ends at the first IDAT, so the checks on the header's sides are reached.
        const auto data = Chunk("IDAT", {0x78, 0x9C, 0x01, 0x02});
        png.insert(png.end(), data.begin(), data.end());
    }
    return png;
}

// Red follows x, green follows y, and blue and alpha follow both, so swapped axes, flipped rows or
// mixed-up channels change the pixels. Products above 255 wrap: at x = 16, 272 is stored as 16.
Texture2D Pattern(int width, int height) {
    Texture2D t(width, height, "pattern");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t.SetPixel(x, y,
                       {static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 29),
                        static_cast<std::uint8_t>((x + y) * 5), static_cast<std::uint8_t>(255 - x - y)});
    return t;
}

TEST(TextureTest, DecodesPngFilesWrittenWithoutLibpng) {
    test::ScratchDir dir;
    // The script writes pairs into the scratch folder: a PNG and an .rgba file with the pixels it
    // must decode to.
    const std::string command = "python3 '" + std::string(engine::test::TestDataDir()) +
                                "/make_test_pngs.py' '" + dir.Path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int checked = 0;
    for (const char* name :
         {"rgb8", "rgba8", "gray2", "gray_alpha8", "palette4", "rgba16", "rgb8_interlaced"}) {
        SCOPED_TRACE(name);
        const auto png = ReadFile(dir / (std::string(name) + ".png"));
        const auto expected = ReadFile(dir / (std::string(name) + ".rgba"));
        ASSERT_FALSE(png.empty());
        // An .rgba file starts with a text line holding width and height; the raw RGBA bytes
        // follow its newline, top row first.
        const auto newline = std::find(expected.begin(), expected.end(), '\n');
        std::istringstream header(std::string(expected.begin(), newline));
        int width = 0, height = 0;
        header >> width >> height;
        const std::vector<std::uint8_t> topDown(newline + 1, expected.end());
        // Checked before the loops, because they index this array by the width and height from the
        // header line.
        ASSERT_EQ(topDown.size(), static_cast<std::size_t>(width * height * 4));

        const Texture2D t = Texture2D::DecodePNG(png, name);
        EXPECT_EQ(t.Name(), name);
        ASSERT_EQ(t.Width(), width);
        ASSERT_EQ(t.Height(), height);
        // The file's top row is the texture's last one.
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                // Four bytes a pixel: in a picture 6 wide, row 1 and x 2 start at byte (6 + 2) * 4
                // = 32.
                const std::size_t i = (static_cast<std::size_t>(row) * width + x) * 4;
                const Color32 want{topDown[i], topDown[i + 1], topDown[i + 2], topDown[i + 3]};
                ASSERT_EQ(t.GetPixel(x, height - 1 - row), want) << "file row " << row << " x " << x;
            }
        ++checked;
    }
    EXPECT_EQ(checked, 7);
}

TEST(TextureTest, EncodeThenDecodeGivesThePixelsBack) {
    // The smallest picture, one with odd sides, and one much taller than wide.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{3, 64}}) {
        const Texture2D original = Pattern(w, h);
        const std::vector<std::uint8_t> png = original.EncodeToPNG();
        ASSERT_THAT(std::string(png.begin(), png.begin() + 8), StartsWith("\x89PNG"));
        const Texture2D back = Texture2D::DecodePNG(png);
        ASSERT_EQ(back.Width(), w);
        ASSERT_EQ(back.Height(), h);
        EXPECT_EQ(back.Pixels(), original.Pixels()) << w << "x" << h;
    }
    // As compressible as images get: still well within what deflate can pack.
    const Texture2D blank(2048, 2048, "blank");
    // The decoder refuses a file whose size times 1032 is below the image's raw bytes. Here that
    // is 2048 rows of 8193 bytes, so a file under 16259 bytes would be turned away; real encoder
    // output must stay above that.
    const Texture2D back = Texture2D::DecodePNG(blank.EncodeToPNG());
    EXPECT_EQ(back.Pixels(), blank.Pixels());
}

TEST(TextureTest, BrokenBytesGiveAClearError) {
    const std::vector<std::uint8_t> good = Pattern(8, 8).EncodeToPNG();
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto badData = good;
    // Counting back from the end: 12 bytes of IEND, 4 of the IDAT's CRC, then the image data. Byte
    // size - 20 is thus among the last four data bytes, and size - 13 is the last CRC byte.
    badData[good.size() - 20] ^= 0x55;  // the end of the image data
    auto badCrc = good;
    badCrc[good.size() - 13] ^= 0x55;  // the image data chunk's CRC, before the 12-byte end chunk
    auto noEnd = good;
    noEnd.resize(good.size() - 12);  // IEND cut off
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The reasons also show the order of the checks. The 16000 x 16000 header exceeds the default
    // pixel limit too, yet must fail as too small: its 49 bytes could unpack to 50568 at most, far
    // below the 1024016000 the image needs. The lone signature passes the first check and fails at
    // the first chunk.
    const std::vector<Case> cases = {
        {"empty", {}, "bad signature"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "bad signature"},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), "ends early"},
        {"truncated", truncated, "ends early"},
        {"bad data", badData, "IDAT"},
        {"bad checksum", badCrc, "CRC"},
        {"no end chunk", noEnd, "ends early"},
        {"header only", HeaderOnlyPng(4, 4), "ends early"},
        {"huge sides", HeaderOnlyPng(100000, 100000), "exceeds user limit"},
        {"big image, tiny file", HeaderOnlyPng(16000, 16000, true), "too small for the image"},
        {"zero width", HeaderOnlyPng(0, 4), "width is zero"},
        // A chunk claiming almost 2 GB in a 90-byte file: refused before that memory is taken.
        {"chunk longer than the file",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
          0x00, 0x00, 0x00, 0x0b, 0x00, 0x00, 0x00, 0x06, 0x04, 0x03, 0x00, 0x00, 0x00, 0xe7, 0x1c, 0x79,
          0xcb, 0x00, 0x00, 0x00, 0x0b, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x0b, 0x00, 0x00, 0x00, 0x06, 0x04,
          0x03, 0x00, 0x00, 0x00, 0xe7, 0x1c, 0x79, 0xcb, 0x00, 0x00, 0x00, 0x0f, 0x74, 0x74, 0x74, 0x74,
          0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x70, 0x74,
          0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x74, 0x73, 0x50, 0x4c, 0x54, 0x45, 0x00, 0x82},
         "a chunk is longer than what follows it"},
    };
    for (const Case& c : cases) {
        try {
            Texture2D::DecodePNG(c.bytes);
            // Reached only when DecodePNG didn't throw; the label says which case was wrongly
            // accepted.
            ADD_FAILURE() << c.label << ": decoded";
        } catch (const TextureError& e) {
            EXPECT_THAT(e.what(), StartsWith("PNG decode failed: ")) << c.label;
            // The reason has to be libpng's or the decoder's own words for this case, so a failure
            // for some other cause doesn't pass.
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.label;
            EXPECT_GT(std::string(e.what()).size(), std::string("PNG decode failed: ").size()) << c.label;
        }
    }
}

// The highest resident memory the process has reached so far, which Linux gives in KiB. It never
// goes down, so the difference between two readings shows growth beyond the earlier peak and
// nothing that was freed.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A 32 KB file of a 16384 x 16384 1-bit image would take 1 GiB as RGBA8: refused before any
// pixel memory is taken, by the pixel limit of the settings.
TEST(TextureTest, ImagesWithMorePixelsThanAllowedAreRefusedBeforeAllocating) {
    test::ScratchDir dir;
    const auto file = dir / "blank.png";
    // The script makes the picture, so no large test file has to be kept.
    const std::string command = "python3 '" + std::string(engine::test::TestDataDir()) +
                                "/make_test_pngs.py' --blank-gray1 16384 16384 '" + file.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto png = ReadFile(file);
    // The file is small yet not too small: 16384 rows of 2049 bytes need at least 32530 bytes at
    // deflate's best, so the size check lets it through and the pixel limit has to stop it.
    ASSERT_LT(png.size(), 40000u);

    // Read after the file is in memory, so the file's own bytes don't count as growth.
    const long before = PeakResidentKiB();
    try {
        Texture2D::DecodePNG(png);
        ADD_FAILURE() << "decoded";
    } catch (const TextureError& e) {
        EXPECT_THAT(e.what(), StartsWith("PNG decode failed: "));
        // The image has 268435456 pixels, 16 times the default limit.
        EXPECT_THAT(e.what(), HasSubstr("more pixels than the 16777216 allowed (render.maxTexturePixels)"));
    }
    // A quarter of the 1 GiB the pixels would take: room for noise, but not for the allocation.
    EXPECT_LT(PeakResidentKiB() - before, 256L * 1024);

    // The limit is a setting: lowered, it refuses a small image; a bad value keeps the default.
    const auto small = Pattern(64, 64).EncodeToPNG();
    {
        // The small picture has 64 * 64 = 4096 pixels, one more than this allows.
        ScopedSetting limit("render.maxTexturePixels", "4095");
        EXPECT_THROW(Texture2D::DecodePNG(small), TextureError);
    }
    {
        // Exactly at the limit is still accepted.
        ScopedSetting limit("render.maxTexturePixels", "4096");
        EXPECT_EQ(Texture2D::DecodePNG(small).Width(), 64);
    }
    {
        // Text that is no number falls back to the default, which is far above 4096, and neither
        // refuses everything nor switches the limit off.
        ScopedSetting limit("render.maxTexturePixels", "lots");
        EXPECT_EQ(Texture2D::DecodePNG(small).Width(), 64);
    }
}

TEST(TextureTest, PixelsAreAddressedFromTheBottomLeftAndCheckedAgainstTheSize) {
    Texture2D t(3, 2, "t");
    // 3 * 2 pixels of 4 bytes each, there from the start and all zero, which reads as transparent
    // black.
    EXPECT_EQ(t.Pixels().size(), 24u);
    EXPECT_EQ(t.GetPixel(2, 1), (Color32{0, 0, 0, 0}));
    t.SetPixel(2, 1, {1, 2, 3, 4});
    // Pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20, so byte 22 is its blue value, 3.
    EXPECT_EQ(t.Pixels()[(1 * 3 + 2) * 4 + 2], 3);
    // The first column past the right edge; valid x values are 0 to 2.
    EXPECT_THROW(t.GetPixel(3, 0), std::out_of_range);
    EXPECT_THROW(t.SetPixel(0, -1, {}), std::out_of_range);
    EXPECT_THROW(Texture2D(-1, 2), std::invalid_argument);
    // The largest side itself is allowed, and one more is refused.
    EXPECT_THROW(Texture2D(2, Texture2D::kMaxSize + 1), std::invalid_argument);
    // A default texture has no pixels, and a PNG can't have a side of 0.
    EXPECT_THROW(Texture2D().EncodeToPNG(), TextureError);

    const Texture2D copy = t;
    // A copy is an object in its own right with its own id, though it takes over the pixels and
    // the name.
    EXPECT_NE(copy.InstanceId(), t.InstanceId());
    EXPECT_EQ(copy.Pixels(), t.Pixels());
    EXPECT_EQ(copy.Name(), "t");
}

TEST(TextureTest, Alpha8RawDataIsLengthCheckedAndUploadsAreCounted) {
    Texture2D t(4, 2, TextureFormat::Alpha8, false, "fog");
    t.SetWrapMode(TextureWrapMode::Clamp);
    // One byte a pixel for 4 x 2, with the two rows in clearly different ranges so that a flip
    // would show.
    std::vector<std::uint8_t> raw{0, 1, 2, 3, 250, 251, 252, 255};
    t.LoadRawTextureData(raw);
    EXPECT_EQ(t.GetRawTextureData(), raw);
    EXPECT_EQ(t.GetPixel(0, 1).a, 250) << "row 0 of the bytes is the bottom row";
    // The byte of this pixel is 3 and goes to alpha alone; the colour channels of an Alpha8
    // texture read as 0.
    EXPECT_EQ(t.GetPixel(3, 0).r, 0);
    try {
        // One byte more than the 8 that 4 x 2 takes: the length must match exactly, and extra
        // bytes aren't ignored.
        t.LoadRawTextureData(std::vector<std::uint8_t>(9));
        FAIL() << "a longer block must be refused";
    } catch (const TextureError& e) {
        EXPECT_THAT(e.what(), HasSubstr("takes 8 bytes, got 9"));
    }
    EXPECT_EQ(t.GetRawTextureData(), raw) << "a refused load changes nothing";
    // Loading bytes doesn't count as an upload; the count moves only with Apply, once for each
    // call even when nothing changed in between.
    EXPECT_EQ(t.ApplyCount(), 0);
    t.Apply();
    t.Apply();
    EXPECT_EQ(t.ApplyCount(), 2);
    EXPECT_FALSE(t.HasMipChain());
    EXPECT_EQ(t.WrapMode(), TextureWrapMode::Clamp);
}

}  // namespace
}  // namespace engine
