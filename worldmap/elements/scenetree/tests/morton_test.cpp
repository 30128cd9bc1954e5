// Cell keys: the known values, the whole 16-bit and 10-bit input ranges against tables that
// morton_golden.py writes by moving bits one at a time, depths beyond the key width refused, and
// cell indices kept on the grid for points off it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/testing/test_paths.h"
#include "worldmap/elements/scenetree/linear_scene_oc_tree.h"
#include "worldmap/elements/scenetree/linear_scene_quad_tree.h"
#include "worldmap/elements/scenetree/morton.h"
#include "worldmap/elements/scenetree/scene_tree_exception.h"
#include "worldmap/elements/scenetree/tests/scene_tree_test_support.h"

namespace WorldMapFrameWork {
namespace {

using test::TestSceneBox;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a short read
// the missing bytes stay zero and the comparison goes on with them.
std::vector<uint32_t> ReadKeyTable(const std::string& name, std::size_t count) {
    std::ifstream in(std::string(engine::test::TestDataDir()) + "/" + name, std::ios::binary);
    std::vector<unsigned char> bytes(count * 4);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(bytes.size())) << name;
    std::vector<uint32_t> values(count);
    // Puts each value together from its bytes, lowest first, so the host's byte order does not
    // matter. The top byte is cast before its shift, as a promoted int could be shifted into its
    // sign bit.
    for (std::size_t i = 0; i < count; ++i)
        values[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                    static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
    return values;
}

TEST(MortonTest, KnownValues) {
    static_assert(Part1By1(3) == 5);
    // The first argument takes the even bits and the second the odd ones: 3 spreads to 101, 1
    // becomes 10, together 111.
    static_assert(Morton2(3, 1) == 7);
    static_assert(Morton2(1, 3) == 11);
    static_assert(Part1By2(3) == 9);
    static_assert(Morton3(2, 0, 0) == 8);
    static_assert(Morton3(1, 1, 1) == 7);
    // Two 16-bit inputs fill the 32-bit key; three 10-bit inputs fill 30 bits.
    EXPECT_EQ(Morton2(0xFFFF, 0xFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(Morton3(1023, 1023, 1023), 0x3FFFFFFFu);
}

TEST(MortonTest, EveryInputOfTheKeyWidthMatchesTheBitByBitTables) {
    const std::vector<uint32_t> by1 = ReadKeyTable("part1by1_16bit.bin", 1u << 16);
    // ASSERT stops at the first mismatch, where EXPECT could print 65536 of them.
    for (uint32_t n = 0; n < (1u << 16); ++n)
        ASSERT_EQ(Part1By1(n), by1[n]) << "Part1By1(" << n << ")";
    const std::vector<uint32_t> by2 = ReadKeyTable("part1by2_10bit.bin", 1u << 10);
    for (uint32_t n = 0; n < (1u << 10); ++n)
        ASSERT_EQ(Part1By2(n), by2[n]) << "Part1By2(" << n << ")";
}

TEST(MortonTest, DepthsBeyondTheKeyWidthAreRefused) {
    const engine::Vector3 centre{0, 0, 0}, size{100, 100, 100};
    struct Case {
        bool oc;
        int32_t depth;
        bool refused;
    };
    // Each level takes one key bit per axis: 2 * 16 = 32 bits fit, 3 * 10 = 30 fit, and 3 * 11 =
    // 33 would not.
    for (const Case c : {Case{false, 16, false}, Case{false, 17, true}, Case{false, -1, true},
                         Case{true, 10, false}, Case{true, 11, true}, Case{true, -1, true}}) {
        SCOPED_TRACE((c.oc ? "octree depth " : "quadtree depth ") + std::to_string(c.depth));
        try {
            if (c.oc)
                LinearSceneOcTree<TestSceneBox> tree(centre, size, c.depth);
            else
                LinearSceneQuadTree<TestSceneBox> tree(centre, size, c.depth);
            // Reached only when the constructor returned. An exception of another type is not
            // caught here and fails the test.
            EXPECT_FALSE(c.refused);
        } catch (const SceneTreeException& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_NE(std::string(e.what()).find("depth " + std::to_string(c.depth)), std::string::npos)
                << e.what();
        }
    }
}

TEST(MortonTest, CellCentresGiveTheirCellsKeysAndPointsOffTheGridTheBorderCells) {
    // Depth 3 over x 100..900, z -400..400: cells of 100.
    const LinearSceneQuadTree<TestSceneBox> quad({500, 0, 0}, {800, 10, 800}, 3);
    // The grid starts at x 100 and z -400. For ix = 2 the centre is x 350, and (350 - 100) / 100 =
    // 2.5 falls in cell 2.
    for (uint32_t ix = 0; ix < 8; ++ix)
        for (uint32_t iz = 0; iz < 8; ++iz)
            EXPECT_EQ(quad.Morton2FromWorldPos(150.0f + 100.0f * ix, -350.0f + 100.0f * iz), Morton2(ix, iz));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(quad.Morton2FromWorldPos(-5000.0f, -1e30f), Morton2(0, 0));
    // z 401 is one unit past the edge at 400 and still gives the last row, 7.
    EXPECT_EQ(quad.Morton2FromWorldPos(1e30f, 401.0f), Morton2(7, 7));
    // NaN goes to cell 0. Converting NaN or a float out of range to an integer is undefined in
    // C++, so such input has to be dealt with before the conversion.
    EXPECT_EQ(quad.Morton2FromWorldPos(nan, -inf), Morton2(0, 0));
    EXPECT_EQ(quad.Morton2FromWorldPos(inf, 350.0f), Morton2(7, 7));

    const LinearSceneOcTree<TestSceneBox> oc({0, 0, 0}, {40, 40, 40}, 2);  // cells of 10
    // From the corner at -20: 5 / 10 is cell 0, 25 / 10 is cell 2 and 35 / 10 is cell 3.
    EXPECT_EQ(oc.Morton3FromWorldPos({-15, 5, 15}), Morton3(0, 2, 3));
    EXPECT_EQ(oc.Morton3FromWorldPos({-1e9f, 1e9f, nan}), Morton3(0, 3, 0));
}

}  // namespace
}  // namespace WorldMapFrameWork
