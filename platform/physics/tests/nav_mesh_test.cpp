#include "platform/physics/nav_mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using engine::NavMesh;
using engine::NavMeshData;
using engine::NavMeshHit;
using engine::Vector3;

// A 20 x 20 floor at y = 0 and a 4 x 4 ledge at y = 3 far away.
std::shared_ptr<NavMeshData> Floor() {
    const std::vector<Vector3> v{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10},
                                 {40, 3, 40},   {40, 3, 44},  {44, 3, 44}, {44, 3, 40}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    return NavMeshData::Build(v, t);
}

class NavMeshTest : public ::testing::Test {
protected:
    ~NavMeshTest() override { NavMesh::RemoveAllNavMeshData(); }
};

TEST_F(NavMeshTest, TheClosestPointWithinTheRadiusOnABuiltMesh) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 8.0f, NavMesh::AllAreas)) << "no mesh yet";
    NavMesh::AddNavMeshData(Floor());
    ASSERT_TRUE(NavMesh::SamplePosition({2, 1.5f, 3}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 2.0f, 0.35f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.z, 3.0f, 0.35f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.3f);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.mask, 1);

    // Beyond the edge: pulled back onto it, within the radius.
    ASSERT_TRUE(NavMesh::SamplePosition({14, 0, 0}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_LE(hit.position.x, 10.0f);
    EXPECT_GE(hit.position.x, 9.0f);
    EXPECT_FALSE(NavMesh::SamplePosition({25, 0, 0}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 8.0f, 0)) << "no area in the mask";
    ASSERT_TRUE(NavMesh::SamplePosition({42, 4, 42}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 3.0f, 0.25f);
}

TEST_F(NavMeshTest, BadTrianglesAreRefused) {
    const std::vector<Vector3> v{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    EXPECT_THROW(NavMeshData::Build(v, std::vector<int>{0, 1}), std::invalid_argument);
    EXPECT_THROW(NavMeshData::Build(v, std::vector<int>{0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(NavMeshData::Build(v, std::vector<int>{}), std::runtime_error);
}

}  // namespace
