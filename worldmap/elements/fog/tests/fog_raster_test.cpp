// Grid areas, the bit matrix and the three rasterisations of a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/random.h"
#include "worldmap/elements/fog/binary_matrix.h"
#include "worldmap/elements/fog/fow_grid_area.h"
#include "worldmap/elements/fog/tests/fog_fixture.h"

namespace {

using FogRasterTest = FogSystemFixture;

// Pins down the 8-cell soft edge on the smallest interesting case, in both results of a pass: the
// matrix bits that answer vision tests and the logic bytes that carry the ramp.
TEST_F(FogRasterTest, TheTwentyByTwentyRevealerRampsItsEdgeAndFillsItsInside) {
    Start(256, 256);
    Reveal(7, 100, 100, 120, 120);
    system->UpdateBuffer();
    for (std::int32_t v = 100; v < 120; ++v) {
        // The inner range is half-open, from 100 + 8 to 120 - 8, so 111 is the last set bit. Cell
        // 112 has no bit although its byte below is already 255.
        const bool inner = v >= 108 && v <= 111;
        EXPECT_EQ(system->gridFogMatrix->Get(v, 110), inner) << v;
        EXPECT_EQ(system->gridVisionMatrix->Get(110, v), inner) << v;
    }
    EXPECT_EQ(Cell(eFOWLayer::Fog, 100, 110), 0);
    // The ramp is distance * 255 / 8, truncated: one cell in gives 31.875, stored as 31, and four
    // cells in give 127.5, stored as 127.
    EXPECT_EQ(Cell(eFOWLayer::Fog, 101, 110), 31);
    EXPECT_EQ(Cell(eFOWLayer::Fog, 104, 110), 127);
    EXPECT_EQ(Cell(eFOWLayer::Vision, 110, 104), 127);
    for (std::int32_t v = 108; v <= 112; ++v) {
        EXPECT_EQ(Cell(eFOWLayer::Fog, v, 110), 255) << v;
        EXPECT_EQ(Cell(eFOWLayer::Vision, 110, v), 255) << v;
    }
    EXPECT_EQ(Cell(eFOWLayer::Fog, 99, 110), 0);
    EXPECT_EQ(Cell(eFOWLayer::Fog, 120, 110), 0);
}

TEST_F(FogRasterTest, ShortRevealersMarkNoMatrixAndFogOnlyRevealersKeepVisionFogged) {
    Start(256, 256);
    // The inner rows would run from 40 + 8 to 56 - 8, both 48, which is an empty range.
    Reveal(1, 40, 40, 80, 56);                      // 16 high: no inner rows
    Reveal(2, 150, 150, 200, 200, eFOWLayer::Fog);  // fog only
    system->UpdateBuffer();
    for (std::int32_t z = 40; z < 56; ++z)
        EXPECT_FALSE(system->gridFogMatrix->Get(60, z)) << z;
    EXPECT_TRUE(system->gridFogMatrix->Get(175, 175));
    EXPECT_FALSE(system->gridVisionMatrix->Get(175, 175));
    EXPECT_EQ(Cell(eFOWLayer::Fog, 175, 175), 255);
    EXPECT_EQ(Cell(eFOWLayer::Vision, 175, 175), 0);
}

// The two first and the last rows and columns of the world stay at 0 in the logic bytes, whatever
// a revealer covers.
TEST_F(FogRasterTest, TheWorldBorderRowsAndColumnsAreNeverRevealedInTheBuffers) {
    Start(256, 256);
    Reveal(1, 0, 0, 60, 60);
    Reveal(2, 200, 200, 256, 256);
    system->UpdateBuffer();
    for (std::int32_t v = 0; v < 60; ++v) {
        EXPECT_EQ(Cell(eFOWLayer::Fog, v, 0), 0);
        // By the ramp alone row 1 would hold 1 * 255 / 8 = 31 away from the corner, so the 0 comes
        // from the border rule.
        EXPECT_EQ(Cell(eFOWLayer::Fog, v, 1), 0);
        EXPECT_EQ(Cell(eFOWLayer::Fog, 0, v), 0);
        EXPECT_EQ(Cell(eFOWLayer::Fog, 1, v), 0);
    }
    EXPECT_EQ(Cell(eFOWLayer::Fog, 30, 30), 255);
    EXPECT_EQ(Cell(eFOWLayer::Fog, 230, 255), 0);
    EXPECT_EQ(Cell(eFOWLayer::Fog, 255, 230), 0);
    EXPECT_EQ(Cell(eFOWLayer::Fog, 230, 254), 63) << "row H - 2 still takes its ramp: 2 * 255 / 8";
}

TEST_F(FogRasterTest, DisabledAreasPutTheFogBackWithARampFromTheirBorder) {
    Start(256, 256);
    Reveal(1, 20, 20, 240, 240);
    // The area is given by its centre and size, and has to be set before the pass that should
    // apply it. The list is static; the fixture's TearDown empties it.
    FOWSystem::SetDisabledAreas({{{100, 0, 100}, 40, 40}});  // x and z from 80 to 120
    system->UpdateBuffer();
    EXPECT_FALSE(system->gridFogMatrix->Get(100, 100));
    // The matrix has no ramp: bits are cleared right from the area's first cell, while the byte at
    // its border still holds 255.
    EXPECT_FALSE(system->gridVisionMatrix->Get(80, 80));
    EXPECT_TRUE(system->gridFogMatrix->Get(79, 100));
    // Area (0, 0) .. (1, 1) are all border areas, so every cell has a buffer.
    EXPECT_EQ(Cell(eFOWLayer::Fog, 80, 100), 255) << "the border keeps the revealed value";
    EXPECT_EQ(Cell(eFOWLayer::Fog, 84, 100), 127) << "255 - 4 * 255 / 8 = 127.5, truncated";
    // This cell is 20 cells from the nearest border, past the 8-cell ramp, so the fog is back in
    // full.
    EXPECT_EQ(Cell(eFOWLayer::Fog, 100, 100), 0);
    EXPECT_EQ(Cell(eFOWLayer::Vision, 100, 100), 0);
}

// The rules of a pass cell by cell (no runs): edge rows and columns take the ramp, the inside
// 255, the larger value wins; only cells of crossed areas inside the border hold values.
TEST_F(FogRasterTest, RunsEqualTheCellByCellRulesForOverlappingRevealers) {
    Start(640, 512);
    engine::RandomGenerator random;
    // A fixed seed gives the same forty boxes on each run, so a failing cell can be reproduced.
    random.InitState(3);
    struct Box {
        std::int32_t a, b, c, d;
        eFOWLayer level;
    };
    std::vector<Box> boxes;
    for (std::int32_t id = 1; id <= 40; ++id) {
        // The centre is drawn inside the world but the box may stick out over its border, which
        // brings clamping into the comparison.
        const std::int32_t x = random.Range(0, 640), z = random.Range(0, 512);
        const std::int32_t w = random.Range(1, 200), h = random.Range(1, 200);
        // The values 1 to 3 are Vision, Fog and both together.
        const eFOWLayer level = static_cast<eFOWLayer>(random.Range(1, 4));
        auto* r = Reveal(id, x - w / 2, z - h / 2, x - w / 2 + w, z - h / 2 + h, level);
        // The rectangle is read back from the revealer because the ramp is measured from the
        // clamped edges, and an unclamped box would index outside the arrays below.
        boxes.push_back({r->xmin(), r->ymin(), r->xmax(), r->ymax(), level});
    }
    system->UpdateBuffer();
    const std::int32_t W = 640, H = 512, s = 8;
    std::vector<std::uint8_t> fog(W * H, 0), vision(W * H, 0);
    for (const Box& r : boxes)
        for (std::int32_t y = r.b; y < r.d; ++y)
            for (std::int32_t x = r.a; x < r.c; ++x) {
                // Distance to the nearest edge, capped at the soft edge. It is 0 on the first row
                // or column of a box but 1 on the last, because the upper bounds are exclusive.
                const std::int32_t m = std::min({x - r.a, r.c - x, y - r.b, r.d - y, s});
                std::uint8_t v = 0;
                if (y < r.b + s || y > r.d - s || x < r.a + s || x > r.c - s)
                    v = static_cast<std::uint8_t>(static_cast<std::int32_t>(m * 255.0f / s));
                // This is the exact opposite of the condition above, so a cell gets either the
                // ramp or 255. A box narrower than 16 cells has no inside at all.
                if (y >= r.b + s && y <= r.d - s && x >= r.a + s && x <= r.c - s) v = 255;
                // Keeping the larger value makes the result independent of the order in which
                // overlapping boxes are drawn.
                if (HasLayer(r.level, eFOWLayer::Fog)) fog[y * W + x] = std::max(fog[y * W + x], v);
                if (HasLayer(r.level, eFOWLayer::Vision)) vision[y * W + x] = std::max(vision[y * W + x], v);
            }
    int compared = 0;
    // The loops leave out the border rows and columns, where the pass writes nothing but the
    // simple rules above would still give a ramp.
    for (std::int32_t y = 2; y < H - 1; ++y)
        for (std::int32_t x = 2; x < W - 1; ++x) {
            // Areas are 128 cells a side. One that no edge crosses has no values of its own per
            // cell, so there is nothing to compare.
            if (!system->IsGridUpdate(x / 128, y / 128)) continue;
            ASSERT_EQ(Cell(eFOWLayer::Fog, x, y), fog[y * W + x]) << x << ", " << y;
            ASSERT_EQ(Cell(eFOWLayer::Vision, x, y), vision[y * W + x]) << x << ", " << y;
            ++compared;
        }
    // Guards against the skip above emptying the test: out of 327680 cells, more than 100000 must
    // really have been compared.
    EXPECT_GT(compared, 100000);
}

TEST(FogGridAreaTest, HitTypesFollowCoverAndLayers) {
    // The area of 128 cells around (64, 64) with soft edge 8: left/top -8, right/bottom 136.
    struct Case {
        const char* what;
        eFOWLayer layer;
        engine::Vector2Int pos;
        float w, h;
        bool hit;
        FOWGridAreaHitType type;
    };
    // Covering has to be strict: 160 wide spans -16 to 144 and passes the margin, while 144 spans
    // exactly -8 to 136 and merely crosses. The last box starts at 148 - 20 = 128, the area's own
    // right side, and misses even though it lies within the soft margin.
    const Case cases[] = {
        {"covers with its margin",
         eFOWLayer::Fog | eFOWLayer::Vision,
         {64, 64},
         160,
         160,
         true,
         FOWGridAreaHitType::FogContain | FOWGridAreaHitType::VisionContain},
        {"exactly the blur margin crosses",
         eFOWLayer::Fog | eFOWLayer::Vision,
         {64, 64},
         144,
         144,
         true,
         FOWGridAreaHitType::FogIntersect | FOWGridAreaHitType::VisionIntersect},
        {"fog only", eFOWLayer::Fog, {64, 64}, 20, 20, true, FOWGridAreaHitType::FogIntersect},
        {"vision only covering",
         eFOWLayer::Vision,
         {64, 64},
         200,
         200,
         true,
         FOWGridAreaHitType::VisionContain},
        {"touching from outside misses", eFOWLayer::Fog, {148, 64}, 40, 40, false, FOWGridAreaHitType::None},
    };
    for (const Case& c : cases) {
        FOWGridArea area(64, 64, 128, 128, 8);
        EXPECT_EQ(area.HitIntersect(c.layer, c.pos, c.w, c.h), c.hit) << c.what;
        EXPECT_EQ(area.hitType, c.type) << c.what;
    }
}

TEST(FogBinaryMatrixTest, BitsWordsAndCopies) {
    BinaryMatrix m(2080, 3);
    EXPECT_EQ(m.matrixXSize, 65);
    m.Set(33, 1, true);
    // Column 2080 is one past the end; unchecked, its bit would fall into the first word of the
    // next row.
    m.Set(2080, 1, true);  // ignored
    m.Set(-1, 0, true);    // ignored
    EXPECT_TRUE(m.Get(33, 1));
    EXPECT_FALSE(m.Get(2080, 1));
    EXPECT_FALSE(m.Get(-1, 0));
    // A row takes 2080 / 32 = 65 words, so row 1 starts at word 65. Column 33 is bit 1 of the word
    // after that, which has the value 2.
    EXPECT_EQ(m.matrix[65 + 1], 2);
    // The run ends before column 70 and touches three words: the last two bits of the first, all
    // of the second and six bits of the third.
    m.SetRun(2, 30, 70);
    for (std::int32_t x = 28; x < 72; ++x)
        EXPECT_EQ(m.Get(x, 2), x >= 30 && x < 70) << x;

    auto same = std::make_unique<BinaryMatrix>(2080, 3);
    BinaryMatrix* kept = same.get();
    auto copy = m.DeepCopy(std::move(same));
    EXPECT_EQ(copy.get(), kept) << "a matrix of the same size is reused";
    EXPECT_EQ(copy->matrix, m.matrix);
    auto other = m.DeepCopy(std::make_unique<BinaryMatrix>(10, 10));
    EXPECT_EQ(other->XSize(), 2080);
    EXPECT_EQ(other->matrix, m.matrix);
    m.Clear();
    EXPECT_FALSE(m.Get(33, 1));

    EXPECT_FALSE(BinaryMatrix::GetBitValue(-1, 32));
    // Bit 31 is the sign bit of the word, hence the unsigned literal and the cast.
    EXPECT_EQ(BinaryMatrix::SetBitValue(0, 31, true), static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(BinaryMatrix::SetBitValue(5, 32, true), 5);
}

}  // namespace
