// The formation layout tool: the roles' cells and points, the first point's text, the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/debug_draw.h"
#include "simulation/wm_formation_util.h"

namespace {

std::size_t FormationPoints(const std::vector<std::vector<engine::Vector3>>& role) {
    std::size_t n = 0;
    for (const auto& cell : role)
        n += cell.size();
    return n;
}

TEST(WMFormationUtilTest, RolesCellsPointsAndDrawing) {
    engine::Player player;
    engine::DebugDraw::Clear();
    WMFormationUtil::Init();
    EXPECT_EQ(FormationPoints(WMFormationUtil::tankePosList), 80u);
    EXPECT_EQ(FormationPoints(WMFormationUtil::fashiPosList), 112u);
    EXPECT_EQ(FormationPoints(WMFormationUtil::fuzhuPosList), 128u);
    EXPECT_EQ(WMFormationUtil::tankeList[0][0], "{-2.35f,-1.85f}");
    const engine::Vector3 first = WMFormationUtil::tankePosList[0][0];
    EXPECT_FLOAT_EQ(first.x, -2.35f);
    EXPECT_FLOAT_EQ(first.z, 1.85f);
    EXPECT_EQ(WMFormationUtil::fashiCells, (std::vector<std::int32_t>{6, 11, 7, 8, 9, 10, 15}));
    EXPECT_EQ(WMFormationUtil::fuzhuCells, (std::vector<std::int32_t>{16, 12, 17, 13, 18, 14, 19, 20}));
    EXPECT_EQ(
        WMFormationUtil::RoleLine(WMFormationUtil::tankeList).rfind("{-2.35f,-1.85f},{-2.35f,-1.67f}", 0),
        0u);

    // Without "Gafrex" nothing is drawn; with it every point, turned by its yaw.
    WMFormationUtil::Draw();
    EXPECT_TRUE(engine::DebugDraw::Shapes().empty());
    engine::GameObject* root = engine::GameObject::Create("Gafrex");
    root->GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    WMFormationUtil::Draw();
    const auto& shapes = engine::DebugDraw::Shapes();
    ASSERT_EQ(shapes.size(), 320u);
    EXPECT_EQ(shapes.front().color.r, 1.0f);
    EXPECT_EQ(shapes.front().color.g, 0.0f);
    EXPECT_FLOAT_EQ(shapes.front().size.x, 0.05f);
    EXPECT_NEAR(shapes.front().center.x, 1.85f, 1e-4f);  // x' = x cos a + z sin a
    EXPECT_NEAR(shapes.front().center.z, 2.35f, 1e-4f);  // z' = z cos a - x sin a
    EXPECT_EQ(shapes.back().color.g, 1.0f);

    // A second Init appends every cell again.
    WMFormationUtil::Init();
    EXPECT_EQ(WMFormationUtil::tankePosList.size(), 10u);
}

}  // namespace
