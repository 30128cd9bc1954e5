// Navigation obstacles: their size, the list of those standing, and that they carve no path.
#include "platform/physics/nav_mesh_obstacle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"

namespace engine {
namespace {

// A new fixture, and with it a new Player, is made for each test.
class NavMeshObstacleTest : public ::testing::Test {
protected:
    // The object is placed before the component is added, so the obstacle starts out at its
    // position.
    NavMeshObstacle* Obstacle(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<NavMeshObstacle>();
    }
    Player player;
};

TEST_F(NavMeshObstacleTest, StandingObstaclesAreListedInTheOrderTheyWereEnabled) {
    NavMeshObstacle* a = Obstacle("a", {1, 0, 2});
    NavMeshObstacle* b = Obstacle("b", {3, 0, 4});
    EXPECT_EQ(a->Radius(), 0.5f);
    EXPECT_EQ(a->Height(), 2.0f);
    b->SetRadius(1.5f);
    b->SetHeight(4.0f);
    EXPECT_EQ(b->Radius(), 1.5f);
    EXPECT_EQ(b->Height(), 4.0f);
    EXPECT_EQ(b->Position(), (Vector3{3, 0, 4}));
    EXPECT_EQ(NavMeshObstacle::Listed(), (std::vector<NavMeshObstacle*>{a, b}));

    a->SetEnabled(false);
    EXPECT_EQ(NavMeshObstacle::Listed(), (std::vector<NavMeshObstacle*>{b}));
    // Enabling again puts an obstacle at the end rather than back in its old place: a, b becomes
    // b, then b, a.
    a->SetEnabled(true);
    EXPECT_EQ(NavMeshObstacle::Listed(), (std::vector<NavMeshObstacle*>{b, a}));
    // Deactivating the object also takes its obstacle off the list, though the component itself
    // was not disabled.
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(NavMeshObstacle::Listed(), (std::vector<NavMeshObstacle*>{a}));

    // The copy is made from an inactive object and must be activated to be listed. It keeps the
    // sizes set on b, which itself stays off the list.
    GameObject* copy = Object::Instantiate(b->GetGameObject());
    copy->SetActive(true);
    NavMeshObstacle* c = copy->GetComponent<NavMeshObstacle>();
    EXPECT_EQ(c->Radius(), 1.5f);
    EXPECT_EQ(c->Height(), 4.0f);
    EXPECT_EQ(NavMeshObstacle::Listed(), (std::vector<NavMeshObstacle*>{a, c}));

    Destroy(a->GetGameObject());
    // The list is checked only after a frame has run, so removal at the Destroy call itself is not
    // required.
    player.RunFrame();
    EXPECT_EQ(NavMeshObstacle::Listed(), (std::vector<NavMeshObstacle*>{c}));
}

TEST_F(NavMeshObstacleTest, PathsGoStraightThroughAnObstacle) {
    const std::vector<Vector3> v{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3};
    NavMesh::AddNavMeshData(NavMeshData::Build(v, t));
    NavMeshObstacle* wall = Obstacle("wall", {0, 0, 0});
    // The straight way from x = -6 to x = 6 crosses this circle, so a carved mesh would need a
    // third corner.
    wall->SetRadius(3.0f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_TRUE(path.complete);
    EXPECT_EQ(path.corners.size(), 2u) << "no corner round the obstacle";
    // The list of meshes is static and outlives the fixture, so it is emptied here.
    NavMesh::RemoveAllNavMeshData();
}

}  // namespace
}  // namespace engine
