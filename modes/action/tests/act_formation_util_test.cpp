// The action formations' random ring layout: counts, radii, angle bands and the seeded draws.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/random.h"
#include "util/math_tool.h"
#include "worldmap/battle/formation_util.h"

namespace {

// fmod keeps the sign of its dividend, so two full turns are added first: -90 becomes 630 and then
// 270. Angles above -720 land in 0 to 360.
float ActLayoutAngle(engine::Vector3 v) {
    return std::fmod(WorldMapSystem::MathTool::ToAngle(v) + 720.0f, 360.0f);
}

TEST(ActFormationUtilTest, RingsOfTargetsThenSoldiers) {
    engine::MapLooksRandom::InitState(7);
    const std::vector<engine::Vector3> grid = FormationUtil::GetActRandomPosList(4, 4, 2, 1.0f, 1.5f);
    // Two targets plus three outer rings of four soldiers: 2 + 3 * 4 = 14.
    ASSERT_EQ(grid.size(), 14u) << "targetMaxNum + 12";
    for (int j = 0; j < 2; ++j)
        EXPECT_NEAR(std::hypot(grid[j].x, grid[j].z), 1.5f, 1e-4f);
    // Soldiers follow the targets ring by ring: ring 2 starts at index 2 + 4 = 6 and has radius 2
    // * 0.72 + 1.5 = 2.94.
    for (int ring = 1; ring < 4; ++ring)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(std::hypot(grid[2 + (ring - 1) * 4 + j].x, grid[2 + (ring - 1) * 4 + j].z),
                        ring * 0.72f + 1.5f, 1e-4f);
    // The inner ring has no jitter: its two offsets are 180 degrees apart.
    const float gap = std::fabs(ActLayoutAngle(grid[0]) - ActLayoutAngle(grid[1]));
    // Folds the gap to the shorter way round.
    EXPECT_NEAR(std::fmin(gap, 360.0f - gap), 180.0f, 1e-2f);

    // Seeded again because the first call has advanced the generator.
    engine::MapLooksRandom::InitState(7);
    const std::vector<engine::Vector3> again = FormationUtil::GetActRandomPosList(4, 4, 2, 1.0f, 1.5f);
    EXPECT_EQ(again, grid) << "the seeded generator repeats the layout";
    EXPECT_TRUE(FormationUtil::GetActRandomPosList(1, 4, 0, 1.0f, 1.5f).empty())
        << "no targets: no inner ring";
}

}  // namespace
