/*
 * Paints the map in three passes, each over the last: cell shades, the camera outline, then the
 * element dots. World positions pass through toPixel, and each pixel is written through put, which
 * clips to the picture and turns the rows over.
 */
#include "worldmap/elements/fog/fog_map_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "worldmap/elements/fog/binary_matrix.h"

// The sign is dropped and the palette repeats: kinds 1, 7 and -7 share the second colour.
engine::Color32 FogMapPicture::KindColor(std::int32_t kind) {
    static constexpr engine::Color32 palette[] = {{230, 60, 60, 255},  {60, 200, 90, 255},
                                                  {70, 120, 240, 255}, {240, 150, 40, 255},
                                                  {190, 70, 220, 255}, {40, 210, 210, 255}};
    return palette[static_cast<std::size_t>(std::abs(kind)) % std::size(palette)];
}

engine::Texture2D FogMapPicture::Draw(const BinaryMatrix& fog, const BinaryMatrix& vision,
                                      const std::vector<FogMapDot>& dots,
                                      const std::vector<engine::Vector3>& footprint) {
    const std::int32_t k = kUnitsPerPixel;
    // A map smaller than one pixel's span still gives a 1 by 1 picture.
    const std::int32_t w = std::max(1, fog.XSize() / k), h = std::max(1, fog.YSize() / k);
    engine::Texture2D picture(w, h, "WorldMap");
    // Texture rows run bottom up: picture row py (from the top) is texture row h - 1 - py.
    const auto put = [&](std::int32_t px, std::int32_t py, engine::Color32 c) {
        if (px >= 0 && py >= 0 && px < w && py < h) picture.SetPixel(px, h - 1 - py, c);
    };
    for (std::int32_t py = 0; py < h; ++py)
        for (std::int32_t px = 0; px < w; ++px) {
            // One cell near the middle stands for the whole 4 by 4 block: pixel 3 samples cell 14.
            const std::int32_t x = px * k + k / 2, z = py * k + k / 2;
            // Vision is tested first, so a cell open in both layers gets the vision shade.
            put(px, py, vision.Get(x, z) ? kVisionOpen : fog.Get(x, z) ? kFogOpen : kFogged);
        }
    const auto toPixel = [](engine::Vector3 p) {
        constexpr float units = static_cast<float>(kUnitsPerPixel);
        // Depth is taken without its sign: z = -9 gives 2.25 and so row 2. Floor keeps x = -1 at
        // pixel -1, which put clips, where a plain cast would draw it in column 0.
        return std::pair{static_cast<std::int32_t>(std::floor(p.x / units)),
                         static_cast<std::int32_t>(std::floor(std::fabs(p.z) / units))};
    };
    for (std::size_t i = 0; i < footprint.size(); ++i) {
        auto [x0, y0] = toPixel(footprint[i]);
        // The modulo joins the last corner to the first and closes the outline.
        const auto [x1, y1] = toPixel(footprint[(i + 1) % footprint.size()]);
        const std::int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const std::int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        // Bresenham's line with dy kept negative. From (0,0) to (3,1), err starts at 2 and the
        // pixels are (0,0), (1,0), (2,1), (3,1).
        std::int32_t err = dx + dy;
        for (;;) {
            put(x0, y0, kOutline);
            // Tested after drawing, so the end pixel is included and a line of no length still
            // draws one.
            if (x0 == x1 && y0 == y1) break;
            const std::int32_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    for (const FogMapDot& dot : dots) {
        const auto [cx, cy] = toPixel(dot.position);
        const engine::Color32 c = KindColor(dot.kind);
        // For a hidden element the centre pixel is skipped and shows what was painted beneath.
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dx = -1; dx <= 1; ++dx)
                if (dot.shown || dx != 0 || dy != 0) put(cx + dx, cy + dy, c);
    }
    return picture;
}
