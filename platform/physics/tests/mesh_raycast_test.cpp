// Ray casts against mesh colliders: the front faces of their mesh under their transform, nearest
// first among the shapes, a collider without a mesh never hit.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/mesh.h"

namespace engine {
namespace {

// A unit square in the x-y plane, wound to face -z.
std::shared_ptr<Mesh> Square() {
    // Both triangles have edges whose cross product points to -z: for 0, 1, 2 it is (0, 1, 0) x
    // (1, 0, 0) = (0, 0, -1). Reversing one triangle's indices would turn that half of the square
    // away from rays going +z.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    return mesh;
}

class MeshRaycastTest : public ::testing::Test {
protected:
    // The scale of 4 makes the wall reach 2 units from its position in x and y. The mesh is flat,
    // so it stays at the position's z.
    MeshCollider* Wall(const char* name, Vector3 position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalScale({4.0f, 4.0f, 1.0f});
        auto* collider = go->AddComponent<MeshCollider>();
        collider->SetSharedMesh(Square());
        return collider;
    }
    Player player;
};

TEST_F(MeshRaycastTest, FrontFacesAreHitUnderTheTransformAndBackFacesNot) {
    // The wall spans x from -1 to 3 and y from -2 to 2. The ray at (0, 1.5) is (-0.25, 0.375) in
    // mesh space, inside the second triangle, while y = 2.5 becomes 0.625, past the edge at 0.5.
    MeshCollider* wall = Wall("wall", {1.0f, 0.0f, 6.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_FLOAT_EQ(hit.distance, 6.0f);
    EXPECT_EQ(hit.point, (Vector3{0.0f, 1.5f, 6.0f}));
    EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 2.5f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit))
        << "above the scaled square";
    EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}), hit)) << "its back";
    EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit, 5.0f))
        << "beyond the reach";
    // The reach is unlimited here, so only the missing mesh can explain the miss.
    wall->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), hit));
}

TEST_F(MeshRaycastTest, NonAllocKeepsTheNearestOfShapesAndMeshesWithinTheMask) {
    MeshCollider* near = Wall("near", {0.0f, 0.0f, 3.0f});
    MeshCollider* masked = Wall("masked", {0.0f, 0.0f, 2.0f}, 5);
    GameObject* ball = GameObject::Create("ball");
    ball->GetTransform()->SetPosition({0.0f, 0.0f, 8.0f});
    auto* sphere = ball->AddComponent<SphereCollider>();
    const Ray ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // Room for two hits with three colliders on the ray: the unmasked call has to drop the
    // farthest one, the ball.
    std::array<RaycastHit, 2> hits{};
    // The mask clears bit 5, the layer of the closest wall.
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, hits, 100.0f, ~(1 << 5)), 2);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, sphere);
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, hits), 2);
    EXPECT_EQ(hits[0].collider, masked);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 3u);
    near->SetEnabled(false);
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, hits, 100.0f, ~(1 << 5)), 1);
    EXPECT_EQ(hits[0].collider, sphere);
}

}  // namespace
}  // namespace engine
