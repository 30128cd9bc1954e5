// The local navigation-mesh builder: its ground built at once where the object stands, a rebuild
// replacing its own mesh only, a ground that gives no mesh keeping the last one, and the mesh
// taken out with the component.
#include "platform/physics/local_nav_mesh_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"

namespace engine {
namespace {

// Each test gives a builder its ground, calls UpdateNavMesh and then asks NavMesh whether points
// lie on a mesh. Setting the ground changes nothing there until that call succeeds. The meshes of
// all builders are held together by NavMesh, outside the fixture, so the destructor removes them
// after each test.
class LocalNavMeshBuilderTest : public ::testing::Test {
protected:
    ~LocalNavMeshBuilderTest() override { NavMesh::RemoveAllNavMeshData(); }
    LocalNavMeshBuilder* Builder(Vector3 at) {
        GameObject* go = GameObject::Create("HangUpNav");
        go->GetTransform()->SetPosition(at);
        auto* b = go->AddComponent<LocalNavMeshBuilder>();
        b->AddGroundRect({0, 0, 0}, {10, 0, 10});
        return b;
    }
    // True when some mesh of any area lies within 0.5 of the point; the hit itself is not used.
    static bool OnMesh(Vector3 p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas);
    }
    // No test runs a frame on it, so each change seen here happens within the calls themselves.
    Player player;
};

TEST_F(LocalNavMeshBuilderTest, BuildsTheGroundAtOnceWhereTheObjectStands) {
    LocalNavMeshBuilder* b = Builder({100, 0, 0});
    // A rectangle is two triangles of three indices each.
    EXPECT_EQ(b->GroundTriangles().size(), 6u);
    EXPECT_FALSE(OnMesh({100, 0, 0})) << "nothing before the build";
    ASSERT_TRUE(b->UpdateNavMesh(true));
    ASSERT_NE(b->Data(), nullptr);
    EXPECT_TRUE(OnMesh({100, 0, 0}));
    EXPECT_TRUE(OnMesh({103, 0, 3}));
    EXPECT_FALSE(OnMesh({0, 0, 0})) << "object space, placed by the transform";

    // Moved and rebuilt: the old area is gone, another builder's mesh stays.
    LocalNavMeshBuilder* other = Builder({-100, 0, 0});
    // With two meshes present, the rebuild of the first builder has to find and replace its own.
    ASSERT_TRUE(other->UpdateNavMesh());
    b->GetTransform()->SetPosition({200, 0, 0});
    ASSERT_TRUE(b->UpdateNavMesh());
    EXPECT_FALSE(OnMesh({100, 0, 0}));
    EXPECT_TRUE(OnMesh({200, 0, 0}));
    EXPECT_TRUE(OnMesh({-100, 0, 0}));
}

TEST_F(LocalNavMeshBuilderTest, AGroundWithoutAMeshKeepsTheLastOne) {
    LocalNavMeshBuilder* b = Builder({0, 0, 0});
    ASSERT_TRUE(b->UpdateNavMesh());
    const auto before = b->Data();
    const std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}};
    // The ground has two vertices, so 0 and 1 are valid indices and 7 is not.
    const std::vector<int> bad{0, 1, 7};
    b->SetGround(v, bad);
    EXPECT_FALSE(b->UpdateNavMesh()) << "an index out of range";
    b->SetGround({}, {});
    EXPECT_FALSE(b->UpdateNavMesh()) << "no triangles";
    // Two failed builds later the data is still the one from the first build, and the next line
    // shows it still answers queries.
    EXPECT_EQ(b->Data(), before);
    EXPECT_TRUE(OnMesh({0, 0, 0}));
}

TEST_F(LocalNavMeshBuilderTest, TheMeshLeavesWithTheComponentAndACopyBuildsItsOwn) {
    LocalNavMeshBuilder* b = Builder({0, 0, 0});
    ASSERT_TRUE(b->UpdateNavMesh());
    GameObject* copy = Object::Instantiate(b->GetGameObject());
    auto* c = copy->GetComponent<LocalNavMeshBuilder>();
    ASSERT_NE(c, nullptr);
    // The copy takes over the ground but not the built mesh, so destroying either object cannot
    // remove the other's.
    EXPECT_EQ(c->Data(), nullptr);
    EXPECT_EQ(c->GroundTriangles(), b->GroundTriangles());
    Object::DestroyImmediate(b->GetGameObject());
    // The copy still stands here with the same ground but has not built, so nothing remains once
    // the first object is gone.
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    copy->GetTransform()->SetPosition({50, 0, 0});
    ASSERT_TRUE(c->UpdateNavMesh());
    EXPECT_TRUE(OnMesh({50, 0, 0}));
}

}  // namespace
}  // namespace engine
