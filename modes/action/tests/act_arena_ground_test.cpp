// The boss scene's arena ground on its navigation builder: the "groundRect" entry and its refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "modes/action/action_startup.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/local_nav_mesh_builder.h"
#include "platform/resource/template_properties.h"

namespace {

namespace rd = engine::resource_detail;

// Reading the entry and applying it are separate steps: the read gives a setup function, which is
// then run on a real component. Bad entries must therefore fail at the read, before any component
// is involved.
TEST(ActArenaGroundTest, TheGroundRectIsListedAndBadOnesAreRefused) {
    engine::Player player;
    ModesAction::Startup();
    const auto entry = nlohmann::json::parse(
        R"({"type": "LocalNavMeshBuilder", "groundRect": {"centre": [1, 0, 2], "size": [40, 0, 30]}})");
    const rd::ComponentSetup setup = rd::ReadComponentProperties("LocalNavMeshBuilder", entry, "Ground");
    ASSERT_TRUE(setup);
    auto* nav = engine::GameObject::Create("Ground")->AddComponent<engine::LocalNavMeshBuilder>();
    setup(*nav);
    // A rectangle is four corners and two triangles, hence six indices.
    ASSERT_EQ(nav->GroundVertices().size(), 4u);
    EXPECT_EQ(nav->GroundTriangles().size(), 6u);
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::Vector3& v : nav->GroundVertices()) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // The centre lies at x 1 and the width is 40, so the edges are 1 - 20 = -19 and 1 + 20 = 21.
    EXPECT_FLOAT_EQ(minX, -19.0f);
    EXPECT_FLOAT_EQ(maxX, 21.0f);
    EXPECT_TRUE(nav->UpdateNavMesh(false));

    // A centre of two numbers, a width of zero, and an array where an object belongs.
    for (const char* bad :
         {R"({"groundRect": {"centre": [0, 0], "size": [1, 0, 1]}})",
          R"({"groundRect": {"centre": [0, 0, 0], "size": [0, 0, 1]}})", R"({"groundRect": [0, 0, 0]})"}) {
        EXPECT_ANY_THROW(
            rd::ReadComponentProperties("LocalNavMeshBuilder", nlohmann::json::parse(bad), "Ground"))
            << bad;
    }
}

}  // namespace
