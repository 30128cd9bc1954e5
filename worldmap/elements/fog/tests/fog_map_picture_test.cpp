// The world-map picture, read back from its PNG by an independent decoder (python3: zlib, struct).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "worldmap/elements/fog/binary_matrix.h"
#include "worldmap/elements/fog/fog_map_picture.h"

namespace {

// Runs the decoder script and returns what it prints: a line with the picture's size, then one
// line of colour values for each requested point, in the order asked.
std::string FogPngPixels(const std::string& file, const std::string& points) {
    const std::string cmd = "python3 '" + std::string(engine::test::SourceDir()) +
                            "/platform/ui/tests/data/png_pixels.py' '" + file + "' " + points;
    // If popen fails the pointer is null, the loop below does not run and pclose is not called;
    // the empty result then fails the comparison.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe.get()))
        out += buf.data();
    return out;
}

std::string FogRgba(engine::Color32 c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
           std::to_string(c.a) + "\n";
}

// The 400 by 200 cells become 100 by 50 pixels, so a pixel stands for 4 cells a side: pixel (15,
// 2) is cell (60, 8), open to fog but not to vision.
TEST(FogMapPictureTest, FogVisionDotsAndTheFootprintReadBackFromThePng) {
    BinaryMatrix fog(400, 200), vision(400, 200);
    for (std::int32_t z = 0; z < 40; ++z) {
        fog.SetRun(z, 0, 80);     // fog open over x < 80, z < 40
        vision.SetRun(z, 0, 40);  // vision open over x < 40
    }
    // The dots land on pixels (50, 25) and (75, 25). The second, with false, is hollow: its centre
    // stays fogged and pixel (74, 25) has the colour.
    const std::vector<FogMapDot> dots{{{200, 0, -100}, 1, true}, {{300, 0, -100}, 2, false}};
    const std::vector<engine::Vector3> footprint{
        {120, 0, -120}, {360, 0, -120}, {360, 0, -180}, {120, 0, -180}};
    const engine::Texture2D picture = FogMapPicture::Draw(fog, vision, dots, footprint);
    engine::test::ScratchDir dir;
    const std::string file = (dir / "map.png").string();
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // decoder opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Points from the top-left, as the file stores rows: the map's origin row is on top.
    const std::string got = FogPngPixels(file, "2,2 15,2 50,2 50,25 75,25 74,25 50,30 90,40");
    EXPECT_EQ(got, "100 50\n" + FogRgba(FogMapPicture::kVisionOpen) + FogRgba(FogMapPicture::kFogOpen) +
                       FogRgba(FogMapPicture::kFogged) + FogRgba(FogMapPicture::KindColor(1)) +
                       FogRgba(FogMapPicture::kFogged) + FogRgba(FogMapPicture::KindColor(2)) +
                       FogRgba(FogMapPicture::kOutline) + FogRgba(FogMapPicture::kOutline));
}

}  // namespace
