// JPEG pictures made by the real cjpeg tool decode to the pixels the real djpeg gives, top row last,
// alpha 255; bad files and oversized ones are refused with a clear error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/render/texture.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Reads the whole file as bytes; one that can't be opened gives an empty vector.
std::vector<std::uint8_t> JpgReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PPM (P6) or PGM (P5) picture with a pattern that shows orientation.
void WritePnm(const std::filesystem::path& path, int width, int height, bool grey) {
    // Binary mode matters because the pixels follow the text header as raw bytes.
    std::ofstream out(path, std::ios::binary);
    out << (grey ? "P5\n" : "P6\n") << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<char>(y < height / 2 ? 230 : 20);  // light top half
            // Runs from 0 at the left edge to 255 at the right one, so a mirrored picture would
            // show. The width must be at least 2, or this divides by zero.
            const auto g = static_cast<char>(x * 255 / (width - 1));
            const auto b = static_cast<char>(90);
            // A grey picture keeps just the light and dark halves, one byte a pixel; a colour one
            // has three.
            if (grey)
                out.put(r);
            else
                out.put(r).put(g).put(b);
        }
}

// The pixels djpeg writes (P6 or P5), top row first.
std::vector<std::uint8_t> ReadPnmPixels(const std::vector<std::uint8_t>& file, int& width, int& height,
                                        bool& grey) {
    std::string text(file.begin(), file.end());
    std::istringstream in(text);
    std::string magic;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels. It is taken with get,
    // since skipping whitespace could swallow pixel bytes of the same value.
    in.get();
    grey = magic == "P5";
    // For "P6", "37 22" and "255", each ending in a newline, the pixels start at byte 3 + 6 + 4 =
    // 13.
    const auto offset = static_cast<std::size_t>(in.tellg());
    return {file.begin() + static_cast<std::ptrdiff_t>(offset), file.end()};
}

// ASSERT_EQ needs a function that returns void. A tool that isn't installed shows up here too,
// because the shell then returns a status other than 0.
void RunTool(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(TextureJpgTest, CjpegFilesDecodeToTheDjpegPixelsWithTheTopRowLast) {
    test::ScratchDir dir;
    // Each case takes another way through the decoder: subsampled colour, several progressive
    // scans, a single grey component, and colour at full resolution.
    const struct {
        const char* name;
        bool grey;
        const char* options;
    } cases[] = {{"baseline", false, "-quality 90"},
                 {"progressive", false, "-quality 75 -progressive"},
                 {"grey", true, "-quality 95"},
                 {"unsubsampled", false, "-quality 100 -sample 1x1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = dir / (std::string(c.name) + (c.grey ? ".pgm" : ".ppm"));
        const auto jpg = dir / (std::string(c.name) + ".jpg");
        const auto back = dir / (std::string(c.name) + ".out");
        // Neither 37 nor 22 is a multiple of 8, so the blocks at the right and bottom edges are
        // only partly used and a mistake in cropping them would show.
        WritePnm(source, 37, 22, c.grey);
        RunTool(std::string("cjpeg ") + c.options + " -outfile '" + jpg.string() + "' '" + source.string() +
                "'");
        // JPEG loses detail, so the expected pixels come from djpeg reading the same file and not
        // from the source picture.
        RunTool("djpeg -pnm -outfile '" + back.string() + "' '" + jpg.string() + "'");
        int width = 0, height = 0;
        bool grey = false;
        const std::vector<std::uint8_t> expected = ReadPnmPixels(JpgReadFile(back), width, height, grey);
        const Texture2D t = Texture2D::DecodeJPG(JpgReadFile(jpg), c.name);
        EXPECT_EQ(t.Name(), c.name);
        ASSERT_EQ(t.Width(), 37);
        ASSERT_EQ(t.Height(), 22);
        // djpeg writes one byte a pixel for the grey file and three for the others; this also
        // fixes the size checked next, which keeps the indexing below in range.
        const int channels = grey ? 1 : 3;
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(width * height * channels));
        // Mismatches are counted so that a bad decode gives one failure for the picture and not up
        // to 37 x 22 = 814 of them.
        int mismatches = 0;
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &expected[static_cast<std::size_t>((row * width + x) * channels)];
                const Color32 want = grey ? Color32{p[0], p[0], p[0], 255} : Color32{p[0], p[1], p[2], 255};
                // File row 0 is compared with texture row 21, and file row 21 with texture row 0.
                if (!(t.GetPixel(x, height - 1 - row) == want)) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
        // The light half is the file's top one: the texture's upper rows.
        EXPECT_GT(t.GetPixel(5, 20).r, 180);
        // Texture row 20 is file row 1, written as 230, and texture row 1 is file row 20, written
        // as 20. The wide margins leave room for compression loss.
        EXPECT_LT(t.GetPixel(5, 1).r, 70);
    }
}

TEST(TextureJpgTest, BadAndOversizedFilesAreRefusedWithTheirReason) {
    test::ScratchDir dir;
    WritePnm(dir / "p.ppm", 64, 64, false);
    RunTool("cjpeg -outfile '" + (dir / "p.jpg").string() + "' '" + (dir / "p.ppm").string() + "'");
    // A sound 64 x 64 picture, the source of the cut files and of the limit checks: 64 * 64 = 4096
    // pixels.
    const std::vector<std::uint8_t> good = JpgReadFile(dir / "p.jpg");
    // Empty input and the start of a PNG are refused as no JPEG at all. The cut files, one of 40
    // bytes and one of half the length, need only carry the common prefix, as the rest of the text
    // is the decoder's own.
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{}, "not a JPEG file"},
        {{0x89, 'P', 'N', 'G'}, "not a JPEG file"},
        {std::vector<std::uint8_t>(good.begin(), good.begin() + 40), "JPEG decode failed: "},
        {std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
         "JPEG decode failed: "},
    };
    for (const auto& c : cases) {
        try {
            (void)Texture2D::DecodeJPG(c.bytes);
            ADD_FAILURE() << "decoded " << c.bytes.size() << " bytes";
        } catch (const TextureError& e) {
            EXPECT_THAT(e.what(), StartsWith("JPEG decode failed: "));
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
    }
    {
        // One pixel fewer than the picture has: refused, with a message that names both the number
        // and the setting to change.
        ScopedSetting limit("render.maxTexturePixels", "4095");
        try {
            (void)Texture2D::DecodeJPG(good);
            ADD_FAILURE() << "decoded";
        } catch (const TextureError& e) {
            EXPECT_THAT(e.what(), HasSubstr("more pixels than the 4095 allowed (render.maxTexturePixels)"));
        }
    }
    // The limit is inclusive, so a picture with exactly 4096 pixels decodes.
    ScopedSetting limit("render.maxTexturePixels", "4096");
    EXPECT_EQ(Texture2D::DecodeJPG(good).Width(), 64);
}

}  // namespace
}  // namespace engine
