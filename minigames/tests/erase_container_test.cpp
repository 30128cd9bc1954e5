// The erase container: subtraction results (areas checked against the shapes' own areas), the
// meshes of pieces and holes, the fill objects and their pool, and the meshes that stay alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "assets/class_obj_pool.h"
#include "minigames/clip_shapes.h"
#include "minigames/erase_container.h"
#include "minigames/erase_finger.h"
#include "minigames/triangulate.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_recalculate.h"
#include "platform/render/renderer.h"

namespace {

using Erase::EraseContainer;
using Erase::Triangulate;

// Clip paths hold integers at 100 to the unit, so a corner at (250, -100) becomes (2.5, -1.0) on
// the z = 0 plane that the triangulator tests use.
std::vector<engine::Vector3> MeshRing(const Erase::ClipPath& path) {
    std::vector<engine::Vector3> out;
    for (const auto& p : path)
        out.push_back(engine::Vector3{p.X / 100.0f, p.Y / 100.0f, 0.0f});
    return out;
}

// Path coordinates are 100 times too large on both axes, so an area is divided by 100 * 100.
// Clipper's area is signed by the direction of the contour. fabs makes pieces and holes, which run
// opposite ways, comparable with plain sizes.
double PathArea(const Erase::ClipPath& path) {
    return std::fabs(ClipperLib::Area(path)) / 10000.0;
}

// Holds what a container needs around it: a player, the scene object its surfaces hang under,
// three materials and a ground of 6 by 60 units, 360 in area. Tests call Make() themselves, so the
// container is a local that dies before the fixture and its callback never outlives `this`.
class EraseContainerTest : public ::testing::Test {
protected:
    EraseContainerTest() {
        engine::GameObject::Create("EraseContainer");
        grass.width = 6.0f;
        grass.height = 60.0f;
    }
    // The fill object pool is reached through a static Instance(), so it outlives a test. Without
    // this reset the WaitingCount and OwnedCount checks would also count objects left by earlier
    // tests. The body runs before the members are destroyed, so the player still exists here.
    ~EraseContainerTest() override { Pool::ClassObjPool<Erase::EraseFillObject>::Reset(); }

    std::unique_ptr<EraseContainer> Make() {
        // The callback copies the contours, so lastPaths stays valid after the container rebuilds
        // or clears its own.
        return std::make_unique<EraseContainer>(body, hole, edge, [this](const Erase::ClipPaths& paths) {
            ++calls;
            lastPaths = paths;
        });
    }

    // Declared first, so it exists before the constructor body creates a game object and is
    // destroyed after the other members.
    engine::Player player;
    // The three materials are built alike. Tests tell them apart by pointer, so they must stay
    // separate objects.
    std::shared_ptr<engine::Material> body = std::make_shared<engine::Material>(nullptr);
    std::shared_ptr<engine::Material> hole = std::make_shared<engine::Material>(nullptr);
    std::shared_ptr<engine::Material> edge = std::make_shared<engine::Material>(nullptr);
    Erase::EraseGrassTerrain grass;
    int calls = 0;
    Erase::ClipPaths lastPaths;
};

TEST_F(EraseContainerTest, AStampInsideLeavesAPieceWithAHoleShownInTheHoleMaterial) {
    auto container = Make();
    container->InitTerrain(grass, {});
    ASSERT_EQ(container->MeshDatas().size(), 1u);
    Erase::ClipCircle circle;
    circle.SetPosition(engine::Vector3{0.0f, 0.0f, 10.0f});
    circle.SetData(1.0f);
    container->AddClipShape(&circle);

    ASSERT_EQ(lastPaths.size(), 2u);
    // A hole is a contour of its own and isn't taken off the outer one, which therefore still
    // measures the full 6 * 60 = 360.
    EXPECT_NEAR(PathArea(lastPaths[0]), 360.0, 1e-9);
    // Compared with the area of the circle's own polygon, not with pi * r * r, which a polygon of
    // straight sides doesn't reach.
    EXPECT_NEAR(PathArea(lastPaths[1]), PathArea(circle.Clip()), 1e-9);
    ASSERT_EQ(container->MeshDatas().size(), 2u);
    EXPECT_FALSE(container->MeshDatas()[0]->isHole);
    EXPECT_TRUE(container->MeshDatas()[1]->isHole);
    ASSERT_EQ(container->FillObjs().size(), 2u);
    auto* holeSurface = container->FillObjs()[1]->surfaceGobj.Get();
    EXPECT_EQ(holeSurface->GetComponent<engine::MeshRenderer>()->SharedMaterial(), hole);
    EXPECT_EQ(container->FillObjs()[0]->surfaceGobj->GetComponent<engine::MeshRenderer>()->SharedMaterial(),
              body);
    EXPECT_EQ(holeSurface->GetTransform()->Parent()->GetGameObject()->Name(), "EraseContainer");

    // The hole's wall is the piece wall of the same contour with every triangle turned round.
    const auto asPiece = container->GeneratorMesh(lastPaths[1], false);
    // Reversing the whole index list turns the triangles (a, b, c), (d, e, f) into (f, e, d), (c,
    // b, a). The winding flips, and the order of the triangles flips with it, so the container has
    // to emit hole walls in that same order.
    auto flipped = asPiece->edgeMesh->Triangles();
    std::reverse(flipped.begin(), flipped.end());
    EXPECT_EQ(container->MeshDatas()[1]->edgeMesh->Triangles(), flipped);
    EXPECT_EQ(container->MeshDatas()[1]->edgeMesh->Normals().size(), asPiece->edgeMesh->VertexCount());
}

TEST_F(EraseContainerTest, AStampAcrossSplitsTheGroundAndBothContoursReachTheCallback) {
    auto container = Make();
    Erase::ClipRectangle band;
    band.SetPosition(engine::Vector3{0.0f, 0.0f, 30.0f});
    // The band is 10 wide on a ground of 6, so it sticks out on both sides and cuts right through.
    // It takes away 6 * 1 = 6, and being centred at 30 of 60 it leaves 29.5 * 6 = 177 at either
    // end.
    band.SetData(10.0f, 1.0f, 0.0f, true);
    // Shapes handed to InitTerrain are cut during that call: the callback has both contours before
    // any stamp is added.
    container->InitTerrain(grass, {std::make_shared<Erase::ClipRectangle>(band)});
    ASSERT_EQ(lastPaths.size(), 2u);
    EXPECT_NEAR(PathArea(lastPaths[0]) + PathArea(lastPaths[1]), 360.0 - 6.0, 1e-9);
    EXPECT_NEAR(PathArea(lastPaths[0]), 177.0, 1e-9);
    EXPECT_EQ(container->MeshDatas().size(), 2u);
    // A stamp inside the ground also gives two entries, so the count alone can't tell a split from
    // a hole. This flag does.
    EXPECT_FALSE(container->MeshDatas()[1]->isHole);
    EXPECT_NE(container->FillObjs()[0], container->FillObjs()[1]);
}

TEST_F(EraseContainerTest, AFingerStampOutsideChangesNothingButRebuildsAndCallsBack) {
    auto container = Make();
    container->InitTerrain(grass, {});
    const auto before = container->Subjects();
    const auto oldMesh = container->MeshDatas()[0];
    const int callsBefore = calls;
    EraseFinger finger;
    // The ground reaches from x = -3 to 3, so a finger at x = 50 misses it by far.
    finger.SetFinger(0, engine::Vector3{50.0f, 0.0f, 50.0f}, true);
    container->AddClipFinger(finger.fingerPosList);
    EXPECT_EQ(calls, callsBefore + 1);
    EXPECT_EQ(container->Subjects(), before);
    ASSERT_EQ(container->MeshDatas().size(), 1u);
    // oldMesh still holds the replaced data, so its address can't be reused and the inequality
    // really means a new object. The data outlives the rebuild but its surface mesh has been let
    // go.
    EXPECT_NE(container->MeshDatas()[0], oldMesh);
    EXPECT_EQ(oldMesh->surfaceMesh, nullptr) << "replaced data is freed";
}

TEST_F(EraseContainerTest, AnEmptyShapeIsSkippedAndClearingCallsBackEmpty) {
    auto container = Make();
    container->InitTerrain(grass, {});
    const int callsBefore = calls;
    // Three inputs with nothing to cut: a circle without radius, a null shape and an empty finger
    // list. Unlike a stamp that misses the ground, none of them rebuilds or calls back.
    Erase::ClipCircle none;
    none.radius = 0.0f;
    none.Calculation();
    container->AddClipShape(&none);
    container->AddClipShape(nullptr);
    container->AddClipFinger({});
    EXPECT_EQ(calls, callsBefore);
    container->ClearContainer();
    EXPECT_EQ(calls, callsBefore + 1);
    EXPECT_TRUE(lastPaths.empty());
    EXPECT_TRUE(container->FillObjs().empty());
    // The single fill object goes back to the pool to wait for reuse.
    EXPECT_EQ(Pool::ClassObjPool<Erase::EraseFillObject>::Instance()->WaitingCount(), 1u);
}

TEST(Triangulate, IndicesAndAreasOfContours) {
    const std::vector<engine::Vector3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // A simple contour of n corners makes n - 2 triangles of three indices each: the square gives
    // 2 triangles, 6 indices. Fewer than three corners give an empty list.
    EXPECT_EQ(Triangulate::Points(square).size(), 6u);
    EXPECT_EQ(Triangulate::Area(square), 1.0f);
    EXPECT_TRUE(Triangulate::Points({{0, 0, 0}, {1, 0, 0}}).empty());
    EXPECT_EQ(Triangulate::Area({}), 0.0f);

    Erase::ClipPointPolygon star;
    star.SetData(2.0f, 0.8f, 5, 0.0f);
    Erase::ClipCircle circle;
    circle.SetData(3.0f);
    const std::vector<std::vector<engine::Vector3>> contours{
        square,
        MeshRing(star.Clip()),
        MeshRing(circle.Clip()),
        {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {2, 1, 0}, {0, 3, 0}}};  // concave
    // Both directions of each contour are tried, because GetPolyArea must not depend on direction
    // while Area changes sign with it. The last contour is a 4 by 3 box less a notch of 4 * 2 / 2
    // = 4, so both should come to 8.
    for (const auto& c : contours) {
        auto reversed = c;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_NEAR(Triangulate::GetPolyArea(c), std::fabs(Triangulate::Area(c)), 1e-3f);
        EXPECT_NEAR(Triangulate::GetPolyArea(reversed), std::fabs(Triangulate::Area(c)), 1e-3f);
        EXPECT_EQ(Triangulate::Points(c).size(), 3 * (c.size() - 2));
    }
}

TEST(Triangulate, ADegenerateContourKeepsTheTrianglesFoundBeforeGivingUp) {
    // A square with a spike of no width on its top edge: the spike's corners never make an ear.
    const std::vector<engine::Vector3> spiked{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 4, 0},
                                              {2, 6, 0}, {2, 4, 0}, {0, 4, 0}};
    // Seven corners would normally give 5 triangles, 15 indices. Here the search stops after one
    // ear, and the caller gets that partial list, not an empty one.
    const auto indices = Triangulate::Points(spiked);
    EXPECT_EQ(indices.size(), 3u) << "the ear found before the attempts ran out";
    // The cast turns a negative index into a huge value, so this one comparison catches both ends
    // of the range.
    for (const int i : indices)
        EXPECT_LT(static_cast<std::size_t>(i), spiked.size());
    const std::vector<engine::Vector3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_TRUE(Triangulate::Points(line).empty()) << "no area, no ear";
}

TEST_F(EraseContainerTest, APieceOfKCornersHasTwoKSurfaceAndThreeKEdgeVertices) {
    auto container = Make();
    // For k = 4 the surface has 8 vertices and 12 indices, two triangles on each of its two faces.
    // The wall has 12 vertices and 48 indices, which is four triangles for each side of the
    // contour.
    for (int k : {3, 4, 15, 24}) {
        Erase::ClipSidePolygon side;
        side.SetData(2.0f, k, 10.0f);
        const auto data = container->GeneratorMesh(side.Clip(), false);
        EXPECT_EQ(data->surfaceMesh->VertexCount(), 2 * k) << k;
        EXPECT_EQ(data->surfaceMesh->Triangles().size(), static_cast<std::size_t>(6 * (k - 2))) << k;
        EXPECT_EQ(data->surfaceMesh->GetUVs(0).size(), static_cast<std::size_t>(2 * k));
        EXPECT_EQ(data->edgeMesh->VertexCount(), 3 * k) << k;
        EXPECT_EQ(data->edgeMesh->Triangles().size(), static_cast<std::size_t>(12 * k)) << k;
        // The first k surface vertices form one ring. Its sign is the opposite of the
        // counter-clockwise square's in the triangulator test.
        EXPECT_LT(Triangulate::Area(std::vector<engine::Vector3>(data->surfaceMesh->Vertices().begin(),
                                                                 data->surfaceMesh->Vertices().begin() + k)),
                  0.0f)
            << "every ring runs with negative area";
        EXPECT_NEAR(engine::RecalculateBounds(*data->edgeMesh).Size().z, EraseContainer::Width, 1e-6f);
    }
}

TEST_F(EraseContainerTest, CutsThatKeepThePieceCountMakeNoSceneObjectsAndOnlyShownMeshesLive) {
    auto container = Make();
    container->InitTerrain(grass, {});
    EraseFinger finger;
    // Weak pointers record the meshes without keeping them alive, so any that survive are held by
    // something else.
    std::vector<std::weak_ptr<engine::Mesh>> made;
    int surfaceId = container->FillObjs()[0]->surfaceGobj->InstanceId();
    int sceneObjectChanges = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // One finger along the left rim: bites, never a split.
        const float z = 1.0f + 0.09f * static_cast<float>(frame);
        finger.SetFinger(0, engine::Vector3{-3.0f, 0.0f, z}, frame == 0);
        container->AddClipFinger(finger.fingerPosList);
        // Emptied by hand so that the next frame stamps its own points and not those of earlier
        // frames again.
        finger.fingerPosList.clear();
        for (const auto& data : container->MeshDatas()) {
            made.push_back(data->surfaceMesh);
            made.push_back(data->edgeMesh);
        }
        // Must hold before element 0 is read below, hence the ASSERT inside the loop.
        ASSERT_EQ(container->FillObjs().size(), 1u) << frame;
        if (container->FillObjs()[0]->surfaceGobj->InstanceId() != surfaceId) ++sceneObjectChanges;
    }
    EXPECT_EQ(sceneObjectChanges, 0);
    EXPECT_EQ(Pool::ClassObjPool<Erase::EraseFillObject>::Instance()->OwnedCount(), 1u);
    // With one piece a frame, 600 frames record 1200 weak pointers, and two may still be alive. A
    // higher count would mean that replaced meshes pile up over a long stroke.
    const auto alive = std::count_if(made.begin(), made.end(), [](const auto& w) { return !w.expired(); });
    EXPECT_EQ(alive, 2) << "the shown surface and wall only";
    EXPECT_NEAR(PathArea(lastPaths[0]), 360.0 - 0.6 * 54.0, 1.0) << "a 0.6 strip bitten off along 54 units";
}

}  // namespace
