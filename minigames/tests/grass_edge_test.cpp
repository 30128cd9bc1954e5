// Grass tufts along the ground's edges: 0.3 apart and 0.36 below, none on the closing edge, the
// same count for the same ground, none without grass in the environment, and a tuft's model
// arriving under the grass container in the environment's colour.
#include <gtest/gtest.h>

#include <memory>

#include "assets/class_obj_pool.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/grass_edge.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"

namespace {

// Answers only the grass question for this test; the flag is public so that the test can flip it
// between two calls on the same service.
class GrassEdgeLevel : public CutVx::CutVxLevelLinks {
public:
    bool IsShowGrass() override { return show; }
    bool show = true;
};

TEST(GrassEdgeServiceTest, UnitSquareGetsTwelveTuftsAndTheSameGroundKeepsTheCount) {
    engine::Player player;
    auto owned = std::make_unique<GrassEdgeLevel>();
    // Install takes the unique_ptr, so the raw pointer is read out before the move leaves owned
    // empty.
    GrassEdgeLevel* level = owned.get();
    CutVx::CutVxLevelLinks::Install(std::move(owned));
    {
        // The inner block ends the service's life before the links are taken away and the pool is
        // cleared below.
        GrassEdgeService grass;
        // Corners are whole numbers at 100 to one world unit, so each side is 1 long. The edge
        // from the last corner back to the first is left bare, which leaves three edges to plant.
        const Erase::ClipPaths square{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
        grass.SetEdgePositions(square);
        ASSERT_EQ(grass.GrassCount(), 12) << "ceil(1 / 0.3) = 4 on each of three edges";
        EXPECT_EQ(grass.GrassQueue[0]->Position, (engine::Vector3{0.0f, -0.36f, 0.0f}));
        EXPECT_NEAR(grass.GrassQueue[1]->Position.x, 0.3f, 1e-6f);
        // Tuft 3 stands at x = 0.9, and tuft 4 starts afresh at the corner: spacing restarts on
        // each edge and does not run on to 1.2.
        EXPECT_EQ(grass.GrassQueue[4]->Position, (engine::Vector3{1.0f, -0.36f, 0.0f}));
        GrassEdge* first = grass.GrassQueue[0];
        grass.SetEdgePositions(square);
        EXPECT_EQ(grass.GrassCount(), 12);
        EXPECT_EQ(grass.GrassQueue[0], first) << "tufts reused in order";
        // Two corners make a single edge of length 1, so four tufts remain and the other eight
        // must leave the queue.
        grass.SetEdgePositions({{{0, 0}, {100, 0}}});
        EXPECT_EQ(grass.GrassCount(), 4);
        // The ground below would ask for twelve tufts again; staying at four shows that the call
        // neither adds nor clears any.
        level->show = false;
        grass.SetEdgePositions(square);
        EXPECT_EQ(grass.GrassCount(), 4) << "no grass in this environment: nothing changes";
        grass.Release();
        EXPECT_EQ(grass.GrassCount(), 0);
    }
    // The links and the pool are global and outlive the test, so both are emptied for the next
    // one.
    CutVx::CutVxLevelLinks::Install(nullptr);
    Pool::ClassObjPool<GrassEdge>::Clear();
}

// A tuft's model arrives after the tuft was placed: it goes under the scene's grass container, at
// the tuft's place, in the environment's grass colour.
class GrassArrivalLevel : public CutVx::CutVxLevelLinks {
public:
    bool IsShowGrass() override { return true; }
    engine::Color GrassColor() override { return {0.2f, 0.6f, 0.1f, 1.0f}; }
    engine::Transform* GrassEdgeContainer() override { return container; }
    engine::Transform* container = nullptr;
};

TEST(GrassEdgeServiceTest, ATuftsModelArrivesUnderTheContainerInTheGrassColour) {
    engine::test::ScratchDir dir;
    dir.Write("Assets/Art/Prefab/CutVx/Grass.prefab", R"({"name": "Grass", "components": ["MeshRenderer"]})");
    engine::Player player;
    GameEntry::EnsureUpdateRunner();
    GameEntry::SetResource(
        std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
    auto owned = std::make_unique<GrassArrivalLevel>();
    GrassArrivalLevel* level = owned.get();
    level->container = engine::GameObject::Create("GrassEdgeContainer")->GetTransform();
    CutVx::CutVxLevelLinks::Install(std::move(owned));
    {
        GrassEdgeService grass;
        grass.SetEdgePositions({{{0, 0}, {100, 0}}});
        ASSERT_EQ(grass.GrassCount(), 4);
        // Tuft 1 lies at x = 0.3, so a model put at the first tuft's place would fail the position
        // check below.
        GrassEdge* tuft = grass.GrassQueue[1];
        EXPECT_EQ(tuft->mGrass.Get(), nullptr) << "placed before its model is there";
        player.RunFrames(3);
        engine::GameObject* model = tuft->mGrass.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetTransform()->Parent(), level->container);
        EXPECT_TRUE(model->ActiveSelf());
        EXPECT_EQ(model->GetTransform()->LocalPosition(), tuft->Position);
        // The colour is read from the renderer's property block, which overrides the material for
        // this one renderer.
        engine::MaterialPropertyBlock block;
        ASSERT_NE(tuft->meshRenderer.Get(), nullptr);
        tuft->meshRenderer->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor("_Color"), (engine::Color{0.2f, 0.6f, 0.1f, 1.0f}));
        grass.Release();
        // The raw model pointer is still read after Release, which relies on the model being
        // hidden for reuse and not destroyed.
        EXPECT_FALSE(model->ActiveSelf()) << "back in the pool, hidden";
    }
    CutVx::CutVxLevelLinks::Install(nullptr);
    Pool::ClassObjPool<GrassEdge>::Clear();
    GameEntry::SetResource(nullptr);
}

}  // namespace
