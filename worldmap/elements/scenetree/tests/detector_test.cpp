// Detectors and view-volume tests: out codes and boxes in view against out_codes.json (numpy),
// the cases of a missing camera, corner codes, split-point codes of box detectors, the widening
// of the Ex detectors, the box-in-box test and the debug drawings.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/test_paths.h"
#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/gizmos_ex.h"
#include "worldmap/elements/scenetree/linear_scene_oc_tree.h"
#include "worldmap/elements/scenetree/linear_scene_quad_tree.h"
#include "worldmap/elements/scenetree/matrix_ex.h"
#include "worldmap/elements/scenetree/scene_camera_ex_detector.h"
#include "worldmap/elements/scenetree/scene_transform_ex_detector.h"
#include "worldmap/elements/scenetree/tests/scene_tree_test_support.h"
#include "worldmap/elements/scenetree/tree_culling_code.h"

namespace WorldMapFrameWork {
namespace {

using test::BoxMinMax;

engine::Vector3 Vec3(const nlohmann::json& j) {
    return engine::Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

class DetectorTest : public engine::testing::PlayerTest {
protected:
    // The recorded lines are shared by the whole process, so lines left by one test would be
    // counted in the next.
    void TearDown() override { engine::DebugDraw::Clear(); }

    // The aspect of 1 makes the view as wide as it is high: with a field of view of 90 degrees it
    // spans -d..d on both axes at distance d, which the boxes in the tests below rely on.
    engine::Camera* MakeCamera(engine::Vector3 position, engine::Vector3 euler, float fov = 60.0f) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->GetTransform()->SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
        engine::Camera* camera = go->AddComponent<engine::Camera>();
        camera->SetFieldOfView(fov);
        camera->SetAspect(1.0f);
        return camera;
    }
};

TEST_F(DetectorTest, OutCodesAndBoxesInViewAgreeWithTheNumpyOracle) {
    std::ifstream in(std::string(engine::test::TestDataDir()) + "/out_codes.json");
    ASSERT_TRUE(in) << "out_codes.json missing";
    const nlohmann::json cases = nlohmann::json::parse(in);
    // The loops below would pass without checking anything if the list were empty, so the number
    // of cases is pinned first.
    ASSERT_EQ(cases.size(), 3u);
    for (const auto& c : cases) {
        const std::string name = c["name"].get<std::string>();
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPositionAndRotation(Vec3(c["position"]),
                                                   engine::Quaternion::Euler(Vec3(c["euler"])));
        engine::Camera* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(c["orthographic"].get<bool>());
        camera->SetFieldOfView(c["fov"].get<float>());
        camera->SetOrthographicSize(c["size"].get<float>());
        camera->SetAspect(c["aspect"].get<float>());
        camera->SetNearClipPlane(c["near"].get<float>());
        camera->SetFarClipPlane(c["far"].get<float>());
        auto* detector = go->AddComponent<SceneCameraDetector>();
        player.RunFrame();
        // The four amounts are stored as left, right, down, up, the order in which the Ex
        // functions take them.
        const auto& w = c["widen"];
        const float l = w[0].get<float>(), r = w[1].get<float>(), d = w[2].get<float>(),
                    u = w[3].get<float>();
        const engine::Matrix4x4 m = camera->CullingMatrix();
        for (const auto& p : c["points"]) {
            const engine::Vector3 v = Vec3(p["p"]);
            const engine::Vector4 point{v.x, v.y, v.z, 1.0f};
            EXPECT_EQ(MatrixEx::ComputeOutCode(point, m), p["code"].get<int>()) << name << " " << p["p"];
            EXPECT_EQ(MatrixEx::ComputeOutCodeEx(point, m, l, r, d, u), p["codeEx"].get<int>())
                << name << " " << p["p"];
            // The detector on the same object has no widening, so it must agree with the plain
            // code and not with codeEx; the same holds for the boxes and inView below.
            EXPECT_EQ(detector->GetDetectedCode(v.x, v.y, v.z, true), p["code"].get<int>()) << name;
        }
        for (const auto& b : c["boxes"]) {
            const engine::Bounds box = engine::Bounds::FromCenterSize(Vec3(b["center"]), Vec3(b["size"]));
            EXPECT_EQ(BoundsEx::IsBoundsInCamera(box, *camera), b["inView"].get<bool>())
                << name << " " << b["center"];
            EXPECT_EQ(BoundsEx::IsBoundsInCameraEx(box, *camera, l, r, d, u), b["inViewEx"].get<bool>())
                << name << " " << b["center"];
            EXPECT_EQ(detector->IsDetected(box), b["inView"].get<bool>()) << name;
        }
    }
}

// Without a camera the two queries give answers that pull apart: a box is never detected, but a
// point gets code 0, which means outside no side, so a node is not culled either.
TEST_F(DetectorTest, ACameraDetectorWithoutACameraDetectsNothing) {
    engine::GameObject* go = engine::GameObject::Create("No camera");
    auto* detector = go->AddComponent<SceneCameraDetector>();
    player.RunFrame();
    EXPECT_EQ(detector->DetectorCamera(), nullptr);
    EXPECT_TRUE(detector->UseCameraCulling());
    EXPECT_FALSE(detector->IsDetected(BoxMinMax({-1, -1, -1}, {1, 1, 1})));
    EXPECT_EQ(detector->GetDetectedCode(0, 0, 5, true), 0);

    // Nothing is culled, so the walk visits every node, and no object is detected.
    LinearSceneQuadTree<test::TestSceneBox> tree({0, 0, 0}, {100, 10, 100}, 2);
    // The two boxes lie in opposite quarters of the tree, so both calls to IsDetected can only
    // come from a walk that goes down into each of those quarters.
    test::TestSceneBox a("a", BoxMinMax({-40, 0, -40}, {-30, 1, -30}));
    test::TestSceneBox b("b", BoxMinMax({30, 0, 30}, {40, 1, 40}));
    tree.Add(&a);
    tree.Add(&b);
    test::CountingDetector counted(*detector);
    int reported = 0;
    tree.Trigger(&counted, [&](test::TestSceneBox*) { ++reported; });
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(counted.detectedCalls, 2);             // one per stored object
    // A quadtree node splits x and z only, so its lattice has 3 x 2 x 3 = 18 points, of which 8
    // are the corners it was given. With depth 2 the root and its four children split: 8 + 10 * 5
    // = 58 calls.
    EXPECT_EQ(counted.codeCalls, 8 + 10 * (1 + 4));  // the root's corners, ten new points a split node

    // The octree walk asks the nineteen new points of its 3 x 3 x 3 lattice a split node.
    LinearSceneOcTree<test::TestSceneBox> oc({0, 0, 0}, {100, 100, 100}, 2);
    oc.Add(&a);
    test::CountingDetector ocCounted(*detector);
    oc.Trigger(&ocCounted, [&](test::TestSceneBox*) { ++reported; });
    EXPECT_EQ(reported, 0);
    // Of the 27 lattice points 8 are known corners, which leaves 19 for the root and for each of
    // its eight children: 8 + 19 * 9 = 179. Only one object is stored here, so the count also
    // covers regions that hold nothing.
    EXPECT_EQ(ocCounted.codeCalls, 8 + 19 * (1 + 8));

    // A camera that goes away leaves the detector as if it had none.
    engine::Camera* camera = MakeCamera({0, 0, -10}, {});
    auto* seeing = camera->GetGameObject()->AddComponent<SceneCameraDetector>();
    player.RunFrame();
    EXPECT_TRUE(seeing->IsDetected(BoxMinMax({-1, -1, -1}, {1, 1, 1})));
    // Only the camera component is destroyed; its object and the detector on it live on, and the
    // box that was seen a moment ago must now be refused.
    engine::DestroyImmediate(camera);
    EXPECT_FALSE(seeing->IsDetected(BoxMinMax({-1, -1, -1}, {1, 1, 1})));
    EXPECT_EQ(seeing->GetDetectedCode(0, 0, 0, true), 0);
}

TEST_F(DetectorTest, ABoxOverTwoSidesCountsAndABoxWhollyBeyondOneDoesNot) {
    // At distance 10 a 90-degree view spans -10..10 on x and y.
    engine::Camera* camera = MakeCamera({0, 0, 0}, {}, 90.0f);
    struct Case {
        const char* what;
        engine::Bounds box;
        bool inView;
    };
    // A box is refused only when it lies wholly beyond a single side. The one over the left and
    // top sides has corners within each of them, and the one around the camera has corners both in
    // front of and behind it.
    const Case cases[] = {
        {"inside", BoxMinMax({-1, -1, 9}, {1, 1, 11}), true},
        {"over the left and top sides", BoxMinMax({-12, 8, 9}, {-8, 12, 11}), true},
        {"wholly left", BoxMinMax({-20, -1, 9}, {-12, 1, 11}), false},
        {"wholly above", BoxMinMax({-1, 12, 9}, {1, 14, 11}), false},
        {"behind", BoxMinMax({-1, -1, -11}, {1, 1, -9}), false},
        {"beyond the far plane", BoxMinMax({-1, -1, 1200}, {1, 1, 1300}), false},
        {"around the camera", BoxMinMax({-1, -1, -1}, {1, 1, 1}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundsEx::IsBoundsInCamera(c.box, *camera), c.inView) << c.what;

    // Rolled 45 degrees, the view at distance 10 is a diamond with a corner at x = 14.14: a box
    // just past that corner lies outside two sides but wholly beyond neither, and counts.
    engine::Camera* rolled = MakeCamera({0, 0, 0}, {0, 0, 45}, 90.0f);
    // At distance 10 the sides of the diamond are |x| + |y| = 14.14. The corner (14.5, 3) has x +
    // y = 17.5, past one side, but x - y = 11.5, within the other; at (14.5, -3) it is the
    // reverse. No side therefore has all eight corners beyond it.
    const engine::Bounds pastTheCorner = BoxMinMax({14.5f, -3, 9.9f}, {16, 3, 10.1f});
    // The middle of the box's inner face is really out of view, even at the box's far depth, where
    // the view is widest: turned into the camera's frame its x is 14.5 * 0.707 = 10.25, more than
    // the 10.1 that the view reaches there.
    EXPECT_GT(rolled->WorldToViewportPoint({14.5f, 0, 10.1f}).x, 1.0f);
    EXPECT_TRUE(BoundsEx::IsBoundsInCamera(pastTheCorner, *rolled));
    // Here x + y is at least 20 - 0.5 = 19.5 at every corner, so the whole box is beyond one side
    // and is refused.
    EXPECT_FALSE(BoundsEx::IsBoundsInCamera(BoxMinMax({20, -0.5f, 9.9f}, {22, 0.5f, 10.1f}), *rolled));
}

TEST_F(DetectorTest, ANodeIsCulledOnlyWhenAllCornersShareASide) {
    // Bit 1 is set in all eight codes; the extra bits of 3 and 5 do not matter, since one shared
    // side is enough.
    const TreeCullingCode shared{1, 1, 3, 1, 1, 1, 5, 1};
    EXPECT_TRUE(shared.IsCulled());
    const TreeCullingCode apart{1, 1, 1, 1, 2, 2, 2, 2};
    EXPECT_FALSE(apart.IsCulled());
    // A single corner without the shared bit is enough to keep the node: seven corners are outside
    // side 1, but the second has only bit 2.
    const TreeCullingCode oneEach{1, 2, 1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(oneEach.IsCulled());
    // Codes of zero mean that no corner is outside any side, so a default value is not culled.
    EXPECT_FALSE(TreeCullingCode{}.IsCulled());
    TreeCullingCode named;
    for (int k = 0; k < 8; ++k)
        named.Corner(k) = k + 1;
    // The values are the corner index plus one, so these checks tie the names to the numbering:
    // left to right adds 4, bottom to top adds 2 and back to forward adds 1, the same order as the
    // octree's children.
    EXPECT_EQ(named.leftbottomback, 1);
    EXPECT_EQ(named.lefttopforward, 4);
    EXPECT_EQ(named.rightbottomback, 5);
    EXPECT_EQ(named.righttopforward, 8);
}

TEST_F(DetectorTest, ABoxDetectorsCodeHasABitForEachChildItsRangeReaches) {
    engine::GameObject* go = engine::GameObject::Create("Box");
    auto* detector = go->AddComponent<SceneTransformDetector>();
    detector->detectorSize = {10, 10, 10};  // -5..5 on every axis
    EXPECT_FALSE(detector->UseCameraCulling());
    struct Case {
        engine::Vector3 split;
        bool ignoreY;
        int code;
    };
    // Take the split (-5, 0, -6) against the range -5..5: lowX holds as -5 <= -5 and highX as -5
    // <= 5, lowZ fails as -5 <= -6 is false, and highZ holds. Children 1 and 3 remain, so the code
    // is 2 + 8 = 0b1010.
    const Case cases[] = {
        {{5, 0, 5}, true, 0b1111},    // the range reaches the split point itself
        {{6, 0, 0}, true, 0b0011},    // only the lower x side
        {{-5, 0, -6}, true, 0b1010},  // both x sides (x = -5 is the range's edge), the upper z side
        {{0, 0, 0}, false, 0xFF},         {{0, 5.5f, 0}, false, 0b00110011},  // only the lower y half
        {{-6, -6, 6}, false, 0b01000000},                                     // (+x, +y, -z) only
        {{20, 0, 0}, true, 0b0011},
    };
    // No frame is run before these calls, because each query rebuilds the box itself.
    for (const Case& c : cases)
        EXPECT_EQ(detector->GetDetectedCode(c.split.x, c.split.y, c.split.z, c.ignoreY), c.code)
            << c.split.x << ", " << c.split.y << ", " << c.split.z;
    EXPECT_TRUE(detector->IsDetected(BoxMinMax({5, 5, 5}, {6, 6, 6})));  // touching counts
    EXPECT_FALSE(detector->IsDetected(BoxMinMax({5.1f, 0, 0}, {6, 1, 1})));
    // The move is seen without a frame in between. The stored box read at the end is up to date
    // only because the IsDetected call before it has refreshed it.
    go->GetTransform()->SetPosition({100, 0, 0});
    EXPECT_TRUE(detector->IsDetected(BoxMinMax({99, 0, 0}, {100, 1, 1})));
    EXPECT_EQ(detector->DetectorBounds(), BoxMinMax({95, -5, -5}, {105, 5, 5}));
}

// The four distances all differ, so a mix-up of two sides would show as a wrong box.
TEST_F(DetectorTest, TheExBoxGrowsTowardsItsMoveForOneFrame) {
    engine::GameObject* go = engine::GameObject::Create("ExBox");
    auto* detector = go->AddComponent<SceneTransformExDetector>();
    detector->detectorSize = {10, 10, 10};
    detector->leftExtDis = 2;
    detector->rightExtDis = 4;
    detector->topExtDis = 3;
    detector->bottomExtDis = 1;
    player.RunFrame();  // Start: the position is stored
    // Update stores only the offset and the extra size, and DetectorBounds returns the box as last
    // built, so it has to be refreshed by hand before it is read.
    detector->RefreshBounds();
    EXPECT_EQ(detector->DetectorBounds(), BoxMinMax({-5, -5, -5}, {5, 5, 5}));

    struct Step {
        engine::Vector3 move;
        engine::Vector3 min, max;  // relative to the new position
    };
    // The last step has e = 4 and f = -1: the centre moves by (2, 0, -0.5) and the size becomes
    // (14, 10, 11), which gives x -5..9 and z -6..5. The 7 on y moves the box but does not stretch
    // it.
    const Step steps[] = {
        {{0.001f, 0, 0}, {-5, -5, -5}, {9, 5, 5}},  // +x by any amount: the right side out by 4
        {{0, 0, 0}, {-5, -5, -5}, {5, 5, 5}},       // still: the plain box
        {{-3, 0, 0}, {-7, -5, -5}, {5, 5, 5}},      // left by 2
        {{0, 0, 2}, {-5, -5, -5}, {5, 5, 8}},       // forward (top) by 3
        {{1, 7, -1}, {-5, -5, -6}, {9, 5, 5}},      // right and back; y plays no part
    };
    // The moves add up from step to step, and each frame measures only its own. The order matters:
    // move, run the frame so that Update sees the step, then rebuild the box.
    for (const Step& s : steps) {
        go->GetTransform()->SetPosition(go->GetTransform()->Position() + s.move);
        player.RunFrame();
        detector->RefreshBounds();
        const engine::Vector3 at = go->GetTransform()->Position();
        EXPECT_EQ(detector->DetectorBounds(), BoxMinMax(at + s.min, at + s.max))
            << s.move.x << ", " << s.move.z;
    }
}

TEST_F(DetectorTest, TheExCameraWidensTheSidesItMovesTowardsAndIsPlainWhenStill) {
    engine::Camera* camera = MakeCamera({0, 0, 0}, {}, 90.0f);
    auto* plain = camera->GetGameObject()->AddComponent<SceneCameraDetector>();
    auto* ex = camera->GetGameObject()->AddComponent<SceneCameraExDetector>();
    ex->horizontalExtDis = 0.5f;
    ex->topExtDis = 0.25f;
    ex->bottomExtDis = 0.75f;
    player.RunFrame();
    player.RunFrame();  // still: no widening

    // At its far depth of 11 the plain view reaches x = -11, so a box ending at -11.5 is just
    // outside. Detecting it would mean that some widening is left over while the camera is still.
    const engine::Bounds justLeft = BoxMinMax({-14, -1, 9}, {-11.5f, 1, 11});
    // The grid runs well past the view, which spans -10..10 at this distance, so points inside and
    // outside on each of the four sides are compared.
    for (float x = -30; x <= 30; x += 7.5f)
        for (float y = -30; y <= 30; y += 7.5f) {
            EXPECT_EQ(ex->GetDetectedCode(x, y, 10, true), plain->GetDetectedCode(x, y, 10, true))
                << x << ", " << y;
            const engine::Bounds box = BoxMinMax({x, y, 8}, {x + 3, y + 3, 12});
            EXPECT_EQ(ex->IsDetected(box), plain->IsDetected(box)) << x << ", " << y;
        }
    EXPECT_FALSE(ex->IsDetected(justLeft));

    // Moving left (in the camera's own frame, here rotated 180 degrees about y: world +x is its left).
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    // The turn gets a frame of its own, so that the next frame has only the move to react to.
    player.RunFrame();
    camera->GetTransform()->SetPosition({0.01f, 0, 0});
    player.RunFrame();
    // The left and down amounts are negative and point away from the centre of the view. The size
    // of the move, 0.01, plays no part in them.
    EXPECT_FLOAT_EQ(ex->LeftEx(), -0.5f);
    EXPECT_FLOAT_EQ(ex->RightEx(), 0.0f);
    const engine::Bounds leftOfTurned = BoxMinMax({12, -1, -11}, {14, 1, -9});
    EXPECT_FALSE(plain->IsDetected(leftOfTurned));
    EXPECT_TRUE(ex->IsDetected(leftOfTurned));
    // In the camera's frame the point lies at x = -12.49 at distance 10, or -1.249 of the half
    // width. That is past the plain limit of -1, hence the left side's code 1, but within the
    // widened limit of -1.5.
    EXPECT_EQ(ex->GetDetectedCode(12.5f, 0, -10, true), 0);
    EXPECT_EQ(plain->GetDetectedCode(12.5f, 0, -10, true), 1);

    // Down, facing +z again.
    camera->GetTransform()->SetRotation(engine::Quaternion::Identity());
    player.RunFrame();
    // The move starts from the current position, so the small x step made earlier is kept and this
    // frame sees a move straight down.
    camera->GetTransform()->SetPosition(camera->GetTransform()->Position() + engine::Vector3{0, -1, 0});
    player.RunFrame();
    EXPECT_FLOAT_EQ(ex->DownEx(), -0.75f);
    EXPECT_FLOAT_EQ(ex->UpEx(), 0.0f);
    // Seen from the camera at y = -1 the box spans -15..-12. The plain view reaches only -11 at
    // the box's far depth of 11, while the widened limit of -1.75 reaches -19.25 there.
    const engine::Bounds justBelow = BoxMinMax({-1, -16, 9}, {1, -13, 11});
    EXPECT_FALSE(plain->IsDetected(justBelow));
    EXPECT_TRUE(ex->IsDetected(justBelow));
    player.RunFrame();  // still again
    EXPECT_FLOAT_EQ(ex->DownEx(), 0.0f);
    EXPECT_FALSE(ex->IsDetected(justBelow));
}

TEST_F(DetectorTest, BoxInBoxCountsTouchingFaces) {
    const engine::Bounds outer = BoxMinMax({0, 0, 0}, {10, 10, 10});
    // A box equal to the outer one counts as held, so an object that exactly fills a tree node can
    // be stored in that node.
    EXPECT_TRUE(BoundsEx::IsBoundsContainsAnotherBounds(outer, BoxMinMax({0, 0, 0}, {10, 10, 10})));
    EXPECT_TRUE(BoundsEx::IsBoundsContainsAnotherBounds(outer, BoxMinMax({2, 2, 2}, {3, 3, 3})));
    // One axis sticking out is enough to refuse the box, here z with 10.5 against 10.
    EXPECT_FALSE(BoundsEx::IsBoundsContainsAnotherBounds(outer, BoxMinMax({2, 2, 2}, {3, 3, 10.5f})));
    EXPECT_FALSE(BoundsEx::IsBoundsContainsAnotherBounds(BoxMinMax({2, 2, 2}, {3, 3, 3}), outer));
}

TEST_F(DetectorTest, DebugDrawingsRecordTheTwelveEdges) {
    engine::DebugDraw::Clear();
    const engine::Color red{1, 0, 0, 1};
    BoundsEx::DrawBounds(BoxMinMax({0, 0, 0}, {1, 2, 3}), red);
    ASSERT_EQ(engine::DebugDraw::Lines().size(), 12u);
    float length = 0;
    for (const auto& line : engine::DebugDraw::Lines())
        length += (line.end - line.start).Magnitude();
    // A box has four edges along each axis, so sides of 1, 2 and 3 add up to 24. A repeated edge
    // in place of one of another length would change the sum even with twelve lines drawn.
    EXPECT_FLOAT_EQ(length, 4 * (1 + 2 + 3));

    // The view volume's near corners are the near plane's viewport corners.
    engine::DebugDraw::Clear();
    // The camera is both moved and turned, so corners left in its own frame would not match the
    // world points below.
    engine::Camera* camera = MakeCamera({3, 4, 5}, {20, 30, 0});
    camera->SetNearClipPlane(2.0f);
    camera->SetFarClipPlane(50.0f);
    GizmosEx::DrawViewFrustum(*camera, red);
    const auto& lines = engine::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 12u);
    // The corners are reached by two different calculations, so they are compared within a small
    // distance and not for equality.
    auto near = [&](engine::Vector3 a, engine::Vector3 b) { return (a - b).Magnitude() < 5e-3f; };
    EXPECT_TRUE(near(lines[0].start, camera->ViewportToWorldPoint({0, 0, 2})));  // pj1
    EXPECT_TRUE(near(lines[0].end, camera->ViewportToWorldPoint({1, 0, 2})));    // pj2
    EXPECT_TRUE(near(lines[1].end, camera->ViewportToWorldPoint({1, 0, 50})));   // pj3
    EXPECT_TRUE(near(lines[4].start, camera->ViewportToWorldPoint({0, 1, 2})));  // pj5
    EXPECT_TRUE(near(lines[8].start, lines[0].start));                           // pj1 - pj5
    EXPECT_TRUE(near(lines[8].end, lines[4].start));

    // Without clearing, index 0 below would still be the first line of the plain volume.
    engine::DebugDraw::Clear();
    GizmosEx::DrawViewFrustumEx(*camera, -1, 0, 0, 0, red);  // twice as far left
    // The left limit goes from -1 to -2 in units of the half width, and a viewport x is (limit +
    // 1) / 2, so the near left corner lands at -0.5.
    EXPECT_TRUE(near(engine::DebugDraw::Lines()[0].start, camera->ViewportToWorldPoint({-0.5f, 0, 2})));
}

}  // namespace
}  // namespace WorldMapFrameWork
