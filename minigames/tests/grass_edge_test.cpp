// Grass tufts along the ground's edges: 0.3 apart and 0.36 below, none on the closing edge, the
// same count for the same ground, none without grass in the environment.
#include <gtest/gtest.h>

#include <memory>

#include "assets/class_obj_pool.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/grass_edge.h"
#include "platform/core/player.h"

namespace {

class GrassEdgeLevel : public CutVx::CutVxLevelLinks {
public:
    bool IsShowGrass() override { return show; }
    bool show = true;
};

TEST(GrassEdgeServiceTest, UnitSquareGetsTwelveTuftsAndTheSameGroundKeepsTheCount) {
    engine::Player player;
    auto owned = std::make_unique<GrassEdgeLevel>();
    GrassEdgeLevel* level = owned.get();
    CutVx::CutVxLevelLinks::Install(std::move(owned));
    {
        GrassEdgeService grass;
        const Erase::ClipPaths square{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
        grass.SetEdgePositions(square);
        ASSERT_EQ(grass.GrassCount(), 12) << "ceil(1 / 0.3) = 4 on each of three edges";
        EXPECT_EQ(grass.GrassQueue[0]->Position, (engine::Vector3{0.0f, -0.36f, 0.0f}));
        EXPECT_NEAR(grass.GrassQueue[1]->Position.x, 0.3f, 1e-6f);
        EXPECT_EQ(grass.GrassQueue[4]->Position, (engine::Vector3{1.0f, -0.36f, 0.0f}));
        GrassEdge* first = grass.GrassQueue[0];
        grass.SetEdgePositions(square);
        EXPECT_EQ(grass.GrassCount(), 12);
        EXPECT_EQ(grass.GrassQueue[0], first) << "tufts reused in order";
        grass.SetEdgePositions({{{0, 0}, {100, 0}}});
        EXPECT_EQ(grass.GrassCount(), 4);
        level->show = false;
        grass.SetEdgePositions(square);
        EXPECT_EQ(grass.GrassCount(), 4) << "no grass in this environment: nothing changes";
        grass.Release();
        EXPECT_EQ(grass.GrassCount(), 0);
    }
    CutVx::CutVxLevelLinks::Install(nullptr);
    Pool::ClassObjPool<GrassEdge>::Clear();
}

}  // namespace
