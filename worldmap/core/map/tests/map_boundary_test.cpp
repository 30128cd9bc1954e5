// The walls around the map: their places, lengths and texture repeats for a map size.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/resource/template_properties.h"
#include "platform/types/component_types.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map/map_boundary.h"

namespace {

// A boundary object with four child walls, each with its own mesh renderer. The boundary's wall
// list starts empty, so a test can fill it through SetWalls or let a parsed scene entry do it.
class MapBoundaryTest : public ::testing::Test {
protected:
    MapBoundaryTest() {
        engine::GameObject* go = engine::GameObject::Create("MapBoundary");
        boundary = go->AddComponent<MapBoundary>();
        for (int i = 0; i < 4; ++i) {
            walls[i] = engine::GameObject::Create("wall" + std::to_string(i));
            walls[i]->GetTransform()->SetParent(go->GetTransform(), false);
            walls[i]->AddComponent<engine::MeshRenderer>();
        }
    }
    // Index order matters: the sizing test expects wall 0 at negative x, 1 at positive x, 2 at
    // positive z and 3 at negative z.
    void SetWalls() {
        for (int i = 0; i < 4; ++i)
            boundary->boundarys.emplace_back(walls[i]);
    }
    // Reads the repeat from the renderer's property block, where each wall has its own value. The
    // y part of _MainTex_ST is the repeat along the wall's length.
    float Tiling(int i) const {
        engine::MaterialPropertyBlock block;
        walls[i]->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
        return block.GetVector("_MainTex_ST").y;
    }

    engine::Player player;
    MapBoundary* boundary = nullptr;
    engine::GameObject* walls[4] = {};
};

TEST_F(MapBoundaryTest, TheWallsFrameTheMapAndRepeatTheirTextureAlongTheirLength) {
    SetWalls();
    boundary->SetSize(0.0f, 0.0f, 1200.0f, 1000.0f);
    // Each wall stands 4 units inside the map's half extent: 1200 / 2 - 4 = 596 and 1000 / 2 - 4 =
    // 496. The z scale is a tenth of the side it runs along, 1000 giving 100 and 1200 giving 120.
    // The repeat is that scale divided by 6.4, so 100 gives 15.625 and 120 gives 18.75.
    const struct {
        engine::Vector3 position;
        float length, tiling;
    } expected[] = {
        {{-596.0f, 0.01f, 0.0f}, 100.0f, 15.625f},
        {{596.0f, 0.01f, 0.0f}, 100.0f, 15.625f},
        {{0.0f, 0.01f, 496.0f}, 120.0f, 18.75f},
        {{0.0f, 0.01f, -496.0f}, 120.0f, 18.75f},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walls[i]->GetTransform()->LocalPosition(), expected[i].position);
        EXPECT_EQ(walls[i]->GetTransform()->LocalScale(), (engine::Vector3{1.0f, 1.0f, expected[i].length}));
        EXPECT_FLOAT_EQ(Tiling(i), expected[i].tiling);
    }
    // The boundary moves to the middle of the map, which runs towards negative z, while the walls
    // keep positions local to it.
    EXPECT_EQ(boundary->GetTransform()->Position(), (engine::Vector3{600.0f, 0.0f, -500.0f}));
    // One record serves all the walls, so after sizing it holds the repeat of the long ones.
    EXPECT_EQ(boundary->TilingOffset(), (engine::Vector4{1.0f, 18.75f, 1.0f, 1.0f}));
}

TEST_F(MapBoundaryTest, AScenesComponentEntryNamesTheWallsBelowTheBoundary) {
    WorldmapMap::Startup();
    const engine::resource_detail::ComponentSetup setup = engine::resource_detail::ReadComponentProperties(
        "MapBoundary",
        nlohmann::json::parse(
            R"({"type": "MapBoundary", "boundarys": ["wall0", "wall1", "wall2", "wall3"]})"),
        "test scene");
    // An entry that cannot be read gives an empty setup, and calling that would end the test run.
    ASSERT_TRUE(setup);
    setup(*boundary);
    ASSERT_EQ(boundary->boundarys.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boundary->boundarys[static_cast<std::size_t>(i)].Get(), walls[i]);
    EXPECT_NE(engine::ComponentTypes::Find("MapBoundary"), nullptr);
    WorldmapMap::Reset();
}

TEST_F(MapBoundaryTest, AMissingWallLeavesEveryWallAsItWas) {
    SetWalls();
    // The list still has four entries after this, but the last one refers to a destroyed object.
    walls[3]->GetTransform()->SetParent(nullptr, false);
    engine::Object::DestroyImmediate(walls[3]);
    boundary->SetSize(0.0f, 0.0f, 1200.0f, 1000.0f);
    // Walls 0 to 2 are alive and still keep their scale, so the check for all four comes before
    // the first change.
    EXPECT_EQ(walls[0]->GetTransform()->LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(boundary->GetTransform()->Position(), engine::Vector3::Zero());
    boundary->boundarys.resize(3);
    boundary->SetSize(0.0f, 0.0f, 1200.0f, 1000.0f);
    EXPECT_EQ(walls[0]->GetTransform()->LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f})) << "three walls";
    // A wall without a renderer still records its repeat.
    engine::GameObject* bare = engine::GameObject::Create("bare");
    boundary->SetTiling(bare, 3.0f);
    EXPECT_EQ(boundary->TilingOffset(), (engine::Vector4{1.0f, 3.0f, 1.0f, 1.0f}));
}

}  // namespace
